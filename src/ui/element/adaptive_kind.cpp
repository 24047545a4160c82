#include "ui/element/adaptive_kind.h"

namespace kelvane::ui {

std::string_view adaptiveKindOf(const Control& record, std::string_view parentType, std::optional<bool> adaptive,
                                TargetPlatform platform)
{
    const std::string_view type = record.type;
    if (!adaptive.value_or(false) || (platform != TargetPlatform::IOS && platform != TargetPlatform::MacOS))
        return type;
    const bool labelled = type == "elevatedbutton" || type == "filledbutton" || type == "filledtonalbutton" ||
                          type == "textbutton" || type == "outlinedbutton";
    if (labelled && record.name == "action" && (parentType == "alertdialog" || parentType == "cupertinoalertdialog"))
        return "cupertinodialogaction";
    if (labelled || type == "iconbutton")
        return "cupertinobutton";
    if (type == "alertdialog")
        return "cupertinoalertdialog";
    return type;
}

} // namespace kelvane::ui
