import QtQuick

// The place of an iOS-style context menu's content: the content in `holder`, over an area that
// takes what the content leaves — a long press there asks for the menu (pressAndHold, after
// Qt's press-and-hold interval), and so do the Menu key, Shift+F10, Enter and Space while it has
// keyboard focus (Tab reaches it; the focus ring shows then).
FocusScope {
    id: place
    required property QtObject theme
    readonly property Item holder: contentHolder
    property bool interactive: true
    signal menuRequested()

    implicitWidth: contentHolder.implicitWidth
    implicitHeight: contentHolder.implicitHeight
    activeFocusOnTab: interactive
    Accessible.role: Accessible.Button
    Accessible.description: "Long press for the menu"

    Keys.onPressed: (event) => {
        const menuKey = event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier));
        const press = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space;
        if (place.interactive && (menuKey || press)) {
            event.accepted = true;
            place.menuRequested();
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: place.interactive
        onPressAndHold: place.menuRequested()
    }
    Item {
        id: contentHolder
        anchors.fill: parent
    }
    FocusRing {
        shown: place.Window.activeFocusItem === place
        border.color: place.theme.secondary
        cornerRadius: 8
    }
}
