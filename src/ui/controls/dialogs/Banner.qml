import QtQuick

// A Material 3 banner (comp.banner): surface-container-low at the top of the page, elevation
// level 1, square corners, a divider at its bottom edge; the element puts its body (leading,
// content and actions) in it.
Item {
    id: banner
    required property QtObject theme
    property Item body
    property color fillColor: theme.surfaceContainerLow
    property color shadowColor: theme.shadow
    property color dividerColor: theme.outlineVariant
    property real elevation: 1
    property real marginLeft: 0
    property real marginTop: 0
    property real marginRight: 0
    property real marginBottom: 0

    implicitWidth: (body ? body.implicitWidth : 0) + marginLeft + marginRight
    implicitHeight: (body ? body.implicitHeight : 0) + marginTop + marginBottom + 1
    Accessible.role: Accessible.AlertMessage

    onBodyChanged: if (body) body.parent = holder

    Item {
        id: surface
        x: banner.marginLeft
        y: banner.marginTop
        width: Math.max(0, banner.width - banner.marginLeft - banner.marginRight)
        height: Math.max(0, banner.height - banner.marginTop - banner.marginBottom)
        Elevation {
            anchors.fill: parent
            elevation: banner.elevation
            shadowColor: banner.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            color: banner.fillColor
        }
        Item {
            id: holder
            width: parent.width
            height: parent.height - 1
        }
        Rectangle {
            width: parent.width
            height: 1
            anchors.bottom: parent.bottom
            color: banner.dividerColor
        }
    }
    Binding { target: banner.body; property: "width"; value: holder.width; when: banner.body !== null }
    Binding { target: banner.body; property: "height"; value: holder.height; when: banner.body !== null }
}
