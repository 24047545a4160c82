import QtQuick
import QtQuick.Templates as T

// The selection check box of a data table (a row's, or the heading's select-all, which shows a
// dash while only some rows are selected): Material 3's 18 px box in a 40 px round target.
T.CheckBox {
    id: control
    required property QtObject theme
    property color boxColor: "transparent"
    property color markColor: "transparent"
    property color outlineColor: "transparent"
    property color overlayColor: "transparent"

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    tristate: false
    // The state shown is the table's (the Python side's): a click only asks for the other one.
    nextCheckState: function() { return control.checkState; }
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.CheckBox

    indicator: Item {
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: control.overlayColor
            border.width: control.visualFocus ? 3 : 0
            border.color: control.theme.secondary
        }
        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 2
            color: control.checkState === Qt.Unchecked ? "transparent" : control.boxColor
            border.width: control.checkState === Qt.Unchecked ? 2 : 0
            border.color: control.outlineColor
            Loader {
                anchors.centerIn: parent
                active: control.checkState !== Qt.Unchecked
                sourceComponent: Text {
                    readonly property var glyph: control.theme.icon(control.checkState === Qt.PartiallyChecked ? "remove" : "check")
                    text: glyph.text
                    font.family: glyph.family
                    font.pixelSize: 16
                    color: control.markColor
                }
            }
        }
    }
    contentItem: Item {}
}
