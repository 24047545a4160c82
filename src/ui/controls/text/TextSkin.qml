import QtQuick

// Plain text in the theme's body style; the element sets every value.
Text {
    Accessible.role: Accessible.StaticText
    font.pixelSize: 14
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
}
