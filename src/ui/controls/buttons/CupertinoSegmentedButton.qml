import QtQuick

// The iOS-style segmented controls: the segments in equal cells (`cells`, laid out by the
// element) inside a bordered rounded box, or, sliding, on a grey track with a white thumb that
// moves under the selected segment (`thumbRect`, from the cells' geometry).
Item {
    id: root
    required property QtObject theme
    property Item cells: null
    property bool sliding: false
    property color borderColor: "transparent" // set by the element, as the colours below
    property color trackColor: "transparent"
    property color thumbColor: "transparent"
    property rect thumbRect
    property bool thumbShown: false
    property real horizontalPadding: 0
    property real verticalPadding: 0

    implicitWidth: (cells ? cells.implicitWidth : 0) + 2 * horizontalPadding
    implicitHeight: (cells ? cells.implicitHeight : 0) + 2 * verticalPadding
    Binding { target: root.cells; property: "x"; value: root.horizontalPadding; when: root.cells !== null }
    Binding { target: root.cells; property: "y"; value: root.verticalPadding; when: root.cells !== null }
    Binding { target: root.cells; property: "width"; value: root.width - 2 * root.horizontalPadding; when: root.cells !== null }
    Binding { target: root.cells; property: "height"; value: root.height - 2 * root.verticalPadding; when: root.cells !== null }

    Rectangle {
        anchors.fill: parent
        radius: root.sliding ? 9 : 4
        color: root.sliding ? root.trackColor : "transparent"
    }
    Rectangle {
        id: thumb
        visible: root.sliding && root.thumbShown
        x: root.horizontalPadding + root.thumbRect.x
        y: root.verticalPadding + root.thumbRect.y
        width: root.thumbRect.width
        height: root.thumbRect.height
        radius: 7
        color: root.thumbColor
        border.width: 0.5
        border.color: Qt.rgba(root.theme.shadow.r, root.theme.shadow.g, root.theme.shadow.b, 0.04)
        Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        visible: !root.sliding
        anchors.fill: parent
        z: 1
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: root.borderColor
    }
}
