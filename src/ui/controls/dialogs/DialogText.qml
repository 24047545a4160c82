import QtQuick

// A dialog's plain text (a title given as text): one of the theme's text styles, wrapped to the
// width the dialog gives it.
Text {
    required property QtObject theme
    property string textStyle: "bodyMedium"
    readonly property QtObject styleObject: theme[textStyle] ? theme[textStyle] : theme.bodyMedium

    font: styleObject.font
    lineHeightMode: Text.FixedHeight
    lineHeight: styleObject.lineHeight > 0 ? styleObject.lineHeight : font.pixelSize * 1.3
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
