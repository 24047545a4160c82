import QtQuick
import QtQuick.Templates as T

// The Material 3 search bar: a stadium of surface-container-high at elevation 3, 56 high, with a
// leading control, the query (or the hint) and trailing controls. Pressing it — or Space or Enter
// while it has focus — opens the search view. The element sets every value and places the
// controls in `leadingHolder` and `trailingHolder`.
T.AbstractButton {
    id: control
    required property QtObject theme
    property color fillColor: "transparent"
    property color overlayColor: "transparent"
    property color textColor: "transparent"
    property color hintColor: "transparent"
    property color shadowColor: "transparent"
    property real elevation: 0
    property real shapeRadius: -1 // -1: a stadium
    property real borderWidth: 0
    property color borderColor: "transparent"
    property string query
    property string hintText
    property font queryFont
    property font hintFont
    property real naturalWidth: 360
    readonly property Item leadingHolder: leading
    readonly property Item trailingHolder: trailing
    readonly property real cornerRadius: shapeRadius < 0 ? height / 2 : Math.min(shapeRadius, height / 2)

    implicitWidth: naturalWidth
    implicitHeight: 56 // container-height
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: query.length > 0 ? query : hintText
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    background: Item {
        Loader {
            anchors.fill: parent
            active: control.elevation > 0
            sourceComponent: Elevation {
                elevation: control.elevation
                shadowColor: control.shadowColor
                cornerRadius: control.cornerRadius
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.fillColor
            border.width: control.borderWidth
            border.color: control.borderColor
        }
        StateLayer {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.overlayColor
        }
        Loader {
            anchors.fill: parent
            active: control.visualFocus
            sourceComponent: FocusRing {
                shown: true
                cornerRadius: control.cornerRadius
                border.color: control.theme.secondary
            }
        }
    }
    contentItem: Item {
        Item {
            id: leading
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            anchors.verticalCenter: parent.verticalCenter
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
        }
        Text {
            objectName: "query"
            x: leading.width + (leading.width > 0 ? 16 : 0)
            width: trailing.x - x - 8
            anchors.verticalCenter: parent.verticalCenter
            text: control.query.length > 0 ? control.query : control.hintText
            font: control.query.length > 0 ? control.queryFont : control.hintFont
            color: control.query.length > 0 ? control.textColor : control.hintColor
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Item {
            id: trailing
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
        }
    }
}
