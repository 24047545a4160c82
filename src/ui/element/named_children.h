#pragma once
// Named child slots: a control picks its children by their "n" name; a child counts only while it
// is visible, and of a slot the first counting child is used.

#include "core/control.h"

#include <string_view>
#include <vector>

namespace kelvane::ui {

// The first visible child named `name`, or nullptr. O(children).
[[nodiscard]] inline ControlPtr visibleChildNamed(const std::vector<ControlPtr>& children, std::string_view name)
{
    for (const auto& child : children)
        if (child->isVisible() && child->name && *child->name == name)
            return child;
    return nullptr;
}

// Every visible child named `name`, in order. O(children).
[[nodiscard]] inline std::vector<ControlPtr> visibleChildrenNamed(const std::vector<ControlPtr>& children,
                                                                  std::string_view name)
{
    std::vector<ControlPtr> out;
    for (const auto& child : children)
        if (child->isVisible() && child->name && *child->name == name)
            out.push_back(child);
    return out;
}

} // namespace kelvane::ui
