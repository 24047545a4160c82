import QtQuick
import QtQuick.Templates as T

// A Material 3 elevated (or filled) button: a pill of the fill colour with a label. The colours
// default to the elevated button's; the element sets those of its kind and the control's own.
// States are bindings.
T.Button {
    id: control
    required property QtObject theme
    property color fillColor: theme.surfaceContainerLow
    property color labelColor: theme.primary
    // The key shadow of elevation level 1: the theme's shadow colour at a fifth.
    property color shadowColor: Qt.rgba(theme.shadow.r, theme.shadow.g, theme.shadow.b, 0.2)
    property real elevation: 1

    implicitWidth: Math.max(64, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: 24
    rightPadding: 24
    font.pixelSize: 14
    font.weight: Font.Medium
    opacity: enabled ? 1 : 0.38

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Item {
        Rectangle {
            // A one-pixel drop shadow: drawn without shaders so the software renderer shows it too.
            visible: control.elevation > 0
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: height / 2
            color: control.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: control.fillColor
        }
        Rectangle {
            // State layer: 8 % on hover, 10 % when pressed or focused.
            anchors.fill: parent
            radius: height / 2
            color: control.labelColor
            opacity: control.down || control.visualFocus ? 0.10 : (control.hovered ? 0.08 : 0)
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }
    }
}
