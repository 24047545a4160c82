import QtQuick
import QtQuick.Templates as T

// The Material 3 modal time picker (comp.time-picker): the help text; the hour and minute boxes
// (96 × 80, the selected one in primary-container) with the AM/PM selector beside them in 12-hour
// mode; a 256 px dial in surface-container-highest whose primary hand ends in a 48 px circle on
// the value; in input mode two decorated fields instead of the boxes and dial; the mode switch,
// Cancel and OK at the bottom. The element gives the texts, labels and hand; this skin lays them
// out and reports presses, drags (angle from 12 o'clock and inner ring) and keys.
FocusScope {
    id: picker
    required property QtObject theme
    property bool shown: false
    property bool inputMode: false
    property bool minuteMode: false
    property bool canSwitch: true
    property bool use24: false
    property bool pm: false
    property bool landscape: false
    property string helpText
    property string hourText
    property string minuteText
    property string amText
    property string pmText
    property var switchIcon: ({family: "", text: ""})
    property string switchLabel
    property string cancelText
    property string confirmText
    property var dialLabels: []
    property int selectedValue: 0
    property real handAngle: 0
    property bool handInner: false
    property Item hourPiece
    property Item minutePiece
    readonly property Item hourHolder: hourFieldHolder
    readonly property Item minuteHolder: minuteFieldHolder
    readonly property Item dialItem: dial
    property real dialAngle: 0
    property bool dialInner: false
    property bool pickedPm: false
    property int stepBy: 0
    signal dialMoved()
    signal dialReleased()
    signal hourSelected()
    signal minuteSelected()
    signal periodPicked()
    signal stepped()
    signal entryModeToggled()
    signal cancelled()
    signal confirmed()

    readonly property real dialSize: 256
    implicitWidth: inputMode ? 324 : landscape ? 584 : 328
    implicitHeight: inputMode ? 236 : landscape ? 380 : 520
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.05, 0.7, 0.1, 1, 1, 1] } }
    Accessible.role: Accessible.Dialog
    Accessible.name: helpText

    onHourPieceChanged: if (hourPiece) { hourPiece.parent = hourFieldHolder; hourPiece.width = Qt.binding(() => hourFieldHolder.width) }
    onMinutePieceChanged: if (minutePiece) { minutePiece.parent = minuteFieldHolder; minutePiece.width = Qt.binding(() => minuteFieldHolder.width) }

    function step(n) { stepBy = n; stepped() }

    Elevation {
        anchors.fill: parent
        elevation: 6
        shadowColor: picker.theme.shadow
        cornerRadius: 28
    }
    Rectangle {
        anchors.fill: parent
        radius: 28
        color: picker.theme.surfaceContainerHigh
    }
    Text {
        x: 24
        y: 24
        text: picker.helpText
        font: picker.theme.labelMedium.font
        color: picker.theme.onSurfaceVariant
    }

    // The hour and minute boxes and the AM/PM selector.
    Row {
        id: boxes
        visible: !picker.inputMode
        x: 24
        y: 52
        spacing: 0
        component TimeBox: T.AbstractButton {
            id: box
            property bool selectedBox: false
            width: 96
            height: 80
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.checkable: true
            Accessible.checked: selectedBox
            Keys.onUpPressed: { clicked(); picker.step(1) }
            Keys.onDownPressed: { clicked(); picker.step(-1) }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            background: Rectangle {
                radius: 8
                color: box.selectedBox ? picker.theme.primaryContainer : picker.theme.surfaceContainerHighest
                StateLayer {
                    anchors.fill: parent
                    radius: 8
                    color: Qt.rgba(box.contentItem.color.r, box.contentItem.color.g, box.contentItem.color.b,
                                   box.pressed || box.visualFocus ? 0.12 : box.hovered ? 0.08 : 0)
                }
                FocusRing {
                    shown: box.visualFocus
                    cornerRadius: 8
                    border.color: picker.theme.secondary
                }
            }
            contentItem: Text {
                text: box.text
                font: picker.theme.displayLarge.font
                fontSizeMode: Text.Fit
                minimumPixelSize: 24
                color: box.selectedBox ? picker.theme.onPrimaryContainer : picker.theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        TimeBox {
            objectName: "hourBox"
            focus: true // the hour takes the keys when the picker opens
            text: picker.hourText
            selectedBox: !picker.minuteMode
            Accessible.name: "Hour " + picker.hourText
            onClicked: picker.hourSelected()
        }
        Text {
            width: 24
            height: 80
            text: ":"
            font: picker.theme.displayLarge.font
            fontSizeMode: Text.Fit
            color: picker.theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        TimeBox {
            objectName: "minuteBox"
            text: picker.minuteText
            selectedBox: picker.minuteMode
            Accessible.name: "Minute " + picker.minuteText
            onClicked: picker.minuteSelected()
        }
        Item { width: 12; height: 1; visible: !picker.use24 }
        Rectangle {
            visible: !picker.use24
            width: 52
            height: 80
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: picker.theme.outline
            clip: true
            Column {
                anchors.fill: parent
                Repeater {
                    model: [false, true]
                    T.AbstractButton {
                        id: period
                        objectName: modelData ? "pm" : "am"
                        width: 52
                        height: 40
                        readonly property bool chosen: picker.pm === modelData
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData ? picker.pmText : picker.amText
                        Accessible.checked: chosen
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: { picker.pickedPm = modelData; picker.periodPicked() }
                        background: Rectangle {
                            color: period.chosen ? picker.theme.tertiaryContainer : "transparent"
                            StateLayer {
                                anchors.fill: parent
                                color: Qt.rgba(picker.theme.onSurfaceVariant.r, picker.theme.onSurfaceVariant.g, picker.theme.onSurfaceVariant.b,
                                               period.pressed || period.visualFocus ? 0.12 : period.hovered ? 0.08 : 0)
                            }
                            FocusRing { shown: period.visualFocus; border.color: picker.theme.secondary }
                        }
                        contentItem: Text {
                            text: modelData ? picker.pmText : picker.amText
                            font: picker.theme.titleMedium.font
                            color: period.chosen ? picker.theme.onTertiaryContainer : picker.theme.onSurfaceVariant
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }
    }

    // The dial: labels on one ring (two for 24 hours), the hand from the centre to the value.
    Item {
        id: dial
        visible: !picker.inputMode
        x: picker.landscape ? picker.width - picker.dialSize - 24 : (picker.width - picker.dialSize) / 2
        y: picker.landscape ? 52 : 156
        width: picker.dialSize
        height: picker.dialSize
        activeFocusOnTab: true
        Accessible.role: Accessible.Dial
        Accessible.name: picker.minuteMode ? "Minute" : "Hour"
        Keys.onUpPressed: picker.step(1)
        Keys.onRightPressed: picker.step(1)
        Keys.onDownPressed: picker.step(-1)
        Keys.onLeftPressed: picker.step(-1)
        readonly property real outer: width / 2 - 24
        readonly property real inner: outer - 40
        function radiusOf(isInner) { return isInner ? inner : outer }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: picker.theme.surfaceContainerHighest
        }
        FocusRing {
            shown: dial.activeFocus
            cornerRadius: dial.width / 2
            border.color: picker.theme.secondary
        }
        // The hand and its end.
        Rectangle {
            readonly property real length: dial.radiusOf(picker.handInner)
            x: dial.width / 2 - 1
            y: dial.height / 2 - length
            width: 2
            height: length
            color: picker.theme.primary
            transform: Rotation { origin.x: 1; origin.y: dial.radiusOf(picker.handInner); angle: picker.handAngle }
        }
        Rectangle {
            x: dial.width / 2 - 4
            y: dial.height / 2 - 4
            width: 8
            height: 8
            radius: 4
            color: picker.theme.primary
        }
        Rectangle {
            readonly property real r: dial.radiusOf(picker.handInner)
            x: dial.width / 2 + r * Math.sin(picker.handAngle * Math.PI / 180) - 24
            y: dial.height / 2 - r * Math.cos(picker.handAngle * Math.PI / 180) - 24
            width: 48
            height: 48
            radius: 24
            color: picker.theme.primary
        }
        Repeater {
            model: picker.dialLabels
            Text {
                readonly property real r: dial.radiusOf(modelData.inner)
                x: dial.width / 2 + r * Math.sin(modelData.angle * Math.PI / 180) - width / 2
                y: dial.height / 2 - r * Math.cos(modelData.angle * Math.PI / 180) - height / 2
                width: 48
                height: 48
                text: modelData.text
                font: modelData.inner ? picker.theme.bodyMedium.font : picker.theme.bodyLarge.font
                color: modelData.value === picker.selectedValue ? picker.theme.onPrimary : picker.theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        MouseArea {
            anchors.fill: parent
            function report(mouse) {
                const dx = mouse.x - dial.width / 2;
                const dy = mouse.y - dial.height / 2;
                picker.dialAngle = Math.atan2(dx, -dy) * 180 / Math.PI;
                picker.dialInner = picker.use24 && !picker.minuteMode && Math.sqrt(dx * dx + dy * dy) < (dial.inner + dial.outer) / 2;
            }
            onPressed: (mouse) => { dial.forceActiveFocus(Qt.MouseFocusReason); report(mouse); picker.dialMoved() }
            onPositionChanged: (mouse) => { report(mouse); picker.dialMoved() }
            onReleased: (mouse) => { report(mouse); picker.dialReleased() }
        }
    }

    // Input mode: the two decorated fields.
    Row {
        visible: picker.inputMode
        x: 24
        y: 52
        spacing: 24
        Item { id: hourFieldHolder; width: 126; height: 100 }
        Item { id: minuteFieldHolder; width: 126; height: 100 }
    }

    // The actions.
    Item {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 64
        PickerButton {
            objectName: "entryModeSwitch"
            theme: picker.theme
            visible: picker.canSwitch
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            iconFamily: picker.switchIcon.family
            iconText: picker.switchIcon.text
            contentColor: picker.theme.onSurfaceVariant
            Accessible.description: picker.switchLabel
            onClicked: picker.entryModeToggled()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            PickerButton {
                objectName: "cancel"
                theme: picker.theme
                text: picker.cancelText
                onClicked: picker.cancelled()
            }
            PickerButton {
                objectName: "confirm"
                theme: picker.theme
                text: picker.confirmText
                onClicked: picker.confirmed()
            }
        }
    }
}
