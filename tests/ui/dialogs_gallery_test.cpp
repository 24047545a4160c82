// The dialogs family in the light and the dark theme: a Material dialog over the page with a
// banner and a floating snack bar; a bottom sheet; the iOS-style alert over an action sheet,
// activity indicators and an open context menu. Each builds (no error box) and draws in its
// theme's colours. With KELVANE_SCREENSHOT_DIR set, the frames are saved there to be looked at.
#include "dialogs_fixture.h"
#include "gallery_support.h"
#include "ui/controls/dialogs/cupertino_context_menu_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

// Each test runs once per theme mode listed at the end of the file. GetParam yields that mode as a
// C string, and it is kept as a std::string so it can build the names of the saved frames.
class DialogsGallery : public testing::ThemedGallery<testing::DialogsFixture> {};

TEST_P(DialogsGallery, AMaterialDialogABannerAndASnackBar)
{
    const std::string mode = GetParam();
    // The first string lists the overlay's children, the second holds the records, and the third
    // lists the page content under the dialogs. t1 and t2 have parent v; the rest have parent o.
    // The snack bar's duration of 100000 is in milliseconds, as the message tests count it, which
    // is 100 s.
    showPage(R"("d","bn","sb")", R"("d":{"i":"d","p":"o","t":"alertdialog","c":["di","dc","d1","d2"],"title":"Reset settings?"},
        "di":{"i":"di","p":"d","t":"icon","n":"icon","c":[],"name":"restart_alt","color":"secondary"},
        "dc":{"i":"dc","p":"d","t":"text","n":"content","c":[],"value":"This will reset your device to its default factory settings."},
        "d1":{"i":"d1","p":"d","t":"textbutton","n":"action","c":[],"text":"Cancel"},
        "d2":{"i":"d2","p":"d","t":"textbutton","n":"action","c":[],"text":"Accept"},
        "bn":{"i":"bn","p":"o","t":"banner","c":["bl","bt","ba1","ba2"]},
        "bl":{"i":"bl","p":"bn","t":"icon","n":"leading","c":[],"name":"wifi_off"},
        "bt":{"i":"bt","p":"bn","t":"text","n":"content","c":[],"value":"You are offline. Changes are kept until you reconnect."},
        "ba1":{"i":"ba1","p":"bn","t":"textbutton","n":"action","c":[],"text":"Dismiss"},
        "ba2":{"i":"ba2","p":"bn","t":"textbutton","n":"action","c":[],"text":"Retry"},
        "sb":{"i":"sb","p":"o","t":"snackbar","c":["st"],"action":"Undo","showcloseicon":"true","behavior":"floating","duration":"100000"},
        "st":{"i":"st","p":"sb","t":"text","n":"content","c":[],"value":"Message archived","color":"onInverseSurface"},
        "t1":{"i":"t1","p":"v","t":"text","c":[],"value":"Inbox"},
        "t2":{"i":"t2","p":"v","t":"text","c":[],"value":"3 unread"})",
             R"("t1","t2")");
    // The banner and the snack bar are opened before the dialog. Of the three, only the dialog is
    // read back by the checks below.
    setOpen("bn", true);
    setOpen("sb", true);
    setOpen("d", true);
    finish(mode);
    // This is an ASSERT rather than an EXPECT because the lines that follow dereference the
    // surface to measure it.
    ASSERT_NE(dialog("d")->surface(), nullptr);
    const Theme& theme = find("d")->theme();
    // The surface's scene rectangle is the reference for the sample point below.
    const QRectF dialogRect = rectOf(dialog("d")->surface());
    // The sample point is 30 px below the dialog's top edge and 100 px right of its centre. For a
    // 400 x 200 dialog centred at (400, 300), that point is (500, 230). The colour there must
    // match the theme's surfaceContainerHigh within 12 on each channel, in both the light and the
    // dark run.
    EXPECT_TRUE(testing::near(pixelAt(dialogRect.center() + QPointF(0, -dialogRect.height() / 2 + 30) + QPointF(100, 0)),
                              toQColor(*theme.color(ColorRole::surfaceContainerHigh)), 12));
    // The frame name carries the mode, so the light and dark runs save two separate files.
    save("dialogs-material-" + mode);
}

TEST_P(DialogsGallery, ABottomSheetWithItsDragHandle)
{
    const std::string mode = GetParam();
    // Both the drag handle and dragging are switched on, so the frame shows the handle above the
    // column with its 24 px padding.
    showPage(R"("s")", R"("s":{"i":"s","p":"o","t":"bottomsheet","c":["col"],"showdraghandle":"true","enabledrag":"true"},
        "col":{"i":"col","p":"s","t":"column","n":"content","c":["h","p","ok"],"tight":"true","padding":"24"},
        "h":{"i":"h","p":"col","t":"text","c":[],"value":"Share to","theme_style":"titleLarge"},
        "p":{"i":"p","p":"col","t":"text","c":[],"value":"Pick where the photo goes. You can change this later in the settings."},
        "ok":{"i":"ok","p":"col","t":"filledbutton","c":[],"text":"Done"})");
    setOpen("s", true);
    finish(mode);
    // Only the existence of the sheet's surface is checked; its look is left to the saved frame.
    ASSERT_NE(dialog("s")->surface(), nullptr);
    save("dialogs-sheet-" + mode);
}

TEST_P(DialogsGallery, TheIosStylePieces)
{
    const std::string mode = GetParam();
    // The alert is the only overlay child. The action sheet, the two indicators and the context
    // menu are page content inside row, side by side with 40 px between them. Both indicators have
    // animating set to false.
    showPage(R"("ca")", R"("ca":{"i":"ca","p":"o","t":"cupertinoalertdialog","c":["ct","cc","c1","c2"]},
        "ct":{"i":"ct","p":"ca","t":"text","n":"title","c":[],"value":"Allow notifications?","weight":"bold"},
        "cc":{"i":"cc","p":"ca","t":"text","n":"content","c":[],"value":"Alerts, sounds and badges.","textalign":"center"},
        "c1":{"i":"c1","p":"ca","t":"cupertinodialogaction","n":"action","c":[],"text":"Don't allow"},
        "c2":{"i":"c2","p":"ca","t":"cupertinodialogaction","n":"action","c":[],"text":"Allow","isdefaultaction":"true"},
        "row":{"i":"row","p":"v","t":"row","c":["sh","col"],"vertical_alignment":"start","spacing":"40"},
        "sh":{"i":"sh","p":"row","t":"cupertinoactionsheet","c":["st","sm","s1","s2","sc"],"width":"300"},
        "st":{"i":"st","p":"sh","t":"text","n":"title","c":[],"value":"Photo"},
        "sm":{"i":"sm","p":"sh","t":"text","n":"message","c":[],"value":"What to do with it"},
        "s1":{"i":"s1","p":"sh","t":"cupertinoactionsheetaction","n":"action","c":[],"text":"Save","isdefaultaction":"true"},
        "s2":{"i":"s2","p":"sh","t":"cupertinoactionsheetaction","n":"action","c":[],"text":"Delete","isdestructiveaction":"true"},
        "sc":{"i":"sc","p":"sh","t":"cupertinoactionsheetaction","n":"cancel","c":[],"text":"Cancel"},
        "col":{"i":"col","p":"row","t":"column","c":["ai1","ai2","m"],"spacing":"20"},
        "ai1":{"i":"ai1","p":"col","t":"cupertinoactivityindicator","c":[],"animating":"false"},
        "ai2":{"i":"ai2","p":"col","t":"cupertinoactivityindicator","c":[],"radius":"20","color":"primary","animating":"false"},
        "m":{"i":"m","p":"col","t":"cupertinocontextmenu","c":["mc","m1","m2"]},
        "mc":{"i":"mc","p":"m","t":"container","n":"content","c":["mt"],"width":"140","height":"90","bgcolor":"primaryContainer","border_radius":"12","alignment":"{\"x\":0,\"y\":0}"},
        "mt":{"i":"mt","p":"mc","t":"text","c":[],"value":"Long press"},
        "m1":{"i":"m1","p":"m","t":"cupertinocontextmenuaction","n":"action","c":[],"text":"Copy","trailingicon":"content_copy"},
        "m2":{"i":"m2","p":"m","t":"cupertinocontextmenuaction","n":"action","c":[],"text":"Delete","isdestructiveaction":"true","trailingicon":"delete"})",
             R"("row")");
    // The first frame shows the page alone, with the context menu still closed.
    finish(mode);
    save("dialogs-ios-page-" + mode);
    // The menu is opened by calling openMenu on the control itself, not by a long press on its
    // content.
    dynamic_cast<CupertinoContextMenuControl*>(find("m"))->openMenu();
    finish(mode);
    save("dialogs-ios-menu-" + mode);
    // Escape is sent while the menu is open, before the alert is opened, so the alert frame is
    // meant to follow the closed menu.
    key(Qt::Key_Escape);
    setOpen("ca", true);
    finish(mode);
    // As with the Material dialog, only the presence of a surface is checked before the frame is
    // saved.
    ASSERT_NE(dialog("ca")->surface(), nullptr);
    save("dialogs-ios-alert-" + mode);
}

// Two instances, light and dark; each TEST_P above runs once with each value.
INSTANTIATE_TEST_SUITE_P(Themes, DialogsGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
