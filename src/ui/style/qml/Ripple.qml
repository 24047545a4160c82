import QtQuick

// The ink ripple of a pressable surface, drawn without shaders or clipping so that the software
// renderer shows it too: a rounded rectangle that grows from the press point to the surface's own
// outline (so it never leaves the shape) and fades when the press ends.
Item {
    id: ripple
    property color color: "transparent"
    property real cornerRadius: -1 // -1: a stadium
    property real progress: 0
    property real originX: width / 2
    property real originY: height / 2
    readonly property real fullRadius: cornerRadius < 0 ? Math.min(width, height) / 2 : cornerRadius

    function press(x, y) {
        originX = x;
        originY = y;
        fade.stop();
        wave.opacity = 1;
        grow.restart();
    }
    function release() { fade.restart(); }

    Rectangle {
        id: wave
        opacity: 0
        visible: opacity > 0
        color: ripple.color
        x: ripple.originX * (1 - ripple.progress)
        y: ripple.originY * (1 - ripple.progress)
        width: ripple.width * ripple.progress
        height: ripple.height * ripple.progress
        radius: Math.min(width, height) / 2 * (1 - ripple.progress) + ripple.fullRadius * ripple.progress
    }
    NumberAnimation {
        id: grow
        target: ripple
        property: "progress"
        from: 0.1
        to: 1
        duration: 300 // sys.motion duration-medium2
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: fade
        target: wave
        property: "opacity"
        to: 0
        duration: 200 // sys.motion duration-short4
    }
}
