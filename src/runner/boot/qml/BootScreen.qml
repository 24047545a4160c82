import QtQuick
import QtQuick.Shapes

// Shown while the app is being prepared, when the build asks for it: a spinning progress ring
// and a line of text, centred.
Rectangle {
    id: screen
    property color surfaceColor: "white"
    property color textColor: "black"
    property color primaryColor: "blue"
    property font bodyFont
    property string message: qsTr("Preparing the app for its first launch…")

    readonly property int ringSize: 30
    readonly property int ringStroke: 3
    readonly property int gap: 10

    color: surfaceColor

    Column {
        anchors.centerIn: parent
        spacing: screen.gap

        Item {
            id: ring
            objectName: "progressRing"
            width: screen.ringSize
            height: screen.ringSize
            anchors.horizontalCenter: parent.horizontalCenter

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: screen.primaryColor
                    strokeWidth: screen.ringStroke
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: screen.ringSize / 2
                        centerY: screen.ringSize / 2
                        radiusX: (screen.ringSize - screen.ringStroke) / 2
                        radiusY: (screen.ringSize - screen.ringStroke) / 2
                        startAngle: -90
                        sweepAngle: 270
                    }
                }
            }
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1400
                loops: Animation.Infinite
                running: screen.visible
            }
        }

        Text {
            objectName: "message"
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.message
            font: screen.bodyFont
            color: screen.textColor
        }
    }
}
