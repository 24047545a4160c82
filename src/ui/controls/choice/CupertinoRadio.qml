import QtQuick
import QtQuick.Templates as T

// The iOS-style radio button: an 18 px circle, filled with the tint and a white centre while
// selected (or a check mark with `checkmarkStyle`), outlined while not; a tint halo while
// focused. It shows `value`, which the element sets; a press only emits clicked(), the arrow keys
// ask for the group's next or previous radio.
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
    property real borderWidth: 1
    property color markColor: "transparent"
    property color iconColor: "transparent"
    property color overlayColor: "transparent"
    property color labelColor: "transparent"
    property bool checkmarkStyle: false
    readonly property Item holder: slot
    signal nextRequested()
    signal previousRequested()

    autoExclusive: false
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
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
        spacing: 6
        layoutDirection: control.labelLeft ? Qt.RightToLeft : Qt.LeftToRight
        Item {
            width: 28
            height: 28
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                id: ring
                width: 18
                height: 18
                anchors.centerIn: parent
                radius: 9
                color: control.checkmarkStyle && control.value !== 1 ? "transparent" : control.fillColor
                border.width: control.borderWidth
                border.color: control.borderColor
                opacity: control.down ? 0.8 : 1
                Rectangle {
                    visible: control.value === 1 && !control.checkmarkStyle
                    anchors.centerIn: parent
                    width: 7
                    height: 7
                    radius: 3.5
                    color: control.markColor
                }
                Text {
                    visible: control.value === 1 && control.checkmarkStyle
                    anchors.centerIn: parent
                    text: control.theme.icon("check").text
                    font.family: control.theme.icon("check").family
                    font.pixelSize: 14
                    font.bold: true
                    color: control.markColor
                }
                Rectangle {
                    visible: control.visualFocus
                    anchors.fill: parent
                    anchors.margins: -3.5
                    radius: width / 2
                    color: "transparent"
                    border.width: 3.5
                    border.color: control.overlayColor
                }
            }
        }
        Text {
            visible: control.text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.labelFont
            color: control.hasLabelColor && control.enabled ? control.labelStyleColor : control.labelColor
        }
        Row {
            id: slot
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
