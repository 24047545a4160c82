import QtQuick

// A container's decoration: fill, corners and a uniform border stroke.
Rectangle {
    property real borderWidth: 0
    property color borderColor: "transparent"
    color: "transparent"
    border.width: borderWidth
    border.color: borderColor
}
