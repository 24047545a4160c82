// The display family's entries in the control factory.
#include "ui/controls/display/circle_avatar_control.h"
#include "ui/controls/display/divider_control.h"
#include "ui/controls/display/icon_control.h"
#include "ui/controls/display/image_control.h"
#include "ui/controls/display/placeholder_control.h"
#include "ui/controls/display/progress_bar_control.h"
#include "ui/controls/display/progress_ring_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

// Maps each kind name to a constructor for its control class.
void registerDisplayKinds(ControlKindTable& table)
{
    table.emplace("icon", constructorOf<IconControl>());
    table.emplace("image", constructorOf<ImageControl>());
    table.emplace("circleavatar", constructorOf<CircleAvatarControl>());
    table.emplace("divider", constructorOf<DividerControl>());
    // "verticaldivider" runs DividerControl's apply. Its subclass changes only the extent
    // attribute and the style item that is created.
    table.emplace("verticaldivider", constructorOf<VerticalDividerControl>());
    table.emplace("progressbar", constructorOf<ProgressBarControl>());
    table.emplace("progressring", constructorOf<ProgressRingControl>());
    table.emplace("placeholder", constructorOf<PlaceholderControl>());
}

} // namespace kelvane::ui
