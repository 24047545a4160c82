#pragma once
// The platform-adaptive rule, in one place: a control whose effective "adaptive" flag is true,
// on a page whose platform is iOS or macOS, is built as its iOS-style form — the raised, text,
// outlined and icon buttons as "cupertinobutton", or, for a raised, text or outlined button named
// "action" in an alert dialog, as "cupertinodialogaction"; the navigation bar as "cupertinonavigationbar" and the app bar as
// "cupertinoappbar"; the check box, switch, radio button and slider as "cupertinocheckbox", "cupertinoswitch",
// "cupertinoradio", "cupertinoslider"; the alert dialog as "cupertinoalertdialog". The factory builds the kind this
// names; later families add their pairs here.

#include "core/control.h"
#include "core/models/view_models.h"

#include <optional>
#include <string_view>

namespace kelvane::ui {

// The type name `record` is built as. `parentType` is the parent's type ("" for none) and
// `adaptive` the effective flag (own, else inherited). O(1).
[[nodiscard]] std::string_view adaptiveKindOf(const Control& record, std::string_view parentType,
                                              std::optional<bool> adaptive, TargetPlatform platform);

} // namespace kelvane::ui
