import QtQuick
import QtQuick.Templates as T

// A Material 3 navigation bar (comp.navigation-bar: 80 high on surface-container at elevation
// level 2; a 64×32 pill in secondary-container under the selected icon, growing from its centre;
// 24 px icons; labels in label-medium). The element gives the destinations, the selection and the
// colours it was told; a press or Space/Enter on a destination sets `activatedIndex` and emits
// activated(), Left and Right move the keyboard focus along the bar.
Item {
    id: bar
    required property QtObject theme
    property var destinations: []
    property int selectedIndex: -1
    property int activatedIndex: -1
    property string labelBehavior: "alwaysShow"
    property real barHeight: 80
    property real elevation: 3
    property int indicatorMs: 500
    property var bgColor
    property var indicatorColor
    property var shadowColor
    signal activated()

    implicitWidth: destinations.length * 80
    implicitHeight: barHeight
    Accessible.role: Accessible.PageTabList

    function activate(i) {
        activatedIndex = i;
        activated();
    }
    // The next enabled destination from `from` in direction `step`, given keyboard focus.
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
        elevation: bar.elevation
        shadowColor: bar.shadowColor !== undefined ? bar.shadowColor : bar.theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        color: bar.bgColor !== undefined ? bar.bgColor : bar.theme.surfaceContainer
    }
    Row {
        id: row
        anchors.fill: parent
        Repeater {
            id: repeater
            model: bar.destinations
            delegate: T.AbstractButton {
                id: destination
                required property var modelData
                required property int index
                readonly property bool selected: index === bar.selectedIndex
                readonly property bool showLabel: bar.labelBehavior === "alwaysShow"
                                                  || (bar.labelBehavior === "onlyShowSelected" && selected)
                readonly property color onSurface: bar.theme.onSurface
                readonly property color disabledColor: Qt.rgba(onSurface.r, onSurface.g, onSurface.b, 0.38)

                width: repeater.count > 0 ? row.width / repeater.count : 0
                height: row.height
                enabled: modelData.enabled
                focusPolicy: Qt.TabFocus
                hoverEnabled: true
                Accessible.role: Accessible.PageTab
                // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
                readonly property int screenReaderRole: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.description: modelData.tooltip
                Accessible.selectable: true
                Accessible.selected: selected
                Keys.onLeftPressed: bar.moveFocus(index, -1)
                Keys.onRightPressed: bar.moveFocus(index, 1)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: bar.activate(index)

                Column {
                    id: content
                    anchors.centerIn: parent
                    spacing: 4
                    Item {
                        id: pill
                        width: 64
                        height: 32
                        anchors.horizontalCenter: parent.horizontalCenter
                        Rectangle {
                            anchors.centerIn: parent
                            height: parent.height
                            width: destination.selected ? parent.width : 0
                            radius: height / 2
                            color: bar.indicatorColor !== undefined ? bar.indicatorColor : bar.theme.secondaryContainer
                            Behavior on width {
                                NumberAnimation { duration: bar.indicatorMs; easing.type: Easing.OutCubic }
                            }
                        }
                        StateLayer {
                            anchors.fill: parent
                            radius: height / 2
                            color: Qt.rgba(destination.onSurface.r, destination.onSurface.g, destination.onSurface.b,
                                           destination.pressed ? 0.12 : destination.visualFocus ? 0.12
                                           : destination.hovered ? 0.08 : 0)
                        }
                        FocusRing {
                            shown: destination.visualFocus
                            cornerRadius: height / 2
                            border.color: bar.theme.secondary
                        }
                        Text {
                            anchors.centerIn: parent
                            text: destination.selected ? destination.modelData.selectedIconText : destination.modelData.iconText
                            font.family: destination.selected ? destination.modelData.selectedIconFamily
                                                              : destination.modelData.iconFamily
                            font.pixelSize: 24
                            color: !destination.enabled ? destination.disabledColor
                                   : destination.selected ? bar.theme.onSecondaryContainer : bar.theme.onSurfaceVariant
                        }
                        Badge {
                            visible: destination.modelData.hasBadge
                            label: destination.modelData.badge
                            hasLabel: label.length > 0
                            backgroundColor: bar.theme.error
                            textColor: bar.theme.onError
                            alignX: 0.25
                            alignY: -1
                            offsetX: 0
                            offsetY: 0
                        }
                    }
                    Text {
                        visible: destination.showLabel && text.length > 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: destination.modelData.label
                        font: bar.theme.labelMedium.font
                        color: !destination.enabled ? destination.disabledColor
                               : destination.selected ? bar.theme.onSurface : bar.theme.onSurfaceVariant
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, destination.width - 8)
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }
}
