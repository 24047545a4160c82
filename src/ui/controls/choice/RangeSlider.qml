import QtQuick
import QtQuick.Templates as T

// A Material 3 range slider: the slider's track, ticks and labels with two 20 px handles that
// never cross. The element sets the range, the values (showValues) and the colours; the template
// moves the handles and emits first.moved() / second.moved(); the keys move the handle last held
// and emit keyStepped().
T.RangeSlider {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property int divisions: 0
    property real arrowStep: 0.01
    property real pageStep: 0.1
    property int activeHandle: 0
    property string firstLabel
    property string secondLabel
    property color activeTrackColor: "transparent"
    property color inactiveTrackColor: "transparent"
    property color thumbColor: "transparent"
    property color activeTickColor: "transparent"
    property color inactiveTickColor: "transparent"
    property color firstOverlayColor: "transparent"
    property color secondOverlayColor: "transparent"
    property color labelFillColor: "transparent"
    property color labelTextColor: "transparent"
    signal keyStepped()

    function showValues(start, end) { control.setValues(start, end); }
    function step(by) {
        const node = control.activeHandle === 0 ? control.first : control.second;
        const low = control.activeHandle === 0 ? control.from : control.first.value;
        const high = control.activeHandle === 0 ? control.second.value : control.to;
        const next = Math.max(low, Math.min(high, node.value + by));
        if (next === node.value)
            return;
        node.value = next;
        control.keyStepped();
    }

    snapMode: divisions > 0 ? T.RangeSlider.SnapAlways : T.RangeSlider.NoSnap
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    live: true
    readonly property real handleSize: 40 // its centre runs along the track, as the template maps the pointer
    padding: 0
    topPadding: 4
    bottomPadding: 4
    implicitWidth: 200
    implicitHeight: 48
    Accessible.role: Accessible.Slider

    first.onPressedChanged: if (first.pressed) activeHandle = 0
    second.onPressedChanged: if (second.pressed) activeHandle = 1
    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Left: case Qt.Key_Down: step(-arrowStep); break;
        case Qt.Key_Right: case Qt.Key_Up: step(arrowStep); break;
        case Qt.Key_PageDown: step(-pageStep); break;
        case Qt.Key_PageUp: step(pageStep); break;
        case Qt.Key_Home: step(-(control.to - control.from)); break;
        case Qt.Key_End: step(control.to - control.from); break;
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
            x: parent.width * control.first.visualPosition
            width: parent.width * (control.second.visualPosition - control.first.visualPosition)
            height: parent.height
            radius: 2
            color: control.activeTrackColor
        }
        Repeater {
            model: control.divisions > 0 ? control.divisions + 1 : 0
            Rectangle {
                readonly property real at: index / control.divisions
                width: 2
                height: 2
                radius: 1
                x: at * (parent.width - width)
                anchors.verticalCenter: parent.verticalCenter
                color: at >= control.first.visualPosition && at <= control.second.visualPosition
                       ? control.activeTickColor : control.inactiveTickColor
            }
        }
        FocusRing {
            shown: control.visualFocus
            cornerRadius: 2
            border.color: control.theme.secondary
        }
    }

    component Handle: Item {
        id: handle
        property real position: 0
        property color overlay: "transparent"
        property string label
        property bool held: false
        x: control.leftPadding + position * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.handleSize
        height: control.handleSize
        StateLayer {
            anchors.fill: parent
            radius: 20
            color: handle.overlay
        }
        Rectangle {
            width: 20
            height: 20
            radius: 10
            anchors.centerIn: parent
            color: control.thumbColor
        }
        Rectangle {
            visible: handle.label.length > 0 && handle.held
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            height: 28
            width: Math.max(28, text.implicitWidth + 16)
            radius: 14
            color: control.labelFillColor
            Text {
                id: text
                anchors.centerIn: parent
                text: handle.label
                font: control.theme.labelMedium.font
                color: control.labelTextColor
            }
        }
    }
    first.handle: Handle {
        position: control.first.visualPosition
        overlay: control.firstOverlayColor
        label: control.firstLabel
        held: control.first.pressed
    }
    second.handle: Handle {
        position: control.second.visualPosition
        overlay: control.secondOverlayColor
        label: control.secondLabel
        held: control.second.pressed
    }
}
