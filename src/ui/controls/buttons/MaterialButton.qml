import QtQuick
import QtQuick.Templates as T

// The Material 3 buttons — elevated, filled, filled tonal, text, outlined, icon, floating action
// and the pop-up menu button's face — differ only in their numbers and colours, which the element
// resolves for the current state (ui/interaction/button_look.h). The element draws the container,
// state layer, ripple, focus ring and shadow itself, as the skin's background (one scene-graph
// item, ui/items/button_surface_item.h); this skin holds the icon and the label in the theme's
// label-large style, or the content item the element places in `holder`, at `alignX`, `alignY`
// (-1…1, the centre by default; the element's box aligns a content item).
T.Button {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings: a binding would take them back
    // when what it reads changes (a new theme).
    property color labelColor: "transparent"
    property color iconColor: "transparent"
    property string iconText
    property string iconFamily
    property real iconSize: 18
    property bool hasTextStyle: false
    property font textStyleFont
    property bool hasContent: false
    property bool clipContent: false
    property real minWidth: 64
    property real minHeight: 40
    property real alignX: 0
    property real alignY: 0
    readonly property Item holder: contentHolder
    readonly property Item clipper: clipBox

    implicitWidth: Math.max(minWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minHeight, implicitContentHeight + topPadding + bottomPadding)
    spacing: 8
    font: hasTextStyle ? textStyleFont : theme.labelLarge.font
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.name: text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        implicitWidth: control.hasContent ? contentHolder.implicitWidth
                                          : glyph.width + label.implicitWidth + (glyph.width > 0 && label.visible ? control.spacing : 0)
        implicitHeight: control.hasContent ? contentHolder.implicitHeight : Math.max(glyph.height, label.implicitHeight)
        readonly property real freeX: width - implicitWidth
        readonly property real freeY: height - implicitHeight
        // Made only for a button with an icon.
        Loader {
            id: glyph
            active: !control.hasContent && control.iconText.length > 0
            width: active ? control.iconSize : 0
            height: active ? control.iconSize : 0
            x: parent.freeX * (control.alignX + 1) / 2
            y: (parent.height - height) * (control.alignY + 1) / 2
            sourceComponent: Text {
                text: control.iconText
                font.family: control.iconFamily
                font.pixelSize: control.iconSize
                color: control.iconColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Text {
            id: label
            visible: !control.hasContent && control.text.length > 0
            x: glyph.x + glyph.width + (glyph.width > 0 ? control.spacing : 0)
            y: (parent.height - implicitHeight) * (control.alignY + 1) / 2
            width: Math.min(implicitWidth, parent.width - x)
            text: control.text
            font: control.font
            color: control.labelColor
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        // The content's box is the button's own (less the padding), cut to the button's outline
        // when the content is clipped.
        Item {
            id: clipBox
            visible: control.hasContent
            x: -control.leftPadding
            y: -control.topPadding
            width: control.width
            height: control.height
            clip: control.clipContent
            // The element's box in it places the content at the alignment.
            Item {
                id: contentHolder
                x: control.leftPadding
                y: control.topPadding
                width: clipBox.parent.width
                height: clipBox.parent.height
                readonly property Item box: children.length > 0 ? children[0] : null
                implicitWidth: box ? box.implicitWidth : 0
                implicitHeight: box ? box.implicitHeight : 0
            }
        }
    }
}
