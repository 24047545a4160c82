import QtQuick

// One glyph of an icon font in a square of the icon's size. The element sets the family, the
// glyph (a code point, or the ligature letters), the size and the colour from the theme.
Text {
    id: icon
    property real size: 24
    property string semanticsLabel
    implicitWidth: size
    implicitHeight: size
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    Accessible.role: Accessible.Graphic
    Accessible.name: semanticsLabel
}
