import QtQuick
import QtQuick.Templates as T

// The editor of a multi-line text input: Qt Quick's text area in a clipping frame that grows with
// the text between `minHeight` and `maxHeight` (the element turns line counts into heights) and,
// beyond them, scrolls so that the caret stays in view (the wheel scrolls it too). `editor` is the
// text area the element talks to.
Item {
    id: frame
    required property QtObject theme
    property real minHeight: 24
    property real maxHeight: 1e9
    property real offset: 0 // how far the text is scrolled up
    readonly property Item editor: area

    implicitWidth: 0
    implicitHeight: Math.min(maxHeight, Math.max(minHeight, area.implicitHeight))
    clip: true
    onHeightChanged: keepCaretInView()

    function clampOffset(value) {
        return Math.max(0, Math.min(value, area.implicitHeight - height));
    }
    function keepCaretInView() {
        const top = area.cursorRectangle.y;
        const bottom = top + area.cursorRectangle.height;
        let next = offset;
        if (top < next)
            next = top;
        else if (bottom > next + height)
            next = bottom - height;
        offset = clampOffset(next);
    }

    WheelHandler {
        onWheel: (event) => frame.offset = frame.clampOffset(frame.offset - event.angleDelta.y / 120 * 3 * 16)
    }

    T.TextArea {
        id: area
        property real caretWidth: 2
        property real caretHeight: 0
        property real caretRadius: 0
        property color caretColor: "transparent"
        property bool caretShown: true
        property string accessibleName
        signal tapped()

        y: -frame.offset
        width: frame.width
        implicitWidth: 0
        implicitHeight: contentHeight + topPadding + bottomPadding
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
        onCursorRectangleChanged: frame.keepCaretInView()
        onImplicitHeightChanged: frame.keepCaretInView()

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
