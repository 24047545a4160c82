import QtQuick

// An interim input decoration for the dropdown fields: the outline (or the filled container and
// its underline), the floating label, the leading and trailing icons, and the helper or error line
// below, drawn around `field` from its properties. It follows the text inputs' decoration rules
// (Material 3 outlined and filled text fields: 56 high, a 1 px outline turning 2 px while focused)
// and stands in for the shared input decoration until the dropdowns take that one instead.
Item {
    id: decoration
    required property Item field
    readonly property Item control: field
    readonly property Item hintHolder: hints // where the field's hint control shows
    readonly property real supportHeight: support.visible ? support.height + 4 : 0 // the line below the field

    implicitHeight: control.fieldHeight
    Rectangle {
        id: box
        width: parent.width
        height: control.fieldHeight
        radius: control.borderRadius
        color: control.filled ? control.fillColor : "transparent"
        border.width: control.borderKind === 0 ? (control.activeFocus ? control.focusedBorderWidth : control.borderWidth) : 0
        border.color: control.activeFocus ? control.focusedBorderColor : control.borderColor
        Rectangle {
            // A filled field's bottom corners are square.
            visible: control.filled
            anchors.bottom: parent.bottom
            width: parent.width
            height: control.borderRadius
            color: control.fillColor
        }
        Rectangle {
            // The hover wash.
            anchors.fill: parent
            radius: parent.radius
            color: control.hovered && control.enabled ? control.hoverColor : "transparent"
        }
        Rectangle {
            // The underline of a filled or underlined field.
            visible: control.borderKind === 1
            anchors.bottom: parent.bottom
            width: parent.width
            height: control.activeFocus ? control.focusedBorderWidth : control.borderWidth
            color: control.activeFocus ? control.focusedBorderColor : control.borderColor
        }
        Text {
            visible: control.leadingText.length > 0
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: control.leadingText
            font.family: control.leadingFamily
            font.pixelSize: 24
            color: control.iconColor
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: control.menu ? control.openTrailingText : control.trailingText
            font.family: control.menu ? control.openTrailingFamily : control.trailingFamily
            font.pixelSize: control.trailingSize
            color: control.iconColor
        }
        Rectangle {
            // The label: inside the field while empty, on the outline (with a gap) once floating.
            visible: control.labelText.length > 0
            x: control.floating ? (control.filled ? control.leftPadding - 4 : 12) : control.leftPadding - 4
            y: control.floating ? (control.filled ? 6 : -height / 2) : (control.fieldHeight - height) / 2
            width: label.implicitWidth + 8
            height: label.implicitHeight
            color: control.floating && !control.filled ? control.theme.pageBackground : "transparent"
            Text {
                id: label
                x: 4
                text: control.labelText
                font.family: control.theme.bodyLarge.font.family
                font.pixelSize: control.floating ? 12 : 16
                color: control.hasError ? control.errorColor
                     : (control.activeFocus ? control.focusedLabelColor : control.labelColor)
            }
        }
    }
    Item {
        id: hints
        visible: control.text.length === 0
        x: control.leftPadding
        y: (control.fieldHeight - childrenRect.height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
    Text {
        id: support
        visible: text.length > 0
        x: 16
        y: control.fieldHeight + 4
        width: parent.width - 32
        text: control.hasError ? control.errorLine : control.helperLine
        font: control.theme.bodySmall.font
        color: control.hasError ? control.errorColor : control.supportColor
        elide: Text.ElideRight
    }
}
