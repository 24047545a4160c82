import QtQuick
import QtQuick.Templates as T

// One segment of the iOS-style segmented controls: the child control the element places in
// `holder`, centred, on the segment's fill (the bordered control) or over the sliding thumb,
// with a divider before it and a fade while pressed.
T.AbstractButton {
    id: control
    required property QtObject theme
    property bool selected: false
    property bool first: false
    property bool sliding: false
    property color fillColor: "transparent"
    property color pressedColor: "transparent"
    property color dividerColor: "transparent"
    property real cellHorizontalPadding: 12
    property real cellVerticalPadding: 4
    readonly property Item holder: slot

    implicitWidth: slot.implicitWidth + 2 * cellHorizontalPadding
    implicitHeight: Math.max(28, slot.implicitHeight + 2 * cellVerticalPadding)
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        Item {
            id: slot
            anchors.centerIn: parent
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: implicitWidth
            height: implicitHeight
            opacity: control.sliding && control.down && !control.selected ? 0.2 : 1
        }
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            color: control.down && !control.sliding ? control.pressedColor : control.fillColor
        }
        Rectangle {
            visible: !control.first
            width: 1
            height: control.sliding ? parent.height / 2 : parent.height
            anchors.verticalCenter: parent.verticalCenter
            color: control.dividerColor
        }
        FocusRing {
            shown: control.visualFocus
            border.color: control.theme.cupertinoPrimary
        }
    }
}
