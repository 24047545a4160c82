import QtQuick

// A modal bottom sheet's surface (comp.sheet-bottom): surface-container-low, elevation level 1,
// top corners extra-large, an optional drag handle (32 × 4, on-surface-variant). It slides up
// from the bottom edge when shown (motion medium2, emphasized decelerate). With `draggable` the
// user drags it down: let go past half its height (or flung down) it emits dismissed(), else it
// goes back. The iOS-style pop-up uses it too, with square corners and no handle.
Item {
    id: sheet
    required property QtObject theme
    property Item body
    property bool shown: false
    property color fillColor: theme.surfaceContainerLow
    property color shadowColor: theme.shadow
    property color handleColor: theme.onSurfaceVariant
    property real elevation: 1
    property real radius: 28
    property bool showHandle: false
    property bool draggable: false
    property bool clipContent: false
    property real bottomInset: 0
    property real slideMs: 300
    // How far the sheet is pushed down now (0: fully up).
    property real offset: 0
    readonly property real handleArea: showHandle ? 22 + 4 + 22 : 0
    signal dismissed()

    implicitWidth: body ? body.implicitWidth : 0
    implicitHeight: handleArea + (body ? body.implicitHeight : 0) + bottomInset
    Accessible.role: Accessible.Dialog

    NumberAnimation {
        id: slide
        target: sheet
        property: "offset"
        to: 0
        duration: sheet.slideMs
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.05, 0.7, 0.1, 1, 1, 1]
    }
    onShownChanged: {
        if (!shown)
            return;
        offset = Math.max(height, implicitHeight);
        slide.restart();
    }
    onBodyChanged: if (body) body.parent = holder

    Item {
        id: panel
        width: parent.width
        height: parent.height
        y: sheet.offset
        Elevation {
            anchors.fill: parent
            elevation: sheet.elevation
            shadowColor: sheet.shadowColor
            cornerRadius: sheet.radius
        }
        Rectangle {
            anchors.fill: parent
            radius: sheet.radius
            color: sheet.fillColor
            // Only the top corners are round: the bottom ones are covered.
            Rectangle {
                width: parent.width
                height: Math.min(parent.height, sheet.radius)
                anchors.bottom: parent.bottom
                color: sheet.fillColor
            }
        }
        MouseArea {
            id: drag
            anchors.fill: parent
            enabled: sheet.draggable
            property real startY: 0
            property real startOffset: 0
            property real lastY: 0
            property real speed: 0
            readonly property bool active: pressed
            preventStealing: true
            onPressed: (mouse) => {
                slide.stop();
                startY = mapToItem(sheet, mouse.x, mouse.y).y;
                lastY = startY;
                startOffset = sheet.offset;
                speed = 0;
            }
            onPositionChanged: (mouse) => {
                const y = mapToItem(sheet, mouse.x, mouse.y).y;
                speed = y - lastY;
                lastY = y;
                sheet.offset = Math.max(0, startOffset + y - startY);
            }
            onReleased: {
                if (sheet.offset > sheet.height / 2 || speed > 20)
                    sheet.dismissed();
                else
                    slide.restart();
            }
        }
        Rectangle {
            visible: sheet.showHandle
            width: 32
            height: 4
            radius: 2
            color: sheet.handleColor
            anchors.horizontalCenter: parent.horizontalCenter
            y: 22
            Accessible.role: Accessible.Grip
            Accessible.name: "Drag handle"
        }
        Item {
            id: holder
            y: sheet.handleArea
            width: parent.width
            height: Math.max(0, parent.height - sheet.handleArea - sheet.bottomInset)
            clip: sheet.clipContent
        }
    }
    Binding { target: sheet.body; property: "width"; value: holder.width; when: sheet.body !== null }
    Binding { target: sheet.body; property: "height"; value: holder.height; when: sheet.body !== null }
}
