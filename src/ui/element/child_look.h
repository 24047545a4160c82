#pragma once
// What a text or an icon that sets no style of its own is drawn in, when its parent says: a list
// tile gives its title body-large and its leading icon on-surface-variant, a data table its cells
// body-medium. Kinds that give their children a look implement ChildLookProvider; texts and icons
// ask their parent element with childLookOf.

#include "core/value/color.h"
#include "core/value/text_style.h"

#include <optional>

namespace kelvane::ui {

class ControlElement;

struct ChildLook {
    std::optional<TextStyle> text;
    std::optional<Color> iconColor;
    std::optional<double> iconSize;
};

class ChildLookProvider {
public:
    virtual ~ChildLookProvider() = default;
    // The look `child` (one of this element's children) takes; nullopt: the design's defaults.
    [[nodiscard]] virtual std::optional<ChildLook> childLook(const ControlElement& child) const = 0;
};

// The look the parent of `element` gives it, or nullopt. O(1).
[[nodiscard]] std::optional<ChildLook> childLookOf(const ControlElement& element);

} // namespace kelvane::ui
