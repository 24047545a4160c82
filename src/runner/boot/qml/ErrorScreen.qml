import QtQuick
import QtQuick.Templates as T

// What the user sees when the app could not start or its program failed: a title, a Copy button
// and the error's text, scrollable and selectable. Copying itself is done by the C++ side, which
// then calls showSnackBar().
Rectangle {
    id: screen
    property string title
    property string text
    property color surfaceColor: "white"
    property color textColor: "black"
    property color primaryColor: "blue"
    property color snackBarColor: "#313033"
    property color snackBarTextColor: "#f4eff4"
    property font titleFont
    property font bodyFont
    property font labelFont
    property string iconFontFamily
    property string copyIconGlyph
    property int snackBarDurationMs: 4000

    readonly property int bodyPadding: 8
    readonly property int iconSize: 16

    signal copyRequested()

    function showSnackBar() {
        snackBar.visible = true
        snackBarTimer.restart()
    }

    color: surfaceColor

    Item {
        anchors.fill: parent
        anchors.margins: screen.bodyPadding

        Item {
            id: header
            width: parent.width
            height: Math.max(titleText.implicitHeight, copyButton.implicitHeight)

            Text {
                id: titleText
                objectName: "title"
                anchors.left: parent.left
                anchors.right: copyButton.left
                anchors.rightMargin: screen.bodyPadding
                anchors.verticalCenter: parent.verticalCenter
                text: screen.title
                font: screen.titleFont
                color: screen.textColor
                elide: Text.ElideRight
            }

            T.Button {
                id: copyButton
                objectName: "copyButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Copy")
                font: screen.labelFont
                implicitHeight: 40
                implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                leftPadding: 12
                rightPadding: 12
                onClicked: screen.copyRequested()

                contentItem: Row {
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.copyIconGlyph
                        font.family: screen.iconFontFamily
                        font.pixelSize: screen.iconSize
                        color: screen.primaryColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: copyButton.text
                        font: copyButton.font
                        color: screen.primaryColor
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: screen.primaryColor
                    // State layer: 8 % on hover, 10 % when pressed or focused.
                    opacity: copyButton.down || copyButton.visualFocus ? 0.10 : (copyButton.hovered ? 0.08 : 0)
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                }
            }
        }

        Flickable {
            id: scroller
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            contentWidth: width
            contentHeight: errorText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            TextEdit {
                id: errorText
                objectName: "errorText"
                width: scroller.width
                text: screen.text
                font: screen.bodyFont
                color: screen.textColor
                selectionColor: screen.primaryColor
                selectedTextColor: screen.surfaceColor
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
            }

            T.ScrollBar.vertical: T.ScrollBar {
                width: 6
                policy: T.ScrollBar.AsNeeded
                visible: size < 1.0
                contentItem: Rectangle {
                    implicitWidth: 4
                    radius: 2
                    color: screen.textColor
                    opacity: 0.4
                }
            }
        }
    }

    Rectangle {
        id: snackBar
        objectName: "snackBar"
        visible: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: screen.bodyPadding
        height: 48
        radius: 4
        color: screen.snackBarColor

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Copied to clipboard")
            font: screen.bodyFont
            color: screen.snackBarTextColor
        }
    }

    Timer {
        id: snackBarTimer
        interval: screen.snackBarDurationMs
        onTriggered: snackBar.visible = false
    }
}
