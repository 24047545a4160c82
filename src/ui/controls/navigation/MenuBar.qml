import QtQuick

// A desktop menu bar on a Material 3 menu surface (surface-container, corner extra-small, level 2
// lift), its entries in a row in `holder`.
Item {
    id: bar
    required property QtObject theme
    property var bgColor
    readonly property Item holder: content

    implicitWidth: content.implicitWidth
    implicitHeight: Math.max(40, content.implicitHeight)
    Accessible.role: Accessible.MenuBar

    Elevation {
        anchors.fill: parent
        elevation: 3
        shadowColor: bar.theme.shadow
        cornerRadius: 4
    }
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: bar.bgColor !== undefined ? bar.bgColor : bar.theme.surfaceContainer
    }
    Item {
        id: content
        anchors.fill: parent
        implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
        implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
    }
}
