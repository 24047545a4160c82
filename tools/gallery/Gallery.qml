import QtQuick
import "qrc:/Kelvane/Style/qml" as Style

// One sheet of themed samples: the colour roles as labelled swatches, the 15 text styles and the
// pieces the shell draws, all read from `theme`.
Rectangle {
    id: sheet
    required property QtObject theme
    required property string title

    readonly property int gap: 24
    // [role, the role its label is drawn in]
    readonly property var swatchRows: [
        [["primary", "onPrimary"], ["onPrimary", "primary"], ["primaryContainer", "onPrimaryContainer"], ["onPrimaryContainer", "primaryContainer"]],
        [["secondary", "onSecondary"], ["onSecondary", "secondary"], ["secondaryContainer", "onSecondaryContainer"], ["onSecondaryContainer", "secondaryContainer"]],
        [["tertiary", "onTertiary"], ["onTertiary", "tertiary"], ["tertiaryContainer", "onTertiaryContainer"], ["onTertiaryContainer", "tertiaryContainer"]],
        [["error", "onError"], ["onError", "error"], ["errorContainer", "onErrorContainer"], ["onErrorContainer", "errorContainer"]],
        [["primaryFixed", "onPrimaryFixed"], ["primaryFixedDim", "onPrimaryFixedVariant"], ["onPrimaryFixed", "primaryFixed"], ["onPrimaryFixedVariant", "primaryFixedDim"]],
        [["secondaryFixed", "onSecondaryFixed"], ["secondaryFixedDim", "onSecondaryFixedVariant"], ["onSecondaryFixed", "secondaryFixed"], ["onSecondaryFixedVariant", "secondaryFixedDim"]],
        [["tertiaryFixed", "onTertiaryFixed"], ["tertiaryFixedDim", "onTertiaryFixedVariant"], ["onTertiaryFixed", "tertiaryFixed"], ["onTertiaryFixedVariant", "tertiaryFixedDim"]],
        [["surfaceDim", "onSurface"], ["surface", "onSurface"], ["surfaceBright", "onSurface"], ["surfaceTint", "onPrimary"]],
        [["surfaceContainerLowest", "onSurface"], ["surfaceContainerLow", "onSurface"], ["surfaceContainer", "onSurface"], ["surfaceContainerHigh", "onSurface"]],
        [["surfaceContainerHighest", "onSurface"], ["onSurface", "surface"], ["onSurfaceVariant", "surface"], ["outline", "surface"]],
        [["outlineVariant", "onSurface"], ["inverseSurface", "onInverseSurface"], ["onInverseSurface", "inverseSurface"], ["inversePrimary", "onPrimaryContainer"]],
        [["shadow", "#FFFFFF"], ["scrim", "#FFFFFF"]]
    ]
    readonly property var textStyles: [
        ["displayLarge", "Display Large"], ["displayMedium", "Display Medium"], ["displaySmall", "Display Small"],
        ["headlineLarge", "Headline Large"], ["headlineMedium", "Headline Medium"], ["headlineSmall", "Headline Small"],
        ["titleLarge", "Title Large"], ["titleMedium", "Title Medium"], ["titleSmall", "Title Small"],
        ["labelLarge", "Label Large"], ["labelMedium", "Label Medium"], ["labelSmall", "Label Small"],
        ["bodyLarge", "Body Large"], ["bodyMedium", "Body Medium"], ["bodySmall", "Body Small"]
    ]

    implicitWidth: content.implicitWidth + 2 * gap
    implicitHeight: content.implicitHeight + 2 * gap
    color: theme.pageBackground

    component StyledText: Text {
        property QtObject textStyle
        font: textStyle.font
        color: textStyle.color
        lineHeight: textStyle.lineHeight
        lineHeightMode: Text.FixedHeight
        textFormat: Text.PlainText
    }

    Column {
        id: content
        x: sheet.gap
        y: sheet.gap
        spacing: sheet.gap

        StyledText {
            textStyle: sheet.theme.headlineSmall
            text: sheet.title
        }

        Row {
            spacing: sheet.gap * 2

            // The colour roles.
            Column {
                spacing: 4
                StyledText { textStyle: sheet.theme.titleMedium; text: "Colour roles" }
                Repeater {
                    model: sheet.swatchRows
                    Row {
                        required property var modelData
                        spacing: 4
                        Repeater {
                            model: parent.modelData
                            Rectangle {
                                required property var modelData
                                readonly property color fill: sheet.theme[modelData[0]]
                                // The label's colour: a role's, or a literal for the black roles.
                                readonly property color ink: modelData[1].startsWith("#") ? modelData[1] : sheet.theme[modelData[1]]
                                width: 180
                                height: 58
                                color: fill
                                border.width: 1
                                border.color: sheet.theme.outlineVariant
                                Column {
                                    x: 8
                                    y: 6
                                    StyledText {
                                        textStyle: sheet.theme.labelLarge
                                        color: parent.parent.ink
                                        text: parent.parent.modelData[0]
                                    }
                                    StyledText {
                                        textStyle: sheet.theme.labelMedium
                                        color: parent.parent.ink
                                        text: parent.parent.fill.toString().toUpperCase()
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The type scale.
            Column {
                spacing: 6
                StyledText { textStyle: sheet.theme.titleMedium; text: "Type scale" }
                Repeater {
                    model: sheet.textStyles
                    StyledText {
                        required property var modelData
                        readonly property QtObject style: sheet.theme[modelData[0]]
                        textStyle: style
                        text: modelData[1] + "  " + style.font.pixelSize + "/" + style.lineHeight
                    }
                }
            }

            // What the shell draws.
            Column {
                spacing: 16
                StyledText { textStyle: sheet.theme.titleMedium; text: "Shell pieces" }
                Row {
                    spacing: 16
                    Style.ProgressRing { theme: sheet.theme; width: 36; height: 36; indeterminate: false; value: 0.7 }
                    Style.ProgressRing { theme: sheet.theme; width: 36; height: 36; indeterminate: false; value: 0.3 }
                    Style.ProgressRing { theme: sheet.theme; width: 36; height: 36; indeterminate: true; animated: false; phase: 0.3 }
                }
                Style.ProgressBar {
                    theme: sheet.theme
                    width: 320
                    value: 0.6
                }
                Row {
                    spacing: 12
                    Style.ElevatedButton {
                        theme: sheet.theme
                        text: "Elevated"
                    }
                    Style.ElevatedButton {
                        theme: sheet.theme
                        text: "Filled"
                        fillColor: sheet.theme.primary
                        labelColor: sheet.theme.onPrimary
                        elevation: 0
                    }
                    Style.ElevatedButton {
                        theme: sheet.theme
                        text: "Tonal"
                        fillColor: sheet.theme.secondaryContainer
                        labelColor: sheet.theme.onSecondaryContainer
                        elevation: 0
                    }
                }
                Style.Divider {
                    theme: sheet.theme
                    width: 320
                }
                Rectangle {
                    width: 320
                    height: 150
                    color: sheet.theme.pageBackground
                    border.width: 1
                    border.color: sheet.theme.outlineVariant
                    Style.LoadingPage {
                        anchors.fill: parent
                        anchors.margins: 1
                        theme: sheet.theme
                        isLoading: true
                        message: "Getting things ready…"
                    }
                }
                Rectangle {
                    width: 320
                    height: 120
                    color: sheet.theme.pageBackground
                    border.width: 1
                    border.color: sheet.theme.outlineVariant
                    Style.LoadingPage {
                        anchors.fill: parent
                        anchors.margins: 1
                        theme: sheet.theme
                        isLoading: false
                        message: "Connection refused: the Python program is not listening."
                    }
                }
                StyledText {
                    width: 320
                    wrapMode: Text.Wrap
                    textStyle: sheet.theme.bodyMedium
                    text: "Body text on the page background, in the body medium style."
                }
            }
        }
    }
}
