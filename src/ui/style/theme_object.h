#pragma once
// The theme in scope, as the style's QML files read it: the colour roles, the 15 text styles of the
// type scale, the page background and the component values the style draws with, and light/dark.
//
// There is one object per theme scope: the shell's (owned by the element context) and one for each
// control with a theme of its own. An element hands its scope's object to the style items it
// creates as their `theme` property, so QML binds `color: theme.primary`. Changing a scope's theme
// updates the object in place and with it every binding on it.

#include "theme/theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantMap>

#include <array>

namespace kelvane::ui {

// One named style of the type scale: its font, colour and line height in pixels.
class TextStyleObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont font READ font NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(qreal lineHeight READ lineHeight NOTIFY changed)
public:
    using QObject::QObject;

    [[nodiscard]] QFont font() const { return m_font; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] qreal lineHeight() const { return m_lineHeight; }

    // `style` drawn in `family` when it names none, in `fallbackColor` when it sets no colour.
    void set(const TextStyle& style, const QString& family, QColor fallbackColor);

signals:
    void changed();

private:
    QFont m_font;
    QColor m_color;
    qreal m_lineHeight = 0;
};

class ThemeObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)

    // The colour scheme's roles. A role the scheme leaves unset (swatch themes) takes the colour
    // decoder's fallback, or a related role.
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor primaryFixed READ primaryFixed NOTIFY changed)
    Q_PROPERTY(QColor primaryFixedDim READ primaryFixedDim NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryFixed READ onPrimaryFixed NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryFixedVariant READ onPrimaryFixedVariant NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondaryFixed READ secondaryFixed NOTIFY changed)
    Q_PROPERTY(QColor secondaryFixedDim READ secondaryFixedDim NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryFixed READ onSecondaryFixed NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryFixedVariant READ onSecondaryFixedVariant NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY changed)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiaryFixed READ tertiaryFixed NOTIFY changed)
    Q_PROPERTY(QColor tertiaryFixedDim READ tertiaryFixedDim NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryFixed READ onTertiaryFixed NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryFixedVariant READ onTertiaryFixedVariant NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY changed)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim NOTIFY changed)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY changed)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY changed)

    // The type scale (the theme's text theme).
    Q_PROPERTY(kelvane::ui::TextStyleObject* displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* labelLarge READ labelLarge CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* labelMedium READ labelMedium CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* labelSmall READ labelSmall CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* bodySmall READ bodySmall CONSTANT)

    // The page and the component values the style draws with, the component theme's where set.
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY changed)
    Q_PROPERTY(qreal dividerThickness READ dividerThickness NOTIFY changed)
    Q_PROPERTY(QColor progressColor READ progressColor NOTIFY changed)
    Q_PROPERTY(QColor progressLinearTrackColor READ progressLinearTrackColor NOTIFY changed)
    Q_PROPERTY(QColor progressCircularTrackColor READ progressCircularTrackColor NOTIFY changed)

public:
    explicit ThemeObject(ThemePtr theme, QObject* parent = nullptr);

    [[nodiscard]] const ThemePtr& theme() const { return m_theme; }
    // Takes `theme`; when it differs from the current one, every property changes with it.
    // Cost: O(roles + styles), and nothing when the theme is equal.
    void setTheme(ThemePtr theme);

    [[nodiscard]] bool dark() const { return m_theme->isDark(); }
    [[nodiscard]] QString fontFamily() const { return m_fontFamily; }
    [[nodiscard]] QColor role(ColorRole role) const { return m_roles[std::size_t(role)]; }
    [[nodiscard]] TextStyleObject* textStyle(TextStyleRole role) const { return m_textStyles[std::size_t(role)]; }

    // An icon by name ("error_outline"): {"family": the icon font, "text": what to draw in it};
    // empty for an unknown name.
    Q_INVOKABLE QVariantMap icon(const QString& name) const;

    QColor primary() const { return role(ColorRole::primary); }
    QColor onPrimary() const { return role(ColorRole::onPrimary); }
    QColor primaryContainer() const { return role(ColorRole::primaryContainer); }
    QColor onPrimaryContainer() const { return role(ColorRole::onPrimaryContainer); }
    QColor primaryFixed() const { return role(ColorRole::primaryFixed); }
    QColor primaryFixedDim() const { return role(ColorRole::primaryFixedDim); }
    QColor onPrimaryFixed() const { return role(ColorRole::onPrimaryFixed); }
    QColor onPrimaryFixedVariant() const { return role(ColorRole::onPrimaryFixedVariant); }
    QColor secondary() const { return role(ColorRole::secondary); }
    QColor onSecondary() const { return role(ColorRole::onSecondary); }
    QColor secondaryContainer() const { return role(ColorRole::secondaryContainer); }
    QColor onSecondaryContainer() const { return role(ColorRole::onSecondaryContainer); }
    QColor secondaryFixed() const { return role(ColorRole::secondaryFixed); }
    QColor secondaryFixedDim() const { return role(ColorRole::secondaryFixedDim); }
    QColor onSecondaryFixed() const { return role(ColorRole::onSecondaryFixed); }
    QColor onSecondaryFixedVariant() const { return role(ColorRole::onSecondaryFixedVariant); }
    QColor tertiary() const { return role(ColorRole::tertiary); }
    QColor onTertiary() const { return role(ColorRole::onTertiary); }
    QColor tertiaryContainer() const { return role(ColorRole::tertiaryContainer); }
    QColor onTertiaryContainer() const { return role(ColorRole::onTertiaryContainer); }
    QColor tertiaryFixed() const { return role(ColorRole::tertiaryFixed); }
    QColor tertiaryFixedDim() const { return role(ColorRole::tertiaryFixedDim); }
    QColor onTertiaryFixed() const { return role(ColorRole::onTertiaryFixed); }
    QColor onTertiaryFixedVariant() const { return role(ColorRole::onTertiaryFixedVariant); }
    QColor error() const { return role(ColorRole::error); }
    QColor onError() const { return role(ColorRole::onError); }
    QColor errorContainer() const { return role(ColorRole::errorContainer); }
    QColor onErrorContainer() const { return role(ColorRole::onErrorContainer); }
    QColor surface() const { return role(ColorRole::surface); }
    QColor onSurface() const { return role(ColorRole::onSurface); }
    QColor surfaceDim() const { return role(ColorRole::surfaceDim); }
    QColor surfaceBright() const { return role(ColorRole::surfaceBright); }
    QColor surfaceContainerLowest() const { return role(ColorRole::surfaceContainerLowest); }
    QColor surfaceContainerLow() const { return role(ColorRole::surfaceContainerLow); }
    QColor surfaceContainer() const { return role(ColorRole::surfaceContainer); }
    QColor surfaceContainerHigh() const { return role(ColorRole::surfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return role(ColorRole::surfaceContainerHighest); }
    QColor onSurfaceVariant() const { return role(ColorRole::onSurfaceVariant); }
    QColor outline() const { return role(ColorRole::outline); }
    QColor outlineVariant() const { return role(ColorRole::outlineVariant); }
    QColor shadow() const { return role(ColorRole::shadow); }
    QColor scrim() const { return role(ColorRole::scrim); }
    QColor inverseSurface() const { return role(ColorRole::inverseSurface); }
    QColor onInverseSurface() const { return role(ColorRole::onInverseSurface); }
    QColor inversePrimary() const { return role(ColorRole::inversePrimary); }
    QColor surfaceTint() const { return role(ColorRole::surfaceTint); }

    TextStyleObject* displayLarge() const { return textStyle(TextStyleRole::displayLarge); }
    TextStyleObject* displayMedium() const { return textStyle(TextStyleRole::displayMedium); }
    TextStyleObject* displaySmall() const { return textStyle(TextStyleRole::displaySmall); }
    TextStyleObject* headlineLarge() const { return textStyle(TextStyleRole::headlineLarge); }
    TextStyleObject* headlineMedium() const { return textStyle(TextStyleRole::headlineMedium); }
    TextStyleObject* headlineSmall() const { return textStyle(TextStyleRole::headlineSmall); }
    TextStyleObject* titleLarge() const { return textStyle(TextStyleRole::titleLarge); }
    TextStyleObject* titleMedium() const { return textStyle(TextStyleRole::titleMedium); }
    TextStyleObject* titleSmall() const { return textStyle(TextStyleRole::titleSmall); }
    TextStyleObject* labelLarge() const { return textStyle(TextStyleRole::labelLarge); }
    TextStyleObject* labelMedium() const { return textStyle(TextStyleRole::labelMedium); }
    TextStyleObject* labelSmall() const { return textStyle(TextStyleRole::labelSmall); }
    TextStyleObject* bodyLarge() const { return textStyle(TextStyleRole::bodyLarge); }
    TextStyleObject* bodyMedium() const { return textStyle(TextStyleRole::bodyMedium); }
    TextStyleObject* bodySmall() const { return textStyle(TextStyleRole::bodySmall); }

    QColor pageBackground() const { return m_pageBackground; }
    QColor dividerColor() const { return m_dividerColor; }
    qreal dividerThickness() const { return m_dividerThickness; }
    QColor progressColor() const { return m_progressColor; }
    QColor progressLinearTrackColor() const { return m_progressLinearTrackColor; }
    QColor progressCircularTrackColor() const { return m_progressCircularTrackColor; }

signals:
    void changed();

private:
    void update();

    ThemePtr m_theme;
    QString m_fontFamily;
    std::array<QColor, material::kColorRoleCount> m_roles;
    std::array<TextStyleObject*, kTextStyleRoleCount> m_textStyles{};
    QColor m_pageBackground;
    QColor m_dividerColor;
    qreal m_dividerThickness = 1;
    QColor m_progressColor;
    QColor m_progressLinearTrackColor;
    QColor m_progressCircularTrackColor;
};

} // namespace kelvane::ui
