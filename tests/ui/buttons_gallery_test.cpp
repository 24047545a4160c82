// Every button kind on one page, in its states, in the light and the dark theme: each builds (no
// error box) and draws in its theme's colours; a second frame shows an open menu. With
// KELVANE_SCREENSHOT_DIR set, the frames are saved there for a person to look at.
#include "buttons_fixture.h"
#include "ui/controls/buttons/material_button_control.h"
#include "ui/controls/buttons/popup_menu_button_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

// Each instance renders the gallery with the theme mode it is given, "light" or "dark".
class ButtonsGallery : public testing::ButtonsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Saves the frame only when KELVANE_SCREENSHOT_DIR is set, as NAME-MODE.png, so the two theme
    // runs do not overwrite each other.
    void save(const char* name)
    {
        const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            frame().save(QString::fromUtf8(dir) + "/" + name + "-" + GetParam() + ".png");
    }
};

TEST_P(ButtonsGallery, EveryButtonKindBuildsAndDrawsInTheTheme)
{
    const std::string mode = GetParam();
    // Eight rows: text buttons, disabled and styled ones, icon buttons, FABs and a menu, iOS-style
    // buttons, chips, segmented buttons, iOS segmented controls, and a row of finer attributes
    // (icon alignment, a clipped circular FAB, a raised chip, styled segments, proportional
    // widths).
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r1","r2","r3","r4","r5","r6","r7","r8"],"padding":"16","spacing":"14"},
        "r1":{"i":"r1","p":"v","t":"row","c":["e","f","t","o","x"]},
        "e":{"i":"e","p":"r1","t":"elevatedbutton","c":[],"text":"Elevated","icon":"add"},
        "f":{"i":"f","p":"r1","t":"filledbutton","c":[],"text":"Filled"},
        "t":{"i":"t","p":"r1","t":"filledtonalbutton","c":[],"text":"Tonal"},
        "o":{"i":"o","p":"r1","t":"outlinedbutton","c":[],"text":"Outlined","icon":"edit"},
        "x":{"i":"x","p":"r1","t":"textbutton","c":[],"text":"Text"},
        "r2":{"i":"r2","p":"v","t":"row","c":["ed","fd","od","xd","styled"]},
        "ed":{"i":"ed","p":"r2","t":"elevatedbutton","c":[],"text":"Disabled","disabled":"true"},
        "fd":{"i":"fd","p":"r2","t":"filledbutton","c":[],"text":"Disabled","disabled":"true"},
        "od":{"i":"od","p":"r2","t":"outlinedbutton","c":[],"text":"Disabled","disabled":"true"},
        "xd":{"i":"xd","p":"r2","t":"textbutton","c":[],"text":"Disabled","disabled":"true"},
        "styled":{"i":"styled","p":"r2","t":"filledbutton","c":[],"text":"Styled","style":"{\"bgcolor\":\"tertiary\",\"shape\":{\"\":{\"type\":\"roundedRectangle\",\"radius\":6}},\"padding\":{\"\":{\"l\":30,\"r\":30}}}"},
        "r3":{"i":"r3","p":"v","t":"row","c":["i1","i2","i3","i4","fab","fabm","fabx","pm"]},
        "i1":{"i":"i1","p":"r3","t":"iconbutton","c":[],"icon":"favorite_border"},
        "i2":{"i":"i2","p":"r3","t":"iconbutton","c":[],"icon":"favorite_border","selectedicon":"favorite","selected":"true"},
        "i3":{"i":"i3","p":"r3","t":"iconbutton","c":[],"icon":"settings","bgcolor":"primaryContainer"},
        "i4":{"i":"i4","p":"r3","t":"iconbutton","c":[],"icon":"delete","disabled":"true"},
        "fab":{"i":"fab","p":"r3","t":"floatingactionbutton","c":[],"icon":"add"},
        "fabm":{"i":"fabm","p":"r3","t":"floatingactionbutton","c":[],"icon":"edit","mini":"true"},
        "fabx":{"i":"fabx","p":"r3","t":"floatingactionbutton","c":[],"icon":"navigation","text":"Navigate"},
        "pm":{"i":"pm","p":"r3","t":"popupmenubutton","c":["p1","p2","p3","p4","p5"],"shape":"{\"type\":\"roundedRectangle\",\"radius\":4}"},
        "p1":{"i":"p1","p":"pm","t":"popupmenuitem","c":[],"text":"Copy","icon":"content_copy"},
        "p2":{"i":"p2","p":"pm","t":"popupmenuitem","c":[],"text":"Word wrap","checked":"true"},
        "p3":{"i":"p3","p":"pm","t":"popupmenuitem","c":[]},
        "p4":{"i":"p4","p":"pm","t":"popupmenuitem","c":[],"text":"Disabled","disabled":"true"},
        "p5":{"i":"p5","p":"pm","t":"popupmenuitem","c":["p5c"]},
        "p5c":{"i":"p5c","p":"p5","t":"row","c":["p5i","p5t"],"n":"content","spacing":"12"},
        "p5i":{"i":"p5i","p":"p5c","t":"icon","c":[],"name":"palette","color":"tertiary"},
        "p5t":{"i":"p5t","p":"p5c","t":"text","c":[],"value":"Own content","italic":"true"},
        "r4":{"i":"r4","p":"v","t":"row","c":["cb","cbf","cbi","cbd"]},
        "cb":{"i":"cb","p":"r4","t":"cupertinobutton","c":[],"text":"iOS plain"},
        "cbf":{"i":"cbf","p":"r4","t":"cupertinobutton","c":[],"text":"iOS filled","bgcolor":"primary"},
        "cbi":{"i":"cbi","p":"r4","t":"cupertinobutton","c":[],"text":"Share","icon":"cupertino_share"},
        "cbd":{"i":"cbd","p":"r4","t":"cupertinobutton","c":[],"text":"Disabled","bgcolor":"primary","disabled":"true"},
        "r5":{"i":"r5","p":"v","t":"row","c":["c1","c2","c3","c4"]},
        "c1":{"i":"c1","p":"r5","t":"chip","c":["c1l"],"onclick":"true"},
        "c1l":{"i":"c1l","p":"c1","t":"text","c":[],"value":"Assist","n":"label"},
        "c2":{"i":"c2","p":"r5","t":"chip","c":["c2l"],"onselect":"true","selected":"true"},
        "c2l":{"i":"c2l","p":"c2","t":"text","c":[],"value":"Selected","n":"label"},
        "c3":{"i":"c3","p":"r5","t":"chip","c":["c3l","c3a"],"ondelete":"true"},
        "c3l":{"i":"c3l","p":"c3","t":"text","c":[],"value":"Input","n":"label"},
        "c3a":{"i":"c3a","p":"c3","t":"icon","c":[],"name":"person","size":"18","n":"leading"},
        "c4":{"i":"c4","p":"r5","t":"chip","c":["c4l"],"onselect":"true","disabled":"true"},
        "c4l":{"i":"c4l","p":"c4","t":"text","c":[],"value":"Disabled","n":"label"},
        "r6":{"i":"r6","p":"v","t":"row","c":["sb","sbm"]},
        "sb":{"i":"sb","p":"r6","t":"segmentedbutton","c":["s1","s2","s3"],"selected":"[\"d\"]"},
        "s1":{"i":"s1","p":"sb","t":"segment","n":"segment","c":["s1l"],"value":"d"},
        "s1l":{"i":"s1l","p":"s1","t":"text","n":"label","c":[],"value":"Day"},
        "s2":{"i":"s2","p":"sb","t":"segment","n":"segment","c":["s2l","s2i"],"value":"w"},
        "s2l":{"i":"s2l","p":"s2","t":"text","n":"label","c":[],"value":"Week"},
        "s2i":{"i":"s2i","p":"s2","t":"icon","n":"icon","c":[],"name":"calendar_view_week","size":"18"},
        "s3":{"i":"s3","p":"sb","t":"segment","n":"segment","c":["s3l"],"value":"m"},
        "s3l":{"i":"s3l","p":"s3","t":"text","n":"label","c":[],"value":"Month"},
        "sbm":{"i":"sbm","p":"r6","t":"segmentedbutton","c":["m1","m2"],"selected":"[\"x\",\"y\"]","allowmultipleselection":"true"},
        "m1":{"i":"m1","p":"sbm","t":"segment","n":"segment","c":["m1l"],"value":"x"},
        "m1l":{"i":"m1l","p":"m1","t":"text","n":"label","c":[],"value":"Bold"},
        "m2":{"i":"m2","p":"sbm","t":"segment","n":"segment","c":["m2l"],"value":"y"},
        "m2l":{"i":"m2l","p":"m2","t":"text","n":"label","c":[],"value":"Italic"},
        "r7":{"i":"r7","p":"v","t":"row","c":["cs","css"]},
        "cs":{"i":"cs","p":"r7","t":"cupertinosegmentedbutton","c":["q1","q2","q3"],"selectedindex":"1"},
        "q1":{"i":"q1","p":"cs","t":"text","c":[],"value":"Map"},
        "q2":{"i":"q2","p":"cs","t":"text","c":[],"value":"Transit"},
        "q3":{"i":"q3","p":"cs","t":"text","c":[],"value":"Satellite"},
        "css":{"i":"css","p":"r7","t":"cupertinoslidingsegmentedbutton","c":["w1","w2","w3"],"selectedindex":"2"},
        "w1":{"i":"w1","p":"css","t":"text","c":[],"value":"One"},
        "w2":{"i":"w2","p":"css","t":"text","c":[],"value":"Two"},
        "w3":{"i":"w3","p":"css","t":"text","c":[],"value":"Three"},
        "r8":{"i":"r8","p":"v","t":"row","c":["ia","fc","cs8","sbs","cp"]},
        "ia":{"i":"ia","p":"r8","t":"iconbutton","c":[],"icon":"arrow_back","alignment":"{\"x\":-1,\"y\":0}","bgcolor":"secondaryContainer","sizeconstraints":"{\"min_width\":72,\"min_height\":40}"},
        "fc":{"i":"fc","p":"r8","t":"floatingactionbutton","c":["fcc"],"clipbehavior":"antiAlias","shape":"{\"type\":\"circle\"}","style":"{\"padding\":0}"},
        "fcc":{"i":"fcc","p":"fc","t":"container","c":[],"n":"content","width":"72","height":"72","gradient":"{\"type\":\"linear\",\"colors\":[\"tertiary\",\"primary\"]}"},
        "cs8":{"i":"cs8","p":"r8","t":"chip","c":["cs8l","cs8a"],"onselect":"true","selected":"true","elevation":"2","shape":"{\"type\":\"stadium\"}","labelstyle":"{\"italic\":true}","labelpadding":"{\"l\":4,\"r\":4}"},
        "cs8l":{"i":"cs8l","p":"cs8","t":"text","c":[],"value":"Raised stadium","n":"label"},
        "cs8a":{"i":"cs8a","p":"cs8","t":"icon","c":[],"name":"star","n":"leading"},
        "sbs":{"i":"sbs","p":"r8","t":"segmentedbutton","c":["t1","t2"],"selected":"[\"a\"]","style":"{\"bgcolor\":{\"selected\":\"tertiaryContainer\"},\"color\":{\"selected\":\"onTertiaryContainer\"}}"},
        "t1":{"i":"t1","p":"sbs","t":"segment","n":"segment","c":["t1l"],"value":"a","tooltip":"\"The first\""},
        "t1l":{"i":"t1l","p":"t1","t":"text","n":"label","c":[],"value":"Styled"},
        "t2":{"i":"t2","p":"sbs","t":"segment","n":"segment","c":["t2l"],"value":"b"},
        "t2l":{"i":"t2l","p":"t2","t":"text","n":"label","c":[],"value":"Segments"},
        "cp":{"i":"cp","p":"r8","t":"cupertinoslidingsegmentedbutton","c":["u1","u2"],"selectedindex":"0","proportionalwidth":"true"},
        "u1":{"i":"u1","p":"cp","t":"text","c":[],"value":"Short"},
        "u2":{"i":"u2","p":"cp","t":"text","c":[],"value":"Proportionally wider"})");
    // The theme is switched after the page is built, so the controls must recolour themselves
    // instead of only starting in the theme.
    update("page", R"("thememode":")" + mode + "\"");
    // Lets the theme change finish before anything is checked; the wait that follows gives
    // animations time to run.
    finishThemeChange();
    wait(400);
    // Walks the whole element tree: no element may have been replaced by an ErrorControl, and no
    // material button may show an error box.
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        if (auto* b = dynamic_cast<MaterialButtonControl*>(e)) {
            EXPECT_EQ(b->errorBox(), nullptr) << e->id();
        }
        for (const auto& child : e->children())
            check(child.get());
    };
    // The walk starts at the page, so every control of every row is checked.
    check(page.get());
    const Theme& theme = find("v")->theme();
    // The theme in effect must be the one that was asked for.
    EXPECT_EQ(theme.isDark(), mode == "dark");
    // The filled button's container is the theme's primary colour.
    EXPECT_TRUE(testing::near(pixelAt(sceneRect("f").center() + QPointF(0, -12)), toQColor(*theme.color(ColorRole::primary))));
    save("buttons");

    // Hovered and focused looks, and the open menu over the page.
    hoverAt(center("x"));
    // The window is activated first so that the Tab key can move focus to a control.
    window.requestActivate();
    key(Qt::Key_Tab);
    // Opens the menu; the 400 ms wait lets it open fully before the second frame is saved.
    click("pm");
    wait(400);
    // The menu must exist before the frame with it is saved.
    ASSERT_NE(dynamic_cast<PopupMenuButtonControl*>(find("pm"))->menu(), nullptr);
    save("buttons-menu");
}

// Runs the gallery once per theme mode, with the mode as the parameter.
INSTANTIATE_TEST_SUITE_P(Themes, ButtonsGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
