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
    property real progress: expanded ? 1 : 0
    Behavior on progress { NumberAnimation { duration: tile.durationMs; easing.type: Easing.InOutCubic } }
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

    implicitWidth: header.implicitWidth
    implicitHeight: header.implicitHeight + body.height
    Accessible.role: Accessible.List
    Accessible.expandable: true
    Accessible.expanded: expanded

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
        width: tile.width
        height: implicitHeight
        interactive: tile.interactive
        Accessible.role: Accessible.Button
        Accessible.expandable: true
        Accessible.expanded: tile.expanded
    }
    Item {
        id: body
        y: header.height
        width: tile.width
        height: holder.implicitHeight * tile.progress
        clip: tile.clipBody
        visible: height > 0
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
        implicitWidth: 24
        implicitHeight: 24
    }
}
