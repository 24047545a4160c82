import QtQuick
import QtQuick.Templates as T

// A Material 3 radio button (comp.radio-button: a 20 px ring with a 2 px stroke and a 10 px dot
// while selected, in a 40 px state layer) with its label before or after it. It shows `value`,
// which the element sets; a press only emits clicked(), the arrow keys ask for the group's next
// or previous radio.
T.RadioButton {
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
    readonly property Item holder: slot
    signal nextRequested()
    signal previousRequested()

    autoExclusive: false
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    spacing: 0
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.RadioButton
    Accessible.name: semanticsLabel.length > 0 ? semanticsLabel : text
    Accessible.checkable: true
    Accessible.checked: value === 1

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Keys.onDownPressed: control.nextRequested()
    Keys.onRightPressed: control.nextRequested()
    Keys.onUpPressed: control.previousRequested()
    Keys.onLeftPressed: control.previousRequested()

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
                width: 20
                height: 20
                anchors.centerIn: parent
                radius: 10
                color: control.fillColor
                border.width: control.borderWidth
                border.color: control.borderColor
                Rectangle {
                    anchors.centerIn: parent
                    width: control.value === 1 ? 10 : 0
                    height: width
                    radius: width / 2
                    color: control.markColor
                    Behavior on width { NumberAnimation { duration: 100 } }
                }
                FocusRing {
                    shown: control.visualFocus
                    cornerRadius: 10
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
