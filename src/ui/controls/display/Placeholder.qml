import QtQuick

// The cross of a placeholder: a frame with both diagonals, at the size the element gives it.
Item {
    id: placeholder
    property color lineColor
    property real strokeWidth: 2

    onLineColorChanged: cross.requestPaint()
    onStrokeWidthChanged: cross.requestPaint()

    Canvas {
        id: cross
        objectName: "cross"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const w = placeholder.strokeWidth;
            ctx.strokeStyle = placeholder.lineColor;
            ctx.lineWidth = w;
            ctx.beginPath();
            ctx.rect(w / 2, w / 2, width - w, height - w);
            ctx.moveTo(w / 2, w / 2);
            ctx.lineTo(width - w / 2, height - w / 2);
            ctx.moveTo(width - w / 2, w / 2);
            ctx.lineTo(w / 2, height - w / 2);
            ctx.stroke();
        }
    }
}
