/*
 * Exposes a Theme to QML. update() resolves every colour role and extra slot into m_target, and
 * fills the TextStyleObjects, each of which emits changed only when its font, colour or line
 * height differs. The colours QML reads live in m_shown, which showTargets sets to the targets at
 * once or, when a transition exists and animation is asked for, moves there through step from the
 * colours shown so far. setTheme asks for animation; the constructor and setCupertino do not.
 * icon() resolves icon names on demand, registering the icon font on first use.
 */
#include "ui/style/theme_object.h"

#include "core/decode/colors.h"
#include "core/decode/icons.h"
#include "ui/style/default_text_style.h"
#include "ui/style/fonts.h"
#include "ui/style/fonts_on_use.h"

#include <QVariantAnimation>

#include <cmath>
#include <string_view>

namespace kelvane::ui {
namespace {

using R = ColorRole;

// Where a role's colour comes from when the scheme leaves it unset: the colour decoder's name
// for the role (which applies the decoder's fallbacks), or for the roles the decoder does not
// name, that of a related role.
struct RoleSource {
    ColorRole role;
    std::string_view decoderName;
};
// The fixed roles use their container's decoder name, and the surface shades below the highest use
// "surface".
constexpr RoleSource kRoleSources[] = {
    {R::primary, "primary"},
    {R::onPrimary, "onprimary"},
    {R::primaryContainer, "primarycontainer"},
    {R::onPrimaryContainer, "onprimarycontainer"},
    {R::primaryFixed, "primarycontainer"},
    {R::primaryFixedDim, "primarycontainer"},
    {R::onPrimaryFixed, "onprimarycontainer"},
    {R::onPrimaryFixedVariant, "onprimarycontainer"},
    {R::secondary, "secondary"},
    {R::onSecondary, "onsecondary"},
    {R::secondaryContainer, "secondarycontainer"},
    {R::onSecondaryContainer, "onsecondarycontainer"},
    {R::secondaryFixed, "secondarycontainer"},
    {R::secondaryFixedDim, "secondarycontainer"},
    {R::onSecondaryFixed, "onsecondarycontainer"},
    {R::onSecondaryFixedVariant, "onsecondarycontainer"},
    {R::tertiary, "tertiary"},
    {R::onTertiary, "ontertiary"},
    {R::tertiaryContainer, "tertiarycontainer"},
    {R::onTertiaryContainer, "ontertiarycontainer"},
    {R::tertiaryFixed, "tertiarycontainer"},
    {R::tertiaryFixedDim, "tertiarycontainer"},
    {R::onTertiaryFixed, "ontertiarycontainer"},
    {R::onTertiaryFixedVariant, "ontertiarycontainer"},
    {R::error, "error"},
    {R::onError, "onerror"},
    {R::errorContainer, "errorcontainer"},
    {R::onErrorContainer, "onerrorcontainer"},
    {R::surface, "surface"},
    {R::onSurface, "onsurface"},
    {R::surfaceDim, "surface"},
    {R::surfaceBright, "surface"},
    {R::surfaceContainerLowest, "surface"},
    {R::surfaceContainerLow, "surface"},
    {R::surfaceContainer, "surface"},
    {R::surfaceContainerHigh, "surface"},
    {R::surfaceContainerHighest, "surfacecontainerhighest"},
    {R::onSurfaceVariant, "onsurfacevariant"},
    {R::outline, "outline"},
    {R::outlineVariant, "outlinevariant"},
    {R::shadow, "shadow"},
    {R::scrim, "scrim"},
    {R::inverseSurface, "inversesurface"},
    {R::onInverseSurface, "oninversesurface"},
    {R::inversePrimary, "inverseprimary"},
    {R::surfaceTint, "surfacetint"},
};
// This catches a table shorter or longer than the role list, but not a role listed twice.
static_assert(std::size(kRoleSources) == material::kColorRoleCount, "every role has a source");

// Color.argb is packed as 0xAARRGGBB, the same layout QColor::fromRgba reads.
QColor toQColor(Color c) { return QColor::fromRgba(c.argb); }

// A colour `t` of the way from `a` to `b`, channel by channel (alpha included).
QColor lerp(const QColor& a, const QColor& b, double t)
{
    // Example: halfway (t = 0.5) from red 1.0 to red 0.0 gives 0.5; alpha mixes the same way, so a
    // colour can fade in from transparent.
    auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

QColor roleColor(const Theme& theme, const RoleSource& source)
{
    // The order is the theme's own colour, then the decoder's fallback for the role's name, then
    // transparent.
    if (auto own = theme.color(source.role))
        return toQColor(*own);
    if (auto fallback = themeRoleColor(theme, source.decoderName))
        return toQColor(*fallback);
    return QColor(Qt::transparent);
}

// A component theme's colour member, else `fallback`.
QColor memberColor(const ComponentTheme* component, std::string_view key, QColor fallback)
{
    // A missing component, or a member that is absent or not a Color, gives the fallback.
    if (component)
        if (const Color* c = component->get<Color>(key))
            return toQColor(*c);
    return fallback;
}

qreal memberNumber(const ComponentTheme* component, std::string_view key, qreal fallback)
{
    if (component)
        if (const double* n = component->get<double>(key))
            return *n;
    return fallback;
}

} // namespace

void TextStyleObject::set(const TextStyle& style, const QString& family, QColor fallbackColor)
{
    QFont font;
    font.setFamilies({style.fontFamily ? QString::fromStdString(*style.fontFamily) : family});
    // 14 px is used when the size is unset; the same size feeds the line height below.
    const double size = style.fontSize.value_or(14);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    font.setItalic(style.italic.value_or(false));
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing.value_or(0));
    const QColor color = style.color ? toQColor(*style.color) : fallbackColor;
    // Kept to 1/64 px like the font's own metrics, so that 52/45 × 45 is 52 again.
    const qreal lineHeight = style.height ? std::round(*style.height * size * 64) / 64 : 0;
    // Listeners get changed only when the resolved font, colour or line height actually differs.
    if (font == m_font && color == m_color && lineHeight == m_lineHeight)
        return;
    m_font = font;
    m_color = color;
    m_lineHeight = lineHeight;
    emit changed();
}

ThemeObject::ThemeObject(ThemePtr theme, QObject* parent) : QObject(parent), m_theme(std::move(theme))
{
    // One object per text-style role, each parented to this object, which deletes them.
    for (auto& style : m_textStyles)
        style = new TextStyleObject(this);
    m_cupertinoNavTitle = new TextStyleObject(this);
    m_cupertinoText = new TextStyleObject(this);
    m_defaultText = new TextStyleObject(this);
    // update fills the targets, and showTargets(false) copies them to the shown colours without
    // animating.
    update();
    showTargets(false);
}

ThemeObject::~ThemeObject() = default;

void ThemeObject::setTheme(ThemePtr theme)
{
    // A null or equal theme triggers no update or signals. An equal one is still stored, so a
    // later pointer comparison with it succeeds.
    if (!theme || theme == m_theme || *theme == *m_theme) {
        if (theme)
            m_theme = std::move(theme);
        return;
    }
    m_theme = std::move(theme);
    // The targets are resolved first; changed covers the non-colour properties, and then the
    // colours move from what is shown now.
    update();
    emit changed();
    showTargets(true);
}

void ThemeObject::setCupertino(bool cupertino)
{
    if (cupertino == m_cupertino)
        return;
    m_cupertino = cupertino;
    update();
    emit changed();
    showTargets(false);
}

void ThemeObject::setColorTransitionMs(int ms)
{
    // A duration of zero or less removes the animation and jumps the colours straight to their
    // targets.
    if (ms <= 0) {
        delete m_transition;
        m_transition = nullptr;
        showTargets(false);
        return;
    }
    if (!m_transition) {
        m_transition = new QVariantAnimation(this);
        m_transition->setStartValue(0.0);
        m_transition->setEndValue(1.0);
        m_transition->setEasingCurve(QEasingCurve::Linear);
        // The animation runs linearly from 0.0 to 1.0, and each value drives one step.
        connect(m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { step(v.toDouble()); });
        // The last step lands on the targets exactly, whatever the value's rounding.
        connect(m_transition, &QAbstractAnimation::finished, this, [this] { step(1.0); });
    }
    // The duration is set on every call, including when the animation was just created.
    m_transition->setDuration(ms);
}

void ThemeObject::showTargets(bool animate)
{
    if (m_transition)
        m_transition->stop();
    // The colours switch at once when no animation is asked for, when no transition exists, or
    // when nothing differs; nothing is emitted when nothing differs.
    if (!animate || !m_transition || m_shown == m_target) {
        if (m_shown == m_target)
            return;
        m_shown = m_target;
        emit colorsChanged();
        return;
    }
    // A transition that was running starts the next one from where it got to.
    m_from = m_shown;
    // start() runs progress from 0 again, now measured from m_from.
    m_transition->start();
}

void ThemeObject::step(double progress)
{
    // Progress of 1 or more places the targets exactly, instead of an interpolated value.
    if (progress >= 1.0) {
        if (m_shown == m_target)
            return;
        m_shown = m_target;
    } else {
        // Example: at progress 0.25 from black to white, each channel is 0.25.
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            m_shown[i] = lerp(m_from[i], m_target[i], progress);
    }
    emit colorsChanged();
}

void ThemeObject::update()
{
    const Theme& t = *m_theme;
    // Indexes m_target by the position a ColorRole or a Slot converts to.
    auto target = [this](auto slot) -> QColor& { return m_target[std::size_t(slot)]; };
    m_fontFamily = t.fontFamily ? QString::fromStdString(*t.fontFamily) : defaultFontFamily();
    for (const RoleSource& source : kRoleSources)
        target(source.role) = roleColor(t, source);
    // Read after the role loop, so it holds the resolved on-surface colour.
    const QColor onSurface = target(ColorRole::onSurface);
    for (const TextStyleKey& key : textStyleKeys())
        m_textStyles[std::size_t(key.role)]->set(t.textTheme.get(key.role), m_fontFamily, onSurface);

    // Material 3's divider: one pixel of outline variant.
    const ComponentTheme* divider = t.component("divider_theme");
    // The divider colour comes from the divider component's "color", else the theme's divider
    // colour; the thickness defaults to 1.
    target(Slot::divider) = memberColor(divider, "color", toQColor(t.colors.divider));
    m_dividerThickness = memberNumber(divider, "thickness", 1);
    // Material 3's progress indicators: primary on a secondary-container track (linear) or on
    // no track (circular, the 2023 design).
    const ComponentTheme* progress = t.component("progress_indicator_theme");
    // These defaults read targets that the role loop already resolved, so this must come after it.
    target(Slot::progress) = memberColor(progress, "color", target(ColorRole::primary));
    target(Slot::progressLinearTrack) = memberColor(progress, "linear_track_color", target(ColorRole::secondaryContainer));
    target(Slot::progressCircularTrack) = memberColor(progress, "circular_track_color", QColor(Qt::transparent));

    // The iOS-style theme of a Material one keeps the Material page background.
    const CupertinoTheme& cupertino = t.cupertino;
    const QString systemFamily = systemFontFamily();
    target(Slot::cupertinoPrimary) = toQColor(cupertino.primaryColor);
    target(Slot::cupertinoBarBackground) = toQColor(cupertino.barBackgroundColor);
    target(Slot::cupertinoScaffoldBackground) = toQColor(t.colors.scaffoldBackground);
    m_cupertinoNavTitle->set(cupertino.navTitleTextStyle, systemFamily, onSurface);
    const TextStyle cupertinoText = defaultTextStyle(t, true);
    // defaultTextStyle sets color in both of its branches, so the dereference always has a value.
    m_cupertinoText->set(cupertinoText, systemFamily, toQColor(*cupertinoText.color));
    const TextStyle defaults = defaultTextStyle(t, m_cupertino);
    // The default text follows the current design: iOS-style while m_cupertino is set, Material
    // otherwise.
    m_defaultText->set(defaults, m_fontFamily, toQColor(*defaults.color));

    // Both branches resolve to the theme's scaffold background colour.
    target(Slot::pageBackground) =
        m_cupertino ? target(Slot::cupertinoScaffoldBackground) : toQColor(t.colors.scaffoldBackground);
}

QVariantMap ThemeObject::icon(const QString& name) const
{
    // This parses the same way glyphOf does but reports nothing; an unknown name returns an empty
    // map, which has no keys for QML to read.
    const auto glyph = parseIcon(name.toStdString());
    if (!glyph)
        return {};
    QString text;
    if (glyph->codePoint != 0) {
        const char32_t codePoint = glyph->codePoint;
        text = QString::fromUcs4(&codePoint, 1);
    } else {
        text = QString::fromUtf8(glyph->ligature.data(), qsizetype(glyph->ligature.size()));
    }
    // iconFamily registers the icon font on its first use.
    return {{QStringLiteral("family"), iconFamily(glyph->font)},
            {QStringLiteral("text"), text}};
}

} // namespace kelvane::ui
