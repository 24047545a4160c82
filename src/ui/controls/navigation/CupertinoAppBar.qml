import QtQuick
import QtQuick.Templates as T

// The iOS-style navigation bar: 44 high on the bar background with a hairline under it; the
// leading element or the implied back chevron with the previous page's title, the title centred
// (or, `large`, in a 34 px bold line under the bar), and the trailing elements at the end.
Item {
    id: bar
    required property QtObject theme
    property real barHeight: 44
    property bool large: false
    property bool hasLeading: false
    property bool hasTitle: false
    property bool hasActions: false
    property string impliedIconText
    property string impliedIconFamily
    property string impliedName
    property string previousPageTitle
    property string brightness
    property var bgColor
    property real borderWidth: 0.5
    property var borderColor
    readonly property Item leadingHolder: leadingSlot
    readonly property Item titleHolder: titleSlot
    readonly property Item actionsHolder: actionsSlot
    readonly property color tint: theme.cupertinoPrimary
    signal impliedLeadingClicked()

    implicitWidth: 360
    implicitHeight: barHeight
    Accessible.role: Accessible.ToolBar

    Rectangle {
        anchors.fill: parent
        color: bar.bgColor !== undefined ? bar.bgColor : bar.theme.cupertinoBarBackground
    }
    Rectangle {
        width: parent.width
        height: bar.borderWidth
        y: parent.height - height
        color: bar.borderColor !== undefined ? bar.borderColor : bar.theme.outlineVariant
    }
    Item {
        id: leadingSlot
        visible: bar.hasLeading
        x: 8
        width: bar.hasLeading && children.length > 0 ? children[0].implicitWidth : 0
        height: 44
    }
    T.AbstractButton {
        id: implied
        visible: !bar.hasLeading && bar.impliedIconText.length > 0
        x: 4
        height: 44
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: bar.previousPageTitle.length > 0 ? bar.previousPageTitle : bar.impliedName
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: bar.impliedLeadingClicked()
        contentItem: Row {
            spacing: 2
            opacity: implied.pressed ? 0.4 : 1
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: bar.impliedIconText
                font.family: bar.impliedIconFamily
                font.pixelSize: 22
                color: bar.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: bar.previousPageTitle
                visible: text.length > 0
                font: bar.theme.cupertinoText.font
                color: bar.tint
                textFormat: Text.PlainText
            }
        }
        background: Rectangle {
            visible: implied.visualFocus
            radius: 6
            color: "transparent"
            border.width: 2
            border.color: bar.tint
        }
    }
    Item {
        id: titleSlot
        readonly property real natural: children.length > 0 ? children[0].implicitWidth : 0
        readonly property real side: Math.max(leadingSlot.width + 8, implied.visible ? implied.width + 4 : 0,
                                              actionsSlot.width + 8)
        x: bar.large ? 16 : Math.max(side, (bar.width - width) / 2)
        y: bar.large ? 44 : 0
        width: bar.large ? bar.width - 32 : Math.min(natural, Math.max(0, bar.width - 2 * side))
        height: bar.large ? bar.height - 44 : 44
    }
    Item {
        id: actionsSlot
        width: children.length > 0 ? children[0].width : 0
        height: 44
        x: bar.width - width - 8
    }
}
