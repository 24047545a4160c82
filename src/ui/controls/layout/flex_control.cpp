#include "ui/controls/layout/flex_control.h"

#include "core/util/text.h"

namespace kelvane::ui {

MainAxisAlignment parseMainAxisAlignment(const Control& control, std::string_view attribute)
{
    const std::string v = text::toLower(control.attrString(attribute, ""));
    if (v == "end")
        return MainAxisAlignment::end;
    if (v == "center")
        return MainAxisAlignment::center;
    if (v == "spacebetween")
        return MainAxisAlignment::spaceBetween;
    if (v == "spacearound")
        return MainAxisAlignment::spaceAround;
    if (v == "spaceevenly")
        return MainAxisAlignment::spaceEvenly;
    return MainAxisAlignment::start;
}

CrossAxisAlignment parseCrossAxisAlignment(const Control& control, std::string_view attribute, CrossAxisAlignment absent)
{
    const std::string v = text::toLower(control.attrString(attribute, ""));
    if (v == "end")
        return CrossAxisAlignment::end;
    if (v == "center")
        return CrossAxisAlignment::center;
    if (v == "stretch")
        return CrossAxisAlignment::stretch;
    if (v == "start")
        return CrossAxisAlignment::start;
    return absent;
}

void placeChildren(FlexLayoutItem& layout, const std::vector<std::unique_ptr<ControlElement>>& children)
{
    std::vector<FlexLayoutItem::Entry> entries;
    entries.reserve(children.size());
    for (const auto& child : children)
        entries.push_back({child->item(), child->layoutHints()});
    layout.setEntries(std::move(entries));
}

QQuickItem* FlexControl::createItems(QQuickItem* parentItem)
{
    m_layout = new FlexLayoutItem(parentItem);
    m_layout->setAxis(m_axis);
    m_layout->setFillsMainAxis(true);
    return m_layout;
}

void FlexControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    m_layout->setSpacing(c.attrDouble("spacing", 10));
    m_layout->setMainAlignment(parseMainAxisAlignment(c, "alignment"));
    // A column's children start at its leading edge; a row's sit on its centre line.
    const bool column = m_axis == FlexLayoutItem::Axis::vertical;
    m_layout->setCrossAlignment(column ? parseCrossAxisAlignment(c, "horizontalAlignment")
                                       : parseCrossAxisAlignment(c, "verticalAlignment", CrossAxisAlignment::center));
    // Tight: the main axis hugs the children; otherwise it takes the room it is offered.
    m_layout->setFillsMainAxis(!c.attrBool("tight", false));
    // A width (a column's) or height (a row's) of its own is room offered across.
    m_layout->setCrossOffered((column ? c.attrDouble("width") : c.attrDouble("height")).has_value());
    // In wrap mode the alignments read as wrap alignments, which share these names.
    m_layout->setWrap(c.attrBool("wrap", false), c.attrDouble("runSpacing", 10),
                      parseMainAxisAlignment(c, "runAlignment"));
    placeChildren(*m_layout, reconcileChildren(viewModel.children, m_layout));
    m_scrollable.apply(c, theme(), *m_layout);
}

void FlexControl::childHintsChanged()
{
    placeChildren(*m_layout, children());
}

} // namespace kelvane::ui
