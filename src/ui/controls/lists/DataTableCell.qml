import QtQuick

// One cell of a data table: the cell's control (in `contentHolder`, placed by the element), laid
// to the start, or to the end in numeric columns, and the edit pencil after it when asked.
Item {
    id: cell
    required property QtObject theme
    property bool numeric: false
    property bool showEditIcon: false
    property color editIconColor: "transparent"
    readonly property Item contentHolder: holder
    readonly property real editSpace: showEditIcon ? 18 + 8 : 0

    implicitWidth: holder.implicitWidth + editSpace
    implicitHeight: holder.implicitHeight
    Accessible.role: Accessible.Cell

    Item {
        id: holder
        readonly property Item box: children.length > 0 ? children[0] : null
        implicitWidth: box ? box.implicitWidth : 0
        implicitHeight: box ? box.implicitHeight : 0
        width: Math.min(implicitWidth, cell.width - cell.editSpace)
        height: Math.min(implicitHeight, cell.height)
        x: cell.numeric ? cell.width - cell.editSpace - width : 0
        y: (cell.height - height) / 2
    }
    // Made only for cells that show it: a table has many cells.
    Loader {
        active: cell.showEditIcon
        width: 18
        height: 18
        x: cell.width - 18
        y: (cell.height - height) / 2
        sourceComponent: Text {
            readonly property var glyph: cell.theme.icon("edit")
            text: glyph.text
            font.family: glyph.family
            font.pixelSize: 18
            color: cell.editIconColor
        }
    }
}
