import QtQuick
import QtQuick.Templates as T

// A Material 3 chip (comp.filter-chip / input-chip: 32 high, corner-small, a 1 px outline when not
// selected, the secondary container when selected): an optional check mark, the leading, label
// and delete-icon controls the element places in `holder` in that order, and the default delete
// glyph. A press on the delete target emits deletePressed() instead of a click. The check mark and
// the default delete glyph slide in over `checkMs` and `deleteMs`. The element draws the container
// (the chip's outline, fill, state layer, ripple, focus ring and shadow) as the background.
T.AbstractButton {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property color labelColor: "transparent"
    property color checkColor: "transparent"
    property color deleteIconColor: "transparent"
    property real minHeight: 32
    property bool clipContent: false
    property int checkMs: 0
    property int deleteMs: 0
    property bool showCheck: false
    property bool showDefaultDelete: false
    property Item deleteTarget: null // set by the element: the delete control or defaultDelete
    readonly property Item defaultDelete: deleteGlyph
    readonly property Item holder: slots
    readonly property Item clipper: clipBox
    signal deletePressed()

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(minHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 8
    rightPadding: 8
    font: theme.labelLarge.font
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.checkable: control.checkable
    Accessible.checked: control.checked

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Keys.onDeletePressed: if (control.deleteTarget) control.deletePressed()

    // The content's box is the chip's own, cut at the chip's outline when clipped (the element
    // rounds the cut at the corners).
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Item {
            id: clipBox
            x: -control.leftPadding
            y: -control.topPadding
            width: control.width
            height: control.height
            clip: control.clipContent
            Row {
                id: row
                x: control.leftPadding
                y: control.topPadding
                height: control.availableHeight
                spacing: 8
                Text {
                    visible: width > 0
                    width: control.showCheck ? 18 : 0
                    clip: width < 18
                    Behavior on width { NumberAnimation { duration: control.checkMs } }
                    anchors.verticalCenter: parent.verticalCenter
                    text: control.theme.icon("check").text
                    font.family: control.theme.icon("check").family
                    font.pixelSize: 18
                    color: control.checkColor
                }
                Row {
                    id: slots
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: deleteGlyph
                    visible: width > 0
                    width: control.showDefaultDelete ? 18 : 0
                    clip: width < 18
                    Behavior on width { NumberAnimation { duration: control.deleteMs } }
                    anchors.verticalCenter: parent.verticalCenter
                    text: control.theme.icon("cancel").text
                    font.family: control.theme.icon("cancel").family
                    font.pixelSize: 18
                    color: control.deleteIconColor
                    Accessible.role: Accessible.Button
                    Accessible.name: "Delete"
                }
            }
        }
    }
    // The delete target takes its own presses.
    MouseArea {
        visible: control.deleteTarget !== null && control.enabled
        parent: control.deleteTarget ? control.deleteTarget : control
        anchors.fill: parent
        anchors.margins: -4
        onClicked: control.deletePressed()
    }
}
