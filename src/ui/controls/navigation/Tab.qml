import QtQuick
import QtQuick.Templates as T

// One tab of a tab strip: an icon over a title-small label (48 high, 64 with both), or the
// element the tab shows instead (`holder`). Colours come from the strip; Space and Enter choose
// the tab, Left and Right ask the strip for the neighbouring one.
T.AbstractButton {
    id: control
    required property QtObject theme
    property bool selected: false
    property bool hasContent: false
    property string iconText
    property string iconFamily
    property real tabHeight: 0 // 0: the design's height
    property real fixedWidth: -1 // -1: the natural width
    property color selectedColor: theme.primary
    property color otherColor: theme.onSurfaceVariant
    readonly property Item holder: contentHolder
    readonly property real labelWidth: hasContent ? contentHolder.implicitWidth : face.implicitWidth
    signal leftPressed()
    signal rightPressed()

    readonly property color tint: !enabled ? Qt.rgba(theme.onSurface.r, theme.onSurface.g, theme.onSurface.b, 0.38)
                                  : selected ? selectedColor : otherColor
    width: fixedWidth >= 0 ? fixedWidth : implicitWidth
    implicitWidth: Math.max(90, labelWidth + leftPadding + rightPadding)
    implicitHeight: tabHeight > 0 ? tabHeight
                    : hasContent ? Math.max(48, contentHolder.implicitHeight)
                    : iconText.length > 0 && text.length > 0 ? 64 : 48
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.PageTab
    // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
    readonly property int screenReaderRole: Accessible.PageTab
    Accessible.name: text
    Accessible.selectable: true
    Accessible.selected: selected
    Keys.onLeftPressed: leftPressed()
    Keys.onRightPressed: rightPressed()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        StateLayer {
            anchors.fill: parent
            color: Qt.rgba(control.tint.r, control.tint.g, control.tint.b,
                           control.pressed || control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0)
        }
        FocusRing {
            shown: control.visualFocus
            anchors.margins: 2
            border.color: control.theme.secondary
        }
    }
    contentItem: Item {
        Column {
            id: face
            visible: !control.hasContent
            anchors.centerIn: parent
            spacing: 2
            Text {
                visible: text.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.iconText
                font.family: control.iconFamily
                font.pixelSize: 24
                color: control.tint
            }
            Text {
                visible: text.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.text
                font: control.theme.titleSmall.font
                color: control.tint
                textFormat: Text.PlainText
            }
        }
        Item {
            id: contentHolder
            visible: control.hasContent
            anchors.fill: parent
            implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
            implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        }
    }
}
