#pragma once
// How a parent's layout treats one child element, filled from the child's common attributes.

#include <optional>

namespace kelvane::ui {

struct LayoutHints {
    std::optional<double> width;  // "width": a fixed width (not for containers and images, which size themselves)
    std::optional<double> height;
    std::optional<int> expand;    // flex factor, only under a view, column or row
    bool expandLoose = false;
    std::optional<double> left, top, right, bottom; // absolute position inside a stack or page
    friend bool operator==(const LayoutHints&, const LayoutHints&) = default;
};

} // namespace kelvane::ui
