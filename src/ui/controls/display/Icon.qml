import QtQuick

// One glyph of an icon font centred in a square of the icon's size. The element sets the
// family, the glyph (a code point, or the ligature letters), the size and the colour.
Item {
    id: icon
    property real size: 24
    property string semanticsLabel
    property alias text: glyph.text
    property alias font: glyph.font
    property alias color: glyph.color

    implicitWidth: size
    implicitHeight: size
    // Without a label an icon is decoration: no node, a screen reader passes over it.
    Accessible.role: semanticsLabel.length > 0 ? Accessible.Graphic : Accessible.NoRole
    Accessible.name: semanticsLabel

    Text {
        id: glyph
        anchors.fill: parent
        font.pixelSize: icon.size
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }
}
