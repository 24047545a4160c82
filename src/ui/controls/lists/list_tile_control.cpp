/*
 * Supplies the Material list tile's slots, looks and sizing to the shared tile base. tileSlots
 * names the four slots and the skin holders they fill. slotLooks works out the text styles and
 * colours that the slots' controls take. applyKind runs at the end of each apply, picks the least
 * height and spacing, and sends them to the skin's button. updateLook paints the fill, state
 * layer, ripple, shape and padding. It runs again whenever the button's hover, focus or press
 * state changes, so it reads the button's current states rather than stored ones.
 */
#include "ui/controls/lists/list_tile_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/text_style.h"
#include "core/style/visual_density.h"
#include "core/util/log.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"

#include <algorithm>

#include <QCursor>

namespace kelvane::ui {
namespace {
// comp.list: list-item-one/two/three-line-container-height; a dense tile is 8, 8 and 12 lower.
constexpr double kOneLineHeight = 56;
constexpr double kTwoLineHeight = 72;
constexpr double kThreeLineHeight = 88;
constexpr double kDenseOneLineHeight = 48;
constexpr double kDenseTwoLineHeight = 64;
constexpr double kDenseThreeLineHeight = 76;
// One unit of vertical density moves the least height by 4 px; for example, a density of -2 gives
// a one-line tile 56 - 8 = 48.
constexpr double kDensityStep = 4;        // px per unit of visual density
constexpr double kLeadingSpace = 16;      // list-item-leading-space
constexpr double kTrailingSpace = 24;     // the end padding beside a trailing control
constexpr double kHorizontalSpacing = 16; // between leading, the texts and trailing
constexpr double kMinLeadingWidth = 24;   // list-item-leading-icon-size
constexpr double kMinVerticalPadding = 8;
constexpr double kIconSize = 24;          // list-item-leading-icon-size
constexpr int kShapeAnimationMs = 200;

// Picks where leading and trailing sit vertically. titleHeight puts them at the top only when the
// least height is over 72; for example, 88 gives top and 56 gives center. The default threeLine
// mode, and any value not listed, puts them at the top only for three-line tiles.
const char* sideAlignment(ListTileTitleAlignment align, bool threeLine, double height)
{
    switch (align) {
    case ListTileTitleAlignment::top: return "top";
    case ListTileTitleAlignment::bottom: return "bottom";
    case ListTileTitleAlignment::center: return "center";
    case ListTileTitleAlignment::titleHeight: return height > kTwoLineHeight ? "top" : "center";
    case ListTileTitleAlignment::threeLine: break;
    }
    return threeLine ? "top" : "center";
}
} // namespace

ListTileControl::~ListTileControl()
{
    m_focus.reset(); // a focused skin reports losing focus as it goes: nowhere to send it
}

// The base apply matches and reconciles slots in this order, and each holder name must be a
// QQuickItem property of the skin.
std::vector<TileControlBase::Slot> ListTileControl::tileSlots() const
{
    return {{"leading", "leadingHolder"}, {"title", "titleHolder"}, {"subtitle", "subtitleHolder"},
            {"trailing", "trailingHolder"}};
}

// A long press is sent only when the tile asks for it and is enabled. watchStates re-runs
// updateLook on every button state change, and focus changes go out as "focus" or "blur".
void ListTileControl::skinCreated()
{
    SignalRelay::connect(m_button, "pressAndHold()", [this] {
        if (control() && control()->attrBool("onLongPress", false) && !isDisabled())
            sendEvent("long_press");
    });
    watchStates(m_button, [this] { updateLook(); });
    m_focus = std::make_unique<ControlFocus>(m_button, [this](bool focused) { sendEvent(focused ? "focus" : "blur"); });
}

// Content colours follow the priority disabled, then selected, then the given colour. For example,
// a selected tile with no "selectedColor" shows its title and icons in the theme's primary colour.
std::map<std::string, ChildLook> ListTileControl::slotLooks(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const bool selected = c.attrBool("selected", false);
    const bool disabled = isDisabled();
    const Color onSurface = themeRole(*this, ColorRole::onSurface);
    const Color onSurfaceVariant = themeRole(*this, ColorRole::onSurfaceVariant);
    const Color selectedColor = parseColor(&t, c, "selectedColor").value_or(themeRole(*this, ColorRole::primary));
    const Color disabledColor = onSurface.withOpacity(m3::kDisabledContentOpacity);
    auto content = [&](Color normal) { return disabled ? disabledColor : selected ? selectedColor : normal; };

    // Starts from the theme's style for the role, or a default style, sets the state colour, then
    // merges the tile's own style attribute on top.
    auto styled = [&](TextStyleRole role, const char* attribute, Color color) {
        TextStyle s = t.textStyle(role).value_or(TextStyle{});
        s.color = color;
        if (auto own = parseTextStyle(&t, c, attribute))
            s = s.mergedWith(*own);
        return s;
    };
    const auto style = parseListTileStyle(c.attrString("style")).value_or(ListTileStyle::list);
    const Color textColor = parseColor(&t, c, "textColor").value_or(onSurface);
    const Color iconColor = parseColor(&t, c, "iconColor").value_or(onSurfaceVariant);
    std::map<std::string, ChildLook> looks;
    looks["title"].text = styled(style == ListTileStyle::drawer ? TextStyleRole::labelLarge : TextStyleRole::bodyLarge,
                                 "titleTextStyle", content(textColor));
    // The subtitle ignores "selected": it gets the disabled colour, or "textColor", or
    // on-surface-variant.
    looks["subtitle"].text = styled(TextStyleRole::bodyMedium, "subtitleTextStyle",
                                    disabled ? disabledColor : parseColor(&t, c, "textColor").value_or(onSurfaceVariant));
    for (const char* side : {"leading", "trailing"}) {
        ChildLook& look = looks[side];
        // Side texts start from on-surface-variant; "textColor" does not reach them.
        look.text = styled(TextStyleRole::labelSmall, "leadingAndTrailingTextStyle", content(onSurfaceVariant));
        look.iconColor = content(iconColor);
        look.iconSize = kIconSize;
    }
    return looks;
}

void ListTileControl::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    // Allowed, but almost always a mistake in the app: said once per tile.
    if (!hasSlot("title") && !m_reportedNoTitle) {
        m_reportedNoTitle = true;
        log::error("Control " + id() + " (" + c.type + "): it has no visible \"title\" child and shows no title");
    }
    // The least height: one, two or three lines, dense or not, moved by the visual density.
    const bool threeLine = c.attrBool("isThreeLine", false) && hasSlot("subtitle");
    const bool dense = c.attrBool("dense", false);
    const double lines = threeLine ? (dense ? kDenseThreeLineHeight : kThreeLineHeight)
                         : hasSlot("subtitle") ? (dense ? kDenseTwoLineHeight : kTwoLineHeight)
                                               : (dense ? kDenseOneLineHeight : kOneLineHeight);
    const VisualDensity density = parseVisualDensity(c.attrString("visualDensity"), t.visualDensity).value_or(t.visualDensity);
    // An explicit "minHeight" replaces the computed value, and the computed value is clamped at 0.
    // Example: a dense tile with a subtitle and vertical density -1 gives 64 + (-1 × 4) = 60.
    m_minHeight = c.attrDouble("minHeight").value_or(std::max(0.0, lines + density.vertical * kDensityStep));
    setSkinProperty(m_button, "minHeight", m_minHeight);
    setSkinProperty(m_button, "minLeadingWidth", c.attrDouble("minLeadingWidth", kMinLeadingWidth));
    setSkinProperty(m_button, "horizontalSpacing",
                    c.attrDouble("horizontalSpacing", kHorizontalSpacing + density.horizontal * kDensityStep / 2));
    setSkinProperty(m_button, "minVerticalPadding", c.attrDouble("minVerticalPadding", kMinVerticalPadding));
    const auto titleAlignment =
        parseListTileTitleAlignment(c.attrString("titleAlignment")).value_or(ListTileTitleAlignment::threeLine);
    // Takes m_minHeight, so an explicit "minHeight" can switch titleHeight between top and center.
    setSkinProperty(m_button, "sideAlignment", QString::fromLatin1(sideAlignment(titleAlignment, threeLine, m_minHeight)));
    setSkinProperty(m_button, "checked", c.attrBool("selected", false));
    setSkinProperty(m_button, "shapeMs", kShapeAnimationMs);
    setSkinProperty(m_button, "accessibleName", QString::fromStdString(c.attrString("semanticsLabel", "")));
    // A "click" cursor or a tappable tile gets the pointing hand. Any other case clears the
    // cursor.
    if (auto cursor = c.attrString("mouseCursor"); cursor && *cursor == "click")
        m_button->setCursor(QCursor(Qt::PointingHandCursor));
    else if (tappable())
        m_button->setCursor(QCursor(Qt::PointingHandCursor));
    else
        m_button->unsetCursor();
    // Runs here too, because selection, colours and padding can change without any button state
    // change.
    updateLook();
    m_focus->apply(c);
}

void ListTileControl::updateLook()
{
    const Control* c = control().get();
    // Returns until both the skin and a control record exist, so state signals before the first
    // apply do nothing.
    if (!m_skin || !c)
        return;
    const Theme& t = theme();
    ControlStates states = statesOf(m_button);
    const bool selected = c->attrBool("selected", false);
    if (selected)
        states = states.with(ControlState::selected);
    const Color onSurface = themeRole(*this, ColorRole::onSurface);

    // The container: "bgcolor", or "selectedTileColor" while selected; transparent by default.
    Color fill = Color::fromArgb(0);
    if (auto bg = parseColor(&t, *c, "bgcolor"))
        fill = *bg;
    if (selected)
        if (auto bg = parseColor(&t, *c, "selectedTileColor"))
            fill = *bg;
    // The state layer in on-surface (list-item-*-state-layer-color), or the tile's own colours.
    Color overlay = Color::fromArgb(0);
    // Only one state layer shows, by priority pressed, then focused, then hovered. For example, a
    // tile that is hovered and focused uses the focus colour.
    if (states.has(ControlState::pressed))
        overlay = parseColor(&t, *c, "bgcolorActivated").value_or(onSurface.withOpacity(m3::kPressedStateLayerOpacity));
    else if (states.has(ControlState::focused))
        overlay = parseColor(&t, *c, "focusColor").value_or(onSurface.withOpacity(m3::kFocusStateLayerOpacity));
    else if (states.has(ControlState::hovered))
        overlay = parseColor(&t, *c, "hoverColor").value_or(onSurface.withOpacity(m3::kHoverStateLayerOpacity));
    // The ripple colour does not depend on the state, so it is already set when a press begins.
    const Color ripple = parseColor(&t, *c, "bgcolorActivated").value_or(onSurface.withOpacity(m3::kPressedStateLayerOpacity));

    // Without "contentPadding", the padding is 16 on the left, 24 on the right and 0 at the top
    // and bottom.
    const EdgeInsets padding = parseEdgeInsets(*c, "contentPadding").value_or(EdgeInsets{kLeadingSpace, 0, kTrailingSpace, 0});
    const auto shape = parseOutlinedBorder(*c, "shape");
    setSkinProperty(m_button, "fillColor", toQColor(fill));
    setSkinProperty(m_button, "overlayColor", toQColor(overlay));
    setSkinProperty(m_button, "rippleColor", toQColor(ripple));
    setSkinProperty(m_button, "shapeRadius", shape ? radiusOf(*shape) : 0.0);
    setSkinProperty(m_button, "leftPadding", padding.left);
    setSkinProperty(m_button, "topPadding", padding.top);
    setSkinProperty(m_button, "rightPadding", padding.right);
    setSkinProperty(m_button, "bottomPadding", padding.bottom);
}

} // namespace kelvane::ui
