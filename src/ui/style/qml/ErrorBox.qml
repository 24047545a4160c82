import QtQuick

// Shown in place of a control that cannot be built: a red box with the message and, below it,
// the description in translucent white. The text can be selected and copied. The box is never
// too small to read (a short message still gets a readable box), grows with its message up to a
// paragraph's width and wraps beyond it, and keeps its text inside (white on red reads on light
// and dark pages alike).
Rectangle {
    id: box
    property string message
    property string description
    readonly property real minimumWidth: 160
    readonly property real maximumNaturalWidth: 480
    readonly property real minimumHeight: 32

    color: "#f44336"
    radius: 3
    clip: true
    implicitWidth: Math.min(Math.max(content.naturalWidth + 16, minimumWidth), maximumNaturalWidth)
    implicitHeight: Math.max(content.implicitHeight + 16, minimumHeight)

    Column {
        id: content
        // The widest line unwrapped: what the box would like to be.
        readonly property real naturalWidth: Math.max(messageMetrics.advanceWidth,
                                                      box.description.length > 0 ? descriptionMetrics.advanceWidth : 0)
        x: 8
        y: 8
        width: Math.max(box.width - 16, 0)
        spacing: 4
        TextMetrics {
            id: messageMetrics
            font.pixelSize: 12
            text: box.message
        }
        TextMetrics {
            id: descriptionMetrics
            font.pixelSize: 11
            text: box.description
        }
        TextEdit {
            width: parent.width
            text: box.message
            color: "white"
            font.pixelSize: 12
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
        }
        TextEdit {
            visible: box.description.length > 0
            width: parent.width
            text: box.description
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 11
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
        }
    }
}
