import QtQuick
import QtQuick.Templates as T

// A Material 3 switch (comp.switch: a 52 × 32 track with a 2 px outline while off; the handle 16
// px off, 24 px on or with an icon, 28 px while pressed, in a 40 px state layer) with its label
// before or after it. It shows `value`, which the element sets; a press only emits clicked().
T.Switch {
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
    property string thumbIconText
    property string thumbIconFamily
    readonly property Item holder: slot
    readonly property bool on: value === 1
    readonly property real handleSize: control.down ? 28 : (on || thumbIconText.length > 0 ? 24 : 16)

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
    spacing: 0
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.CheckBox
    Accessible.name: semanticsLabel.length > 0 ? semanticsLabel : text
    Accessible.checkable: true
    Accessible.checked: on

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    indicator: null
    contentItem: Row {
        id: row
        spacing: 8
        layoutDirection: control.labelLeft ? Qt.RightToLeft : Qt.LeftToRight
        Item {
            width: 52
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                id: track
                width: 52
                height: 32
                anchors.centerIn: parent
                radius: 16
                color: control.fillColor
                border.width: control.borderWidth
                border.color: control.borderColor
                Behavior on color { ColorAnimation { duration: 100 } }
                FocusRing {
                    shown: control.visualFocus
                    cornerRadius: 16
                    border.color: control.theme.secondary
                }
            }
            Item {
                id: handleSlot
                width: 40
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                // The handle's centre sits 16 px inside the track's end.
                x: control.on ? track.x + track.width - 16 - 20 : track.x + 16 - 20
                Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                StateLayer {
                    anchors.fill: parent
                    radius: 20
                    color: control.overlayColor
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: control.handleSize
                    height: width
                    radius: width / 2
                    color: control.markColor
                    Behavior on width { NumberAnimation { duration: 100 } }
                    Text {
                        anchors.centerIn: parent
                        visible: control.thumbIconText.length > 0
                        text: control.thumbIconText
                        font.family: control.thumbIconFamily
                        font.pixelSize: 16
                        color: control.iconColor
                    }
                }
            }
        }
        Text {
            visible: !control.hasLabelChild && control.text.length > 0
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
