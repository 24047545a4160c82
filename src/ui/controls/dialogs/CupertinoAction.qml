import QtQuick
import QtQuick.Templates as T

// One iOS-style action of an alert dialog, an action sheet or a context menu: its label (or a
// content control) in the tint colour — bold for the default action, in the error colour for a
// destructive one — over a hairline that separates it from what is above it, and one on its
// leading edge when it stands beside another action in a row. Pressed, it is highlighted; with
// keyboard focus it shows the focus ring. Enter and Space press it.
T.AbstractButton {
    id: control
    required property QtObject theme
    property color labelColor: theme.cupertinoPrimary
    property color highlightColor: "transparent"
    property color separatorColor: theme.outlineVariant
    property color focusColor: theme.cupertinoPrimary
    property bool isDefault: false
    property real fontSize: 17
    property real minHeight: 44
    property bool leadingAligned: false // a context menu's entries start at the leading edge
    property string iconText
    property string iconFamily
    property bool hasContent: false
    property bool interactive: true
    readonly property Item holder: contentHolder

    implicitWidth: Math.max(80, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 10
    bottomPadding: 10
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: if (control.interactive) control.clicked()
    Keys.onEnterPressed: if (control.interactive) control.clicked()

    background: Rectangle {
        color: control.down || control.hovered ? control.highlightColor : "transparent"
        Rectangle {
            width: parent.width
            height: 0.5
            color: control.separatorColor
        }
        Rectangle {
            visible: control.x > 0 && !control.leadingAligned
            width: 0.5
            height: parent.height
            color: control.separatorColor
        }
        FocusRing {
            shown: control.visualFocus
            anchors.margins: -1
            color: "transparent"
            border.color: control.focusColor
            border.width: 2
        }
    }

    contentItem: Item {
        implicitWidth: control.hasContent ? contentHolder.implicitWidth : label.implicitWidth + iconPart
        implicitHeight: control.hasContent ? contentHolder.implicitHeight : Math.max(label.implicitHeight, icon.implicitHeight)
        Item {
            id: contentHolder
            anchors.fill: parent
            visible: control.hasContent
        }
        // The label (and a context-menu entry's trailing icon): measured from the texts' own
        // widths, never from the width they are given, so the entry cannot grow itself.
        readonly property real iconPart: icon.visible ? icon.implicitWidth + 8 : 0
        Text {
            id: label
            visible: !control.hasContent
            anchors.verticalCenter: parent.verticalCenter
            x: control.leadingAligned ? 0 : Math.max(0, (parent.width - implicitWidth - parent.iconPart) / 2)
            width: control.leadingAligned ? Math.max(0, parent.width - parent.iconPart) : Math.min(implicitWidth, parent.width)
            text: control.text
            color: control.labelColor
            font.family: control.theme.cupertinoText.font.family
            font.pixelSize: control.fontSize
            font.weight: control.isDefault ? Font.DemiBold : Font.Normal
            elide: Text.ElideRight
            horizontalAlignment: control.leadingAligned ? Text.AlignLeft : Text.AlignHCenter
        }
        Text {
            id: icon
            visible: !control.hasContent && control.iconText.length > 0
            anchors.verticalCenter: parent.verticalCenter
            x: control.leadingAligned ? parent.width - implicitWidth : label.x + label.width + 8
            text: control.iconText
            font.family: control.iconFamily
            font.pixelSize: 20
            color: control.labelColor
        }
    }
}
