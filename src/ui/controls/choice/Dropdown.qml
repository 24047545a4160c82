import QtQuick
import QtQuick.Templates as T

// The field of a Material 3 dropdown menu (comp.outlined-select / filled-select: 56 high, a 1 px
// outline turning 2 px primary while focused, or a filled container with an underline; the label
// floats into the outline once there is a value; a leading icon, the selected option's text and
// the drop arrow; helper or error text below). Presses and the opening keys emit openRequested();
// while the menu is open (`menu`), Up, Down, Enter and Escape go to it. Not `editable`, the text
// only shows the choice.
//
// Its border, label, icons and helper or error line are drawn by InterimInputDecoration, which
// stands in for the shared input decoration of the text inputs.
T.TextField {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings (a new theme would take them back).
    property string labelText
    property string hintLine
    property string helperLine
    property string errorLine
    property string leadingText
    property string leadingFamily
    property string trailingText
    property string trailingFamily
    property string openTrailingText // the trailing icon while the menu is open
    property string openTrailingFamily
    property bool editable: false
    property bool filled: false
    property int borderKind: 0 // 0 outline, 1 underline, 2 none
    property color fillColor: "transparent"
    property color borderColor: "transparent"
    property color focusedBorderColor: "transparent"
    property real borderWidth: 1
    property real focusedBorderWidth: 2
    property real borderRadius: 4
    property color textColor: "transparent"
    property color labelColor: "transparent"
    property color focusedLabelColor: "transparent"
    property color iconColor: "transparent"
    property color supportColor: "transparent"
    property color errorColor: "transparent"
    property color hoverColor: "transparent"
    property Item menu: null
    property real trailingSize: 24
    property color focusedTextColor: "transparent" // the text's colour while focused, when set
    readonly property Item holder: background ? background.hintHolder : null // where a hint control shows while nothing is chosen
    readonly property bool hasError: errorLine.length > 0
    readonly property bool floating: text.length > 0 || activeFocus || menu !== null
    readonly property real fieldHeight: 56
    signal openRequested()
    signal closeRequested()

    readOnly: !editable
    selectByMouse: editable
    activeFocusOnTab: true
    hoverEnabled: true
    implicitWidth: 210
    implicitHeight: fieldHeight + (background ? background.supportHeight : 0)
    leftPadding: leadingText.length > 0 ? 52 : 16
    rightPadding: 52
    topPadding: filled ? 24 : 16
    bottomPadding: implicitHeight - fieldHeight + (filled ? 8 : 16)
    verticalAlignment: TextInput.AlignVCenter
    color: activeFocus && focusedTextColor.a > 0 ? focusedTextColor : textColor
    selectionColor: theme.primary
    selectedTextColor: theme.onPrimary
    placeholderText: labelText.length === 0 ? hintLine : (activeFocus ? hintLine : "")
    placeholderTextColor: supportColor
    font: theme.bodyLarge.font
    cursorDelegate: Rectangle {
        visible: control.editable && control.activeFocus && control.cursorVisible
        width: 2
        color: control.theme.primary
    }
    Accessible.role: Accessible.ComboBox
    Accessible.name: labelText
    Accessible.description: hasError ? errorLine : helperLine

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

    background: InterimInputDecoration {
        field: control
    }
}
