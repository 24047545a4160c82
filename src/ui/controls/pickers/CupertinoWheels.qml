import QtQuick

// The frame of an iOS-style wheel picker: its background, the selection band across every column
// (a rounded bar in the system's tertiary fill, or the element's own overlay control), and the
// columns the element puts in `row`, centred, each with a fixed caption beside its rows.
Item {
    id: frame
    required property QtObject theme
    property color bgColor: "transparent"
    property color bandColor: "transparent"
    property real itemExtent: 32
    property bool showBand: true
    property Item overlayItem
    property real columnSpacing: 0
    readonly property Item row: columns

    implicitWidth: Math.max(columns.implicitWidth + 16, 120)
    implicitHeight: itemExtent * 7
    clip: true

    onOverlayItemChanged: if (overlayItem) {
        overlayItem.parent = overlayHolder;
        overlayItem.width = Qt.binding(() => overlayHolder.width);
        overlayItem.height = Qt.binding(() => overlayHolder.height);
    }

    Rectangle {
        anchors.fill: parent
        color: frame.bgColor
    }
    Rectangle {
        visible: frame.showBand && !frame.overlayItem
        x: 8
        width: parent.width - 16
        height: frame.itemExtent
        anchors.verticalCenter: parent.verticalCenter
        radius: 8
        color: frame.bandColor
    }
    Item {
        id: overlayHolder
        x: 8
        width: parent.width - 16
        height: frame.itemExtent
        anchors.verticalCenter: parent.verticalCenter
    }
    Row {
        id: columns
        anchors.horizontalCenter: parent.horizontalCenter
        height: parent.height
        spacing: frame.columnSpacing
    }
}
