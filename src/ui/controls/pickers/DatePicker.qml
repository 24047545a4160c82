import QtQuick
import QtQuick.Templates as T

// The Material 3 modal date picker (comp.date-picker-modal, comp.date-input-modal): a header with
// the help text, the picked day as headline and the entry-mode switch; in calendar mode the month
// row (the year-grid switch and the month arrows), the weekdays and six weeks of 40 px round day
// cells (the selection filled in primary, today ringed in primary), or a grid of years; in input
// mode the element's decorated field; Cancel and OK at the bottom. The element computes every
// cell and text; this skin lays them out and reports the user's actions by signals, the value
// they carry in a property set just before.
FocusScope {
    id: picker
    required property QtObject theme
    property bool shown: false
    property bool inputMode: false
    property bool yearMode: false
    property bool canSwitch: true
    property string helpText
    property string headline
    property var switchIcon: ({family: "", text: ""})
    property string switchLabel
    property string cancelText
    property string confirmText
    property var arrowIcons: []
    property string monthLabel
    property bool previousEnabled: true
    property bool nextEnabled: true
    property var weekdays: []
    property var days: []
    property var years: []
    property int selectedYearIndex: 0
    property Item inputPiece
    readonly property Item inputHolder: fieldHolder
    readonly property Item dayGrid: grid
    readonly property Item yearGrid: yearView
    property int pickedDay: 0
    property int pickedYear: 0
    property int focusStep: 0
    signal dayPicked()
    signal yearPicked()
    signal previousMonth()
    signal nextMonth()
    signal yearModeToggled()
    signal entryModeToggled()
    signal focusMoved()
    signal focusedDayPicked()
    signal cancelled()
    signal confirmed()

    readonly property real cell: 48
    implicitWidth: inputMode ? 328 : 360
    implicitHeight: column.implicitHeight
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.05, 0.7, 0.1, 1, 1, 1] } }
    Accessible.role: Accessible.Dialog
    Accessible.name: helpText

    onInputPieceChanged: if (inputPiece) { inputPiece.parent = fieldHolder; inputPiece.width = Qt.binding(() => fieldHolder.width) }
    onYearModeChanged: if (yearMode) yearView.positionViewAtIndex(selectedYearIndex, GridView.Center)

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

    Column {
        id: column
        width: parent.width
        // The header: the help text over the headline, the mode switch at the right.
        Item {
            width: parent.width
            height: 120
            Text {
                x: 24
                y: 16
                width: parent.width - 48
                text: picker.helpText
                font: picker.theme.labelLarge.font
                color: picker.theme.onSurfaceVariant
                elide: Text.ElideRight
            }
            Text {
                x: 24
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                width: parent.width - 24 - (switchButton.visible ? 64 : 24)
                text: picker.headline
                font: picker.theme.headlineLarge.font
                color: picker.theme.onSurfaceVariant
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PickerButton {
                id: switchButton
                objectName: "entryModeSwitch"
                theme: picker.theme
                visible: picker.canSwitch
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                iconFamily: picker.switchIcon.family
                iconText: picker.switchIcon.text
                contentColor: picker.theme.onSurfaceVariant
                Accessible.description: picker.switchLabel
                onClicked: picker.entryModeToggled()
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: picker.theme.outlineVariant
        }

        // Calendar mode: the month row.
        Item {
            visible: !picker.inputMode
            width: parent.width
            height: 56
            PickerButton {
                id: monthButton
                objectName: "monthButton"
                theme: picker.theme
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: picker.monthLabel + "      "
                contentColor: picker.theme.onSurfaceVariant
                Accessible.name: picker.monthLabel
                Accessible.description: "Select year"
                onClicked: picker.yearModeToggled()
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: picker.arrowIcons.length > 2 ? picker.arrowIcons[2].text : ""
                    font.family: picker.arrowIcons.length > 2 ? picker.arrowIcons[2].family : ""
                    font.pixelSize: 18
                    rotation: picker.yearMode ? 180 : 0
                    color: picker.theme.onSurfaceVariant
                }
            }
            Row {
                visible: !picker.yearMode
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                PickerButton {
                    objectName: "previousMonth"
                    theme: picker.theme
                    enabled: picker.previousEnabled
                    iconFamily: picker.arrowIcons.length > 0 ? picker.arrowIcons[0].family : ""
                    iconText: picker.arrowIcons.length > 0 ? picker.arrowIcons[0].text : "<"
                    contentColor: picker.theme.onSurfaceVariant
                    Accessible.description: "Previous month"
                    onClicked: picker.previousMonth()
                }
                PickerButton {
                    objectName: "nextMonth"
                    theme: picker.theme
                    enabled: picker.nextEnabled
                    iconFamily: picker.arrowIcons.length > 1 ? picker.arrowIcons[1].family : ""
                    iconText: picker.arrowIcons.length > 1 ? picker.arrowIcons[1].text : ">"
                    contentColor: picker.theme.onSurfaceVariant
                    Accessible.description: "Next month"
                    onClicked: picker.nextMonth()
                }
            }
        }

        // Calendar mode: the weekdays and the days, or the years.
        Item {
            visible: !picker.inputMode
            width: parent.width
            height: picker.cell * 7
            Column {
                visible: !picker.yearMode
                x: (parent.width - picker.cell * 7) / 2
                Row {
                    Repeater {
                        model: picker.weekdays
                        Text {
                            width: picker.cell
                            height: picker.cell
                            text: modelData
                            font: picker.theme.bodyLarge.font
                            color: picker.theme.onSurface
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
                Grid {
                    id: grid
                    columns: 7
                    focus: true // the calendar takes the keys when the picker opens
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Table
                    Accessible.name: picker.monthLabel
                    // The focused day is ringed once the keyboard is in use (not for a pointer's user).
                    property bool keyboardUsed: false
                    onActiveFocusChanged: if (!activeFocus) keyboardUsed = false
                    function step(n) { keyboardUsed = true; picker.focusStep = n; picker.focusMoved() }
                    Keys.onLeftPressed: step(-1)
                    Keys.onRightPressed: step(1)
                    Keys.onUpPressed: step(-7)
                    Keys.onDownPressed: step(7)
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_PageUp) { step(-1000); event.accepted = true }
                        else if (event.key === Qt.Key_PageDown) { step(1000); event.accepted = true }
                        else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            keyboardUsed = true; picker.focusedDayPicked(); event.accepted = true
                        }
                    }
                    Repeater {
                        model: picker.days
                        T.AbstractButton {
                            id: day
                            objectName: modelData.day > 0 ? "day" + modelData.day : ""
                            width: picker.cell
                            height: picker.cell
                            enabled: modelData.enabled
                            focusPolicy: Qt.NoFocus
                            visible: modelData.day > 0
                            readonly property color ink: modelData.selected ? picker.theme.onPrimary
                                                       : modelData.today ? picker.theme.primary : picker.theme.onSurface
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.name
                            Accessible.checkable: true
                            Accessible.checked: modelData.selected
                            onClicked: { picker.pickedDay = modelData.day; picker.dayPicked() }
                            background: Item {
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 40
                                    height: 40
                                    radius: 20
                                    color: modelData.selected ? picker.theme.primary : "transparent"
                                    border.width: modelData.today && !modelData.selected ? 1 : 0
                                    border.color: picker.theme.primary
                                }
                                StateLayer {
                                    anchors.centerIn: parent
                                    width: 40
                                    height: 40
                                    radius: 20
                                    color: Qt.rgba(day.ink.r, day.ink.g, day.ink.b,
                                                   day.pressed ? 0.12 : day.hovered ? 0.08 : 0)
                                }
                                FocusRing {
                                    anchors.centerIn: parent
                                    width: 40
                                    height: 40
                                    shown: grid.activeFocus && grid.keyboardUsed && modelData.focused
                                    cornerRadius: 20
                                    border.color: picker.theme.secondary
                                }
                            }
                            contentItem: Text {
                                text: modelData.label
                                font: picker.theme.bodyLarge.font
                                color: day.enabled ? day.ink
                                                   : Qt.rgba(picker.theme.onSurface.r, picker.theme.onSurface.g, picker.theme.onSurface.b, 0.38)
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                }
            }
            GridView {
                id: yearView
                visible: picker.yearMode
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                cellWidth: width / 3
                cellHeight: 52
                clip: true
                model: picker.years
                activeFocusOnTab: true
                keyNavigationEnabled: true
                currentIndex: picker.selectedYearIndex
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        picker.pickedYear = picker.years[currentIndex].year; picker.yearPicked(); event.accepted = true
                    }
                }
                delegate: T.AbstractButton {
                    id: year
                    objectName: "year" + modelData.year
                    width: yearView.cellWidth
                    height: yearView.cellHeight
                    focusPolicy: Qt.NoFocus
                    readonly property color ink: modelData.selected ? picker.theme.onPrimary
                                               : modelData.current ? picker.theme.primary : picker.theme.onSurfaceVariant
                    Accessible.role: Accessible.Button
                    Accessible.name: String(modelData.year)
                    onClicked: { picker.pickedYear = modelData.year; picker.yearPicked() }
                    background: Item {
                        Rectangle {
                            anchors.centerIn: parent
                            width: 72
                            height: 36
                            radius: 18
                            color: modelData.selected ? picker.theme.primary : "transparent"
                            border.width: modelData.current && !modelData.selected ? 1 : 0
                            border.color: picker.theme.primary
                        }
                        StateLayer {
                            anchors.centerIn: parent
                            width: 72
                            height: 36
                            radius: 18
                            color: Qt.rgba(year.ink.r, year.ink.g, year.ink.b, year.pressed ? 0.12 : year.hovered ? 0.08 : 0)
                        }
                        FocusRing {
                            anchors.centerIn: parent
                            width: 72
                            height: 36
                            shown: yearView.activeFocus && yearView.currentIndex === index
                            cornerRadius: 18
                            border.color: picker.theme.secondary
                        }
                    }
                    contentItem: Text {
                        text: modelData.year
                        font: picker.theme.bodyLarge.font
                        color: year.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        // Input mode: the element's decorated field.
        Item {
            visible: picker.inputMode
            width: parent.width
            height: fieldHolder.childrenRect.height + 40
            Item {
                id: fieldHolder
                x: 24
                y: 16
                width: parent.width - 48
                height: childrenRect.height
            }
        }

        // The actions.
        Item {
            width: parent.width
            height: 64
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
}
