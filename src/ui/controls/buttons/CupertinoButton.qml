import QtQuick
import QtQuick.Templates as T

// The iOS-style button: a label (and icon) in the tint colour, or white on a filled rounded
// rectangle; while pressed the whole button fades to `pressedOpacity`. The element sets the
// colours and the padding; the focus ring is drawn in the focus colour.
T.Button {
    id: control
    required property QtObject theme
    // Properties the element sets hold plain values, never bindings: a binding would take them back
    // when what it reads changes (a new theme).
    property color fillColor: "transparent"
    property color labelColor: "transparent"
    property color iconColor: "transparent"
    property color focusColor: "transparent"
    property real pressedOpacity: 0.4
    property real minSize: 44
    property real shapeRadius: 8
    property string iconText
    property string iconFamily
    property real iconSize: 20
    property bool hasContent: false
    readonly property Item holder: contentHolder

    implicitWidth: Math.max(minSize, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minSize, implicitContentHeight + topPadding + bottomPadding)
    padding: 16
    spacing: 8
    font: theme.cupertinoText.font
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.name: text
    opacity: down ? pressedOpacity : 1
    Behavior on opacity { NumberAnimation { duration: control.down ? 0 : 120 } }

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        implicitWidth: control.hasContent ? contentHolder.implicitWidth : label.implicitWidth
        implicitHeight: control.hasContent ? contentHolder.implicitHeight : label.implicitHeight
        Row {
            id: label
            visible: !control.hasContent
            anchors.centerIn: parent
            spacing: control.iconText.length > 0 && control.text.length > 0 ? control.spacing : 0
            Text {
                visible: control.iconText.length > 0
                width: visible ? control.iconSize : 0
                height: control.iconSize
                anchors.verticalCenter: parent.verticalCenter
                text: control.iconText
                font.family: control.iconFamily
                font.pixelSize: control.iconSize
                color: control.iconColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                visible: control.text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.labelColor
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        Item {
            id: contentHolder
            visible: control.hasContent
            anchors.fill: parent
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
        }
    }
    background: Rectangle {
        implicitWidth: control.minSize
        implicitHeight: control.minSize
        radius: control.shapeRadius
        color: control.fillColor
        FocusRing {
            shown: control.visualFocus
            cornerRadius: control.shapeRadius
            border.color: control.focusColor
        }
    }
}
