import QtQuick
import QtQuick.Templates as T

// A Material 3 snack bar (comp.snackbar): inverse-surface, corner-extra-small, elevation level 3,
// 48 high for one line; the content in the supporting-text colour, an optional action in
// inverse-primary and an optional close icon. It slides in from below (motion short4). It can be
// swiped away in `dismissDirection` ("horizontal", "startToEnd", "endToStart", "vertical", "up",
// "down"; "none" or empty: not at all), which emits swiped().
Item {
    id: bar
    required property QtObject theme
    readonly property Item holder: contentHolder
    property color fillColor: theme.inverseSurface
    property color textColor: theme.onInverseSurface
    property color actionColor: theme.inversePrimary
    property color closeColor: theme.onInverseSurface
    property color shadowColor: theme.shadow
    property real elevation: 6
    property real radius: 4
    property string actionText
    property bool showClose: false
    property string closeIconText
    property string closeIconFamily
    property string dismissDirection: "down"
    property real horizontalPadding: 16
    property real verticalPadding: 0
    property real dragX: 0
    property real dragY: 0
    signal actionPressed()
    signal closePressed()
    signal swiped()

    implicitWidth: horizontalPadding + contentHolder.implicitWidth + (actionText.length > 0 ? action.implicitWidth + 8 : 0)
                   + (showClose ? 48 : horizontalPadding)
    implicitHeight: Math.max(48, contentHolder.implicitHeight + 2 * Math.max(verticalPadding, 14))
    Accessible.role: Accessible.AlertMessage

    Item {
        id: panel
        width: parent.width
        height: parent.height
        x: bar.dragX
        y: bar.dragY
        opacity: 1 - Math.min(0.8, Math.max(Math.abs(bar.dragX) / Math.max(1, bar.width), Math.abs(bar.dragY) / Math.max(1, bar.height)))

        Elevation {
            anchors.fill: parent
            elevation: bar.elevation
            shadowColor: bar.shadowColor
            cornerRadius: bar.radius
        }
        Rectangle {
            anchors.fill: parent
            radius: bar.radius
            color: bar.fillColor
        }
        MouseArea {
            id: swipe
            anchors.fill: parent
            enabled: bar.dismissDirection.length > 0 && bar.dismissDirection !== "none"
            property point start
            readonly property bool horizontal: ["horizontal", "startToEnd", "endToStart"].indexOf(bar.dismissDirection) >= 0
            onPressed: (mouse) => start = mapToItem(bar, mouse.x, mouse.y)
            onPositionChanged: (mouse) => {
                const p = mapToItem(bar, mouse.x, mouse.y);
                let dx = p.x - start.x, dy = p.y - start.y;
                if (horizontal) {
                    if (bar.dismissDirection === "startToEnd") dx = Math.max(0, dx);
                    if (bar.dismissDirection === "endToStart") dx = Math.min(0, dx);
                    bar.dragX = dx;
                } else {
                    if (bar.dismissDirection === "down") dy = Math.max(0, dy);
                    if (bar.dismissDirection === "up") dy = Math.min(0, dy);
                    bar.dragY = dy;
                }
            }
            onReleased: {
                const far = swipe.horizontal ? Math.abs(bar.dragX) > bar.width * 0.4 : Math.abs(bar.dragY) > bar.height * 0.5;
                if (far)
                    bar.swiped();
                bar.dragX = 0;
                bar.dragY = 0;
            }
        }
        Item {
            id: contentHolder
            x: bar.horizontalPadding
            width: Math.max(0, (bar.actionText.length > 0 ? action.x - 8 : (bar.showClose ? close.x : parent.width - bar.horizontalPadding)) - x)
            height: parent.height
        }
        T.Button {
            id: action
            visible: bar.actionText.length > 0
            text: bar.actionText
            x: (bar.showClose ? close.x : parent.width - 8) - width
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: label.implicitWidth + 24
            implicitHeight: 40
            focusPolicy: Qt.TabFocus
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: bar.actionPressed()
            background: Rectangle {
                radius: height / 2
                color: Qt.rgba(bar.actionColor.r, bar.actionColor.g, bar.actionColor.b,
                               action.down ? 0.12 : action.hovered ? 0.08 : 0)
                FocusRing { shown: action.visualFocus; cornerRadius: parent.radius; border.color: bar.actionColor }
            }
            contentItem: Text {
                id: label
                text: action.text
                font: bar.theme.labelLarge.font
                color: bar.actionColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        T.Button {
            id: close
            visible: bar.showClose
            x: parent.width - width - 4
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 40
            implicitHeight: 40
            focusPolicy: Qt.TabFocus
            Accessible.name: "Close"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: bar.closePressed()
            background: Rectangle {
                radius: 20
                color: Qt.rgba(bar.closeColor.r, bar.closeColor.g, bar.closeColor.b, close.down ? 0.12 : close.hovered ? 0.08 : 0)
                FocusRing { shown: close.visualFocus; cornerRadius: 20; border.color: bar.closeColor }
            }
            contentItem: Text {
                text: bar.closeIconText
                font.family: bar.closeIconFamily
                font.pixelSize: 24
                color: bar.closeColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
