import QtQuick

// A Markdown document, rendered to rich text by the element. Plain documents draw through a Text;
// selectable ones through a read-only TextEdit. Taps report the link under the pointer ("" when
// none), so that the element can tell link taps from taps on the text.
Item {
    id: view
    property string html
    property bool selectable: false
    property font font
    property color color
    property url baseUrl
    readonly property Item textItem: selectable ? editLoader.item : plain
    signal linkActivated(string link)
    signal tapped(string link)

    implicitWidth: textItem ? textItem.implicitWidth : 0
    implicitHeight: textItem ? textItem.implicitHeight : 0

    Text {
        id: plain
        visible: !view.selectable
        width: view.width
        text: view.selectable ? "" : view.html
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        font: view.font
        color: view.color
        baseUrl: view.baseUrl
        onLinkActivated: (link) => view.linkActivated(link)
    }

    Loader {
        id: editLoader
        active: view.selectable
        width: view.width
        sourceComponent: TextEdit {
            width: view.width
            text: view.html
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
            font: view.font
            color: view.color
            baseUrl: view.baseUrl
            onLinkActivated: (link) => view.linkActivated(link)
        }
    }

    TapHandler {
        onTapped: (eventPoint) => {
            const item = view.textItem
            if (!item)
                return
            const p = item.mapFromItem(view, eventPoint.position.x, eventPoint.position.y)
            view.tapped(item.linkAt(p.x, p.y))
        }
    }
}
