import QtQuick

// A Material 3 menu (comp.menu: surface-container, elevation level 2, corner-extra-small; list
// items 48 high, dividers 16) of the entries the element gives in `items`, each
// {text, iconText, iconFamily, checkable, checked, divider, enabled, height, padding, cursor,
// content}: `content` is an item the element built (an entry's own control) shown instead of the
// icon and text. Up and Down move through the enabled entries, Enter and Space choose, the
// pointer hovers and clicks; a choice sets `chosenIndex` and emits chosen(). Escape and presses
// outside are the overlay layer's. While `reveal` goes from 0 to 1 the menu fades in and unrolls
// from its top.
Item {
    id: menu
    required property QtObject theme
    property var items: []
    property int currentIndex: -1
    property int chosenIndex: -1
    property bool keyboardNavigation: false
    property color fillColor: "transparent" // set by the element at each opening
    property color shadowColor: theme.shadow
    property real elevation: 3
    property real shapeRadius: 4
    property real paddingLeft: 0
    property real paddingTop: 8
    property real paddingRight: 0
    property real paddingBottom: 8
    property real minWidth: 112
    property real maxWidth: 280
    property real minHeight: 0
    property real maxHeight: Infinity
    property real reveal: 1 // how far the menu has unrolled as it opens (the element animates it)
    signal chosen()

    // Puts each entry's own content item in its place (the element calls it after it builds
    // them, since the entries may have been made before).
    function placeContents() {
        for (let i = 0; i < column.children.length; ++i) {
            const entry = column.children[i];
            if (entry.content)
                entry.content.parent = entry.holderItem;
        }
    }

    focus: true
    // The widest entry decides (the entries' own widths follow the menu's).
    implicitWidth: {
        let widest = 0;
        for (let i = 0; i < column.children.length; ++i)
            widest = Math.max(widest, column.children[i].implicitWidth);
        return Math.max(minWidth, Math.min(maxWidth, widest + paddingLeft + paddingRight));
    }
    implicitHeight: Math.max(minHeight, Math.min(maxHeight, column.implicitHeight + paddingTop + paddingBottom))
    opacity: reveal
    clip: reveal < 1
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
        shadowColor: menu.shadowColor
        cornerRadius: menu.shapeRadius
        height: parent.height * menu.reveal
    }
    Rectangle {
        width: parent.width
        height: parent.height * menu.reveal
        radius: menu.shapeRadius
        color: menu.fillColor
    }
    Column {
        id: column
        x: menu.paddingLeft
        y: menu.paddingTop
        width: menu.width - menu.paddingLeft - menu.paddingRight
        Repeater {
            model: menu.items
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                readonly property bool current: menu.currentIndex === index
                readonly property color contentColor: modelData.enabled ? menu.theme.onSurface
                    : Qt.rgba(menu.theme.onSurface.r, menu.theme.onSurface.g, menu.theme.onSurface.b, 0.38)
                readonly property Item content: modelData.content ? modelData.content : null
                readonly property Item holderItem: holder
                width: column.width
                implicitWidth: modelData.divider ? 0 : (content ? content.implicitWidth : row.implicitWidth)
                                                      + modelData.padding[0] + modelData.padding[2]
                height: modelData.divider ? 16 : Math.max(modelData.height, content ? content.implicitHeight
                                                          + modelData.padding[1] + modelData.padding[3] : 0)
                Component.onCompleted: if (content) content.parent = holder
                Item {
                    id: holder
                    x: entry.modelData.padding[0]
                    anchors.verticalCenter: parent.verticalCenter
                    width: entry.content ? entry.content.implicitWidth : 0
                    height: entry.content ? entry.content.implicitHeight : 0
                }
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
                    visible: !entry.modelData.divider && !entry.content
                    x: entry.modelData.padding[0]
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
                    cursorShape: entry.modelData.cursor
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
