import QtQuick
import QtQuick.Templates as T

// The editor of a picker's typed entry (a date, an hour, a minute) inside the shared input
// decoration: Qt Quick's text field without a look of its own.
T.TextField {
    id: control
    required property QtObject theme
    property string accessibleName

    padding: 0
    background: null
    implicitWidth: 0
    implicitHeight: Math.max(contentHeight, 24)
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    activeFocusOnTab: true
    font: theme.bodyLarge.font
    color: theme.onSurface
    selectionColor: theme.primary
    selectedTextColor: theme.onPrimary
    Accessible.role: Accessible.EditableText
    Accessible.name: accessibleName
    cursorDelegate: Rectangle {
        width: 2
        color: control.theme.primary
        visible: control.activeFocus && control.selectionStart === control.selectionEnd
    }
}
