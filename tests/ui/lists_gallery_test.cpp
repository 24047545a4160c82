// The lists family on one page, light and dark: tiles in their states, an open expansion tile,
// a panel list and a sorted table with a selected row. Each builds without an error box and draws
// in its theme. With KELVANE_SCREENSHOT_DIR set, the frames are saved there to be looked at.
#include "lists_fixture.h"

#include "ui/controls/lists/list_tile_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

// Runs once per theme mode, passed as the string written to the page's thememode.
class ListsGallery : public testing::ListsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListsGallery, EveryKindBuildsAndDrawsInTheTheme)
{
    const std::string mode = GetParam();
    // A test-local clock lets the initially open tile and panel finish their animations.
    testing::AnimationClock clock;
    // The two columns need 420 + 16 + 440 plus 8 padding on each side, 892 in all, so 900 fits
    // them.
    window.resize(900, 820);
    // Every data row has two cells to match the table's two columns. The page should build without
    // any row error box.
    show(R"("v")", R"json("v":{"i":"v","p":"page","t":"view","c":["row"],"padding":"8"},
        "row":{"i":"row","p":"v","t":"row","c":["left","right"],"verticalalignment":"start","spacing":"16"},
        "left":{"i":"left","p":"row","t":"column","c":["t1","t2","t3","t4","ct","ct2","x"],"width":"420","spacing":"0"},
        "t1":{"i":"t1","p":"left","t":"listtile","onclick":"true","c":["t1l","t1t"]},
        "t1l":{"i":"t1l","p":"t1","t":"icon","c":[],"n":"leading","name":"wifi"},
        "t1t":{"i":"t1t","p":"t1","t":"text","c":[],"n":"title","value":"One line"},
        "t2":{"i":"t2","p":"left","t":"listtile","onclick":"true","selected":"true","c":["t2l","t2t","t2s","t2r"]},
        "t2l":{"i":"t2l","p":"t2","t":"icon","c":[],"n":"leading","name":"person"},
        "t2t":{"i":"t2t","p":"t2","t":"text","c":[],"n":"title","value":"Selected, two lines"},
        "t2s":{"i":"t2s","p":"t2","t":"text","c":[],"n":"subtitle","value":"Supporting text"},
        "t2r":{"i":"t2r","p":"t2","t":"text","c":[],"n":"trailing","value":"100+"},
        "t3":{"i":"t3","p":"left","t":"listtile","isthreeline":"true","onclick":"true","c":["t3t","t3s","t3r"]},
        "t3t":{"i":"t3t","p":"t3","t":"text","c":[],"n":"title","value":"Three lines"},
        "t3s":{"i":"t3s","p":"t3","t":"text","c":[],"n":"subtitle","value":"A longer supporting text that wraps onto a second line in the tile"},
        "t3r":{"i":"t3r","p":"t3","t":"icon","c":[],"n":"trailing","name":"more_vert"},
        "t4":{"i":"t4","p":"left","t":"listtile","disabled":"true","dense":"true","c":["t4t"]},
        "t4t":{"i":"t4t","p":"t4","t":"text","c":[],"n":"title","value":"Disabled and dense"},
        "ct":{"i":"ct","p":"left","t":"cupertinolisttile","onclick":"true","c":["ctl","ctt","cti","ctr"]},
        "ctl":{"i":"ctl","p":"ct","t":"icon","c":[],"n":"leading","name":"cupertino_wifi"},
        "ctt":{"i":"ctt","p":"ct","t":"text","c":[],"n":"title","value":"Wi-Fi"},
        "cti":{"i":"cti","p":"ct","t":"text","c":[],"n":"additionalInfo","value":"Home"},
        "ctr":{"i":"ctr","p":"ct","t":"icon","c":[],"n":"trailing","name":"cupertino_chevron_right"},
        "ct2":{"i":"ct2","p":"left","t":"cupertinolisttile","notched":"true","c":["ct2t","ct2s"]},
        "ct2t":{"i":"ct2t","p":"ct2","t":"text","c":[],"n":"title","value":"Notched"},
        "ct2s":{"i":"ct2s","p":"ct2","t":"text","c":[],"n":"subtitle","value":"Inset grouped"},
        "x":{"i":"x","p":"left","t":"expansiontile","initiallyexpanded":"true","c":["xt","xs","xc1","xc2"]},
        "xt":{"i":"xt","p":"x","t":"text","c":[],"n":"title","value":"Expansion tile"},
        "xs":{"i":"xs","p":"x","t":"text","c":[],"n":"subtitle","value":"Open"},
        "xc1":{"i":"xc1","p":"x","t":"text","c":[],"n":"controls","value":"First hidden line"},
        "xc2":{"i":"xc2","p":"x","t":"text","c":[],"n":"controls","value":"Second hidden line"},
        "right":{"i":"right","p":"row","t":"column","c":["pl","dt"],"width":"440","spacing":"16"},
        "pl":{"i":"pl","p":"right","t":"expansionpanellist","c":["p1","p2","p3"]},
        "p1":{"i":"p1","p":"pl","t":"expansionpanel","n":"expansionpanel","c":["p1h","p1b"]},
        "p1h":{"i":"p1h","p":"p1","t":"text","c":[],"n":"header","value":"Panel one"},
        "p1b":{"i":"p1b","p":"p1","t":"text","c":[],"n":"content","value":"Body one"},
        "p2":{"i":"p2","p":"pl","t":"expansionpanel","n":"expansionpanel","expanded":"true","c":["p2h","p2b"]},
        "p2h":{"i":"p2h","p":"p2","t":"text","c":[],"n":"header","value":"Panel two (open)"},
        "p2b":{"i":"p2b","p":"p2","t":"text","c":[],"n":"content","value":"Body two"},
        "p3":{"i":"p3","p":"pl","t":"expansionpanel","n":"expansionpanel","c":["p3h"]},
        "p3h":{"i":"p3h","p":"p3","t":"text","c":[],"n":"header","value":"Panel three"},
        "dt":{"i":"dt","p":"right","t":"datatable","showcheckboxcolumn":"true","sortcolumnindex":"1","sortascending":"true","columnspacing":"24","c":["c0","c1","r0","r1","r2"]},
        "c0":{"i":"c0","p":"dt","t":"datacolumn","onsort":"true","c":["c0l"]},
        "c0l":{"i":"c0l","p":"c0","t":"text","c":[],"n":"label","value":"Name"},
        "c1":{"i":"c1","p":"dt","t":"datacolumn","numeric":"true","onsort":"true","c":["c1l"]},
        "c1l":{"i":"c1l","p":"c1","t":"text","c":[],"n":"label","value":"Amount"},
        "r0":{"i":"r0","p":"dt","t":"datarow","onselectchanged":"true","c":["r0a","r0b"]},
        "r0a":{"i":"r0a","p":"r0","t":"datacell","c":["r0at"]},
        "r0at":{"i":"r0at","p":"r0a","t":"text","c":[],"value":"Apples"},
        "r0b":{"i":"r0b","p":"r0","t":"datacell","c":["r0bt"]},
        "r0bt":{"i":"r0bt","p":"r0b","t":"text","c":[],"value":"3"},
        "r1":{"i":"r1","p":"dt","t":"datarow","selected":"true","onselectchanged":"true","c":["r1a","r1b"]},
        "r1a":{"i":"r1a","p":"r1","t":"datacell","showediticon":"true","c":["r1at"]},
        "r1at":{"i":"r1at","p":"r1a","t":"text","c":[],"value":"Pears"},
        "r1b":{"i":"r1b","p":"r1","t":"datacell","c":["r1bt"]},
        "r1bt":{"i":"r1bt","p":"r1b","t":"text","c":[],"value":"12"},
        "r2":{"i":"r2","p":"dt","t":"datarow","onselectchanged":"true","c":["r2a","r2b"]},
        "r2a":{"i":"r2a","p":"r2","t":"datacell","placeholder":"true","c":["r2at"]},
        "r2at":{"i":"r2at","p":"r2a","t":"text","c":[],"value":"(placeholder)"},
        "r2b":{"i":"r2b","p":"r2","t":"datacell","c":["r2bt"]},
        "r2bt":{"i":"r2bt","p":"r2b","t":"text","c":[],"value":"140"})json");
    // The theme is switched after the page is built, so the test also covers restyling live
    // controls.
    update("page", R"("thememode":")" + mode + "\"");
    finishThemeChange();
    // Advancing 400 ms finishes the open animations and any colour transitions before the checks.
    clock.advanceBy(400);
    // The point lies inside the 900 × 820 window but outside every control. Hover highlights
    // therefore stay out of the checked colours and the saved frame.
    QTest::mouseMove(&window, QPoint(890, 810)); // nothing under the pointer
    settle();
    // The lambda calls itself, so it is held in a std::function. It walks the whole tree from the
    // page and reports the id of any element that turned into an error box.
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        for (const auto& child : e->children())
            check(child.get());
    };
    check(page.get());
    const Theme& theme = find("v")->theme();
    // The theme read from the view must match the requested mode, which shows the page-level
    // setting reached the children.
    EXPECT_EQ(theme.isDark(), mode == "dark");
    // The selected tile's title is drawn in the primary colour of the theme.
    EXPECT_EQ(find("t2t")->item()->property("color").value<QColor>(), toQColor(*theme.color(ColorRole::primary)));
    // The frame is saved only when the variable is set and non-empty, for example as
    // lists-dark.png.
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        frame().save(QString::fromUtf8(dir) + "/lists-" + QString::fromStdString(mode) + ".png");
}

// Registers the gallery for "light" and "dark".
INSTANTIATE_TEST_SUITE_P(Modes, ListsGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
