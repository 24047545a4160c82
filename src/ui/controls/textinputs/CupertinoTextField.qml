import QtQuick

// The iOS-style text field: a rounded box (white, black in dark mode, with a hairline border)
// holding the prefix, the editor with its placeholder, the clear button and the suffix (or the
// password's reveal eye). The element sets every value and places the editor in `inputHolder`
// and the prefix and suffix controls in their holders.
Item {
    id: field
    required property QtObject theme
    property color fillColor: "transparent"
    property real cornerRadius: 5
    // One border all round (a rounded outline) or single edges.
    property bool roundBorder: true
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real topWidth: 0
    property real rightWidth: 0
    property real bottomWidth: 0
    property real leftWidth: 0
    property color topColor: "transparent"
    property color rightColor: "transparent"
    property color bottomColor: "transparent"
    property color leftColor: "transparent"
    property real padLeft: 7
    property real padTop: 7
    property real padRight: 7
    property real padBottom: 7
    property real naturalWidth: 300
    property string placeholderText
    property color placeholderColor: "transparent"
    property font placeholderFont
    property bool placeholderShown: true
    property bool prefixShown: true
    property bool suffixShown: true
    property bool clearShown: false
    property color clearColor: "transparent"
    property string clearName: "Clear"
    property string revealText
    property string revealFamily
    property color revealColor: "transparent"
    property string revealName
    property real opacityWhenDisabled: 1
    readonly property Item inputHolder: input
    readonly property Item prefixHolder: prefixSlot
    readonly property Item suffixHolder: suffixSlot
    signal clearClicked()
    signal revealClicked()

    readonly property real clearSize: 19 // the iOS clear button's glyph
    readonly property real revealInset: 15 // the reveal eye from the right edge

    implicitWidth: naturalWidth
    implicitHeight: Math.max(input.height, prefixSlot.height, suffixSlot.height) + padTop + padBottom
    opacity: opacityWhenDisabled

    Rectangle {
        anchors.fill: parent
        color: field.fillColor
        radius: field.cornerRadius
        border.width: field.roundBorder ? field.borderWidth : 0
        border.color: field.borderColor
    }
    Rectangle { visible: !field.roundBorder && field.topWidth > 0; width: parent.width; height: field.topWidth; color: field.topColor }
    Rectangle { visible: !field.roundBorder && field.bottomWidth > 0; y: parent.height - height; width: parent.width; height: field.bottomWidth; color: field.bottomColor }
    Rectangle { visible: !field.roundBorder && field.leftWidth > 0; width: field.leftWidth; height: parent.height; color: field.leftColor }
    Rectangle { visible: !field.roundBorder && field.rightWidth > 0; x: parent.width - width; width: field.rightWidth; height: parent.height; color: field.rightColor }

    Item {
        id: prefixSlot
        readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
        visible: field.prefixShown && box !== null
        x: field.padLeft
        y: (field.height - height) / 2
        width: visible ? box.implicitWidth : 0
        height: visible ? box.implicitHeight : 0
    }
    Item {
        id: input
        readonly property Item editor: children.length > 1 ? children[1] : null // after the hint
        x: prefixSlot.x + prefixSlot.width + (prefixSlot.width > 0 ? 4 : 0)
        y: (field.height - height) / 2
        width: Math.max(0, trailing.x - x - 4)
        height: editor ? editor.implicitHeight : 20
        onWidthChanged: if (editor) editor.width = width
        onEditorChanged: if (editor) editor.width = width
        Text {
            objectName: "placeholder"
            width: parent.width
            visible: field.placeholderShown
            text: field.placeholderText
            font: field.placeholderFont
            color: field.placeholderColor
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
    Row {
        id: trailing
        x: field.width - field.padRight - width
        y: (field.height - height) / 2
        spacing: 4
        Item {
            objectName: "clearButton"
            visible: field.clearShown
            width: field.clearSize
            height: field.clearSize
            Accessible.role: Accessible.Button
            Accessible.name: field.clearName
            // A cross in a filled circle.
            Rectangle { anchors.fill: parent; radius: width / 2; color: field.clearColor }
            Text {
                anchors.fill: parent
                text: "\u2715"
                font.pixelSize: 11
                font.bold: true
                color: field.fillColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            TapHandler { onTapped: field.clearClicked() }
        }
        Item {
            id: suffixSlot
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            visible: field.suffixShown && box !== null && field.revealText.length === 0
            width: visible ? box.implicitWidth : 0
            height: visible ? box.implicitHeight : 0
        }
        Text {
            objectName: "revealIcon"
            visible: field.revealText.length > 0
            rightPadding: field.revealInset - field.padRight
            text: field.revealText
            font.family: field.revealFamily
            font.pixelSize: 20
            color: field.revealColor
            Accessible.role: Accessible.Button
            Accessible.name: field.revealName
            TapHandler { onTapped: field.revealClicked() }
        }
    }
}
