import QtQuick
import QtQuick.Templates as T

// The editor of a multi-line text input: Qt Quick's text area in a flickable that grows with the
// text between `minHeight` and `maxHeight` (the element turns line counts into heights) and
// scrolls to the caret beyond them. `editor` is the text area the element talks to.
Flickable {
    id: frame
    required property QtObject theme
    property real minHeight: 24
    property real maxHeight: 1e9
    readonly property Item editor: area

    implicitWidth: 0
    implicitHeight: Math.min(maxHeight, Math.max(minHeight, area.implicitHeight))
    contentWidth: width
    contentHeight: area.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    T.TextArea.flickable: T.TextArea {
        id: area
        property real caretWidth: 2
        property real caretHeight: 0
        property real caretRadius: 0
        property color caretColor: "transparent"
        property bool caretShown: true
        signal tapped()
        property string accessibleName

        padding: 0
        background: null
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        selectByMouse: true
        persistentSelection: false
        activeFocusOnTab: true
        font: frame.theme.bodyLarge.font
        color: frame.theme.onSurface
        selectionColor: frame.theme.primary
        selectedTextColor: frame.theme.onPrimary
        Accessible.role: Accessible.EditableText
        Accessible.name: accessibleName
        Accessible.multiLine: true
        onReleased: area.tapped()

        cursorDelegate: Rectangle {
            id: caret
            width: area.caretWidth
            height: area.caretHeight > 0 ? area.caretHeight : area.cursorRectangle.height
            radius: area.caretRadius
            color: area.caretColor
            visible: area.caretShown && area.activeFocus && !area.readOnly && area.selectionStart === area.selectionEnd
            Connections {
                target: area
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
}
