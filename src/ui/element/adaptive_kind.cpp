/*
 * Decides which type name a control record is built as. The type stays the same unless the
 * effective adaptive flag is true and the platform is iOS or macOS. In that case the five labelled
 * button kinds and the icon button become Cupertino buttons or dialog actions, and the kinds in a
 * fixed table take their paired Cupertino name.
 */
#include "ui/element/adaptive_kind.h"

#include <utility>

namespace kelvane::ui {

std::string_view adaptiveKindOf(const Control& record, std::string_view parentType, std::optional<bool> adaptive,
                                TargetPlatform platform)
{
    const std::string_view type = record.type;
    // An absent flag counts as false, so a control with no adaptive setting on itself or any
    // ancestor keeps its own type on every platform.
    if (!adaptive.value_or(false) || (platform != TargetPlatform::IOS && platform != TargetPlatform::MacOS))
        return type;
    const bool labelled = type == "elevatedbutton" || type == "filledbutton" || type == "filledtonalbutton" ||
                          type == "textbutton" || type == "outlinedbutton";
    // The dialog test runs first. For example, a "filledbutton" named "action" under
    // "cupertinoalertdialog" yields "cupertinodialogaction", while the same button under a
    // "column", or with another name, falls through to "cupertinobutton".
    if (labelled && record.name == "action" && (parentType == "alertdialog" || parentType == "cupertinoalertdialog"))
        return "cupertinodialogaction";
    if (labelled || type == "iconbutton")
        return "cupertinobutton";
    // Kinds with an iOS-style twin of their own.
    static constexpr std::pair<std::string_view, std::string_view> kTwins[] = {
        {"navigationbar", "cupertinonavigationbar"}, {"appbar", "cupertinoappbar"},
        {"listtile", "cupertinolisttile"},           {"checkbox", "cupertinocheckbox"},
        {"switch", "cupertinoswitch"},               {"radio", "cupertinoradio"},
        {"slider", "cupertinoslider"},               {"textfield", "cupertinotextfield"},
        {"alertdialog", "cupertinoalertdialog"},
    };
    // Linear scan over the nine pairs; a type found in neither list, e.g. "container", is returned
    // unchanged below.
    for (const auto& [material, cupertino] : kTwins)
        if (type == material)
            return cupertino;
    return type;
}

} // namespace kelvane::ui
