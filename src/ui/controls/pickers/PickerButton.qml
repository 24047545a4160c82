import QtQuick
import QtQuick.Templates as T

// A text or icon button of the picker dialogs (comp.button.text: 40 high, corner-full, label-large
// in the primary colour; an icon button is 40 round): a state layer for hover and press and the
// focus ring. Enter and Return press it as Space does.
T.Button {
    id: control
    required property QtObject theme
    property string iconFamily
    property string iconText
    property color contentColor: theme.primary
    property bool round: iconText !== "" && text === ""

    implicitWidth: round ? 40 : Math.max(48, label.implicitWidth + 24)
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text !== "" ? text : (Accessible.description || "")
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        StateLayer {
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(control.contentColor.r, control.contentColor.g, control.contentColor.b,
                           control.down ? 0.12 : control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0)
        }
        FocusRing {
            shown: control.visualFocus
            cornerRadius: parent.height / 2
            border.color: control.theme.secondary
        }
    }
    contentItem: Text {
        id: label
        text: control.iconText !== "" ? control.iconText : control.text
        font.family: control.iconText !== "" ? control.iconFamily : control.theme.labelLarge.font.family
        font.pixelSize: control.iconText !== "" ? 24 : control.theme.labelLarge.font.pixelSize
        font.weight: control.iconText !== "" ? Font.Normal : control.theme.labelLarge.font.weight
        color: control.enabled ? control.contentColor
                               : Qt.rgba(control.theme.onSurface.r, control.theme.onSurface.g, control.theme.onSurface.b, 0.38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
