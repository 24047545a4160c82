import QtQuick

// An open iOS-style context menu: the preview of the content (a live picture of it, a little
// larger) over the rounded list of actions on the bar background. It grows in when shown.
Item {
    id: menu
    required property QtObject theme
    property Item body
    property Item source
    property real sourceWidth: 0
    property real sourceHeight: 0
    property color fillColor: theme.cupertinoBarBackground
    property bool shown: false
    readonly property real previewScale: 1.05
    readonly property real gap: 12

    implicitWidth: Math.max(sourceWidth * previewScale, body ? body.implicitWidth : 0)
    implicitHeight: sourceHeight * previewScale + gap + (body ? body.implicitHeight : 0)
    focus: true
    Accessible.role: Accessible.PopupMenu
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    onBodyChanged: if (body) body.parent = list

    ShaderEffectSource {
        id: preview
        sourceItem: menu.source
        live: true
        hideSource: false
        width: menu.sourceWidth * menu.previewScale
        height: menu.sourceHeight * menu.previewScale
    }
    Rectangle {
        id: list
        y: preview.height + menu.gap
        width: Math.min(menu.width, Math.max(250, menu.body ? menu.body.implicitWidth : 0))
        height: menu.body ? menu.body.implicitHeight : 0
        radius: 13
        color: menu.fillColor
        clip: true
    }
    Binding { target: menu.body; property: "width"; value: list.width; when: menu.body !== null }
    Binding { target: menu.body; property: "height"; value: list.height; when: menu.body !== null }
}
