import QtQuick
import QtQuick.Templates as T

// One column's heading in a data table: the label control (placed in `labelHolder` by the
// element) and, on sortable columns, the sort arrow, shown while the table is sorted by this
// column and pointing the way it is sorted. Numeric columns put the arrow before the label.
T.AbstractButton {
    id: control
    required property QtObject theme
    property bool sortable: false
    property bool sorted: false
    property bool ascending: true
    property bool numeric: false
    property color arrowColor: "transparent"
    property color overlayColor: "transparent"
    property string tooltip
    // "start", "center", "end": where the label sits across the column.
    property string labelAlignment: "start"
    readonly property Item labelHolder: label
    readonly property real arrowSpace: sortable ? 18 + 2 : 0

    implicitWidth: label.implicitWidth + arrowSpace
    implicitHeight: Math.max(label.implicitHeight, 18)
    focusPolicy: sortable ? Qt.TabFocus : Qt.NoFocus
    hoverEnabled: sortable
    Accessible.role: Accessible.ColumnHeader
    // Qt's buttons take the button role once accessibility starts; screen readers ask for this one.
    readonly property int screenReaderRole: Accessible.ColumnHeader
    Accessible.name: tooltip
    Accessible.description: sorted ? (ascending ? "sorted ascending" : "sorted descending") : ""

    Keys.onReturnPressed: if (sortable) control.clicked()
    Keys.onEnterPressed: if (sortable) control.clicked()

    contentItem: Item {
        Item {
            id: label
            readonly property Item box: children.length > 0 ? children[0] : null
            implicitWidth: box ? box.implicitWidth : 0
            implicitHeight: box ? box.implicitHeight : 0
            width: Math.min(implicitWidth, parent.width - control.arrowSpace)
            height: implicitHeight
            y: (parent.height - height) / 2
            x: {
                const room = parent.width - control.arrowSpace - width;
                const start = control.numeric ? control.arrowSpace : 0;
                if (control.labelAlignment === "center") return start + room / 2;
                if (control.labelAlignment === "end" || (control.numeric && control.labelAlignment === "start"))
                    return start + room;
                return start;
            }
        }
        Text {
            id: arrow
            visible: control.sortable
            opacity: control.sorted ? 1 : (control.hovered ? 0.38 : 0)
            width: 18
            height: 18
            x: control.numeric ? 0 : label.x + label.width + 2
            y: (parent.height - height) / 2
            text: control.theme.icon("arrow_upward").text
            font.family: control.theme.icon("arrow_upward").family
            font.pixelSize: 16
            color: control.arrowColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            rotation: control.ascending ? 0 : 180
            Behavior on rotation { NumberAnimation { duration: 150 } }
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
    }
    background: Rectangle {
        color: control.overlayColor
        radius: 4
        border.width: control.visualFocus ? 2 : 0
        border.color: control.theme.secondary
    }
}
