import QtQuick

// A thin horizontal line centred in a band of the divider's height, across the room it is given.
Item {
    id: divider
    required property QtObject theme
    property real extent: 16
    // The theme's divider unless the element sets the control's own.
    property real thickness: theme.dividerThickness
    property color lineColor: theme.dividerColor
    property real leadingIndent: 0
    property real trailingIndent: 0

    implicitWidth: parent ? parent.width : leadingIndent + trailingIndent
    implicitHeight: extent

    Rectangle {
        objectName: "line"
        x: divider.leadingIndent
        y: Math.round((divider.height - height) / 2)
        width: Math.max(0, divider.width - divider.leadingIndent - divider.trailingIndent)
        height: divider.thickness
        color: divider.lineColor
    }
}
