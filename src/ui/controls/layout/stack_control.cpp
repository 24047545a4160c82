/*
 * Maps a "stack" control's attributes onto a StackLayoutItem and passes it the children's items
 * with their layout hints. createItems must run first, because apply and childHintsChanged both
 * write through m_layout, which only createItems sets. apply sets fit, alignment, exact-size flags
 * and clipping, reconciles the children into the layout item, then rebuilds the entry list so the
 * children's hints reach the layout.
 */
#include "ui/controls/layout/stack_control.h"

#include "core/decode/geometry.h"
#include "core/util/log.h"
#include "core/util/text.h"
#include "ui/layout/stack_layout.h"

namespace kelvane::ui {

QQuickItem* StackControl::createItems(QQuickItem* parentItem)
{
    m_layout = new StackLayoutItem(parentItem);
    return m_layout;
}

void StackControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    // Matching ignores letter case; "expand" and "passthrough" pick their modes, and anything
    // else, an absent attribute included, gives loose.
    const std::string fit = text::toLower(c.attrString("fit", ""));
    m_layout->setFit(fit == "expand" ? StackLayoutItem::Fit::expand
                     : fit == "passthrough" ? StackLayoutItem::Fit::passthrough
                                            : StackLayoutItem::Fit::loose);
    // Top-start by default; a right-to-left page would mirror this.
    const Alignment alignment = parseAlignment(c, "alignment").value_or(Alignment{-1, -1});
    m_layout->setAlignment(alignment.x, alignment.y);
    // Passthrough hands on an exact size of the stack's own.
    m_layout->setExactSize(c.attrDouble("width").has_value(), c.attrDouble("height").has_value());
    // Hard-edge clipping unless told "none".
    m_layout->setClip(text::toLower(c.attrString("clipBehavior", "hardedge")) != "none");

    reconcileChildren(viewModel.children, m_layout);
    childHintsChanged();
}

void StackControl::childHintsChanged()
{
    std::vector<StackLayoutItem::Entry> entries;
    for (const auto& child : children())
        entries.push_back({child->item(), child->layoutHints()});
    m_layout->setEntries(std::move(entries));
}

} // namespace kelvane::ui
