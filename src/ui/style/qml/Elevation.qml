import QtQuick

// A Material elevation shadow under a surface, drawn without shaders (the software renderer
// shows it too): a key shadow below the surface and a softer ambient one around it, both growing
// with the elevation in dp.
Item {
    property real elevation: 0
    property color shadowColor: "black"
    property real cornerRadius: 0

    visible: elevation > 0
    Rectangle {
        anchors.fill: parent
        anchors.margins: -Math.min(2, parent.elevation / 3)
        anchors.topMargin: 0
        radius: parent.cornerRadius + Math.min(2, parent.elevation / 3)
        color: Qt.rgba(parent.shadowColor.r, parent.shadowColor.g, parent.shadowColor.b, 0.08)
    }
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: Math.min(4, parent.elevation / 2)
        anchors.bottomMargin: -Math.min(6, parent.elevation * 0.75 + 0.5)
        radius: parent.cornerRadius
        color: Qt.rgba(parent.shadowColor.r, parent.shadowColor.g, parent.shadowColor.b, 0.22)
    }
}
