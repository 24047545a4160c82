import QtQuick
import QtQuick.Templates as T

// A list tile that opens to show its controls below it (Material's expansion tile): the header is
// a ListTile, the body a clipped holder whose height follows `progress` (0 collapsed, 1 open),
// animated over `durationMs`. The expand arrow turns half a turn as the tile opens; the element
// places it in the header's trailing (or leading) slot when that slot has no control of its own.
Item {
    id: tile
    required property QtObject theme
    property bool interactive: true
    property bool expanded: false
    property int durationMs: 200
    property color arrowColor: "transparent"
    property color fillColor: "transparent"
    property real borderWidth: 0
    property color borderColor: "transparent"
    property real shapeRadius: 0
    property bool clipBody: true
    // false while the element sets the first state: a tile open from the start does not animate.
    property bool animate: false
    property real progress: expanded ? 1 : 0
    Behavior on progress {
        enabled: tile.animate
        NumberAnimation { duration: tile.durationMs; easing.type: Easing.InOutCubic }
    }
    readonly property Item button: header
    readonly property Item leadingHolder: header.leadingHolder
    readonly property Item titleHolder: header.titleHolder
    readonly property Item subtitleHolder: header.subtitleHolder
    readonly property Item trailingHolder: header.trailingHolder
    readonly property Item controlsHolder: holder
    readonly property Item arrow: arrowGlyph
    // Reports the end of a collapse: controls not kept while collapsed can go then.
    signal collapsed()
    onProgressChanged: if (progress === 0) collapsed()

    implicitWidth: Math.max(parent && parent.parent ? parent.parent.width : 0, header.implicitWidth)
    implicitHeight: header.implicitHeight + body.height
    Accessible.role: Accessible.List
    Accessible.description: expanded ? "expanded" : "collapsed"

    Rectangle {
        anchors.fill: parent
        color: tile.fillColor
        radius: tile.shapeRadius
        border.width: tile.borderWidth
        border.color: tile.borderColor
        Behavior on color { ColorAnimation { duration: tile.durationMs } }
    }
    ListTile {
        id: header
        theme: tile.theme
        spanWidth: 0
        width: tile.width
        height: implicitHeight
        interactive: tile.interactive
        Accessible.role: Accessible.Button
        Accessible.description: tile.expanded ? "expanded" : "collapsed"
    }
    Item {
        id: body
        y: header.height
        width: tile.width
        height: holder.implicitHeight * tile.progress
        clip: tile.clipBody
        // Always laid out (a hidden item's layout would not measure its controls); drawn only
        // while open or opening.
        opacity: tile.progress > 0 ? 1 : 0
        Item {
            id: holder
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitHeight: box ? box.implicitHeight : 0
            width: parent.width
            height: implicitHeight
            y: height * (tile.progress - 1) * 0 // the controls stay put; the clip reveals them
        }
    }
    Text {
        id: arrowGlyph
        visible: false
        width: 24
        height: 24
        text: tile.theme.icon("expand_more").text
        font.family: tile.theme.icon("expand_more").family
        font.pixelSize: 24
        color: tile.arrowColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        rotation: 180 * tile.progress
    }
}
