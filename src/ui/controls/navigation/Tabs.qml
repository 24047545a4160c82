import QtQuick

// A Material 3 tab strip (comp.primary-navigation-tab: 48 high, 64 with icon and label; a 3 px
// indicator in primary under the label with rounded top corners; comp.secondary-navigation-tab: a
// 2 px indicator across the whole tab) with a divider under it, and, when the tabs have views,
// the views below it side by side on a track that slides to the selected one. The element puts
// the tabs in `tabRow` and the views in `track`; a horizontal drag over the views sets `dragging`
// and, on release past a quarter of the width, `swipeStep` (-1 or 1) and emits swiped().
Item {
    id: root
    required property QtObject theme
    property int count: 0
    property int selectedIndex: 0
    property Item currentTab: null
    property bool scrollable: true
    property string tabAlignment: "start"
    property bool secondary: false
    property var indicatorColor
    property var labelColor
    property var unselectedLabelColor
    property var dividerColor
    property real dividerHeight: 1
    property real indicatorThickness: 3
    property bool indicatorTabSize: false
    property int animationMs: 50
    property bool clipViews: true
    property bool hasViews: false
    property real viewsImplicitHeight: 0
    property bool dragging: false
    property int swipeStep: 0
    property real dragOffset: 0
    readonly property Item tabRow: row
    readonly property Item track: trackItem
    readonly property color selectedColor: labelColor !== undefined ? labelColor : theme.primary
    readonly property color otherColor: unselectedLabelColor !== undefined ? unselectedLabelColor : theme.onSurfaceVariant
    signal swiped()

    implicitWidth: row.implicitWidth
    implicitHeight: strip.height + (hasViews ? viewsImplicitHeight : 0)
    Accessible.role: Accessible.PageTabList

    Flickable {
        id: strip
        width: root.width
        height: row.height
        contentWidth: Math.max(width, row.x + row.width)
        contentHeight: height
        interactive: root.scrollable && row.width > width
        boundsBehavior: Flickable.StopAtBounds
        clip: root.scrollable
        Row {
            id: row
            x: !root.scrollable ? 0
               : root.tabAlignment === "center" ? Math.max(0, (strip.width - width) / 2)
               : root.tabAlignment === "startOffset" ? 52 : 0
            // Every tab as tall as the tallest.
            property real tallest: {
                let h = 0;
                for (let i = 0; i < children.length; ++i)
                    h = Math.max(h, children[i].implicitHeight);
                return h;
            }
            height: tallest
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) {
                    children[i].selectedColor = Qt.binding(() => root.selectedColor);
                    children[i].otherColor = Qt.binding(() => root.otherColor);
                    children[i].height = Qt.binding(() => row.tallest);
                }
            }
        }
        Rectangle {
            id: indicator
            readonly property Item tab: root.currentTab
            readonly property real inset: !tab || root.indicatorTabSize ? 0 : Math.max(0, (tab.width - tab.labelWidth) / 2)
            visible: tab !== null
            x: tab ? row.x + tab.x + inset : 0
            width: tab ? tab.width - 2 * inset : 0
            y: row.height - height
            height: root.indicatorThickness
            radius: root.secondary ? 0 : height
            color: root.indicatorColor !== undefined ? root.indicatorColor : root.theme.primary
            Behavior on x { NumberAnimation { duration: root.animationMs; easing.type: Easing.OutCubic } }
            Behavior on width { NumberAnimation { duration: root.animationMs; easing.type: Easing.OutCubic } }
            // Square bottom corners under the rounded top ones.
            Rectangle {
                visible: !root.secondary
                width: parent.width
                height: parent.height / 2
                y: parent.height / 2
                color: parent.color
            }
        }
    }
    Rectangle {
        width: root.width
        height: root.dividerHeight
        y: strip.height - height
        z: -1
        color: root.dividerColor !== undefined ? root.dividerColor : root.theme.outlineVariant
    }
    Item {
        id: views
        visible: root.hasViews
        y: strip.height
        width: root.width
        height: Math.max(0, root.height - strip.height)
        clip: root.clipViews
        Item {
            id: trackItem
            width: views.width
            height: views.height
            x: -root.selectedIndex * views.width + root.dragOffset
            Behavior on x {
                enabled: !root.dragging
                NumberAnimation { duration: root.animationMs; easing.type: Easing.OutCubic }
            }
        }
        DragHandler {
            id: swipe
            target: null
            yAxis.enabled: false
            onActiveChanged: {
                if (active) {
                    root.dragging = true;
                    return;
                }
                const offset = root.dragOffset;
                const step = offset < -views.width / 4 ? 1 : offset > views.width / 4 ? -1 : 0;
                root.dragOffset = 0;
                root.dragging = false;
                const target = root.selectedIndex + step;
                if (step !== 0 && target >= 0 && target < root.count) {
                    root.swipeStep = step;
                    root.swiped();
                }
            }
            onActiveTranslationChanged: if (active) root.dragOffset = activeTranslation.x
        }
    }
}
