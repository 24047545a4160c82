import QtQuick
import QtQuick.Templates as T

// The iOS-style tab bar: 50 high on the bar background with a hairline on top; each tab an icon
// over a 10 px label, the active one in the active colour and the others in the inactive gray.
// A press or Space/Enter sets `activatedIndex` and emits activated(); Left and Right move focus.
Item {
    id: bar
    required property QtObject theme
    property var destinations: []
    property int selectedIndex: -1
    property int activatedIndex: -1
    property real barHeight: 50
    property real iconSize: 30
    property var activeColor
    property var inactiveColor
    property color inactiveLight: "transparent" // the system's inactive grays, given by the element
    property color inactiveDark: "transparent"
    property var bgColor
    property real borderWidth: 0.5
    property var borderColor
    signal activated()

    readonly property color active: activeColor !== undefined ? activeColor : theme.cupertinoPrimary
    readonly property color inactive: inactiveColor !== undefined ? inactiveColor : theme.dark ? inactiveDark : inactiveLight
    implicitWidth: destinations.length * 64
    implicitHeight: barHeight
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

    Rectangle {
        anchors.fill: parent
        color: bar.bgColor !== undefined ? bar.bgColor : bar.theme.cupertinoBarBackground
    }
    Rectangle {
        width: parent.width
        height: bar.borderWidth
        color: bar.borderColor !== undefined ? bar.borderColor : bar.theme.outlineVariant
    }
    Row {
        id: row
        anchors.fill: parent
        Repeater {
            id: repeater
            model: bar.destinations
            delegate: T.AbstractButton {
                id: tab
                required property var modelData
                required property int index
                readonly property bool selected: index === bar.selectedIndex
                readonly property color tint: selected ? bar.active : bar.inactive
                width: repeater.count > 0 ? row.width / repeater.count : 0
                height: row.height
                enabled: modelData.enabled
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.PageTab
                // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
                readonly property int screenReaderRole: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selectable: true
                Accessible.selected: selected
                Keys.onLeftPressed: bar.moveFocus(index, -1)
                Keys.onRightPressed: bar.moveFocus(index, 1)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: bar.activate(index)

                Column {
                    anchors.centerIn: parent
                    spacing: 1
                    opacity: tab.enabled ? (tab.pressed ? 0.4 : 1) : 0.38
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.selected ? tab.modelData.selectedIconText : tab.modelData.iconText
                        font.family: tab.selected ? tab.modelData.selectedIconFamily : tab.modelData.iconFamily
                        font.pixelSize: bar.iconSize
                        color: tab.tint
                        visible: text.length > 0
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.modelData.label
                        visible: text.length > 0
                        font.family: bar.theme.cupertinoText.font.family
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        color: tab.tint
                        textFormat: Text.PlainText
                    }
                }
                Rectangle {
                    visible: tab.visualFocus
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: 6
                    color: "transparent"
                    border.width: 2
                    border.color: bar.active
                }
            }
        }
    }
}
