import QtQuick

// The suggestions an auto-complete field offers, in a Material 3 menu surface under the field:
// one line per entry, the current one (moved by the arrow keys in the field) under a state
// layer. Tapping an entry makes it current and says `chosen`.
Item {
    id: menu
    required property QtObject theme
    property var entries: []
    property int current: -1
    property real maxHeight: 200
    property real listWidth: 300
    property font entryFont
    signal chosen()

    readonly property real entryHeight: 48 // list-item one-line container height
    implicitWidth: listWidth
    implicitHeight: Math.min(maxHeight, entries.length * entryHeight + 16)

    Elevation {
        anchors.fill: parent
        elevation: 3 // level2
        shadowColor: menu.theme.shadow
        cornerRadius: 4
    }
    Rectangle {
        anchors.fill: parent
        radius: 4 // corner-extra-small, the menu's shape
        color: menu.theme.surfaceContainer
    }
    ListView {
        id: list
        objectName: "suggestions"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        clip: true
        model: menu.entries
        currentIndex: menu.current
        boundsBehavior: Flickable.StopAtBounds
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
        Accessible.role: Accessible.List
        delegate: Item {
            width: list.width
            height: menu.entryHeight
            Accessible.role: Accessible.ListItem
            Accessible.name: modelData
            Accessible.selected: index === menu.current
            Rectangle {
                anchors.fill: parent
                color: menu.theme.onSurface
                opacity: index === menu.current ? 0.12 : (hover.hovered ? 0.08 : 0)
            }
            Text {
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                text: modelData
                font: menu.entryFont
                color: menu.theme.onSurface
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            HoverHandler { id: hover }
            TapHandler {
                onTapped: {
                    menu.current = index;
                    menu.chosen();
                }
            }
        }
    }
}
