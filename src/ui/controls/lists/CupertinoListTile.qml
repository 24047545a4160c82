import QtQuick
import QtQuick.Templates as T

// The iOS-style list row: leading (in a square of `leadingSize`), title over subtitle, the
// additional info and trailing at the end; 44 high (55 with a subtitle), a grey fill while
// pressed. Notched rows (the inset-grouped look) have more padding at the start. The element
// places each slot's control in its holder and sets the colours.
T.AbstractButton {
    id: control
    required property QtObject theme
    property color fillColor: "transparent"
    property color pressedColor: "transparent"
    property color focusColor: "transparent"
    property bool interactive: false
    property real minHeight: 44
    property real leadingSize: 28
    property real leadingToTitle: 16
    readonly property Item leadingHolder: leading
    readonly property Item titleHolder: title
    readonly property Item subtitleHolder: subtitle
    readonly property Item additionalInfoHolder: info
    readonly property Item trailingHolder: trailing
    readonly property real leadingSpace: leading.implicitWidth > 0 ? leadingSize + leadingToTitle : 0
    readonly property real endSpace: (info.implicitWidth > 0 ? info.implicitWidth + 6 : 0)
        + (trailing.implicitWidth > 0 ? trailing.implicitWidth + 6 : 0)

    implicitWidth: Math.max(parent && parent.parent ? parent.parent.width : 0,
                            leftPadding + rightPadding + leadingSpace + texts.implicitWidth + endSpace)
    implicitHeight: Math.max(minHeight, topPadding + bottomPadding + Math.max(texts.implicitHeight,
                             leading.implicitHeight, trailing.implicitHeight, info.implicitHeight))
    leftPadding: 20
    rightPadding: 14
    topPadding: 6
    bottomPadding: 6
    focusPolicy: interactive ? Qt.TabFocus : Qt.NoFocus
    hoverEnabled: interactive
    Accessible.role: Accessible.ListItem
    // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
    readonly property int screenReaderRole: Accessible.ListItem

    Keys.onReturnPressed: if (interactive) control.clicked()
    Keys.onEnterPressed: if (interactive) control.clicked()

    contentItem: Item {
        Item {
            id: leading
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: control.leadingSize
            height: Math.max(control.leadingSize, implicitHeight)
            y: (parent.height - height) / 2
        }
        Column {
            id: texts
            x: control.leadingSpace
            width: Math.max(0, parent.width - control.leadingSpace - control.endSpace)
            y: (parent.height - height) / 2
            spacing: subtitle.implicitHeight > 0 ? 1 : 0
            Item {
                id: title
                readonly property Item box: children.length > 0 ? children[0] : null
                implicitWidth: box ? box.implicitWidth : 0
                implicitHeight: box ? box.implicitHeight : 0
                width: parent.width
                height: implicitHeight
            }
            Item {
                id: subtitle
                readonly property Item box: children.length > 0 ? children[0] : null
                implicitWidth: box ? box.implicitWidth : 0
                implicitHeight: box ? box.implicitHeight : 0
                width: parent.width
                height: implicitHeight
            }
        }
        Item {
            id: info
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: implicitWidth
            height: implicitHeight
            x: parent.width - width - (trailing.implicitWidth > 0 ? trailing.implicitWidth + 6 : 0)
            y: (parent.height - height) / 2
        }
        Item {
            id: trailing
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: implicitWidth
            height: implicitHeight
            x: parent.width - width
            y: (parent.height - height) / 2
        }
    }
    background: Rectangle {
        color: control.interactive && control.down ? control.pressedColor : control.fillColor
        border.width: control.visualFocus ? 2 : 0
        border.color: control.focusColor
    }
}
