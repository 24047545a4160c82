#pragma once
// The choice family's entries in the control factory (choice_kinds.cpp).

#include "ui/element/control_factory.h"

namespace kelvane::ui {

void registerChoiceKinds(ControlKindTable& table);

} // namespace kelvane::ui
