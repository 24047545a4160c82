import QtQuick
import QtQuick.Templates as T

// A Material 3 check box (comp.checkbox: an 18 px box with a 2 px corner in a 40 px round state
// layer) with its label before or after it. It shows `value` (0 off, 1 on, 2 the third state),
// which the element sets; a press only emits clicked(). The label is the text, or the control the
// element places in `holder`.
T.CheckBox {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property int value: 0
    property bool labelLeft: false
    property bool hasLabelChild: false
    property font labelFont
    property bool hasLabelColor: false
    property color labelStyleColor: "transparent"
    property string semanticsLabel
    property color fillColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 2
    property color markColor: "transparent"
    property color iconColor: "transparent"
    property color overlayColor: "transparent"
    property color labelColor: "transparent"
    property real shapeRadius: 2
    readonly property Item holder: slot

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    spacing: 0
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.CheckBox
    Accessible.name: semanticsLabel.length > 0 ? semanticsLabel : text
    Accessible.checkable: true
    Accessible.checked: value === 1
    Accessible.checkStateMixed: value === 2

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    indicator: null
    contentItem: Row {
        id: row
        layoutDirection: control.labelLeft ? Qt.RightToLeft : Qt.LeftToRight
        Item {
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            StateLayer {
                anchors.fill: parent
                radius: 20
                color: control.overlayColor
            }
            Rectangle {
                id: box
                width: 18
                height: 18
                anchors.centerIn: parent
                radius: control.shapeRadius
                color: control.fillColor
                border.width: control.borderWidth
                border.color: control.borderColor
                Behavior on color { ColorAnimation { duration: 100 } }
                Text {
                    anchors.centerIn: parent
                    visible: control.value !== 0
                    text: control.theme.icon(control.value === 2 ? "remove" : "check").text
                    font.family: control.theme.icon("check").family
                    font.pixelSize: 16
                    color: control.markColor
                }
                FocusRing {
                    shown: control.visualFocus
                    cornerRadius: control.shapeRadius
                    border.color: control.theme.secondary
                }
            }
        }
        Text {
            visible: !control.hasLabelChild && control.text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.labelFont
            color: control.hasLabelColor && control.enabled ? control.labelStyleColor : control.labelColor
            rightPadding: control.labelLeft ? 0 : 4
            leftPadding: control.labelLeft ? 4 : 0
        }
        Row {
            id: slot
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
