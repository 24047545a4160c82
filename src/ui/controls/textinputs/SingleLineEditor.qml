import QtQuick
import QtQuick.Templates as T

// The editor of a single-line text input: Qt Quick's text field without a look of its own (the
// decoration around it draws one). The element sets every value; the caret is a bar of the width,
// height, radius and colour it is given, blinking at the platform's rate.
T.TextField {
    id: control
    required property QtObject theme
    property real caretWidth: 2
    property real caretHeight: 0 // 0: the line's height
    property real caretRadius: 0
    property color caretColor: "transparent"
    property bool caretShown: true
    signal tapped()
    property string accessibleName

    padding: 0
    background: null
    implicitWidth: 0
    implicitHeight: Math.max(contentHeight, 24)
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    persistentSelection: false
    activeFocusOnTab: true
    font: theme.bodyLarge.font
    color: theme.onSurface
    selectionColor: theme.primary
    selectedTextColor: theme.onPrimary
    Accessible.role: Accessible.EditableText
    Accessible.name: accessibleName
    Accessible.passwordEdit: echoMode === TextInput.Password
    onReleased: control.tapped()

    cursorDelegate: Rectangle {
        id: caret
        width: control.caretWidth
        height: control.caretHeight > 0 ? control.caretHeight : control.cursorRectangle.height
        y: control.cursorRectangle.y + (control.cursorRectangle.height - height) / 2
        radius: control.caretRadius
        color: control.caretColor
        visible: control.caretShown && control.activeFocus && !control.readOnly && control.selectionStart === control.selectionEnd
        Connections {
            target: control
            function onCursorPositionChanged() { caret.opacity = 1; blink.restart() }
        }
        Timer {
            id: blink
            interval: Qt.styleHints.cursorFlashTime / 2
            running: caret.visible && interval > 0
            repeat: true
            onTriggered: caret.opacity = caret.opacity > 0 ? 0 : 1
            onRunningChanged: caret.opacity = 1
        }
    }
}
