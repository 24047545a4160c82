import QtQuick

// The Material 3 focus indicator: a 3 px ring in the secondary colour, 2 px outside the control's
// outline, shown while the control has keyboard (Tab) focus. The parent is the control's item.
Rectangle {
    property bool shown: false
    property real cornerRadius: 0 // the control's own corner radius
    readonly property real offset: 2
    readonly property real thickness: 3

    visible: shown
    anchors.fill: parent
    anchors.margins: -(offset + thickness)
    radius: cornerRadius + offset + thickness
    color: "transparent"
    border.width: thickness
}
