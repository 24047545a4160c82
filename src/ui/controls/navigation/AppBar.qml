import QtQuick
import QtQuick.Templates as T

// A Material 3 small top app bar (comp.top-app-bar-small: on surface, title in title-large, 24 px
// icons; surface-container with elevation when raised): the leading element or the implied
// menu/back button in a `leadingWidth` slot, the title after `titleSpacing` (or centred), and the
// actions at the end; raised while the view's content scrolls under it. The element places its
// elements in the holders.
Item {
    id: bar
    required property QtObject theme
    property real barHeight: 56
    property bool hasLeading: false
    property bool hasTitle: false
    property bool hasActions: false
    property string impliedIconText
    property string impliedIconFamily
    property string impliedName
    property bool centerTitle: false
    property real leadingWidth: 56
    property real titleSpacing: 16
    property real elevation: 0
    property real elevationOnScroll: 3
    property bool scrolledUnder: false
    readonly property real shownElevation: scrolledUnder ? Math.max(elevation, elevationOnScroll) : elevation
    property bool transparent: false
    property real toolbarOpacity: 1
    property bool isSecondary: false
    property var bgColor
    property var fgColor
    property var shadowColor
    readonly property Item leadingHolder: leadingSlot
    readonly property Item titleHolder: titleSlot
    readonly property Item actionsHolder: actionsSlot
    readonly property bool hasLeadingSlot: hasLeading || impliedIconText.length > 0
    readonly property color foreground: fgColor !== undefined ? fgColor : theme.onSurface
    signal impliedLeadingClicked()

    implicitWidth: 360
    implicitHeight: barHeight
    Accessible.role: Accessible.ToolBar

    Elevation {
        anchors.fill: parent
        elevation: bar.transparent ? 0 : bar.shownElevation
        shadowColor: bar.shadowColor !== undefined ? bar.shadowColor : bar.theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        color: bar.transparent ? "transparent"
               : bar.bgColor !== undefined ? bar.bgColor
               : bar.shownElevation > 0 ? bar.theme.surfaceContainer : bar.theme.surface
    }
    Item {
        anchors.fill: parent
        opacity: bar.toolbarOpacity
        Item {
            id: leadingSlot
            visible: bar.hasLeading
            width: bar.hasLeadingSlot ? bar.leadingWidth : 0
            height: parent.height
        }
        T.AbstractButton {
            id: implied
            visible: !bar.hasLeading && bar.impliedIconText.length > 0
            x: (leadingSlot.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            focusPolicy: Qt.TabFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: bar.impliedName
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: bar.impliedLeadingClicked()
            background: Item {
                StateLayer {
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    radius: 20
                    color: Qt.rgba(bar.foreground.r, bar.foreground.g, bar.foreground.b,
                                   implied.pressed || implied.visualFocus ? 0.12 : implied.hovered ? 0.08 : 0)
                }
                FocusRing {
                    anchors.fill: undefined
                    anchors.centerIn: parent
                    width: 40 + 2 * (offset + thickness)
                    height: width
                    shown: implied.visualFocus
                    cornerRadius: 20
                    border.color: bar.theme.secondary
                }
            }
            contentItem: Text {
                text: bar.impliedIconText
                font.family: bar.impliedIconFamily
                font.pixelSize: 24
                color: bar.foreground
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Item {
            id: titleSlot
            readonly property real start: leadingSlot.width + (bar.hasLeadingSlot ? bar.titleSpacing : 16)
            readonly property real end: parent.width - actionsSlot.width - 4
            readonly property real natural: children.length > 0 ? children[0].implicitWidth : 0
            width: bar.centerTitle ? Math.min(natural, end - start) : Math.max(0, end - start)
            x: bar.centerTitle ? Math.max(start, (parent.width - width) / 2) : start
            height: parent.height
        }
        Item {
            id: actionsSlot
            width: children.length > 0 ? children[0].width : 0
            height: parent.height
            x: parent.width - width - 4
        }
    }
}
