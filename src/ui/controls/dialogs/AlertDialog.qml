import QtQuick

// A Material 3 dialog's surface (comp.dialog): surface-container-high, elevation level 3,
// corner-extra-large, over a shadow; the element puts its body (the sections of icon, title,
// content and actions) in it. It comes in with a fade and a slight growth (motion short4 with
// the emphasized-decelerate curve) each time it is shown.
Item {
    id: dialog
    required property QtObject theme
    property Item body
    property bool shown: false
    property color fillColor: theme.surfaceContainerHigh
    property color shadowColor: theme.shadow
    property real elevation: 6
    property real radius: 28
    property bool clipContent: false
    property string accessibleName

    implicitWidth: body ? body.implicitWidth : 0
    implicitHeight: body ? body.implicitHeight : 0
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.9
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.05, 0.7, 0.1, 1, 1, 1] } }
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.05, 0.7, 0.1, 1, 1, 1] } }

    Accessible.role: Accessible.Dialog
    Accessible.name: accessibleName

    onBodyChanged: if (body) body.parent = holder

    Elevation {
        anchors.fill: parent
        elevation: dialog.elevation
        shadowColor: dialog.shadowColor
        cornerRadius: dialog.radius
    }
    Rectangle {
        anchors.fill: parent
        radius: dialog.radius
        color: dialog.fillColor
    }
    Item {
        id: holder
        anchors.fill: parent
        clip: dialog.clipContent
    }
    Binding { target: dialog.body; property: "width"; value: holder.width; when: dialog.body !== null }
    Binding { target: dialog.body; property: "height"; value: holder.height; when: dialog.body !== null }
}
