import QtQuick
import QtQuick.Templates as T

// A tooltip over the element's item (its parent): shown while the pointer hovers it, after
// `waitMs`, or for `showMs` after a tap or a long press. The element sets every value.
Item {
    id: root
    property string message
    property color backgroundColor: "#E6616161"
    property real radius: 4
    property color textColor: "white"
    property real fontSize: 12
    property real paddingLeft: 4
    property real paddingTop: 4
    property real paddingRight: 4
    property real paddingBottom: 4
    property real minHeight: 0
    property real verticalOffset: 24
    property bool preferBelow: true
    property int waitMs: 0
    property int showMs: 1500
    property string triggerMode: "hover" // "hover", "tap", "longpress" or "manual"
    property bool touched: false

    anchors.fill: parent

    HoverHandler {
        id: hover
        enabled: root.triggerMode !== "manual"
    }
    TapHandler {
        enabled: root.triggerMode === "tap" || root.triggerMode === "longpress"
        gesturePolicy: TapHandler.DragThreshold
        onTapped: if (root.triggerMode === "tap") root.touched = true
        onLongPressed: if (root.triggerMode === "longpress") root.touched = true
    }
    Timer {
        running: root.touched
        interval: root.showMs
        onTriggered: root.touched = false
    }

    T.ToolTip {
        id: tip
        visible: root.message.length > 0 && (hover.hovered || root.touched)
        delay: root.touched ? 0 : root.waitMs
        text: root.message
        leftPadding: root.paddingLeft
        topPadding: root.paddingTop
        rightPadding: root.paddingRight
        bottomPadding: root.paddingBottom
        implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
        implicitHeight: Math.max(root.minHeight, contentItem.implicitHeight + topPadding + bottomPadding)
        x: (root.width - width) / 2
        // Below (or above) the middle of the item by the vertical offset.
        y: root.preferBelow ? root.height / 2 + root.verticalOffset
                            : root.height / 2 - root.verticalOffset - height
        contentItem: Text {
            text: tip.text
            color: root.textColor
            font.pixelSize: root.fontSize
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: root.backgroundColor
            radius: root.radius
        }
    }
}
