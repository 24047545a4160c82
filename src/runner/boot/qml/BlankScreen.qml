import QtQuick

// Shown while the app is being prepared: the page's background and nothing else.
Rectangle {
    property color surfaceColor: "white"
    color: surfaceColor
}
