/*
 * Keeps the children as last given, with each one's slot among the visible ones. This lets a
 * change that only swaps records in place be told apart from one that alters the list.
 */
#include "ui/controls/layout/shown_children.h"

namespace kelvane::ui {

std::optional<std::vector<std::size_t>> ShownChildren::update(const std::vector<ControlPtr>& children)
{
    // m_taken tells a first call, or one after clear, apart from an earlier empty list.
    if (m_taken && children.size() == m_children.size()) {
        std::vector<std::size_t> replaced;
        bool same = true;
        for (std::size_t i = 0; same && i < children.size(); ++i) {
            if (children[i] == m_children[i])
                continue;
            // With children [a, b hidden, c] and c replaced by a visible record of the same id,
            // shown slot 1 is reported. A changed id or visibility forces a rebuild.
            same = children[i]->id == m_children[i]->id && children[i]->isVisible() == (m_shownIndex[i] >= 0);
            if (same && m_shownIndex[i] >= 0)
                replaced.push_back(std::size_t(m_shownIndex[i]));
        }
        if (same) {
            // Only the replaced slots are written: copying the whole list would cost a reference
            // count per child.
            for (std::size_t i = 0; i < children.size(); ++i)
                if (children[i] != m_children[i]) {
                    m_children[i] = children[i];
                    if (m_shownIndex[i] >= 0)
                        m_shown[std::size_t(m_shownIndex[i])] = children[i];
                }
            // The list is empty when every record is the same pointer as before.
            return replaced;
        }
    }
    m_taken = true;
    m_children = children;
    m_shown.clear();
    m_shown.reserve(children.size());
    m_shownIndex.assign(children.size(), -1);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->isVisible()) {
            m_shownIndex[i] = std::ptrdiff_t(m_shown.size());
            m_shown.push_back(children[i]);
        }
    return std::nullopt;
}

void ShownChildren::clear()
{
    m_taken = false;
    m_children.clear();
    m_shownIndex.clear();
    m_shown.clear();
}

} // namespace kelvane::ui
