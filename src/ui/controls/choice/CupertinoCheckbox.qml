import QtQuick
import QtQuick.Templates as T

// The iOS-style check box: a 14 px box with a 4 px corner, filled with the tint and a white mark
// while checked, outlined while not; a tint halo while focused. It shows `value`, which the element
// sets; a press only emits clicked().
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
    property real borderWidth: 1
    property color markColor: "transparent"
    property color iconColor: "transparent"
    property color overlayColor: "transparent"
    property color labelColor: "transparent"
    property real shapeRadius: 4
    readonly property Item holder: slot

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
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
        spacing: 6
        layoutDirection: control.labelLeft ? Qt.RightToLeft : Qt.LeftToRight
        Item {
            width: 28
            height: 28
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                width: 14
                height: 14
                anchors.centerIn: parent
                radius: Math.min(control.shapeRadius, 7)
                color: control.fillColor
                border.width: control.borderWidth
                border.color: control.borderColor
                opacity: control.down ? 0.8 : 1
                Text {
                    anchors.centerIn: parent
                    visible: control.value !== 0
                    text: control.theme.icon(control.value === 2 ? "remove" : "check").text
                    font.family: control.theme.icon("check").family
                    font.pixelSize: 12
                    font.bold: true
                    color: control.markColor
                }
                Rectangle {
                    visible: control.visualFocus
                    anchors.fill: parent
                    anchors.margins: -3.5
                    radius: parent.radius + 3.5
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
