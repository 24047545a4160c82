#pragma once
// The theme in scope, as the style's QML files read it: the colour roles, the 15 text styles of the
// type scale, the page background and the component values the style draws with, and light/dark.
//
// There is one object per theme scope: the shell's (owned by the element context) and one for each
// control with a theme of its own. An element hands its scope's object to the style items it
// creates as their `theme` property, so QML binds `color: theme.primary`. Changing a scope's theme
// updates the object in place and with it every binding on it.
//
// The object also carries the iOS-style values derived from its theme (navigation bar, navigation
// title, iOS body text) and whether the page uses the iOS-style design, which decides the page
// background and the default text style. With a colour transition set (the page's scope), a new
// theme moves the colours from the old values to the new ones linearly; text styles and other
// values change at once.

#include "core/theme/theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantMap>

#include <array>

class QVariantAnimation;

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
    // The page uses the iOS-style design.
    Q_PROPERTY(bool cupertino READ cupertino NOTIFY changed)

    // The colour scheme's roles. A role the scheme leaves unset (swatch themes) takes the colour
    // decoder's fallback, or a related role.
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryFixed READ primaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryFixedDim READ primaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryFixed READ onPrimaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryFixedVariant READ onPrimaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryFixed READ secondaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryFixedDim READ secondaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryFixed READ onSecondaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryFixedVariant READ onSecondaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryFixed READ tertiaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryFixedDim READ tertiaryFixedDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryFixed READ onTertiaryFixed NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryFixedVariant READ onTertiaryFixedVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY colorsChanged)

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
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY colorsChanged)
    Q_PROPERTY(qreal dividerThickness READ dividerThickness NOTIFY changed)
    Q_PROPERTY(QColor progressColor READ progressColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor progressLinearTrackColor READ progressLinearTrackColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor progressCircularTrackColor READ progressCircularTrackColor NOTIFY colorsChanged)

    // The iOS-style theme derived from this one, in both designs (iOS-style controls read it).
    Q_PROPERTY(QColor cupertinoPrimary READ cupertinoPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor cupertinoBarBackground READ cupertinoBarBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor cupertinoScaffoldBackground READ cupertinoScaffoldBackground NOTIFY colorsChanged)
    Q_PROPERTY(kelvane::ui::TextStyleObject* cupertinoNavTitle READ cupertinoNavTitle CONSTANT)
    Q_PROPERTY(kelvane::ui::TextStyleObject* cupertinoText READ cupertinoText CONSTANT)
    // What text without a style of its own is drawn in: the iOS body text in the iOS-style
    // design, the Material default otherwise.
    Q_PROPERTY(kelvane::ui::TextStyleObject* defaultText READ defaultText CONSTANT)

public:
    explicit ThemeObject(ThemePtr theme, QObject* parent = nullptr);
    ~ThemeObject() override;

    [[nodiscard]] const ThemePtr& theme() const { return m_theme; }
    // Takes `theme`; when it differs from the current one, every property changes with it (the
    // colours over the colour transition, when one is set). Cost: O(roles + styles), and nothing
    // when the theme is equal.
    void setTheme(ThemePtr theme);

    [[nodiscard]] bool cupertino() const { return m_cupertino; }
    // The design changes the page background and the default text at once.
    void setCupertino(bool cupertino);

    // How long a new theme takes to reach its colours, in ms; 0 (the default): at once.
    void setColorTransitionMs(int ms);
    // The transition's animation, for whoever needs to drive or watch it; null without a transition.
    [[nodiscard]] QVariantAnimation* colorTransition() const { return m_transition; }

    [[nodiscard]] bool dark() const { return m_theme->isDark(); }
    [[nodiscard]] QString fontFamily() const { return m_fontFamily; }
    // The colours as shown now, which during a transition lie between the old and the new theme's.
    [[nodiscard]] QColor role(ColorRole role) const { return m_shown[std::size_t(role)]; }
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

    QColor pageBackground() const { return shown(Slot::pageBackground); }
    QColor dividerColor() const { return shown(Slot::divider); }
    qreal dividerThickness() const { return m_dividerThickness; }
    QColor progressColor() const { return shown(Slot::progress); }
    QColor progressLinearTrackColor() const { return shown(Slot::progressLinearTrack); }
    QColor progressCircularTrackColor() const { return shown(Slot::progressCircularTrack); }

    QColor cupertinoPrimary() const { return shown(Slot::cupertinoPrimary); }
    QColor cupertinoBarBackground() const { return shown(Slot::cupertinoBarBackground); }
    QColor cupertinoScaffoldBackground() const { return shown(Slot::cupertinoScaffoldBackground); }
    TextStyleObject* cupertinoNavTitle() const { return m_cupertinoNavTitle; }
    TextStyleObject* cupertinoText() const { return m_cupertinoText; }
    TextStyleObject* defaultText() const { return m_defaultText; }

signals:
    // Everything but the colours: brightness, fonts, design, numbers.
    void changed();
    // The colours, at every step of a transition.
    void colorsChanged();

private:
    // The animated colours: the scheme's roles, then these.
    enum class Slot : std::size_t {
        pageBackground = material::kColorRoleCount,
        divider,
        progress,
        progressLinearTrack,
        progressCircularTrack,
        cupertinoPrimary,
        cupertinoBarBackground,
        cupertinoScaffoldBackground,
        count
    };
    using Palette = std::array<QColor, std::size_t(Slot::count)>;

    [[nodiscard]] QColor shown(Slot slot) const { return m_shown[std::size_t(slot)]; }
    // Recomputes the target colours and every other value from the theme and the design.
    void update();
    // Moves the shown colours to the targets, over the transition when `animate`.
    void showTargets(bool animate);
    void step(double progress);

    ThemePtr m_theme;
    bool m_cupertino = false;
    QString m_fontFamily;
    Palette m_target;
    Palette m_shown;
    Palette m_from; // where the running transition started
    std::array<TextStyleObject*, kTextStyleRoleCount> m_textStyles{};
    TextStyleObject* m_cupertinoNavTitle = nullptr;
    TextStyleObject* m_cupertinoText = nullptr;
    TextStyleObject* m_defaultText = nullptr;
    qreal m_dividerThickness = 1;
    QVariantAnimation* m_transition = nullptr; // a child, once a transition is set
};

} // namespace kelvane::ui
