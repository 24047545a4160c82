import QtQuick
import QtQuick.Templates as T

// One panel of an expansion panel list: its header beside the expand button, the body below,
// opening over `durationMs`; an elevated surface, with a gap above it (an open panel stands apart
// from its neighbours) or a divider line where it touches the one above. The element places the
// header and body controls in their holders; without them the placeholders show.
Item {
    id: panel
    required property QtObject theme
    property bool expanded: false
    property bool canTapHeader: false
    property bool interactive: true
    property int durationMs: 200
    property real elevation: 2
    property color fillColor: "transparent"
    property color highlightColor: "transparent"
    property color splashColor: "transparent"
    property color iconColor: "transparent"
    property color dividerColor: "transparent"
    property color shadowColor: "transparent"
    property color placeholderColor: "transparent"
    property bool showDivider: false
    property real gapAbove: 0
    property real expandedHeaderPadding: 16
    property bool hasHeader: false
    property bool hasBody: false
    // false while the element sets the first state: a panel open from the start does not animate.
    property bool animate: false
    property real progress: expanded ? 1 : 0
    Behavior on progress {
        enabled: panel.animate
        NumberAnimation { duration: panel.durationMs; easing.type: Easing.InOutCubic }
    }
    Behavior on gapAbove {
        enabled: panel.animate
        NumberAnimation { duration: panel.durationMs }
    }
    readonly property Item headerHolder: header
    readonly property Item bodyHolder: body
    readonly property Item button: expandButton
    readonly property Item headerArea: headerTap
    signal toggled()

    // The list spans the width it is given: that of the layout holding the list. Only without
    // one does the content decide (a header that spans its holder would otherwise widen the
    // panel that widens the holder).
    readonly property real spanWidth: parent && parent.parent ? parent.parent.width : 0
    implicitWidth: spanWidth > 0 ? spanWidth : Math.max(header.implicitWidth + 64, body.implicitWidth)
    implicitHeight: gapAbove + headerRow.height + bodyClip.height

    Elevation {
        x: 0
        y: panel.gapAbove
        width: panel.width
        height: panel.height - panel.gapAbove
        elevation: panel.elevation
        shadowColor: panel.shadowColor
    }
    Rectangle {
        y: panel.gapAbove
        width: panel.width
        height: panel.height - panel.gapAbove
        color: panel.fillColor
    }
    Rectangle {
        visible: panel.showDivider
        y: panel.gapAbove
        width: panel.width
        height: 1
        z: 2
        color: panel.dividerColor
    }
    Item {
        id: headerRow
        y: panel.gapAbove
        width: panel.width
        // 48 collapsed, 64 open (the open header's padding), or the header's own height.
        height: Math.max(48 + 16 * panel.progress, header.implicitHeight + 2 * panel.expandedHeaderPadding * panel.progress)
        T.AbstractButton {
            id: headerTap
            anchors.fill: parent
            enabled: panel.interactive && panel.canTapHeader
            hoverEnabled: enabled
            focusPolicy: Qt.NoFocus
            onClicked: panel.toggled()
            background: Rectangle {
                color: headerTap.down ? panel.splashColor : headerTap.hovered ? panel.highlightColor : "transparent"
            }
        }
        Item {
            id: header
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: parent.width - 56
            height: implicitHeight
            y: (parent.height - height) / 2
        }
        Text {
            visible: !panel.hasHeader
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "Header Placeholder"
            font: panel.theme.bodyLarge.font
            color: panel.placeholderColor
        }
        T.AbstractButton {
            id: expandButton
            x: parent.width - width - 4
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            enabled: panel.interactive
            focusPolicy: Qt.TabFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: panel.expanded ? "Collapse" : "Expand"
            Accessible.description: panel.expanded ? "expanded" : "collapsed"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: panel.toggled()
            contentItem: Text {
                text: panel.theme.icon("expand_more").text
                font.family: panel.theme.icon("expand_more").family
                font.pixelSize: 24
                color: panel.iconColor
                opacity: expandButton.enabled ? 1 : 0.38
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                rotation: 180 * panel.progress
            }
            background: Rectangle {
                radius: 24
                color: expandButton.down || expandButton.visualFocus ? Qt.rgba(panel.iconColor.r, panel.iconColor.g, panel.iconColor.b, 0.12)
                     : expandButton.hovered ? Qt.rgba(panel.iconColor.r, panel.iconColor.g, panel.iconColor.b, 0.08) : "transparent"
                border.width: expandButton.visualFocus ? 3 : 0
                border.color: panel.theme.secondary
            }
        }
    }
    Item {
        id: bodyClip
        y: panel.gapAbove + headerRow.height
        width: panel.width
        height: Math.max(body.implicitHeight, panel.hasBody ? 0 : 56) * panel.progress
        clip: true
        visible: panel.progress > 0
        Item {
            id: body
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: parent.width
            height: implicitHeight
        }
        Text {
            visible: !panel.hasBody
            x: 16
            y: 16
            text: "Body Placeholder"
            font: panel.theme.bodyLarge.font
            color: panel.placeholderColor
        }
    }
}
