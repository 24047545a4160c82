import QtQuick

// A Material 3 bottom app bar (comp.bottom-app-bar: 80 high on surface-container), its content in
// `holder` inside the padding. While `notched`, the fill is drawn with a round notch of
// `notchRadius` around (notchX, notchY), where the floating button is docked.
Item {
    id: bar
    required property QtObject theme
    property real barHeight: 80
    property real elevation: 0
    property real leftPadding: 16
    property real topPadding: 12
    property real rightPadding: 16
    property real bottomPadding: 12
    property var bgColor
    property var shadowColor
    property bool notched: false
    property real notchX: 0
    property real notchY: 0
    property real notchRadius: 0
    readonly property Item holder: content
    readonly property color fill: bgColor !== undefined ? bgColor : theme.surfaceContainer

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: barHeight
    Accessible.role: Accessible.ToolBar

    Elevation {
        anchors.fill: parent
        elevation: bar.elevation
        shadowColor: bar.shadowColor !== undefined ? bar.shadowColor : bar.theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        visible: !bar.notched
        color: bar.fill
    }
    Canvas {
        id: notchedFill
        anchors.fill: parent
        visible: bar.notched
        renderStrategy: Canvas.Immediate
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.fillStyle = bar.fill;
            ctx.beginPath();
            ctx.rect(0, 0, width, height);
            ctx.fill();
            // The notch: the circle around the button cut out of the top edge.
            ctx.globalCompositeOperation = "destination-out";
            ctx.beginPath();
            ctx.arc(bar.notchX, bar.notchY, bar.notchRadius, 0, 2 * Math.PI);
            ctx.fill();
        }
        Connections {
            target: bar
            function onFillChanged() { notchedFill.requestPaint(); }
            function onNotchXChanged() { notchedFill.requestPaint(); }
            function onNotchYChanged() { notchedFill.requestPaint(); }
            function onNotchRadiusChanged() { notchedFill.requestPaint(); }
            function onNotchedChanged() { notchedFill.requestPaint(); }
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }
    Item {
        id: content
        x: bar.leftPadding
        y: bar.topPadding
        width: Math.max(0, bar.width - bar.leftPadding - bar.rightPadding)
        height: Math.max(0, bar.height - bar.topPadding - bar.bottomPadding)
        implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
    }
}
