/*
 * Builds a card from two nested BoxLayoutItems and a DecorationItem. The outer box carries the
 * margin as padding, the inner one holds the content, and the surface is painted behind it at z -1
 * and kept on the inner box's rectangle through that box's geometry signals. apply starts from the
 * variant's look, then applies attribute overrides for colour, tint, elevation, shadow colour and
 * shape, sets the margin and clipping, and when a rounded shape clips, adds a LayerBlendEffect on
 * the inner box that masks the content. variantLook and elevationShadows are static and depend
 * only on their arguments.
 */
#include "ui/controls/layout/card_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/util/text.h"
#include "ui/items/decoration_item.h"
#include "ui/items/layer_blend_effect.h"

#include <cmath>

namespace kelvane::ui {

namespace {
CardVariant parseCardVariant(const Control& c)
{
    // A missing or unknown variant gives elevated.
    const std::string v = text::toLower(c.attrString("variant", ""));
    if (v == "filled")
        return CardVariant::filled;
    if (v == "outlined")
        return CardVariant::outlined;
    return CardVariant::elevated;
}

// Takes the theme's colour for the role, or the given constant when the theme has none.
Color role(const ThemeLookup& t, ColorRole r, Color fallback) { return t.color(r).value_or(fallback); }

Color withAlpha(Color c, double alpha)
{
    // Replaces only the alpha byte; e.g. alpha 0.3 gives lround(76.5) = 77.
    return Color::fromArgb((c.argb & 0x00FFFFFFu) | (std::uint32_t(std::lround(alpha * 255)) << 24));
}

// The surface tint laid over a surface more strongly the higher it sits.
Color tinted(Color surface, Color tint, double elevation)
{
    // The amount is 0.05 at elevation 1 and rises by 0.01 per step, capped at 0.14 from elevation
    // 10; e.g. 3 gives 0.07, and 0.5 gives 0.045.
    const double amount = elevation <= 0 ? 0 : std::min(0.14, 0.05 + 0.01 * (elevation - 1));
    auto channel = [&](int shift) {
        const double s = double((surface.argb >> shift) & 0xFF), t = double((tint.argb >> shift) & 0xFF);
        // A linear blend per channel; e.g. surface 200 with tint 100 at 0.07 gives 193. The
        // surface's alpha is kept.
        return std::uint32_t(std::lround(s + (t - s) * amount)) << shift;
    };
    return Color::fromArgb((surface.argb & 0xFF000000u) | channel(16) | channel(8) | channel(0));
}
} // namespace

CardControl::Look CardControl::variantLook(CardVariant variant, const ThemeLookup& t)
{
    switch (variant) {
    case CardVariant::filled:
        // Each variant is its theme role's colour (with a constant when the theme lacks it) and a
        // default elevation; only outlined adds a 1 px side.
        return {role(t, ColorRole::surfaceContainerHighest, Color::fromArgb(0xFFE6E0E9u)), 0, std::nullopt};
    case CardVariant::outlined:
        return {role(t, ColorRole::surface, Color::fromArgb(0xFFFEF7FFu)), 0,
                BorderSide{role(t, ColorRole::outlineVariant, Color::fromArgb(0xFFCAC4D0u)), 1.0}};
    case CardVariant::elevated:
    default:
        return {role(t, ColorRole::surfaceContainerLow, Color::fromArgb(0xFFF7F2FAu)), 1, std::nullopt};
    }
}

std::vector<BoxShadow> CardControl::elevationShadows(double elevation, Color shadowColor)
{
    if (elevation <= 0)
        return {};
    // A sharp key light under the card and a wider ambient one, both growing with the height.
    BoxShadow key{withAlpha(shadowColor, 0.3), Offset{0, std::min(elevation, 8.0)}, 2 * elevation, 0};
    BoxShadow ambient{withAlpha(shadowColor, 0.15), Offset{0, std::min(elevation, 8.0)}, 3 * elevation,
                      std::min(elevation, 3.0)};
    return {ambient, key};
}

CardControl::CardControl(ElementContext& context, std::string id, ControlElement* parent)
    : ContentControl(context, std::move(id), parent)
{
}

CardControl::~CardControl() = default;

QQuickItem* CardControl::createItems(QQuickItem* parentItem)
{
    m_outer = new BoxLayoutItem(parentItem);
    m_inner = new BoxLayoutItem(m_outer);
    m_outer->setChild(m_inner);
    m_surface = new DecorationItem(m_outer);
    // The surface sits behind the inner box, and the connections below keep it on that box
    // whenever the box moves or resizes.
    m_surface->setZ(-1);
    for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged})
        QObject::connect(m_inner, signal, m_surface, [this] { layoutSurface(); });
    return m_outer;
}

void CardControl::layoutSurface()
{
    // The inner box's rectangle in the outer box's coordinates, so the margin stays outside the
    // surface.
    m_surface->setBoxRect(QRectF(m_inner->position(), m_inner->size()));
}

void CardControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const Look look = variantLook(parseCardVariant(c), t);
    // The attribute overrides the variant's elevation; negative values clamp to 0, which removes
    // the shadows and the tint.
    const double elevation = std::max(0.0, c.attrDouble("elevation", look.elevation));
    const Color shadowColor = parseColor(&t, c, "shadowColor").value_or(role(t, ColorRole::shadow, Color::fromArgb(0xFF000000u)));

    BoxDecoration surface;
    surface.color = look.color;
    // An explicit colour wins over a tint; the tint is mixed into the variant's colour at the
    // final elevation, so at elevation 0 it has no effect.
    if (auto color = parseColor(&t, c, "color"))
        surface.color = *color;
    else if (auto tint = parseColor(&t, c, "surfaceTintColor"))
        surface.color = tinted(look.color, *tint, elevation);
    surface.shadows = elevationShadows(elevation, shadowColor);
    surface.borderRadius = BorderRadius::circular(kCornerRadius);
    if (auto shape = parseOutlinedBorder(c, "shape")) {
        if (shape->kind == OutlinedBorderShape::Kind::circle) {
            surface.shape = BoxShape::circle;
            surface.borderRadius.reset();
        } else if (shape->kind == OutlinedBorderShape::Kind::stadium) {
            surface.borderRadius = BorderRadius::circular(1e6); // clamped to half the short side
        } else {
            // The other shape kinds bring their own corner radii.
            surface.borderRadius = shape->radius;
        }
    }
    // Only the outlined look has a side, and that side is used for all four edges.
    if (look.outline)
        surface.border = Border{look.outline, look.outline, look.outline, look.outline};
    m_surface->setDecoration(surface);

    const EdgeInsets margin = parseEdgeInsets(c, "margin").value_or(
        EdgeInsets{kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin});
    m_outer->setPadding({margin.left, margin.top, margin.right, margin.bottom});
    // Any value other than "none", in any case, clips the inner box to its rectangle; rounded
    // corners need the effect below as well.
    const bool clips = text::toLower(c.attrString("clipBehavior", "none")) != "none";
    m_inner->setClip(clips);
    // A clip follows the card's shape: square corners need only the rectangle above.
    const bool rounded = surface.shape == BoxShape::circle ||
                         (surface.borderRadius && !(*surface.borderRadius == BorderRadius{}));
    // The effect is created only when first needed and is kept after that; a later card without
    // rounded clipping clears its overlay instead.
    if (clips && rounded && !m_roundClip)
        m_roundClip = std::make_unique<LayerBlendEffect>(context().engine(), m_inner);
    if (m_roundClip) {
        std::optional<BlendOverlay> clip;
        if (clips && rounded) {
            clip.emplace();
            // A dst blend with the clip shape keeps the content only inside the card's outline.
            clip->mode = BlendMode::dst;
            clip->clipRadius = surface.borderRadius;
            clip->clipCircle = surface.shape == BoxShape::circle;
        }
        m_roundClip->setOverlay(clip);
    }
    // An empty card is just its surface.
    placeContent(viewModel, *m_inner, nullptr);
    // Run again after the content is placed, so the surface matches the inner box even if no
    // geometry signal fired.
    layoutSurface();
}

} // namespace kelvane::ui
