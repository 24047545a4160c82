import QtQuick
import QtQuick.Templates as T

// A Material 3 chip (comp.filter-chip / input-chip: 32 high, corner-small, a 1 px outline when not
// selected, the secondary container when selected): an optional check mark, the leading, label
// and delete-icon controls the element places in `holder` in that order, and the default delete
// glyph. A press on the delete target emits deletePressed() instead of a click.
T.AbstractButton {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property color fillColor: "transparent"
    property color labelColor: "transparent"
    property color overlayColor: "transparent"
    property color rippleColor: "transparent"
    property color shadowColor: "transparent"
    property color checkColor: "transparent"
    property color deleteIconColor: "transparent"
    property real elevation: 0
    property real borderWidth: 0
    property color borderColor: "transparent"
    property real shapeRadius: 8
    property bool showCheck: false
    property bool showDefaultDelete: false
    property Item deleteTarget: null // set by the element: the delete control or defaultDelete
    readonly property Item defaultDelete: deleteGlyph
    readonly property Item holder: slots
    readonly property real cornerRadius: shapeRadius < 0 ? height / 2 : Math.min(shapeRadius, height / 2)
    signal deletePressed()

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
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
    onPressed: ripple.press(pressX, pressY)
    onReleased: ripple.release()
    onCanceled: ripple.release()

    contentItem: Row {
        spacing: 8
        Text {
            visible: control.showCheck
            width: visible ? 18 : 0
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
            visible: control.showDefaultDelete
            width: visible ? 18 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: control.theme.icon("cancel").text
            font.family: control.theme.icon("cancel").family
            font.pixelSize: 18
            color: control.deleteIconColor
            Accessible.role: Accessible.Button
            Accessible.name: "Delete"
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
    background: Item {
        implicitHeight: 32
        Elevation {
            anchors.fill: parent
            elevation: control.elevation
            shadowColor: control.shadowColor
            cornerRadius: control.cornerRadius
        }
        Rectangle {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.fillColor
            border.width: control.borderWidth
            border.color: control.borderColor
        }
        StateLayer {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.overlayColor
        }
        Ripple {
            id: ripple
            anchors.fill: parent
            color: control.rippleColor
            cornerRadius: control.cornerRadius
        }
        FocusRing {
            shown: control.visualFocus
            cornerRadius: control.cornerRadius
            border.color: control.theme.secondary
        }
    }
}
