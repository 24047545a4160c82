import QtQuick

// A Material 3 menu surface (comp.menu: surface-container at elevation level 2, corner
// extra-small, 8 px above and below the entries, 112 to 280 wide) holding a sub-menu's entries,
// which the element lays out in `holder`.
Item {
    id: panel
    required property QtObject theme
    property var bgColor
    readonly property Item holder: content

    implicitWidth: Math.max(112, Math.min(280, content.implicitWidth))
    implicitHeight: content.implicitHeight + 16
    Accessible.role: Accessible.PopupMenu

    Elevation {
        anchors.fill: parent
        elevation: 3
        shadowColor: panel.theme.shadow
        cornerRadius: 4
    }
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: panel.bgColor !== undefined ? panel.bgColor : panel.theme.surfaceContainer
    }
    Item {
        id: content
        y: 8
        width: panel.width
        implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
        implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        height: implicitHeight
    }
}
