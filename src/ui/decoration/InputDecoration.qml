import QtQuick

// The Material 3 decoration around a text input — text fields, dropdowns, date fields, search
// inputs: the container (outlined, filled with an underline, or bare), the label that floats up
// out of the way of the text, the hint while empty, the helper or error line and the counter below,
// prefix and suffix texts and icons beside the input and an icon before it all.
//
// The element resolves every colour and size for the field's current state
// (ui/decoration/input_decoration.h) and sets them here as plain values; this piece only lays them
// out and animates the label and the hint. The editor goes in `inputHolder`; a control given in a
// child slot goes in that slot's holder (labelHolder, iconHolder, prefixHolder, …) and is shown
// instead of, or beside, the text of the same name.
Item {
    id: deco
    required property QtObject theme

    property int borderKind: 0 // 0 outline, 1 underline, 2 none
    property color borderColor: "transparent"
    property real borderWidth: 1
    property real cornerRadius: 4
    property color fillColor: "transparent"
    property color hoverColor: "transparent" // the state layer while the pointer is over the field
    property bool collapsed: false
    property real padLeft: 16
    property real padTop: 16
    property real padRight: 16
    property real padBottom: 16
    property real minContainerHeight: 56
    property real naturalWidth: 300

    property string labelText
    property color labelColor: "transparent"
    property font labelFont
    property font floatingLabelFont
    property bool labelFloats: false
    property int motionMs: 150 // sys.motion duration-short3

    property string hintText
    property color hintColor: "transparent"
    property font hintFont
    property int hintMaxLines: 1
    property bool hintShown: false
    property int hintFadeMs: 20

    property string supportText // the error text, else the helper text
    property color supportColor: "transparent"
    property font supportFont
    property int supportMaxLines: 1
    property string counterText
    property color counterColor: "transparent"
    property font counterFont

    property string iconText
    property string iconFamily
    property color iconColor: "transparent"
    property string prefixIconText
    property string prefixIconFamily
    property color prefixIconColor: "transparent"
    property string suffixIconText
    property string suffixIconFamily
    property color suffixIconColor: "transparent"
    property bool suffixIconClickable: false
    property string suffixIconName // what a screen reader says for a clickable suffix icon

    property string prefixText
    property color prefixColor: "transparent"
    property font prefixFont
    property string suffixText
    property color suffixColor: "transparent"
    property font suffixFont
    property bool affixesShown: true

    readonly property Item inputHolder: input
    readonly property Item labelHolder: labelSlot
    readonly property Item iconHolder: iconSlot
    readonly property Item prefixHolder: prefixSlot
    readonly property Item prefixIconHolder: prefixIconSlot
    readonly property Item suffixHolder: suffixSlot
    readonly property Item suffixIconHolder: suffixIconSlot
    readonly property Item counterHolder: counterSlot
    readonly property Item helperHolder: helperSlot
    readonly property Item errorHolder: errorSlot
    readonly property bool hovered: hover.hovered
    readonly property Item container: box

    signal suffixIconClicked()
    // A press on the container outside the editor: the element gives the editor focus.
    signal containerPressed()

    readonly property real iconSize: 24 // leading-icon-size, trailing-icon-size
    readonly property real iconAreaWidth: 48 // 12 + icon + 12
    readonly property real outerIconGap: 16
    readonly property bool hasOuterIcon: iconText.length > 0 || iconSlot.box !== null
    readonly property bool hasPrefixIcon: prefixIconText.length > 0 || prefixIconSlot.box !== null
    readonly property bool hasSuffixIcon: suffixIconText.length > 0 || suffixIconSlot.box !== null
    readonly property bool hasLabel: labelText.length > 0 || labelSlot.box !== null
    readonly property bool hasSupport: supportText.length > 0 || counterText.length > 0 || helperSlot.box !== null
                                       || errorSlot.box !== null || counterSlot.box !== null
    readonly property real supportGap: 4
    readonly property real contentLeft: hasPrefixIcon ? iconAreaWidth : padLeft
    readonly property real contentRight: hasSuffixIcon ? iconAreaWidth : padRight

    implicitWidth: naturalWidth
    implicitHeight: box.height + (hasSupport && !collapsed ? supportGap + supportRow.height : 0)

    HoverHandler { id: hover }
    TapHandler {
        onPressedChanged: if (pressed) deco.containerPressed()
    }

    // The icon before the field, outside its container.
    Item {
        id: iconArea
        visible: deco.hasOuterIcon
        width: visible ? deco.iconSize + deco.outerIconGap : 0
        height: box.height
        Text {
            visible: deco.iconText.length > 0 && iconSlot.box === null
            width: deco.iconSize
            anchors.verticalCenter: parent.verticalCenter
            text: deco.iconText
            font.family: deco.iconFamily
            font.pixelSize: deco.iconSize
            color: deco.iconColor
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            id: iconSlot
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            anchors.verticalCenter: parent.verticalCenter
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
        }
    }

    Item {
        id: box
        x: iconArea.width
        width: deco.width - x
        height: deco.collapsed ? input.height : Math.max(deco.minContainerHeight, input.height + deco.padTop + deco.padBottom)

        Rectangle {
            id: fill
            anchors.fill: parent
            visible: !deco.collapsed
            color: deco.fillColor
            radius: deco.cornerRadius
            // The underline's container has square bottom corners.
            Rectangle {
                visible: deco.borderKind !== 0 && deco.fillColor.a > 0
                anchors.fill: parent
                anchors.topMargin: deco.cornerRadius
                color: parent.color
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: deco.hovered && !deco.collapsed
            radius: fill.radius
            color: deco.hoverColor
        }

        // The outline, with a gap in its top edge where the floating label sits: the same
        // rectangle drawn in three clipped parts (left of the gap, right of it, under it).
        Item {
            id: outline
            anchors.fill: parent
            visible: deco.borderKind === 0 && !deco.collapsed && deco.borderWidth > 0
            readonly property bool gapped: deco.hasLabel && deco.labelFloats
            readonly property real gapStart: gapped ? floatingLabel.x - 4 : width
            readonly property real gapEnd: gapped ? floatingLabel.x + floatingLabel.width + 4 : width
            Repeater {
                model: 3
                Item {
                    clip: true
                    x: index === 1 ? outline.gapEnd : (index === 2 ? outline.gapStart : 0)
                    y: index === 2 ? deco.borderWidth : 0
                    width: index === 0 ? outline.gapStart : (index === 1 ? Math.max(0, outline.width - outline.gapEnd)
                                                                       : Math.max(0, outline.gapEnd - outline.gapStart))
                    height: outline.height - y
                    Rectangle {
                        x: -parent.x
                        y: -parent.y
                        width: outline.width
                        height: outline.height
                        radius: deco.cornerRadius
                        color: "transparent"
                        border.width: deco.borderWidth
                        border.color: deco.borderColor
                    }
                }
            }
        }
        // The bottom edge once more, unclipped: the clipped parts lose it when the container
        // grows (a multi-line field) under the software renderer.
        Rectangle {
            visible: outline.visible
            x: deco.cornerRadius
            y: parent.height - deco.borderWidth
            width: Math.max(0, parent.width - 2 * deco.cornerRadius)
            height: deco.borderWidth
            color: deco.borderColor
        }
        Rectangle {
            objectName: "underline"
            visible: deco.borderKind === 1 && !deco.collapsed && deco.borderWidth > 0
            anchors.bottom: parent.bottom
            width: parent.width
            height: deco.borderWidth
            color: deco.borderColor
        }

        Item {
            id: prefixIconArea
            visible: deco.hasPrefixIcon
            width: deco.iconAreaWidth
            height: parent.height
            Text {
                visible: deco.prefixIconText.length > 0 && prefixIconSlot.box === null
                anchors.centerIn: parent
                text: deco.prefixIconText
                font.family: deco.prefixIconFamily
                font.pixelSize: deco.iconSize
                color: deco.prefixIconColor
            }
            Item {
                id: prefixIconSlot
                readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
                anchors.centerIn: parent
                width: box ? box.implicitWidth : 0
                height: box ? box.implicitHeight : 0
            }
        }
        Item {
            id: suffixIconArea
            visible: deco.hasSuffixIcon
            x: parent.width - width
            width: deco.iconAreaWidth
            height: parent.height
            Text {
                objectName: "suffixIcon"
                visible: deco.suffixIconText.length > 0 && suffixIconSlot.box === null
                anchors.centerIn: parent
                text: deco.suffixIconText
                font.family: deco.suffixIconFamily
                font.pixelSize: deco.iconSize
                color: deco.suffixIconColor
                Accessible.role: deco.suffixIconClickable ? Accessible.Button : Accessible.Graphic
                Accessible.name: deco.suffixIconName
                TapHandler {
                    enabled: deco.suffixIconClickable
                    onTapped: deco.suffixIconClicked()
                }
                HoverHandler {
                    enabled: deco.suffixIconClickable
                    cursorShape: Qt.PointingHandCursor
                }
            }
            Item {
                id: suffixIconSlot
                readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
                anchors.centerIn: parent
                width: box ? box.implicitWidth : 0
                height: box ? box.implicitHeight : 0
            }
        }

        // The content row: prefix, the input, suffix.
        Item {
            id: content
            x: deco.collapsed ? 0 : deco.contentLeft
            y: deco.collapsed ? 0 : deco.padTop
            width: parent.width - x - (deco.collapsed ? 0 : deco.contentRight)
            height: input.height

            Text {
                id: prefixLabel
                visible: deco.prefixText.length > 0 && prefixSlot.box === null
                opacity: deco.affixesShown ? 1 : 0
                y: (input.height - height) / 2
                text: deco.prefixText
                font: deco.prefixFont
                color: deco.prefixColor
                textFormat: Text.PlainText
            }
            Item {
                id: prefixSlot
                readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
                opacity: deco.affixesShown ? 1 : 0
                y: (input.height - height) / 2
                width: box ? box.implicitWidth : 0
                height: box ? box.implicitHeight : 0
            }
            Item {
                id: input
                readonly property Item editor: children.length > 1 ? children[1] : null // after the hint
                readonly property real prefixWidth: prefixSlot.box ? prefixSlot.width : (prefixLabel.visible ? prefixLabel.implicitWidth : 0)
                readonly property real suffixWidth: suffixSlot.box ? suffixSlot.width : (suffixLabel.visible ? suffixLabel.implicitWidth : 0)
                x: prefixWidth
                width: Math.max(0, content.width - prefixWidth - suffixWidth)
                height: editor ? editor.implicitHeight : 24
                onWidthChanged: if (editor) editor.width = width
                onEditorChanged: if (editor) editor.width = width

                Text {
                    objectName: "hint"
                    width: parent.width
                    text: deco.hintText
                    font: deco.hintFont
                    color: deco.hintColor
                    opacity: deco.hintShown ? 1 : 0
                    visible: opacity > 0
                    maximumLineCount: deco.hintMaxLines
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    Behavior on opacity { NumberAnimation { duration: deco.hintFadeMs } }
                }
            }
            Text {
                id: suffixLabel
                visible: deco.suffixText.length > 0 && suffixSlot.box === null
                opacity: deco.affixesShown ? 1 : 0
                x: content.width - implicitWidth
                y: (input.height - height) / 2
                text: deco.suffixText
                font: deco.suffixFont
                color: deco.suffixColor
                textFormat: Text.PlainText
            }
            Item {
                id: suffixSlot
                readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
                opacity: deco.affixesShown ? 1 : 0
                x: content.width - width
                y: (input.height - height) / 2
                width: box ? box.implicitWidth : 0
                height: box ? box.implicitHeight : 0
            }
        }

        // The label: resting in the input's place, or floating — on the outline, or at the top of
        // a filled container.
        Text {
            id: floatingLabel
            objectName: "label"
            visible: deco.labelText.length > 0 && labelSlot.box === null && !deco.collapsed
            text: deco.labelText
            color: deco.labelColor
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: deco.labelFloats ? deco.floatingLabelFont : deco.labelFont
            x: deco.labelFloats && deco.borderKind === 0 ? deco.padLeft : deco.contentLeft
            y: !deco.labelFloats ? deco.padTop + (input.height - height) / 2
                                 : (deco.borderKind === 0 ? -height / 2 : 8)
            Behavior on y { NumberAnimation { duration: deco.motionMs; easing.type: Easing.OutCubic } }
            Behavior on x { NumberAnimation { duration: deco.motionMs; easing.type: Easing.OutCubic } }
        }
        Item {
            id: labelSlot
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            x: floatingLabel.x
            y: deco.labelFloats ? (deco.borderKind === 0 ? -height / 2 : 8) : (parent.height - height) / 2
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
        }
    }

    // The supporting line: the helper (or the error in its place) and the counter.
    Item {
        id: supportRow
        visible: deco.hasSupport && !deco.collapsed
        x: box.x + 16
        y: box.height + deco.supportGap
        width: box.width - 32
        height: Math.max(supportLabel.visible ? supportLabel.implicitHeight : 0, counterLabel.visible ? counterLabel.implicitHeight : 0,
                         helperSlot.height, errorSlot.height, counterSlot.height)
        Text {
            id: supportLabel
            objectName: "support"
            visible: text.length > 0
            width: parent.width - counterLabel.implicitWidth - 16
            text: deco.supportText
            font: deco.supportFont
            color: deco.supportColor
            maximumLineCount: deco.supportMaxLines
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Item {
            id: helperSlot
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
            y: supportLabel.visible ? supportLabel.implicitHeight : 0
        }
        Item {
            id: errorSlot
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
            y: helperSlot.y + helperSlot.height
        }
        Text {
            id: counterLabel
            objectName: "counter"
            visible: text.length > 0
            x: parent.width - implicitWidth - counterSlot.width
            text: deco.counterText
            font: deco.counterFont
            color: deco.counterColor
            textFormat: Text.PlainText
        }
        Item {
            id: counterSlot
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            x: parent.width - width
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
        }
    }
}
