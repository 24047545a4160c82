import QtQuick

// A thin vertical line centred in a band of the divider's width, along the room it is given.
Item {
    id: divider
    required property QtObject theme
    property real extent: 16
    // The theme's divider unless the element sets the control's own.
    property real thickness: theme.dividerThickness
    property color lineColor: theme.dividerColor
    property real leadingIndent: 0
    property real trailingIndent: 0

    implicitWidth: extent
    implicitHeight: parent ? parent.height : leadingIndent + trailingIndent

    Rectangle {
        objectName: "line"
        x: Math.round((divider.width - width) / 2)
        y: divider.leadingIndent
        width: divider.thickness
        height: Math.max(0, divider.height - divider.leadingIndent - divider.trailingIndent)
        color: divider.lineColor
    }
}
