/*
 * Helpers shared by the navigation controls. They read a record's children from the app state,
 * pick an icon from a named child slot or an attribute, and turn optional colours into skin
 * values. fillingBox makes a box layout that keeps its holder's size. SelectedIndex takes a
 * selection from the record and writes a user's choice back through the backend.
 */
#include "ui/controls/navigation/navigation_support.h"

#include "core/decode/attribute.h"
#include "ui/element/control_element.h"
#include "ui/element/named_children.h"
#include "ui/layout/box_layout.h"

#include <QColor>

namespace kelvane::ui {

std::vector<ControlPtr> childRecords(const AppState& state, const Control& record)
{
    std::vector<ControlPtr> out;
    out.reserve(record.childIds.size());
    // Child ids with no record in the state are skipped, so the result can be shorter than
    // childIds.
    for (const auto& childId : record.childIds)
        if (ControlPtr child = state.get(childId))
            out.push_back(std::move(child));
    return out;
}

std::optional<GlyphText> slotOrAttributeIcon(const AppState& state, const Control& record, std::string_view slot,
                                             std::string_view attribute, std::string_view childAttribute)
{
    // The named child's icon wins over the record's own attribute; when that child is absent,
    // hidden or has no icon, the attribute is read.
    if (!record.childIds.empty())
        if (const ControlPtr child = visibleChildNamed(childRecords(state, record), slot))
            if (auto glyph = iconAttribute(*child, childAttribute))
                return glyph;
    return iconAttribute(record, attribute);
}

QVariant optionalColor(const std::optional<Color>& color)
{
    // An absent colour becomes an invalid QVariant, which the skin can tell apart from any QColor.
    return color ? QVariant(QColor::fromRgba(color->argb)) : QVariant();
}

BoxLayoutItem* fillingBox(QQuickItem* holder)
{
    auto* box = new BoxLayoutItem(holder);
    box->setAlignment(BoxLayoutItem::Align{0, 0});
    // The box is sized to the holder now and on every later resize; with the box as context, the
    // connections end when the box is destroyed.
    QObject::connect(holder, &QQuickItem::widthChanged, box, [box, holder] { box->setWidth(holder->width()); });
    QObject::connect(holder, &QQuickItem::heightChanged, box, [box, holder] { box->setHeight(holder->height()); });
    box->setSize(holder->size());
    return box;
}

void SelectedIndex::takeOver(const Control& record, std::string_view attribute, std::optional<int> absent, int count)
{
    // An absent attribute yields the caller's default. A present value that is not a number or is
    // out of range returns early and keeps the previous index. With count 3, "3" or "-1" is
    // reported and ignored.
    std::optional<int> wanted = absent;
    if (record.attr(attribute)) {
        const std::optional<long long> given = record.attrInt(attribute); // reports a non-number
        if (!given)
            return;
        if (*given < 0 || *given >= count) {
            reportMalformedAttribute(record, attribute,
                                     "out of range: there are " + std::to_string(count) + " to choose from");
            return;
        }
        wanted = int(*given);
    }
    m_index = wanted;
}

bool SelectedIndex::choose(ControlElement& element, int index)
{
    // Choosing the current index does nothing and returns false, so no repeated "change" reaches
    // the backend.
    if (m_index == index)
        return false;
    m_index = index;
    const std::string text = std::to_string(index);
    auto& backend = element.elementContext().backend();
    // The state and the event carry the index as decimal text, for example 2 as "2", and the state
    // is written before the event is triggered.
    backend.updateControlState(element.id(), {{"selectedindex", text}});
    backend.triggerControlEvent(element.id(), "change", text);
    return true;
}

} // namespace kelvane::ui
