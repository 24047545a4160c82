import QtQuick

// The menu of a dropdown (comp.menu: surface-container, elevation level 2, corner-extra-small,
// entries 48 high with a leading and a trailing icon, the selected entry in secondary-container)
// of the options the element gives in `items`, each {text, leadingText, leadingFamily,
// trailingText, trailingFamily, enabled, selected}. Longer than `maxHeight` it scrolls. Up and Down
// move through the enabled entries, Enter chooses, the pointer hovers and clicks; a choice sets
// `chosenIndex` and emits chosen(). Escape and presses outside are the overlay layer's. With
// `forwardKeys` the keys a text field types with are left to it (an editable dropdown).
Item {
    id: menu
    required property QtObject theme
    property var items: []
    property int currentIndex: -1
    property int chosenIndex: -1
    property bool keyboardNavigation: false
    property color fillColor: "transparent" // set by the element at each opening
    property color selectedColor: "transparent"
    property color textColor: "transparent"
    property color iconColor: "transparent"
    property font textFont
    property real elevation: 3
    property real shapeRadius: 4
    property real itemHeight: 48
    property real maxHeight: 0 // 0: as tall as the entries
    property real menuWidth: 0 // 0: as wide as the widest entry
    property real verticalPadding: 8
    signal chosen()

    focus: true
    implicitWidth: {
        if (menuWidth > 0)
            return menuWidth;
        let widest = 0;
        for (let i = 0; i < column.children.length; ++i)
            widest = Math.max(widest, column.children[i].implicitWidth);
        return Math.max(112, widest);
    }
    readonly property real fullHeight: column.implicitHeight + 2 * verticalPadding
    implicitHeight: maxHeight > 0 ? Math.min(maxHeight, fullHeight) : fullHeight
    Accessible.role: Accessible.List

    function selectable(i) { return i >= 0 && i < items.length && items[i].enabled; }
    function move(step) {
        keyboardNavigation = true;
        for (let n = 1; n <= items.length; ++n) {
            const i = ((currentIndex < 0 && step < 0 ? items.length : currentIndex) + step * n + items.length * 2) % items.length;
            if (selectable(i)) {
                currentIndex = i;
                flick.showEntry(i);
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
    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: menu.verticalPadding
        anchors.bottomMargin: menu.verticalPadding
        contentHeight: column.implicitHeight
        clip: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        function showEntry(i) {
            const top = i * menu.itemHeight;
            if (top < contentY)
                contentY = top;
            else if (top + menu.itemHeight > contentY + height)
                contentY = top + menu.itemHeight - height;
        }
        Column {
            id: column
            width: flick.width
            Repeater {
                model: menu.items
                delegate: Item {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool current: menu.currentIndex === index
                    readonly property color contentColor: modelData.enabled ? menu.textColor
                        : Qt.rgba(menu.textColor.r, menu.textColor.g, menu.textColor.b, 0.38)
                    width: column.width
                    implicitWidth: row.implicitWidth + 24 + (modelData.trailingText.length > 0 ? 36 : 0)
                    height: menu.itemHeight
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.text
                    Accessible.selectable: true
                    Accessible.selected: modelData.selected
                    Accessible.focused: current

                    Rectangle {
                        anchors.fill: parent
                        visible: entry.modelData.selected
                        color: menu.selectedColor
                    }
                    StateLayer {
                        anchors.fill: parent
                        color: entry.current ? Qt.rgba(menu.textColor.r, menu.textColor.g, menu.textColor.b,
                                                       menu.keyboardNavigation ? 0.12 : 0.08) : "transparent"
                    }
                    Row {
                        id: row
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Text {
                            visible: entry.modelData.leadingText.length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.leadingText
                            font.family: entry.modelData.leadingFamily
                            font.pixelSize: 24
                            color: entry.modelData.enabled ? menu.iconColor : entry.contentColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.text
                            font: menu.textFont
                            color: entry.contentColor
                            textFormat: Text.PlainText
                        }
                    }
                    Text {
                        visible: entry.modelData.trailingText.length > 0
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.trailingText
                        font.family: entry.modelData.trailingFamily
                        font.pixelSize: 24
                        color: entry.modelData.enabled ? menu.iconColor : entry.contentColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: entry.modelData.enabled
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
}
