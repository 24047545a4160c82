#pragma once
// The visible children of a control as it last applied them, and what an update changed. Most
// updates replace one child's record and leave the list alone (the same ids in the same order,
// each as visible as before); that is told apart in O(children) pointer compares, reading the
// attributes of the replaced records only, so a long column or list does not read every child's
// attributes again for each change of one.

#include "core/control.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kelvane::ui {

class ShownChildren {
public:
    // Takes the children as the store lists them. When the list is the same, returns the indices
    // (among the shown) of the records replaced; nullopt when it changed, or on the first call.
    // records() holds the shown children afterwards either way.
    std::optional<std::vector<std::size_t>> update(const std::vector<ControlPtr>& children);
    // The visible children, in order.
    [[nodiscard]] const std::vector<ControlPtr>& records() const { return m_shown; }
    void clear();

private:
    std::vector<ControlPtr> m_children;         // every child, visible or not
    std::vector<std::ptrdiff_t> m_shownIndex;   // each child's index in m_shown, -1 if hidden
    std::vector<ControlPtr> m_shown;
    bool m_taken = false;
};

} // namespace kelvane::ui
