#pragma once
// The control factory: one explicit table from type name to element constructor.

#include "element/control_element.h"

#include <memory>
#include <string_view>

namespace kelvane::ui {

// The element for `record` under `parent`: its kind from the table; a kind not built yet shows an
// error box saying so; an unknown type shows "Unknown control: " and the type as received. Not mounted.
[[nodiscard]] std::unique_ptr<ControlElement> createControlElement(ElementContext& context, const Control& record,
                                                                   ControlElement* parent);

// Whether `type` (lower case) is one of the names the protocol defines.
[[nodiscard]] bool isKnownControlType(std::string_view type);

} // namespace kelvane::ui
