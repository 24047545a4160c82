import QtQuick
import QtQuick.Templates as T

// A menu entry (comp.menu list item: 48 high in a menu, 40 in a menu bar; label-large; on-surface
// content; 8 %/12 % state layers): the leading icon, the content and the trailing icon elements
// the element places in the holders, and the arrow of a sub-menu. The arrows ask the element to
// move the focus (upPressed() …); Space and Enter press.
T.AbstractButton {
    id: control
    required property QtObject theme
    property bool inBar: false
    property bool open: false
    property bool hasLeading: false
    property bool hasTrailing: false
    property string submenuIconText
    property string submenuIconFamily
    property string accessibleName
    readonly property Item leadingHolder: leadingSlot
    readonly property Item contentHolder: contentSlot
    readonly property Item trailingHolder: trailingSlot
    readonly property color onSurface: theme.onSurface
    signal upPressed()
    signal downPressed()
    signal leftPressed()
    signal rightPressed()

    implicitWidth: leftPadding + rightPadding + implicitContentWidth
    implicitHeight: inBar ? 40 : 48
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.38
    Accessible.role: submenuIconText.length > 0 || inBar ? Accessible.ButtonMenu : Accessible.MenuItem
    // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
    readonly property int screenReaderRole: submenuIconText.length > 0 || inBar ? Accessible.ButtonMenu : Accessible.MenuItem
    Accessible.name: accessibleName
    Keys.onUpPressed: upPressed()
    Keys.onDownPressed: downPressed()
    Keys.onLeftPressed: leftPressed()
    Keys.onRightPressed: rightPressed()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        StateLayer {
            anchors.fill: parent
            color: Qt.rgba(control.onSurface.r, control.onSurface.g, control.onSurface.b,
                           control.pressed || control.visualFocus || control.open ? 0.12 : control.hovered ? 0.08 : 0)
        }
        FocusRing {
            shown: control.visualFocus
            anchors.margins: 1
            border.color: control.theme.secondary
        }
    }
    // Laid out by hand: the content takes the width left between the icons, and the entry's
    // natural width comes from the natural widths alone.
    contentItem: Item {
        implicitWidth: (control.hasLeading ? 24 + 12 : 0) + contentSlot.implicitWidth + endSlots.implicitWidth
        implicitHeight: Math.max(24, contentSlot.implicitHeight)
        Item {
            id: leadingSlot
            visible: control.hasLeading
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            id: contentSlot
            x: control.hasLeading ? 24 + 12 : 0
            implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
            implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
            width: Math.max(0, parent.width - x - endSlots.implicitWidth)
            height: parent.height
        }
        Row {
            id: endSlots
            spacing: 12
            x: parent.width - implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: visible ? 12 : 0
            visible: control.hasTrailing || control.submenuIconText.length > 0
            Item {
                id: trailingSlot
                visible: control.hasTrailing
                implicitWidth: children.length > 0 ? Math.max(24, children[0].implicitWidth) : 24
                width: implicitWidth
                height: 24
            }
            Text {
                visible: control.submenuIconText.length > 0
                text: control.submenuIconText
                font.family: control.submenuIconFamily
                font.pixelSize: 24
                color: control.theme.onSurfaceVariant
            }
        }
    }
}
