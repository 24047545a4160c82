import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T

// One iOS-style wheel: rows of `itemExtent` on a cylinder seen from the front (rows shrink and
// close up towards the edges and fade), the row under the selection band in the middle. The rows
// are `labels`, or numbers from `labelBase`, or the element's `items` (controls, centred). Dragging
// flicks with momentum and snaps to a row, the mouse wheel and the arrow keys move one row; rows
// outside `enabledFrom`..`enabledTo` are dimmed (the element turns the wheel back from them). A
// press on the rows gives the wheel keyboard focus (the element watches for it).
// When the wheel comes to rest on a row, `settled()` is emitted (the element ignores repeats).
T.Tumbler {
    id: control
    required property QtObject theme
    property real itemExtent: 32
    property real magnification: 1.0
    property bool useMagnifier: false
    property real squeeze: 1.45
    property real diameterRatio: 1.07
    property real offAxisFraction: 0
    property bool looping: false
    property var labels: []
    property int labelBase: -1
    property int itemCount: 0
    property var items: []
    property int enabledFrom: -1
    property int enabledTo: -1
    property color textColor: theme.onSurface
    property color dimmedColor: Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, 0.3)
    property font labelFont: theme.cupertinoText.font
    property int labelAlignment: Text.AlignHCenter
    property real labelInset: 0
    property string accessibleName
    property string caption // a fixed word beside the middle row ("hours"): the numbers stand left of it
    signal settled()

    readonly property Item stash: stashItem
    readonly property real radius: Math.max(1, height * diameterRatio / 2)
    function dimmed(i) { return (enabledFrom >= 0 && i < enabledFrom) || (enabledTo >= 0 && i > enabledTo) }

    implicitWidth: 80
    implicitHeight: itemExtent * 7
    model: itemCount
    wrap: looping
    visibleItemCount: Math.max(3, 2 * Math.floor(Math.round(height / itemExtent) / 2) + 1)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.SpinBox
    // Qt 6.4 resets a tumbler's role when accessibility starts; the screen-reader node reads this one.
    readonly property int screenReaderRole: Accessible.SpinBox
    Accessible.name: accessibleName
    Accessible.description: currentIndex >= 0 && currentIndex < labels.length ? labels[currentIndex] : ""

    // The rows' view keeps its scroll position when the wheel's height changes (a page is laid out
    // before its window has its size), which on a long wheel is far from the current row: once the
    // view has its new size, the current row is put back under the band.
    onHeightChanged: Qt.callLater(recentre)
    function recentre() { if (currentIndex >= 0 && !moving) positionViewAtIndex(currentIndex, T.Tumbler.Center) }
    onMovingChanged: if (!moving) settled()
    onCurrentIndexChanged: if (!moving) settled()

    delegate: Item {
        id: row
        required property int index
        readonly property real d: T.Tumbler.displacement
        readonly property real angle: Math.max(-Math.PI / 2, Math.min(Math.PI / 2, d * control.itemExtent / control.radius))
        readonly property Item child: index < control.items.length ? control.items[index] : null
        readonly property bool centred: Math.abs(d) < 0.5
        width: control.availableWidth
        height: control.itemExtent
        opacity: Math.max(0, Math.cos(angle) * 1.15 - 0.15)
        transform: [
            Scale {
                origin.x: row.width / 2
                origin.y: row.height / 2
                yScale: Math.cos(row.angle) * (control.useMagnifier && row.centred ? control.magnification : 1)
                xScale: control.useMagnifier && row.centred ? control.magnification : 1
            },
            Translate { y: control.radius * Math.sin(row.angle) * 1.45 / control.squeeze - row.d * control.itemExtent }
        ]
        onChildChanged: place()
        Component.onCompleted: place()
        Component.onDestruction: if (child && child.parent === row) child.parent = stashItem
        function place() {
            if (!child)
                return;
            child.parent = row;
            child.x = Qt.binding(() => (row.width - child.width) / 2);
            child.y = Qt.binding(() => (row.height - child.height) / 2);
        }
        Text {
            visible: !row.child
            anchors.fill: parent
            anchors.leftMargin: control.labelInset
            anchors.rightMargin: control.caption !== "" ? control.width * 0.55 : control.labelInset
            text: row.index < control.labels.length ? control.labels[row.index]
                : control.labelBase >= 0 ? String(control.labelBase + row.index) : ""
            font: control.labelFont
            color: control.dimmed(row.index) ? control.dimmedColor : control.textColor
            horizontalAlignment: control.caption !== "" ? Text.AlignRight : control.labelAlignment
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    contentItem: TumblerView {
        implicitWidth: 80
        implicitHeight: control.itemExtent * 7
        model: control.model
        delegate: control.delegate
        path: Path {
            startX: control.contentItem.width / 2
            startY: -control.contentItem.delegateHeight / 2
            PathLine {
                x: control.contentItem.width / 2
                y: (control.visibleItemCount + 1) * control.contentItem.delegateHeight - control.contentItem.delegateHeight / 2
            }
        }
        property real delegateHeight: control.availableHeight / control.visibleItemCount
    }

    // The mouse wheel moves one row a notch (the rows' own flicking would overshoot).
    Item {
        anchors.fill: parent
        z: 2
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: (event) => {
                if (control.count === 0 || !control.enabled)
                    return;
                const step = event.angleDelta.y < 0 ? 1 : event.angleDelta.y > 0 ? -1 : 0;
                const next = control.currentIndex + step;
                control.currentIndex = control.wrap ? (next + control.count) % control.count
                                                    : Math.max(0, Math.min(control.count - 1, next));
            }
        }
    }
    Text {
        visible: control.caption !== ""
        x: control.width * 0.5
        anchors.verticalCenter: parent.verticalCenter
        text: control.caption
        font.family: control.labelFont.family
        font.pixelSize: control.labelFont.pixelSize * 0.8
        font.weight: Font.DemiBold
        color: control.textColor
    }
    Item {
        id: stashItem
        visible: false
    }
}
