/*
 * Gets the look a child takes from its parent element, if the parent implements ChildLookProvider.
 */
#include "ui/element/child_look.h"

#include "ui/element/control_element.h"

namespace kelvane::ui {

std::optional<ChildLook> childLookOf(const ControlElement& element)
{
    // dynamic_cast yields null both for a null parent and for a parent that is not a provider;
    // either way the result is nullopt.
    if (const auto* provider = dynamic_cast<const ChildLookProvider*>(element.parentElement()))
        return provider->childLook(element);
    return std::nullopt;
}

} // namespace kelvane::ui
