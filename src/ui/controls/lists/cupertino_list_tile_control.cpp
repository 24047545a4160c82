/*
 * Gives the Cupertino list tile its iOS row sizes and its text and icon colors, on top of
 * TileControlBase. tileSlots pairs each of the five slot attributes with the skin holder it fills.
 * slotLooks builds each slot's text style and icon color from the theme's dark flag and "notched".
 * applyKind pushes padding, heights, leading sizes, colors and the cursor onto the skin button
 * m_button. Colors come from named system colors, each with a light and a dark variant.
 */
#include "ui/controls/lists/cupertino_list_tile_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/style/default_text_style.h"

#include <QCursor>

namespace kelvane::ui {
namespace {
// The iOS list row's numbers.
constexpr double kLeadingSize = 28;
constexpr double kNotchedLeadingSize = 30;
constexpr double kLeadingToTitle = 16;
constexpr double kNotchedLeadingToTitle = 12;
constexpr double kMinHeight = 44;
constexpr double kMinHeightWithSubtitle = 55;
constexpr double kSubtitleSize = 12;
constexpr double kNotchedSubtitleSize = 15;
constexpr EdgeInsets kPadding{20, 6, 14, 6};
constexpr EdgeInsets kNotchedPadding{14, 10, 14, 10};
constexpr EdgeInsets kNotchedPaddingWithSubtitle{14, 10, 14, 10};

// Picks the dark or light variant of a named Cupertino system color; an unknown name gives a fully
// transparent color (ARGB 0) instead of failing.
Color systemColor(std::string_view name, bool dark)
{
    const auto c = cupertinoSystemColor(name);
    return c ? (dark ? c->dark : c->light) : Color::fromArgb(0);
}
} // namespace

std::vector<TileControlBase::Slot> CupertinoListTileControl::tileSlots() const
{
    return {{"leading", "leadingHolder"},
            {"title", "titleHolder"},
            {"subtitle", "subtitleHolder"},
            {"additionalInfo", "additionalInfoHolder"},
            {"trailing", "trailingHolder"}};
}

std::map<std::string, ChildLook> CupertinoListTileControl::slotLooks(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const bool dark = t.isDark();
    const bool notched = c.attrBool("notched", false);
    const TextStyle body = defaultTextStyle(t, true);
    std::map<std::string, ChildLook> looks;
    TextStyle title = body;
    title.color = systemColor("label", dark);
    looks["title"].text = title;
    TextStyle subtitle = body;
    // Notched rows use the larger subtitle size: 15 against 12 for plain rows.
    subtitle.fontSize = notched ? kNotchedSubtitleSize : kSubtitleSize;
    subtitle.letterSpacing = 0;
    subtitle.color = systemColor("secondarylabel", dark);
    looks["subtitle"].text = subtitle;
    TextStyle info = body;
    info.color = systemColor("secondarylabel", dark);
    looks["additionalInfo"].text = info;
    // Both sides take the additional-info text style; the leading icon gets the theme's primary
    // color and the trailing one tertiary label.
    for (const char* side : {"leading", "trailing"}) {
        looks[side].text = info;
        looks[side].iconColor = side == std::string_view("leading") ? t.cupertino.primaryColor
                                                                    : systemColor("tertiarylabel", dark);
    }
    looks["leading"].iconSize = notched ? kNotchedLeadingSize : kLeadingSize;
    looks["trailing"].iconSize = 20;
    // Disabled turns every slot's text, and each icon color that is set, to tertiary label; a slot
    // with no icon color gets none.
    if (isDisabled())
        for (auto& [slot, look] : looks) {
            if (look.text)
                look.text->color = systemColor("tertiarylabel", dark);
            if (look.iconColor)
                look.iconColor = systemColor("tertiarylabel", dark);
        }
    return looks;
}

void CupertinoListTileControl::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const bool dark = t.isDark();
    const bool notched = c.attrBool("notched", false);
    const bool hasSubtitle = hasSlot("subtitle");
    // A parsed "contentPadding" wins; otherwise notched rows take the notched insets (the subtitle
    // variant when a subtitle slot is present) and plain rows take kPadding.
    const EdgeInsets padding = parseEdgeInsets(c, "contentPadding")
                                   .value_or(notched ? (hasSubtitle ? kNotchedPaddingWithSubtitle : kNotchedPadding) : kPadding);
    setSkinProperty(m_button, "leftPadding", padding.left);
    setSkinProperty(m_button, "topPadding", padding.top);
    setSkinProperty(m_button, "rightPadding", padding.right);
    setSkinProperty(m_button, "bottomPadding", padding.bottom);
    // The least row height rises from 44 to 55 only when a subtitle slot is present, whatever
    // "notched" says.
    setSkinProperty(m_button, "minHeight", hasSubtitle ? kMinHeightWithSubtitle : kMinHeight);
    // "leadingSize" and "leadingToTitle" override the defaults, which are 30 and 12 for notched
    // rows and 28 and 16 otherwise.
    setSkinProperty(m_button, "leadingSize", c.attrDouble("leadingSize", notched ? kNotchedLeadingSize : kLeadingSize));
    setSkinProperty(m_button, "leadingToTitle",
                    c.attrDouble("leadingToTitle", notched ? kNotchedLeadingToTitle : kLeadingToTitle));
    // Without "bgcolor" the fill is transparent; the pressed color falls back to system grey 4 in
    // the current light or dark variant.
    setSkinProperty(m_button, "fillColor", toQColor(parseColor(&t, c, "bgcolor").value_or(Color::fromArgb(0))));
    setSkinProperty(m_button, "pressedColor",
                    toQColor(parseColor(&t, c, "bgcolorActivated").value_or(systemColor("systemgrey4", dark))));
    setSkinProperty(m_button, "focusColor", toQColor(t.cupertino.primaryColor));
    // Runs on every apply, so the pointing-hand cursor is removed again once the tile stops being
    // tappable.
    if (tappable())
        m_button->setCursor(QCursor(Qt::PointingHandCursor));
    else
        m_button->unsetCursor();
}

} // namespace kelvane::ui
