import QtQuick

// A filled, optionally rounded and bordered box: the page background and containers.
Rectangle {
    color: "transparent"
    border.width: 0
}
