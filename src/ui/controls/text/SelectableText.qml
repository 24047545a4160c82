import QtQuick

// Selectable text: read-only, selected with the mouse, copied with the keyboard. The element sets
// every value and listens to the selection and to taps.
TextEdit {
    id: control
    property real caretWidth: 2
    property real caretHeight: 0 // 0: the line's height
    property color caretColor: color
    property bool showCaret: false
    signal tapped()

    anchors.fill: parent
    Accessible.role: Accessible.StaticText
    Accessible.selectableText: true
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    activeFocusOnPress: true
    cursorVisible: showCaret && activeFocus
    cursorDelegate: Rectangle {
        width: control.caretWidth
        height: control.caretHeight > 0 ? control.caretHeight : control.cursorRectangle.height
        color: control.caretColor
        visible: control.cursorVisible
    }

    TapHandler {
        onTapped: control.tapped()
    }
}
