// The dialogs family's entries in the control factory.
#include "ui/controls/dialogs/alert_dialog_control.h"
#include "ui/controls/dialogs/banner_control.h"
#include "ui/controls/dialogs/bottom_sheet_control.h"
#include "ui/controls/dialogs/cupertino_action_control.h"
#include "ui/controls/dialogs/cupertino_action_sheet_control.h"
#include "ui/controls/dialogs/cupertino_activity_indicator_control.h"
#include "ui/controls/dialogs/cupertino_alert_dialog_control.h"
#include "ui/controls/dialogs/cupertino_context_menu_control.h"
#include "ui/controls/dialogs/snack_bar_control.h"
#include "ui/element/control_factory.h"

namespace kelvane::ui {

// Maps each kind name of the dialogs family to a constructor of its element class. The alert
// dialog, bottom sheet and action sheet kinds have separate iOS-style entries, and the action
// kinds used inside those dialogs, action sheets and context menus are registered as kinds of
// their own beside their containers.
void registerDialogKinds(ControlKindTable& table)
{
    table.emplace("alertdialog", constructorOf<AlertDialogControl>());
    table.emplace("cupertinoalertdialog", constructorOf<CupertinoAlertDialogControl>());
    table.emplace("cupertinodialogaction", constructorOf<CupertinoDialogActionControl>());
    table.emplace("bottomsheet", constructorOf<BottomSheetControl>());
    table.emplace("cupertinobottomsheet", constructorOf<CupertinoBottomSheetControl>());
    table.emplace("snackbar", constructorOf<SnackBarControl>());
    table.emplace("banner", constructorOf<BannerControl>());
    table.emplace("cupertinoactionsheet", constructorOf<CupertinoActionSheetControl>());
    table.emplace("cupertinoactionsheetaction", constructorOf<CupertinoActionSheetActionControl>());
    table.emplace("cupertinocontextmenu", constructorOf<CupertinoContextMenuControl>());
    table.emplace("cupertinocontextmenuaction", constructorOf<CupertinoContextMenuActionControl>());
    table.emplace("cupertinoactivityindicator", constructorOf<CupertinoActivityIndicatorControl>());
}

} // namespace kelvane::ui
