import QtQuick
import QtQuick.Templates as T

// A Material 3 circular progress indicator drawn with a canvas (no shaders, so the software
// renderer shows it too). Determinate: an arc from the top, clockwise, over the track.
// Indeterminate: an arc that grows, shrinks and turns. The colours default to the theme's
// progress indicator colours; the element sets them when the control names its own.
T.ProgressBar {
    id: ring
    required property QtObject theme
    property real strokeWidth: 4
    property real strokeAlign: 0
    property string strokeCap: "butt"
    property color indicatorColor: theme.progressColor
    property color trackColor: theme.progressCircularTrackColor
    property real trackGap: 0
    property string semanticsLabel
    property string semanticsValue
    property real phase: 0
    // false holds an indeterminate arc still at `phase` (for screenshots).
    property bool animated: true

    from: 0
    to: 1
    indeterminate: true
    implicitWidth: 36
    implicitHeight: 36
    Accessible.name: semanticsLabel
    Accessible.description: semanticsValue

    NumberAnimation on phase {
        running: ring.animated && ring.indeterminate && ring.visible
        from: 0
        to: 1
        duration: 1333 * 2
        loops: Animation.Infinite
    }

    onValueChanged: canvas.requestPaint()
    onIndeterminateChanged: canvas.requestPaint()
    onStrokeWidthChanged: canvas.requestPaint()
    onStrokeAlignChanged: canvas.requestPaint()
    onStrokeCapChanged: canvas.requestPaint()
    onIndicatorColorChanged: canvas.requestPaint()
    onTrackColorChanged: canvas.requestPaint()
    onTrackGapChanged: canvas.requestPaint()
    onPhaseChanged: if (indeterminate) canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const w = ring.strokeWidth;
            // strokeAlign -1 draws inside the box, 0 centred on its edge, 1 outside.
            const r = Math.min(width, height) / 2 - w / 2 * (1 - ring.strokeAlign);
            if (r <= 0)
                return;
            const cx = width / 2, cy = height / 2;
            const top = -Math.PI / 2;
            let start = top, sweep = 0;
            if (ring.indeterminate) {
                // The head runs ahead in the first half, the tail catches up in the second.
                const p = ring.phase;
                const head = p < 0.5 ? p * 2 : 1;
                const tail = p < 0.5 ? 0 : (p - 0.5) * 2;
                const turn = p * 2 * Math.PI * 1.5;
                start = top + turn + tail * 1.5 * Math.PI;
                sweep = Math.max(0.05, (head - tail) * 1.5 * Math.PI);
            } else {
                sweep = Math.max(0, Math.min(1, ring.value)) * 2 * Math.PI;
            }
            ctx.lineWidth = w;
            ctx.lineCap = ring.strokeCap;
            const gap = ring.trackGap > 0 && sweep > 0 && sweep < 2 * Math.PI ? (ring.trackGap + w) / r : 0;
            if (ring.trackColor.a > 0 && !ring.indeterminate && sweep < 2 * Math.PI) {
                ctx.strokeStyle = ring.trackColor;
                ctx.beginPath();
                ctx.arc(cx, cy, r, start + sweep + gap, start + 2 * Math.PI - gap, false);
                ctx.stroke();
            }
            if (sweep > 0) {
                ctx.strokeStyle = ring.indicatorColor;
                ctx.beginPath();
                ctx.arc(cx, cy, r, start, start + sweep, false);
                ctx.stroke();
            }
        }
    }
}
