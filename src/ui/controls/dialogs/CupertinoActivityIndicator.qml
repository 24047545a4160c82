import QtQuick

// The iOS-style activity indicator: eight rounded ticks around the centre, fading from the
// leading one, turning a tick at a time (a turn per second) while `animating`. Drawn with a
// canvas (no shaders, so the software renderer shows it too).
Item {
    id: indicator
    required property QtObject theme
    property real radius: 10
    property color color: theme.onSurfaceVariant
    property bool animating: true
    property real phase: 0

    implicitWidth: radius * 2
    implicitHeight: radius * 2
    Accessible.role: Accessible.Animation
    Accessible.name: "Activity indicator"
    Accessible.description: animating ? "in progress" : "paused"

    NumberAnimation on phase {
        running: indicator.animating && indicator.visible
        from: 0
        to: 8
        duration: 1000
        loops: Animation.Infinite
    }
    onPhaseChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onRadiusChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = Math.min(width, height) / 2;
            if (r <= 0)
                return;
            const ticks = 8;
            const head = Math.floor(indicator.phase) % ticks;
            ctx.translate(width / 2, height / 2);
            ctx.lineCap = "round";
            ctx.lineWidth = r / 4.5;
            for (let i = 0; i < ticks; ++i) {
                const age = (head - i + ticks) % ticks;
                const c = indicator.color;
                ctx.strokeStyle = Qt.rgba(c.r, c.g, c.b, c.a * (1 - age * 0.11));
                const a = i * 2 * Math.PI / ticks - Math.PI / 2;
                ctx.beginPath();
                ctx.moveTo(Math.cos(a) * r * 0.45, Math.sin(a) * r * 0.45);
                ctx.lineTo(Math.cos(a) * (r - ctx.lineWidth / 2), Math.sin(a) * (r - ctx.lineWidth / 2));
                ctx.stroke();
            }
        }
    }
}
