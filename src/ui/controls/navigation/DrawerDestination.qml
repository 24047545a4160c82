import QtQuick
import QtQuick.Templates as T

// One destination of a navigation drawer (comp.navigation-drawer: 56 high, a full-width stadium
// indicator in secondary-container while selected, 24 px icon, label-large label). Space and
// Enter choose it; Up and Down ask the drawer to move the focus.
T.AbstractButton {
    id: control
    required property QtObject theme
    property var destination: ({label: "", iconText: "", iconFamily: "", selectedIconText: "", selectedIconFamily: "",
                                enabled: true, tooltip: "", hasBadge: false, badge: ""})
    property bool selected: false
    property var indicatorColor
    property var bgColor
    signal upPressed()
    signal downPressed()

    readonly property color onSurface: theme.onSurface
    readonly property color disabledColor: Qt.rgba(onSurface.r, onSurface.g, onSurface.b, 0.38)
    readonly property color contentColor: !enabled ? disabledColor
                                          : selected ? theme.onSecondaryContainer : theme.onSurfaceVariant
    implicitWidth: 336 + leftPadding + rightPadding
    implicitHeight: 56
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.PageTab
    // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
    readonly property int screenReaderRole: Accessible.PageTab
    Accessible.name: destination.label
    Accessible.selectable: true
    Accessible.selected: selected
    Keys.onUpPressed: upPressed()
    Keys.onDownPressed: downPressed()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        Rectangle {
            id: shape
            x: control.leftPadding
            width: parent.width - control.leftPadding - control.rightPadding
            height: parent.height
            radius: height / 2
            color: control.selected ? (control.indicatorColor !== undefined ? control.indicatorColor
                                                                           : control.theme.secondaryContainer)
                                    : (control.bgColor !== undefined ? control.bgColor : "transparent")
        }
        StateLayer {
            anchors.fill: shape
            radius: shape.radius
            color: Qt.rgba(control.onSurface.r, control.onSurface.g, control.onSurface.b,
                           control.pressed || control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0)
        }
        FocusRing {
            anchors.fill: shape
            shown: control.visualFocus
            cornerRadius: shape.radius
            border.color: control.theme.secondary
        }
    }
    contentItem: Item {
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Text {
                visible: text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: control.selected ? control.destination.selectedIconText : control.destination.iconText
                font.family: control.selected ? control.destination.selectedIconFamily : control.destination.iconFamily
                font.pixelSize: 24
                color: control.contentColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.destination.label
                font: control.theme.labelLarge.font
                color: control.contentColor
                textFormat: Text.PlainText
            }
        }
    }
}
