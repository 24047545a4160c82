import QtQuick

// The iOS-style action sheet: a rounded group on the bar background holding the title and
// message (small, centred, in the secondary label colour) over the actions, and, 8 below it, the
// cancel button in a group of its own. The element puts the two bodies in it.
Item {
    id: sheet
    required property QtObject theme
    property Item body
    property Item cancelBody
    property color fillColor: theme.cupertinoBarBackground
    property real radius: 14
    readonly property real gap: cancelBody && cancelBody.implicitHeight > 0 ? 8 : 0

    implicitWidth: Math.max(body ? body.implicitWidth : 0, cancelBody ? cancelBody.implicitWidth : 0)
    implicitHeight: (body ? body.implicitHeight : 0) + gap + (cancelBody ? cancelBody.implicitHeight : 0)
    Accessible.role: Accessible.Dialog

    onBodyChanged: if (body) body.parent = group
    onCancelBodyChanged: if (cancelBody) cancelBody.parent = cancelGroup

    Rectangle {
        id: group
        width: parent.width
        height: sheet.body ? sheet.body.implicitHeight : 0
        radius: sheet.radius
        color: sheet.fillColor
        clip: true
    }
    Rectangle {
        id: cancelGroup
        y: group.height + sheet.gap
        width: parent.width
        height: sheet.cancelBody ? sheet.cancelBody.implicitHeight : 0
        radius: sheet.radius
        color: sheet.fillColor
        clip: true
    }
    Binding { target: sheet.body; property: "width"; value: group.width; when: sheet.body !== null }
    Binding { target: sheet.body; property: "height"; value: group.height; when: sheet.body !== null }
    Binding { target: sheet.cancelBody; property: "width"; value: cancelGroup.width; when: sheet.cancelBody !== null }
    Binding { target: sheet.cancelBody; property: "height"; value: cancelGroup.height; when: sheet.cancelBody !== null }
}
