import QtQuick

// Covers the page while connecting (a spinner and the start-up message) or after a connection
// error (the error in a box). The page sets every colour from its theme.
Rectangle {
    id: page
    property bool isLoading: true
    property string message
    property color surfaceColor
    property color indicatorColor
    property color textColor
    property color errorContainerColor
    property color onErrorContainerColor

    color: page.isLoading || page.message.length > 0 ? page.surfaceColor : "transparent"

    Column {
        visible: page.isLoading
        anchors.centerIn: parent
        spacing: 10
        Canvas {
            // A Material circular indicator: 30 × 30 with a stroke of 3, turning.
            id: spinner
            width: 30
            height: 30
            anchors.horizontalCenter: parent.horizontalCenter
            onPaint: {
                var ctx = getContext("2d");
                ctx.reset();
                ctx.lineWidth = 3;
                ctx.lineCap = "round";
                ctx.strokeStyle = page.indicatorColor;
                ctx.beginPath();
                ctx.arc(15, 15, 13.5, 0, Math.PI * 1.5);
                ctx.stroke();
            }
            RotationAnimator on rotation {
                running: page.isLoading && page.visible
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
        Text {
            visible: page.message.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.message
            color: page.textColor
            font.pixelSize: 12
        }
    }

    Rectangle {
        visible: !page.isLoading && page.message.length > 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, errorRow.implicitWidth + 20)
        height: errorRow.implicitHeight + 20
        radius: 8
        color: page.errorContainerColor
        Row {
            id: errorRow
            x: 10
            y: 10
            spacing: 8
            Rectangle {
                width: 30
                height: 30
                radius: 15
                color: "transparent"
                border.width: 2.5
                border.color: page.onErrorContainerColor
                Text {
                    anchors.centerIn: parent
                    text: "!"
                    font.bold: true
                    font.pixelSize: 18
                    color: page.onErrorContainerColor
                }
            }
            Text {
                width: Math.min(implicitWidth, page.width - 40 - 20 - 38)
                anchors.verticalCenter: parent.verticalCenter
                text: page.message
                wrapMode: Text.Wrap
                color: page.onErrorContainerColor
                font.pixelSize: 12
            }
        }
    }
}
