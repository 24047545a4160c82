import QtQuick

// A Material 3 segmented button: the segments' row (or column), laid out by the element in equal
// cells (`cells`), inside one outline rounded at the ends.
Item {
    id: root
    required property QtObject theme
    property Item cells: null
    property bool vertical: false
    property color borderColor: theme.outline

    implicitWidth: cells ? cells.implicitWidth : 0
    implicitHeight: cells ? cells.implicitHeight : 0
    Binding { target: root.cells; property: "width"; value: root.width; when: root.cells !== null }
    Binding { target: root.cells; property: "height"; value: root.height; when: root.cells !== null }

    Rectangle {
        anchors.fill: parent
        z: 1
        radius: root.vertical ? 20 : height / 2
        color: "transparent"
        border.width: 1
        border.color: root.borderColor
    }
}
