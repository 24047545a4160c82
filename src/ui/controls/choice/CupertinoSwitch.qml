import QtQuick
import QtQuick.Templates as T

// The iOS-style switch: a 51 × 31 track, green while on, with a 27 px thumb (an image per state
// when given; a failed load emits imageFailed() with `imageError` set) and a tint halo while
// focused. It shows `value`, which the element sets; a press only emits clicked().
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
    property real borderWidth: 0
    property color markColor: "transparent"
    property color iconColor: "transparent"
    property color overlayColor: "transparent"
    property color labelColor: "transparent"
    property string thumbIconText
    property string thumbIconFamily
    property string activeImage
    property string inactiveImage
    property string imageError
    readonly property Item holder: slot
    readonly property bool on: value === 1
    signal imageFailed()

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    padding: 0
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
        Rectangle {
            id: track
            width: 51
            height: 31
            anchors.verticalCenter: parent.verticalCenter
            radius: height / 2
            color: control.fillColor
            border.width: control.borderWidth
            border.color: control.borderColor
            Behavior on color { ColorAnimation { duration: 150 } }
            Rectangle {
                visible: control.visualFocus
                anchors.fill: parent
                anchors.margins: -3.5
                radius: height / 2
                color: "transparent"
                border.width: 3.5
                border.color: control.overlayColor
            }
            Rectangle {
                id: thumb
                // A press stretches the thumb towards the track's middle.
                width: control.down ? 34 : 27
                height: 27
                radius: height / 2
                y: 2
                x: control.on ? track.width - width - 2 : 2
                color: control.markColor
                border.width: 0.5
                border.color: Qt.rgba(0, 0, 0, 0.04)
                Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                Behavior on width { NumberAnimation { duration: 120 } }
                Image {
                    readonly property string wanted: control.on ? control.activeImage : control.inactiveImage
                    anchors.fill: parent
                    visible: wanted.length > 0 && status === Image.Ready
                    source: wanted
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    onStatusChanged: {
                        if (status === Image.Error) {
                            control.imageError = "Cannot load image " + wanted;
                            control.imageFailed();
                        }
                    }
                }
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
        Text {
            visible: control.text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.labelFont
            color: control.labelColor
        }
        Row {
            id: slot
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
