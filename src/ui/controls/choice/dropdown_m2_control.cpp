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
constexpr double kSelectIconSize = 24;
constexpr double kFieldWidth = 300;      // the text field's width
} // namespace

bool DropdownM2Control::isOption(const Control&) const
{
    return true;
}

void DropdownM2Control::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    applyField(c, false);
    setSkinProperty(m_skin, "editable", false);
    const auto prefix = iconAttribute(c, "prefixIcon");
    setSkinProperty(m_skin, "leadingText", prefix ? prefix->text : QString());
    setSkinProperty(m_skin, "leadingFamily", prefix ? prefix->family : QString());
    const GlyphText select = iconAttribute(c, "selectIcon").value_or(glyphOf("arrow_drop_down").value_or(GlyphText{}));
    setSkinProperty(m_skin, "trailingText", select.text);
    setSkinProperty(m_skin, "trailingFamily", select.family);
    setSkinProperty(m_skin, "openTrailingText", select.text);
    setSkinProperty(m_skin, "openTrailingFamily", select.family);
    setSkinProperty(m_skin, "trailingSize", c.attrDouble("selectIconSize", kSelectIconSize));
    const Theme& t = theme();
    const auto enabledColor = parseColor(&t, c, "selectIconEnabledColor");
    const auto disabledColor = parseColor(&t, c, "selectIconDisabledColor");
    if (isDisabled() && disabledColor)
        setSkinProperty(m_skin, "iconColor", toQColor(*disabledColor));
    else if (!isDisabled() && enabledColor)
        setSkinProperty(m_skin, "iconColor", toQColor(*enabledColor));
    if (auto focused = parseColor(&t, c, "focusedColor"))
        setSkinProperty(m_skin, "focusedTextColor", toQColor(*focused));
    setSkinProperty(m_skin, "implicitWidth", kFieldWidth);
    // The hint shows while nothing is chosen: "disabled_hint" instead while disabled.
    ControlPtr hint = isDisabled() ? visibleChildNamed(viewModel.children, "disabled_hint") : nullptr;
    if (!hint)
        hint = visibleChildNamed(viewModel.children, "hint");
    auto* holder = m_skin->property("holder").value<QQuickItem*>();
    reconcileChildren(hint && !m_selected ? std::vector<ControlPtr>{hint} : std::vector<ControlPtr>{}, holder);
}

void DropdownM2Control::styleMenu(QQuickItem* menu)
{
    const Control& c = *control();
    const Theme& t = theme();
    setSkinProperty(menu, "fillColor", toQColor(parseColor(&t, c, "bgcolor").value_or(themeRole(*this, ColorRole::surface))));
    setSkinProperty(menu, "elevation", c.attrDouble("elevation", kMenuElevation));
    double radius = 0;
    if (auto r = parseBorderRadius(c, "borderRadius"))
        radius = r->topLeft.x;
    setSkinProperty(menu, "shapeRadius", radius);
    setSkinProperty(menu, "selectedColor", withOpacity(role(ColorRole::onSurface), m3::kHoverStateLayerOpacity));
    setSkinProperty(menu, "textColor", role(ColorRole::onSurface));
    setSkinProperty(menu, "iconColor", role(ColorRole::onSurfaceVariant));
    setSkinProperty(menu, "textFont", themeObject()->textStyle(TextStyleRole::bodyLarge)->font());
    setSkinProperty(menu, "itemHeight", std::max(kItemHeight, c.attrDouble("itemHeight", kItemHeight)));
    setSkinProperty(menu, "menuWidth", m_skin->width());
    setSkinProperty(menu, "maxHeight", c.attrDouble("maxMenuHeight", 0));
}

} // namespace kelvane::ui
