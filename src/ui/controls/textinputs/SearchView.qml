import QtQuick

// The Material 3 search view the search bar opens: full screen (no corners, a 72 px header) or
// docked over the bar (extra-large corners, a 56 px header), at elevation 3 on
// surface-container-high. Its header holds a leading control (a back arrow by default, which
// closes the view), the query's editor and trailing controls; a divider; then the suggestion
// controls, scrolling when they do not fit. The element sets every value and places the editor
// and the controls in the holders.
Item {
    id: view
    required property QtObject theme
    property color fillColor: "transparent"
    property color dividerColor: "transparent"
    property color shadowColor: "transparent"
    property color iconColor: "transparent"
    property real elevation: 3
    property real cornerRadius: 0
    property real headerHeight: 72
    property real viewWidth: 360
    property real viewHeight: 400
    property bool fitsContent: false // docked: as high as the controls need, up to viewHeight
    property real borderWidth: 0
    property color borderColor: "transparent"
    property string hintText
    property font hintFont
    property color hintColor: "transparent"
    property bool hintShown: true
    property string backText
    property string backFamily
    readonly property Item leadingHolder: leadingSlot
    readonly property Item editorHolder: editorSlot
    readonly property Item trailingHolder: trailingSlot
    readonly property Item controlsHolder: controlsSlot
    signal backClicked()

    implicitWidth: viewWidth
    implicitHeight: fitsContent ? Math.min(viewHeight, headerHeight + 1 + controlsSlot.implicitHeight) : viewHeight

    Elevation {
        anchors.fill: parent
        elevation: view.elevation
        shadowColor: view.shadowColor
        cornerRadius: view.cornerRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: view.cornerRadius
        color: view.fillColor
        border.width: view.borderWidth
        border.color: view.borderColor
    }
    Item {
        id: header
        width: parent.width
        height: view.headerHeight
        Item {
            id: leadingArea
            x: 4
            width: 48
            height: parent.height
            Text {
                objectName: "back"
                visible: leadingSlot.box === null && view.backText.length > 0
                anchors.centerIn: parent
                text: view.backText
                font.family: view.backFamily
                font.pixelSize: 24
                color: view.iconColor
                Accessible.role: Accessible.Button
                Accessible.name: "Back"
                TapHandler { onTapped: view.backClicked() }
            }
            Item {
                id: leadingSlot
                readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
                anchors.centerIn: parent
                width: box ? box.implicitWidth : 0
                height: box ? box.implicitHeight : 0
            }
        }
        Item {
            id: editorSlot
            readonly property Item editor: children.length > 1 ? children[1] : null // after the hint
            x: leadingArea.x + leadingArea.width + 8
            width: Math.max(0, trailingSlot.x - x - 8)
            height: editor ? editor.implicitHeight : 24
            anchors.verticalCenter: parent.verticalCenter
            onWidthChanged: if (editor) editor.width = width
            onEditorChanged: if (editor) editor.width = width
            Text {
                objectName: "hint"
                visible: view.hintShown
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                text: view.hintText
                font: view.hintFont
                color: view.hintColor
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
        Item {
            id: trailingSlot
            readonly property Item box: children.length > 0 && children[0].implicitWidth + children[0].implicitHeight > 0 ? children[0] : null
            x: parent.width - width - 8
            anchors.verticalCenter: parent.verticalCenter
            width: box ? box.implicitWidth : 0
            height: box ? box.implicitHeight : 0
        }
    }
    Rectangle {
        y: header.height
        width: parent.width
        height: 1
        color: view.dividerColor
    }
    Flickable {
        y: header.height + 1
        width: parent.width
        height: parent.height - y
        clip: true
        contentWidth: width
        contentHeight: controlsSlot.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Item {
            id: controlsSlot
            readonly property Item box: children.length > 0 ? children[0] : null
            width: parent.width
            implicitHeight: box ? box.implicitHeight : 0
            height: implicitHeight
            onWidthChanged: if (box) box.width = width
            onBoxChanged: if (box) box.width = width
        }
    }
}
