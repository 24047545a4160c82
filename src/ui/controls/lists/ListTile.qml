import QtQuick
import QtQuick.Templates as T

// A Material 3 list item (comp.list): leading, title over subtitle, trailing, in a row at least
// one-, two- or three-line high (56, 72, 88; the element works out the minimum from density). The
// element places each slot's control in its holder and sets the colours; this skin lays the slots
// out, draws the container, the state layer and ripple (only while the tile reacts to taps) and
// the focus ring.
T.AbstractButton {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings.
    property color fillColor: "transparent"
    property color overlayColor: "transparent"
    property color rippleColor: "transparent"
    property color shadowColor: "transparent"
    property real elevation: 0
    property real borderWidth: 0
    property color borderColor: "transparent"
    property real shapeRadius: 0 // -1: a stadium
    property bool interactive: false
    property real minHeight: 56
    property real minLeadingWidth: 24
    property real horizontalSpacing: 16
    property real minVerticalPadding: 8
    // "top", "center", "bottom": where leading and trailing sit.
    property string sideAlignment: "center"
    property int shapeMs: 200
    readonly property Item leadingHolder: leading
    readonly property Item titleHolder: title
    readonly property Item subtitleHolder: subtitle
    readonly property Item trailingHolder: trailing
    readonly property real cornerRadius: shapeRadius < 0 ? height / 2 : Math.min(shapeRadius, height / 2)
    readonly property real leadingSpace: leading.implicitWidth > 0
        ? Math.max(minLeadingWidth, leading.implicitWidth) + horizontalSpacing : 0
    readonly property real trailingSpace: trailing.implicitWidth > 0 ? trailing.implicitWidth + horizontalSpacing : 0

    // A tile spans the width it is given, like a row of a list: the width of the layout holding
    // its element's box (a tile inside another skin is given its width instead).
    property real spanWidth: parent && parent.parent ? parent.parent.width : 0
    implicitWidth: Math.max(spanWidth,
                            leftPadding + rightPadding + leadingSpace + texts.implicitWidth + trailingSpace)
    implicitHeight: Math.max(minHeight, topPadding + bottomPadding + Math.max(
        texts.implicitHeight + 2 * minVerticalPadding, leading.implicitHeight, trailing.implicitHeight))
    leftPadding: 16
    rightPadding: 24
    focusPolicy: interactive ? Qt.TabFocus : Qt.NoFocus
    hoverEnabled: interactive
    Accessible.role: Accessible.ListItem
    // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
    readonly property int screenReaderRole: Accessible.ListItem
    Accessible.name: accessibleName
    property string accessibleName
    Accessible.selectable: true
    Accessible.selected: checked

    Keys.onReturnPressed: if (interactive) control.clicked()
    Keys.onEnterPressed: if (interactive) control.clicked()
    onPressed: if (interactive) {
        ripple.active = true;
        ripple.item.press(pressX, pressY);
    }
    onReleased: if (ripple.item) ripple.item.release()
    onCanceled: if (ripple.item) ripple.item.release()

    function sideY(item) {
        const room = contentItem.height;
        if (sideAlignment === "top")
            return Math.min(minVerticalPadding, Math.max(0, room - item.height));
        if (sideAlignment === "bottom")
            return Math.max(0, room - item.height - minVerticalPadding);
        return Math.max(0, (room - item.height) / 2);
    }

    contentItem: Item {
        Item {
            id: leading
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: implicitWidth
            height: implicitHeight
            y: control.sideY(leading)
        }
        Column {
            id: texts
            x: control.leadingSpace
            width: Math.max(0, parent.width - control.leadingSpace - control.trailingSpace)
            y: Math.max(0, (parent.height - height) / 2)
            Item {
                id: title
                readonly property Item box: children.length > 0 ? children[0] : null
                implicitWidth: box ? box.implicitWidth : 0
                implicitHeight: box ? box.implicitHeight : 0
                width: parent.width
                height: implicitHeight
            }
            Item {
                id: subtitle
                readonly property Item box: children.length > 0 ? children[0] : null
                implicitWidth: box ? box.implicitWidth : 0
                implicitHeight: box ? box.implicitHeight : 0
                width: parent.width
                height: implicitHeight
            }
        }
        Item {
            id: trailing
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: implicitWidth
            height: implicitHeight
            x: parent.width - width
            y: control.sideY(trailing)
        }
    }
    background: Item {
        Loader {
            anchors.fill: parent
            active: control.elevation > 0
            sourceComponent: Elevation {
                elevation: control.elevation
                shadowColor: control.shadowColor
                cornerRadius: control.cornerRadius
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.fillColor
            border.width: control.borderWidth
            border.color: control.borderColor
            Behavior on radius { NumberAnimation { duration: control.shapeMs } }
        }
        StateLayer {
            anchors.fill: parent
            visible: control.interactive
            radius: control.cornerRadius
            color: control.overlayColor
        }
        // Made at the first press: most tiles of a list are never pressed.
        Loader {
            id: ripple
            anchors.fill: parent
            active: false
            visible: control.interactive
            sourceComponent: Ripple {
                color: control.rippleColor
                cornerRadius: control.cornerRadius
            }
        }
        Loader {
            anchors.fill: parent
            active: control.visualFocus
            sourceComponent: FocusRing {
                shown: true
                // Inside the tile: tiles stand edge to edge in a list.
                anchors.margins: 0
                border.width: 2
                cornerRadius: control.cornerRadius
                border.color: control.theme.secondary
            }
        }
    }
}
