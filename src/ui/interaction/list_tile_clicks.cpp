/*
 * Walks up from the element's parent and returns the first carrier whose notifier is non-null;
 * elements that carry nothing, and carriers returning nullptr, are passed over.
 */
#include "ui/interaction/list_tile_clicks.h"

#include "ui/element/control_element.h"

namespace kelvane::ui {

ListTileClickNotifier* listTileClicksAbove(const ControlElement& element)
{
    for (const ControlElement* e = element.parentElement(); e; e = e->parentElement())
        if (const auto* carrier = dynamic_cast<const ListTileClicksCarrier*>(e))
            if (ListTileClickNotifier* clicks = carrier->carriedClicks())
                return clicks;
    return nullptr;
}

} // namespace kelvane::ui
