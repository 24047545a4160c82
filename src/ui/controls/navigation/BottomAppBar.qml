import QtQuick

// A Material 3 bottom app bar (comp.bottom-app-bar: 80 high on surface-container), its content in
// `holder` inside the padding. While `notched`, a round notch of `notchRadius` around (notchX,
// notchY), where the floating button is docked, shows the page's colour.
Item {
    id: bar
    required property QtObject theme
    property real barHeight: 80
    property real elevation: 0
    property real leftPadding: 16
    property real topPadding: 12
    property real rightPadding: 16
    property real bottomPadding: 12
    property var bgColor
    property var shadowColor
    property bool notched: false
    property var pageColor // the colour behind the bar, shown in the notch
    property real notchX: 0
    property real notchY: 0
    property real notchRadius: 0
    readonly property Item holder: content
    readonly property color fill: bgColor !== undefined ? bgColor : theme.surfaceContainer

    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    implicitHeight: barHeight
    Accessible.role: Accessible.ToolBar

    Elevation {
        anchors.fill: parent
        elevation: bar.elevation
        shadowColor: bar.shadowColor !== undefined ? bar.shadowColor : bar.theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        color: bar.fill
    }
    // The notch: the page's background in a circle around the button, cut to the bar. (The
    // software renderer draws it without shaders or a path.)
    Item {
        anchors.fill: parent
        clip: true
        visible: bar.notched
        Rectangle {
            x: bar.notchX - bar.notchRadius
            y: bar.notchY - bar.notchRadius
            width: 2 * bar.notchRadius
            height: width
            radius: bar.notchRadius
            color: bar.pageColor !== undefined ? bar.pageColor : bar.theme.pageBackground
        }
    }
    Item {
        id: content
        x: bar.leftPadding
        y: bar.topPadding
        width: Math.max(0, bar.width - bar.leftPadding - bar.rightPadding)
        height: Math.max(0, bar.height - bar.topPadding - bar.bottomPadding)
        implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
    }
}
