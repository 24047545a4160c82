/*
 * The classic dropdown. Every child that the base keeps (visible and unnamed) is an option, and
 * the field is never editable, so the menu always lists every option. While nothing is chosen, a
 * "hint" child shows in the editor, or "disabled_hint" while disabled. The field has a fixed
 * natural width of 300 and a select icon whose colour can follow the enabled state. The menu takes
 * its look from "bgcolor", "elevation", "borderRadius" and "itemHeight".
 */
#include "ui/controls/choice/dropdown_m2_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "ui/controls/choice/choice_support.h"
#include "ui/element/named_children.h"
#include "ui/interaction/button_look.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr double kMenuElevation = 8;     // the classic menu's elevation
constexpr double kItemHeight = 48;       // and its entries' least height
constexpr double kFieldWidth = 300;      // the text field's width
} // namespace

bool DropdownM2Control::isOption(const Control&) const
{
    // The base already skips hidden and named children, so every other child counts.
    return true;
}

void DropdownM2Control::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    setSkinProperty(m_skin, "editable", false);
    const Theme& t = theme();
    const auto focused = parseColor(&t, c, "focusedColor");
    // Transparent when "focusedColor" is unset.
    setSkinProperty(m_skin, "focusedTextColor", focused ? toQColor(*focused) : QColor(Qt::transparent));
    setSkinProperty(frame(), "naturalWidth", kFieldWidth);
}

ControlPtr DropdownM2Control::hintChild(const ControlViewModel& viewModel) const
{
    // "disabled_hint" instead of "hint" while disabled.
    ControlPtr hint = isDisabled() ? visibleChildNamed(viewModel.children, "disabled_hint") : nullptr;
    return hint ? hint : visibleChildNamed(viewModel.children, "hint");
}

GlyphText DropdownM2Control::trailingIcon(bool) const
{
    // The same icon shows whether the menu is open or not.
    if (const Control* c = control().get())
        if (auto select = iconAttribute(*c, "selectIcon"))
            return *select;
    return glyphOf("arrow_drop_down").value_or(GlyphText{});
}

void DropdownM2Control::adjustDecoration(InputDecoration& decoration) const
{
    const Control* c = control().get();
    if (!c)
        return;
    const Theme& t = theme();
    // The colour follows the state; when it is unset, the decoration keeps its own arrow colour.
    const auto colour = isDisabled() ? parseColor(&t, *c, "selectIconDisabledColor")
                                      : parseColor(&t, *c, "selectIconEnabledColor");
    if (colour)
        decoration.suffixIconColor = *colour;
}

void DropdownM2Control::styleMenu(QQuickItem* menu)
{
    const Control& c = *control();
    const Theme& t = theme();
    setSkinProperty(menu, "fillColor", toQColor(parseColor(&t, c, "bgcolor").value_or(themeRole(*this, ColorRole::surface))));
    setSkinProperty(menu, "elevation", c.attrDouble("elevation", kMenuElevation));
    double radius = 0;
    // Only the top-left corner's radius is used for the whole menu.
    if (auto r = parseBorderRadius(c, "borderRadius"))
        radius = r->topLeft.x;
    setSkinProperty(menu, "shapeRadius", radius);
    setSkinProperty(menu, "selectedColor", withOpacity(role(ColorRole::onSurface), m3::kHoverStateLayerOpacity));
    setSkinProperty(menu, "textColor", role(ColorRole::onSurface));
    setSkinProperty(menu, "iconColor", role(ColorRole::onSurfaceVariant));
    setSkinProperty(menu, "textFont", themeObject()->textStyle(TextStyleRole::bodyLarge)->font());
    // Entries are at least 48 tall: an "itemHeight" of 40 gives 48.
    setSkinProperty(menu, "itemHeight", std::max(kItemHeight, c.attrDouble("itemHeight", kItemHeight)));
    setSkinProperty(menu, "menuWidth", frame()->width());
    setSkinProperty(menu, "maxHeight", c.attrDouble("maxMenuHeight", 0));
}

} // namespace kelvane::ui
