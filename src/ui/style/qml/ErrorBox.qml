import QtQuick

// Shown in place of a control that cannot be built: a red box with the message and, below it,
// the description in translucent white. The text can be selected and copied.
Rectangle {
    id: box
    property string message
    property string description

    color: "#f44336"
    radius: 3
    implicitWidth: content.implicitWidth + 10
    implicitHeight: content.implicitHeight + 10

    Column {
        id: content
        x: 5
        y: 5
        width: box.width - 10
        spacing: 5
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
