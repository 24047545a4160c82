import QtQuick
import QtQuick.Templates as T

// A Material 3 slider (comp.slider: a 4 px track, a 20 px round handle in a 40 px state layer,
// 2 px tick marks with divisions, a 28 px value label above the handle while it is held or
// focused). The element sets the range, the value and the colours; the template moves the handle
// and emits moved(); the keys set `keyValue` and emit keyStepped().
T.Slider {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property int divisions: 0
    property real arrowStep: 0.01
    property real pageStep: 0.1
    property real keyValue: 0
    property real secondaryPosition: 0
    property string labelText
    property color activeTrackColor: "transparent"
    property color inactiveTrackColor: "transparent"
    property color secondaryTrackColor: "transparent"
    property color thumbColor: "transparent"
    property color activeTickColor: "transparent"
    property color inactiveTickColor: "transparent"
    property color overlayColor: "transparent"
    property color labelFillColor: "transparent"
    property color labelTextColor: "transparent"
    signal keyStepped()

    snapMode: divisions > 0 ? T.Slider.SnapAlways : T.Slider.NoSnap
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    live: true
    // The handle's centre runs from the track's start to its end, as the template maps the pointer:
    // half a handle inside the control's ends.
    readonly property real handleSize: 40
    padding: 0
    topPadding: 4
    bottomPadding: 4
    implicitWidth: 200
    implicitHeight: 48
    Accessible.role: Accessible.Slider
    Accessible.name: labelText

    function step(by) {
        control.keyValue = Math.max(control.from, Math.min(control.to, control.value + by));
        control.keyStepped();
    }
    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Left: case Qt.Key_Down: step(-arrowStep); break;
        case Qt.Key_Right: case Qt.Key_Up: step(arrowStep); break;
        case Qt.Key_PageDown: step(-pageStep); break;
        case Qt.Key_PageUp: step(pageStep); break;
        case Qt.Key_Home: step(control.from - control.value); break;
        case Qt.Key_End: step(control.to - control.value); break;
        default: return;
        }
        event.accepted = true;
    }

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
            visible: control.secondaryPosition > control.visualPosition
            width: parent.width * control.secondaryPosition
            height: parent.height
            radius: 2
            color: control.secondaryTrackColor
        }
        Rectangle {
            width: parent.width * control.visualPosition
            height: parent.height
            radius: 2
            color: control.activeTrackColor
        }
        Repeater {
            model: control.divisions > 0 ? control.divisions + 1 : 0
            Rectangle {
                width: 2
                height: 2
                radius: 1
                x: index / control.divisions * (parent.width - width)
                anchors.verticalCenter: parent.verticalCenter
                color: index / control.divisions <= control.visualPosition ? control.activeTickColor : control.inactiveTickColor
            }
        }
    }

    handle: Item {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.handleSize
        height: control.handleSize
        StateLayer {
            anchors.fill: parent
            radius: 20
            color: control.overlayColor
        }
        Rectangle {
            width: 20
            height: 20
            radius: 10
            anchors.centerIn: parent
            color: control.thumbColor
            FocusRing {
                shown: control.visualFocus
                cornerRadius: 10
                border.color: control.theme.secondary
            }
        }
        Rectangle {
            visible: control.labelText.length > 0 && (control.pressed || control.visualFocus)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            height: 28
            width: Math.max(28, valueLabel.implicitWidth + 16)
            radius: 14
            color: control.labelFillColor
            Text {
                id: valueLabel
                anchors.centerIn: parent
                text: control.labelText
                font: control.theme.labelMedium.font
                color: control.labelTextColor
            }
        }
    }
}
