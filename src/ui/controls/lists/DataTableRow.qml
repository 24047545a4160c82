import QtQuick
import QtQuick.Templates as T

// One data row's background in a data table: its fill (selected, the row's colour), the hover
// and press layer, and its bottom divider. Taps on the row (outside cells that take their own)
// arrive here; the cells are laid over it by the element.
T.AbstractButton {
    id: control
    required property QtObject theme
    property color fillColor: "transparent"
    property color hoverColor: "transparent"
    property color dividerColor: "transparent"
    property real dividerThickness: 1
    property bool interactive: false
    property bool selectedRow: false

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.Row
    // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
    readonly property int screenReaderRole: Accessible.Row
    Accessible.selectable: interactive
    Accessible.selected: selectedRow

    background: Item {
        Rectangle {
            anchors.fill: parent
            color: control.fillColor
        }
        Rectangle {
            anchors.fill: parent
            color: control.interactive && control.hovered ? control.hoverColor : "transparent"
        }
        Rectangle {
            width: parent.width
            height: control.dividerThickness
            y: parent.height - height
            color: control.dividerColor
        }
    }
}
