import QtQuick

// A badge on the corner of the element's item (its parent): a small dot, or a pill with a label.
// Its own corner on the side of the alignment meets the item's alignment point, moved by the offset.
Rectangle {
    id: badge
    property string label
    property bool hasLabel: false
    property color backgroundColor
    property color textColor
    property real fontSize: 11
    property real smallSize: 6
    property real largeSize: 16
    property real paddingLeft: 4
    property real paddingRight: 4
    property real alignX: 1
    property real alignY: -1
    property real offsetX: 4
    property real offsetY: -4

    readonly property real hostWidth: parent ? parent.width : 0
    readonly property real hostHeight: parent ? parent.height : 0

    height: hasLabel ? largeSize : smallSize
    width: hasLabel ? Math.max(height, text.implicitWidth + paddingLeft + paddingRight) : smallSize
    radius: height / 2
    color: backgroundColor
    x: (alignX + 1) / 2 * (hostWidth - width) + offsetX
    y: (alignY + 1) / 2 * (hostHeight - height) + offsetY

    Text {
        id: text
        anchors.centerIn: parent
        visible: badge.hasLabel
        text: badge.label
        color: badge.textColor
        font.pixelSize: badge.fontSize
    }
}
