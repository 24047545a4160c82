import QtQuick

// The background of the page and of a view: the theme's page background (which follows the
// design and moves with a theme change), unless the element gives a colour of its own.
Rectangle {
    required property QtObject theme
    property bool hasOwnColor: false
    property color ownColor: "transparent"

    color: hasOwnColor ? ownColor : theme.pageBackground
}
