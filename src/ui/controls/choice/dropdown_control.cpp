/*
 * The Material 3 dropdown. Its options are the "dropdownoption" children, and on top of the shared
 * base it lets the user type in the field. A text edit opens the menu, or refilters an open one.
 * applyKind sets editability and a natural width from the widest label. filter narrows m_shown to
 * labels containing the typed text and highlights the first enabled match. styleMenu colours the
 * menu from "bgcolor" and "elevation", taken as one value or per state.
 */
#include "ui/controls/choice/dropdown_control.h"

#include "core/decode/colors.h"
#include "core/style/state_parsers.h"
#include "ui/controls/choice/choice_support.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

#include <QFontMetricsF>

#include <algorithm>

namespace kelvane::ui {
namespace {
constexpr double kMenuElevation = 3;   // menu.container-elevation (level 2)
constexpr double kMenuRadius = 4;      // menu.container-shape (corner-extra-small)
constexpr double kFieldMinWidth = 112;
// The field's room beside its text: 16 before (48 with a leading icon), 48 for the arrow.
constexpr double kFieldTextInset = 16 + 48;
// Added with a leading icon, so the 16 before the text becomes 48.
constexpr double kLeadingIconRoom = 32;

// Whether `text` contains `part`, letters compared case-insensitively. O(length).
bool containsIgnoringCase(const std::string& text, const QString& part)
{
    return QString::fromStdString(text).contains(part, Qt::CaseInsensitive);
}

} // namespace

bool DropdownControl::isOption(const Control& child) const
{
    return child.type == "dropdownoption";
}

QQuickItem* DropdownControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* box = DropdownBase::createItems(parentItem);
    if (m_skin)
        SignalRelay::connect(m_skin, "textEdited()", [this] {
            if (!control() || isDisabled())
                return;
            if (!menu()) {
                openMenu();
                return;
            }
            filter();
            fillMenu();
        });
    return box;
}

void DropdownControl::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    setSkinProperty(m_skin, "editable", c.attrBool("editable", false));
    // As wide as the longest option (or "width"; "expand" fills the parent's width).
    const QFontMetricsF metrics(m_skin->property("font").value<QFont>());
    double widest = 0;
    for (const Option& o : m_options)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(o.label)));
    const bool leading = c.attrString("leadingIcon").has_value() || c.attrString("prefixIcon").has_value();
    setSkinProperty(frame(), "naturalWidth",
                    std::max(kFieldMinWidth, std::ceil(widest) + kFieldTextInset + (leading ? kLeadingIconRoom : 0)));
}

GlyphText DropdownControl::trailingIcon(bool open) const
{
    const Control* c = control().get();
    // When open, "selectedTrailingIcon" wins, else the up arrow. When closed, "trailingIcon", then
    // "selectIcon", then the down arrow. A glyph that is not found gives an empty GlyphText.
    if (open) {
        if (auto selected = c ? iconAttribute(*c, "selectedTrailingIcon") : std::nullopt)
            return *selected;
        return glyphOf("arrow_drop_up").value_or(GlyphText{});
    }
    if (c) {
        if (auto trailing = iconAttribute(*c, "trailingIcon"))
            return *trailing;
        if (auto select = iconAttribute(*c, "selectIcon"))
            return *select;
    }
    return glyphOf("arrow_drop_down").value_or(GlyphText{});
}

void DropdownControl::adjustDecoration(InputDecoration& decoration) const
{
    // "leadingIcon" comes before "prefixIcon" (which the decoration reads itself).
    if (const Control* c = control().get())
        if (auto leading = iconAttribute(*c, "leadingIcon"))
            decoration.prefixIcon = leading;
}

void DropdownControl::filter()
{
    const Control* c = control().get();
    const QString typed = m_skin->property("text").toString();
    const bool editable = c && c->attrBool("editable", false);
    // Only text the user typed filters: the chosen option's label shows every option.
    std::string chosenLabel;
    for (const Option& o : m_options)
        if (m_selected && o.value == *m_selected)
            chosenLabel = o.label;
    // Example: with "Red" selected, typing "Red" is not searching and every option shows; typing
    // "re" is searching.
    const bool searching = editable && !typed.isEmpty() && typed.toStdString() != chosenLabel;
    // c is non-null whenever searching is true, because editable needs it.
    if (!searching || !c->attrBool("enableFilter", false)) {
        showAll();
    } else {
        m_shown.clear();
        for (std::size_t i = 0; i < m_options.size(); ++i)
            if (containsIgnoringCase(m_options[i].label, typed))
                m_shown.push_back(i);
        // The filtered list drops the highlight; the search step below may set it again.
        m_highlight = -1;
    }
    // Without "enableFilter", search still highlights the first enabled match, in the full list.
    // Example: options "Red", "Green" and typed "re" highlight 0.
    if (searching && c->attrBool("enableSearch", true)) {
        m_highlight = -1;
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            if (m_options[m_shown[i]].enabled && containsIgnoringCase(m_options[m_shown[i]].label, typed)) {
                m_highlight = int(i);
                break;
            }
    }
}

void DropdownControl::styleMenu(QQuickItem* menu)
{
    const Control& c = *control();
    const Theme& t = theme();
    const ControlStates plain;
    // "bgcolor": one colour, or one per state (the plain state's is used).
    QColor fill = role(ColorRole::surfaceContainer);
    const std::string bgcolor = c.attrString("bgcolor", "");
    // A value starting with "{" is read as a per-state map, and its plain-state colour is used.
    if (bgcolor.starts_with("{")) {
        if (auto bg = parseStateColor(&t, c, "bgcolor"))
            if (auto resolved = bg->resolve(plain))
                fill = toQColor(*resolved);
    } else if (auto colour = parseColor(&t, c, "bgcolor")) {
        fill = toQColor(*colour);
    }
    double elevation = kMenuElevation;
    // A per-state "elevation" gives its plain-state value, falling back to 3.
    if (auto e = parseStateDouble(c, "elevation"))
        elevation = e->resolve(plain).value_or(elevation);
    setSkinProperty(menu, "fillColor", fill);
    setSkinProperty(menu, "elevation", elevation);
    setSkinProperty(menu, "shapeRadius", kMenuRadius);
    setSkinProperty(menu, "selectedColor", role(ColorRole::secondaryContainer));
    setSkinProperty(menu, "textColor", role(ColorRole::onSurface));
    setSkinProperty(menu, "iconColor", role(ColorRole::onSurfaceVariant));
    setSkinProperty(menu, "textFont", themeObject()->textStyle(TextStyleRole::labelLarge)->font());
    setSkinProperty(menu, "itemHeight", 48.0);
    // The menu is as wide as the field's frame unless "menuWidth" is given.
    setSkinProperty(menu, "menuWidth", c.attrDouble("menuWidth", frame()->width()));
    setSkinProperty(menu, "maxHeight", c.attrDouble("menuHeight", 0));
}

} // namespace kelvane::ui
