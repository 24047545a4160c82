import QtQuick

// A Material 3 menu (comp.menu: surface-container, elevation level 2, corner-extra-small; list
// items 48 high, dividers 16) of the entries the element gives in `items`, each
// {text, iconText, iconFamily, checkable, checked, divider, enabled, height}. Up and Down move
// through the enabled entries, Enter and Space choose, the pointer hovers and clicks; a choice
// sets `chosenIndex` and emits chosen(). Escape and presses outside are the overlay layer's.
Item {
    id: menu
    required property QtObject theme
    property var items: []
    property int currentIndex: -1
    property int chosenIndex: -1
    property bool keyboardNavigation: false
    property color fillColor: "transparent" // set by the element at each opening
    property real elevation: 3
    property real shapeRadius: 4
    property real verticalPadding: 8
    signal chosen()

    focus: true
    // The widest entry decides (the entries' own widths follow the menu's).
    implicitWidth: {
        let widest = 0;
        for (let i = 0; i < column.children.length; ++i)
            widest = Math.max(widest, column.children[i].implicitWidth);
        return Math.max(112, Math.min(280, widest));
    }
    implicitHeight: column.implicitHeight + 2 * verticalPadding
    Accessible.role: Accessible.PopupMenu

    function selectable(i) { return i >= 0 && i < items.length && !items[i].divider && items[i].enabled; }
    function move(step) {
        keyboardNavigation = true;
        for (let n = 1; n <= items.length; ++n) {
            const i = ((currentIndex < 0 && step < 0 ? items.length : currentIndex) + step * n + items.length * 2) % items.length;
            if (selectable(i)) {
                currentIndex = i;
                return;
            }
        }
    }
    function choose(i) {
        if (!selectable(i))
            return;
        chosenIndex = i;
        chosen();
    }
    Keys.onUpPressed: move(-1)
    Keys.onDownPressed: move(1)
    Keys.onReturnPressed: choose(currentIndex)
    Keys.onEnterPressed: choose(currentIndex)
    Keys.onSpacePressed: choose(currentIndex)

    Elevation {
        anchors.fill: parent
        elevation: menu.elevation
        shadowColor: menu.theme.shadow
        cornerRadius: menu.shapeRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: menu.shapeRadius
        color: menu.fillColor
    }
    Column {
        id: column
        y: menu.verticalPadding
        width: menu.width
        Repeater {
            model: menu.items
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                readonly property bool current: menu.currentIndex === index
                readonly property color contentColor: modelData.enabled ? menu.theme.onSurface
                    : Qt.rgba(menu.theme.onSurface.r, menu.theme.onSurface.g, menu.theme.onSurface.b, 0.38)
                width: column.width
                implicitWidth: modelData.divider ? 0 : row.implicitWidth + 24
                height: modelData.divider ? 16 : modelData.height
                Accessible.role: modelData.divider ? Accessible.Separator : Accessible.MenuItem
                Accessible.name: modelData.text
                Accessible.checkable: modelData.checkable
                Accessible.checked: modelData.checked
                Accessible.focused: current

                Rectangle {
                    visible: entry.modelData.divider
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: menu.theme.outlineVariant
                }
                StateLayer {
                    anchors.fill: parent
                    visible: !entry.modelData.divider
                    color: entry.current ? Qt.rgba(menu.theme.onSurface.r, menu.theme.onSurface.g, menu.theme.onSurface.b,
                                                   menu.keyboardNavigation ? 0.12 : 0.08) : "transparent"
                }
                Row {
                    id: row
                    visible: !entry.modelData.divider
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Text {
                        visible: entry.modelData.checkable
                        width: visible ? 24 : 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.checked ? menu.theme.icon("check").text : ""
                        font.family: menu.theme.icon("check").family
                        font.pixelSize: 24
                        color: entry.contentColor
                    }
                    Text {
                        visible: entry.modelData.iconText.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.iconText
                        font.family: entry.modelData.iconFamily
                        font.pixelSize: 24
                        color: entry.modelData.enabled ? menu.theme.onSurfaceVariant : entry.contentColor
                    }
                    Text {
                        visible: entry.modelData.text.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.text
                        font: menu.theme.labelLarge.font
                        color: entry.contentColor
                        textFormat: Text.PlainText
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !entry.modelData.divider && entry.modelData.enabled
                    hoverEnabled: true
                    onEntered: {
                        menu.keyboardNavigation = false;
                        menu.currentIndex = entry.index;
                    }
                    onClicked: menu.choose(entry.index)
                }
            }
        }
    }
}
