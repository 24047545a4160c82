import QtQuick
import QtQuick.Templates as T

// A Material 3 navigation rail (comp.navigation-rail: 80 wide on surface; a 56×32 pill in
// secondary-container behind the selected icon, 56×56 without labels; labels in label-medium):
// the leading element on top, the destinations grouped by `groupAlignment` (-1 top, 0 centre,
// 1 bottom) with the trailing element right after them. Extended, the labels stand beside the
// icons. A press or Space/Enter sets `activatedIndex` and emits activated(); Up and Down move focus.
Item {
    id: rail
    required property QtObject theme
    property var destinations: []
    property int selectedIndex: -1
    property int activatedIndex: -1
    property string labelType: "all"
    property bool extended: false
    property real railWidth: 80
    property real groupAlignment: -1
    property real elevation: 0
    property var bgColor
    property var indicatorColor
    readonly property Item leadingHolder: leadingSlot
    readonly property Item trailingHolder: trailingSlot
    signal activated()

    implicitWidth: railWidth
    implicitHeight: leadingSlot.height + group.height + trailingSlot.height + 16
    Accessible.role: Accessible.PageTabList

    function activate(i) {
        activatedIndex = i;
        activated();
    }
    function moveFocus(from, step) {
        for (let i = from + step; i >= 0 && i < repeater.count; i += step) {
            const d = repeater.itemAt(i);
            if (d && d.enabled) {
                d.forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
    }

    Elevation {
        anchors.fill: parent
        elevation: rail.elevation
        shadowColor: rail.theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        color: rail.bgColor !== undefined ? rail.bgColor : rail.theme.surface
    }
    Item {
        id: leadingSlot
        y: 8
        width: rail.width
        implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        height: implicitHeight
    }
    Column {
        id: group
        readonly property real groupTop: leadingSlot.y + leadingSlot.height + 8
        readonly property real freeSpace: Math.max(0, rail.height - groupTop - height - trailingSlot.height - 8)
        y: groupTop + freeSpace * (rail.groupAlignment + 1) / 2
        width: rail.width
        spacing: rail.labelType === "all" || rail.extended ? 4 : 12
        Repeater {
            id: repeater
            model: rail.destinations
            delegate: T.AbstractButton {
                id: destination
                required property var modelData
                required property int index
                readonly property bool selected: index === rail.selectedIndex
                readonly property bool showLabel: rail.labelType === "all" || (rail.labelType === "selected" && selected)
                readonly property color onSurface: rail.theme.onSurface
                readonly property color disabledColor: Qt.rgba(onSurface.r, onSurface.g, onSurface.b, 0.38)
                readonly property real pillHeight: showLabel || rail.extended ? 32 : 56

                width: group.width
                height: rail.extended ? 56 : (showLabel ? 32 + 4 + label.implicitHeight : 56)
                enabled: modelData.enabled
                focusPolicy: Qt.TabFocus
                hoverEnabled: true
                Accessible.role: Accessible.PageTab
                // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
                readonly property int screenReaderRole: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selectable: true
                Accessible.selected: selected
                Keys.onUpPressed: rail.moveFocus(index, -1)
                Keys.onDownPressed: rail.moveFocus(index, 1)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: rail.activate(index)

                Item {
                    id: pill
                    width: 56
                    height: destination.pillHeight
                    x: rail.extended ? 12 : (parent.width - width) / 2
                    y: rail.extended ? (parent.height - height) / 2 : 0
                    Rectangle {
                        anchors.centerIn: parent
                        height: parent.height
                        width: destination.selected ? parent.width : 0
                        radius: height / 2
                        color: rail.indicatorColor !== undefined ? rail.indicatorColor : rail.theme.secondaryContainer
                        Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                    }
                    StateLayer {
                        anchors.fill: parent
                        radius: height / 2
                        color: Qt.rgba(destination.onSurface.r, destination.onSurface.g, destination.onSurface.b,
                                       destination.pressed || destination.visualFocus ? 0.12 : destination.hovered ? 0.08 : 0)
                    }
                    FocusRing {
                        shown: destination.visualFocus
                        cornerRadius: height / 2
                        border.color: rail.theme.secondary
                    }
                    Text {
                        anchors.centerIn: parent
                        text: destination.selected ? destination.modelData.selectedIconText : destination.modelData.iconText
                        font.family: destination.selected ? destination.modelData.selectedIconFamily
                                                          : destination.modelData.iconFamily
                        font.pixelSize: 24
                        color: !destination.enabled ? destination.disabledColor
                               : destination.selected ? rail.theme.onSecondaryContainer : rail.theme.onSurfaceVariant
                    }
                }
                Text {
                    id: label
                    visible: (destination.showLabel || rail.extended) && text.length > 0
                    readonly property real start: pill.x + pill.width + 12
                    x: rail.extended ? start : (parent.width - width) / 2
                    y: rail.extended ? (parent.height - height) / 2 : pill.height + 4
                    width: Math.min(implicitWidth, rail.extended ? parent.width - start - 12 : parent.width - 8)
                    text: destination.modelData.label
                    font: rail.extended ? rail.theme.labelLarge.font : rail.theme.labelMedium.font
                    color: !destination.enabled ? destination.disabledColor
                           : destination.selected ? rail.theme.onSurface : rail.theme.onSurfaceVariant
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
            }
        }
    }
    Item {
        id: trailingSlot
        y: group.y + group.height + 8
        width: rail.width
        implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        height: implicitHeight
    }
}
