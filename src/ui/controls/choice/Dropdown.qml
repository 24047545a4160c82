import QtQuick
import QtQuick.Templates as T

// The editor of a dropdown's field: Qt Quick's text field without a look of its own (the input
// decoration around it draws the border, label, icons and lines). It shows the chosen option's
// text, or what the user types when `editable`; presses and the opening keys emit
// openRequested(); while the menu is open (`menu`), Up, Down, Enter and Escape go to it. A hint
// control the element places in `holder` shows while the text is empty.
T.TextField {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property bool editable: false
    property color textColor: "transparent"
    property color focusedTextColor: "transparent" // the text's colour while focused, when set
    property Item menu: null
    property string accessibleName
    // Qt's text input takes the role of an editable text once accessibility starts; screen
    // readers ask for this one instead (ui/interaction/accessible_node.h).
    readonly property int screenReaderRole: Accessible.ComboBox
    readonly property Item holder: hintHolder
    signal openRequested()
    signal closeRequested()

    padding: 0
    background: null
    implicitWidth: 120
    implicitHeight: Math.max(contentHeight, 24)
    readOnly: !editable
    selectByMouse: editable
    activeFocusOnTab: true
    verticalAlignment: TextInput.AlignVCenter
    color: activeFocus && focusedTextColor.a > 0 ? focusedTextColor : textColor
    selectionColor: theme.primary
    selectedTextColor: theme.onPrimary
    font: theme.bodyLarge.font
    cursorDelegate: Rectangle {
        visible: control.editable && control.activeFocus && control.selectionStart === control.selectionEnd
        width: 2
        color: control.theme.primary
    }
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName

    Keys.onPressed: (event) => {
        if (control.menu) {
            switch (event.key) {
            case Qt.Key_Up: control.menu.move(-1); break;
            case Qt.Key_Down: control.menu.move(1); break;
            case Qt.Key_Return: case Qt.Key_Enter: control.menu.choose(control.menu.currentIndex); break;
            case Qt.Key_Escape: control.closeRequested(); break;
            default: return;
            }
            event.accepted = true;
            return;
        }
        switch (event.key) {
        case Qt.Key_Up: case Qt.Key_Down: case Qt.Key_Return: case Qt.Key_Enter: control.openRequested(); break;
        case Qt.Key_Space: if (control.editable) return; control.openRequested(); break;
        default: return;
        }
        event.accepted = true;
    }
    TapHandler {
        onTapped: control.openRequested()
    }
    Item {
        id: hintHolder
        visible: control.text.length === 0
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
