#include "style/theme_object.h"

#include "decode/colors.h"
#include "decode/icons.h"
#include "style/fonts.h"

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
static_assert(std::size(kRoleSources) == material::kColorRoleCount, "every role has a source");

QColor toQColor(Color c) { return QColor::fromRgba(c.argb); }

QColor roleColor(const Theme& theme, const RoleSource& source)
{
    if (auto own = theme.color(source.role))
        return toQColor(*own);
    if (auto fallback = themeRoleColor(theme, source.decoderName))
        return toQColor(*fallback);
    return QColor(Qt::transparent);
}

// A component theme's colour member, else `fallback`.
QColor memberColor(const ComponentTheme* component, std::string_view key, QColor fallback)
{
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
    const double size = style.fontSize.value_or(14);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    font.setItalic(style.italic.value_or(false));
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing.value_or(0));
    const QColor color = style.color ? toQColor(*style.color) : fallbackColor;
    // Kept to 1/64 px like the font's own metrics, so that 52/45 × 45 is 52 again.
    const qreal lineHeight = style.height ? std::round(*style.height * size * 64) / 64 : 0;
    if (font == m_font && color == m_color && lineHeight == m_lineHeight)
        return;
    m_font = font;
    m_color = color;
    m_lineHeight = lineHeight;
    emit changed();
}

ThemeObject::ThemeObject(ThemePtr theme, QObject* parent) : QObject(parent), m_theme(std::move(theme))
{
    for (auto& style : m_textStyles)
        style = new TextStyleObject(this);
    update();
}

void ThemeObject::setTheme(ThemePtr theme)
{
    if (!theme || theme == m_theme || *theme == *m_theme) {
        if (theme)
            m_theme = std::move(theme);
        return;
    }
    m_theme = std::move(theme);
    update();
    emit changed();
}

void ThemeObject::update()
{
    const Theme& t = *m_theme;
    m_fontFamily = t.fontFamily ? QString::fromStdString(*t.fontFamily) : defaultFontFamily();
    for (const RoleSource& source : kRoleSources)
        m_roles[std::size_t(source.role)] = roleColor(t, source);
    for (const TextStyleKey& key : textStyleKeys())
        m_textStyles[std::size_t(key.role)]->set(t.textTheme.get(key.role), m_fontFamily, onSurface());

    m_pageBackground = toQColor(t.colors.scaffoldBackground);
    // Material 3's divider: one pixel of outline variant.
    const ComponentTheme* divider = t.component("divider_theme");
    m_dividerColor = memberColor(divider, "color", toQColor(t.colors.divider));
    m_dividerThickness = memberNumber(divider, "thickness", 1);
    // Material 3's progress indicators: primary on a secondary-container track (linear) or on
    // no track (circular, the 2023 design).
    const ComponentTheme* progress = t.component("progress_indicator_theme");
    m_progressColor = memberColor(progress, "color", primary());
    m_progressLinearTrackColor = memberColor(progress, "linear_track_color", secondaryContainer());
    m_progressCircularTrackColor = memberColor(progress, "circular_track_color", QColor(Qt::transparent));
}

QVariantMap ThemeObject::icon(const QString& name) const
{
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
    const std::string_view family = iconFontFamily(glyph->font);
    return {{QStringLiteral("family"), QString::fromUtf8(family.data(), qsizetype(family.size()))},
            {QStringLiteral("text"), text}};
}

} // namespace kelvane::ui
