import QtQuick
import QtQuick.Templates as T

// The iOS-style slider: a 4 px track, the part before the thumb in the tint colour, and a round
// 28 px thumb with a soft shadow. The element sets the range, the value and the colours; the
// template moves the thumb and emits moved().
T.Slider {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property int divisions: 0
    property real arrowStep: 0.01
    property real pageStep: 0.1
    property real keyValue: 0
    property color activeTrackColor: "transparent"
    property color inactiveTrackColor: "transparent"
    property color thumbColor: "transparent"
    property color shadowColor: "transparent"
    property color overlayColor: "transparent"
    signal keyStepped()

    snapMode: divisions > 0 ? T.Slider.SnapAlways : T.Slider.NoSnap
    focusPolicy: Qt.NoFocus
    live: true
    readonly property real handleSize: 28 // its centre runs along the track, as the template maps the pointer
    padding: 0
    topPadding: 4
    bottomPadding: 4
    implicitWidth: 200
    implicitHeight: 44
    Accessible.role: Accessible.Slider

    background: Item {
        x: control.leftPadding + control.handleSize / 2
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth - control.handleSize
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: 2
            color: control.inactiveTrackColor
        }
        Rectangle {
            width: parent.width * control.visualPosition
            height: parent.height
            radius: 2
            color: control.activeTrackColor
        }
    }

    handle: Item {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.handleSize
        height: control.handleSize
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: 14
            color: control.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: control.thumbColor
        }
    }
}
