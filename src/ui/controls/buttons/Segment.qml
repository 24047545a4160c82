import QtQuick
import QtQuick.Templates as T

// One segment of a Material 3 segmented button (comp.outlined-segmented-button: 40 high, a 1 px
// outline, the secondary container when selected, an 18 px check mark): its fill rounded only at
// the group's outer ends, a divider before it, the state layer and focus ring, the check mark (or
// the selected icon) and the icon and label controls the element places in `holder`.
T.AbstractButton {
    id: control
    required property QtObject theme
    property bool selected: false
    property bool first: false
    property bool last: false
    property bool vertical: false
    property bool showCheck: false
    property string checkText: theme.icon("check").text
    property string checkFamily: theme.icon("check").family
    // Set by the element for the segment's states, as plain values.
    property color fillColor: "transparent"
    property color labelColor: "transparent"
    property color overlayColor: "transparent"
    property color borderColor: "transparent"
    readonly property real outerRadius: vertical ? 20 : height / 2
    readonly property Item holder: slots

    implicitWidth: Math.max(48, contentRow.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, contentRow.implicitHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    // A rectangle of the segment's box whose corners are rounded only at the group's ends.
    component EndsRounded: Item {
        property color color
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            visible: control.first || control.last
            radius: control.outerRadius
            color: parent.color
        }
        Rectangle {
            visible: !(control.first && control.last)
            x: control.vertical ? 0 : (control.first ? parent.width / 2 : 0)
            y: control.vertical ? (control.first ? parent.height / 2 : 0) : 0
            width: control.vertical || !(control.first || control.last) ? parent.width : parent.width / 2
            height: !control.vertical || !(control.first || control.last) ? parent.height : parent.height / 2
            color: parent.color
        }
    }

    contentItem: Item {
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight
        Row {
            id: contentRow
            anchors.centerIn: parent
            spacing: 8
            Text {
                visible: control.showCheck
                width: visible ? 18 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: control.checkText
                font.family: control.checkFamily
                font.pixelSize: 18
                color: control.labelColor
            }
            Row {
                id: slots
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Item {
        EndsRounded { color: control.fillColor }
        EndsRounded { color: control.overlayColor }
        Rectangle {
            // The divider before every segment but the first.
            visible: !control.first
            width: control.vertical ? parent.width : 1
            height: control.vertical ? 1 : parent.height
            color: control.borderColor
        }
        FocusRing {
            shown: control.visualFocus
            cornerRadius: control.first || control.last ? control.outerRadius : 0
            border.color: control.theme.secondary
        }
    }
}
