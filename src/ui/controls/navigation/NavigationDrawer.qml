import QtQuick

// A Material 3 modal navigation drawer (comp.navigation-drawer: 360 wide on
// surface-container-low at elevation level 1, its end corners rounded 16): the element lays the
// destinations and other entries out in `holder`.
Item {
    id: drawer
    required property QtObject theme
    property var bgColor
    property real elevation: 1
    property real drawerWidth: 360
    property bool endSide: false
    readonly property Item holder: content

    implicitWidth: drawerWidth
    implicitHeight: 400
    Accessible.role: Accessible.Pane

    Elevation {
        anchors.fill: parent
        elevation: drawer.elevation
        shadowColor: drawer.theme.shadow
        cornerRadius: 16
    }
    // Rounded at the end side only: a rounded box, squared off on the start side by a plain one.
    Rectangle {
        id: fill
        anchors.fill: parent
        radius: 16
        color: drawer.bgColor !== undefined ? drawer.bgColor : drawer.theme.surfaceContainerLow
    }
    Rectangle {
        width: fill.radius
        height: parent.height
        x: drawer.endSide ? parent.width - width : 0
        color: fill.color
    }
    // Presses on the drawer (between entries, on a disabled one) stay in it: they must not reach
    // the scrim behind, which closes the drawer.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        clip: true
    }
}
