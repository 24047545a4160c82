import QtQuick

// Covers the page while connecting (a spinner and the start-up message) or after a connection
// error (the error in a box). Colours and text styles come from the theme in scope; in the
// iOS-style design, on the page background in the iOS text.
Rectangle {
    id: page
    required property QtObject theme
    property bool isLoading: true
    property string message

    readonly property var errorIcon: theme.icon("error_outline")
    readonly property QtObject messageStyle: theme.cupertino ? theme.cupertinoText : theme.bodySmall
    // A style without a line height keeps the font's own.
    readonly property real messageLineHeight: messageStyle.lineHeight > 0 ? messageStyle.lineHeight : 1
    readonly property int messageLineHeightMode: messageStyle.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight

    color: page.isLoading || page.message.length > 0
           ? (page.theme.cupertino ? page.theme.cupertinoScaffoldBackground : page.theme.surface) : "transparent"

    Column {
        visible: page.isLoading
        anchors.centerIn: parent
        spacing: 10
        ProgressRing {
            objectName: "spinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30
            height: 30
            strokeWidth: 3
            indeterminate: true
            theme: page.theme
        }
        Text {
            objectName: "loadingMessage"
            visible: page.message.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.message
            textFormat: Text.PlainText
            color: page.messageStyle.color
            font: page.messageStyle.font
            lineHeight: page.messageLineHeight
            lineHeightMode: page.messageLineHeightMode
        }
    }

    Rectangle {
        objectName: "errorBox"
        visible: !page.isLoading && page.message.length > 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, errorRow.implicitWidth + 20)
        height: errorRow.implicitHeight + 20
        radius: 8
        color: page.theme.errorContainer
        Row {
            id: errorRow
            x: 10
            y: 10
            spacing: 8
            Text {
                objectName: "errorIcon"
                width: 30
                height: 30
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: page.errorIcon.text
                font.family: page.errorIcon.family
                font.pixelSize: 30
                color: page.theme.onErrorContainer
            }
            Text {
                objectName: "errorMessage"
                // The row is as wide as its content, up to the page's width less the margins.
                width: Math.min(implicitWidth, page.width - 40 - 20 - 38)
                anchors.verticalCenter: parent.verticalCenter
                text: page.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.theme.onErrorContainer
                // A traceback keeps its columns (the carets under the failing code) in a fixed pitch.
                font: page.message.indexOf("\n") >= 0
                      ? Qt.font({family: "monospace", pixelSize: page.messageStyle.font.pixelSize})
                      : page.messageStyle.font
                lineHeight: page.messageLineHeight
                lineHeightMode: page.messageLineHeightMode
            }
        }
    }
}
