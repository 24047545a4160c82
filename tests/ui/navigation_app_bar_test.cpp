// App bars and the bottom app bar: the implied leading button in its two cases (a drawer to open,
// a view to leave) and none, the adaptive switch to the iOS-style bar and its trailing row, and
// the bottom bar's notch around a docked floating button.
#include "navigation_fixture.h"

#include "ui/controls/navigation/app_bar_control.h"
#include "ui/controls/navigation/bottom_app_bar_control.h"
#include "core/theme/theme_json.h"
#include "ui/items/qt_values.h"
#include "ui/layout/flex_layout.h"

namespace kelvane::ui {
namespace {

// Shares the navigation fixture, which also searches the view's slots, because app bars stand in
// the view's scaffold rather than among its children.
class AppBars : public testing::NavigationFixture {
protected:
    // AppBarBase covers both the Material bar and the iOS-style bar, so the same lookup works
    // before and after the adaptive switch.
    AppBarBase* bar(const std::string& id = "ab") { return as<AppBarBase>(id); }
    // The implied leading button of the bar's skin.
    QQuickItem* impliedButton(const std::string& id = "ab")
    {
        // The implied button is found by its properties: the first visible skin item that has both
        // text and checkable properties.
        for (QQuickItem* item : bar(id)->skin()->findChildren<QQuickItem*>())
            if (item->property("text").isValid() && item->property("checkable").isValid() && item->isVisible())
                return item;
        return nullptr;
    }
    // Assumes viewId names a ViewControl. Its scaffold owns the drawers.
    ScaffoldItem* scaffoldOf(const std::string& viewId) { return dynamic_cast<ViewControl*>(find(viewId))->scaffold(); }
};

TEST_F(AppBars, TheImpliedButtonOpensTheDrawerOrLeavesTheViewOrIsNotThere)
{
    // pageChildren is the page's child list and records the control records. implied is the
    // expected button name, or empty when no implied button should appear.
    struct Case {
        const char* what;
        std::string pageChildren, records;
        QString implied;
    };
    // A drawer named drawer_start in the view makes the implied button "menu".
    const std::string drawerView = R"("v1":{"i":"v1","p":"page","t":"view","c":["ab","d"]},
        "ab":{"i":"ab","p":"v1","t":"appbar","c":["title"]},
        "title":{"i":"title","p":"ab","t":"text","n":"title","value":"Inbox","c":[]},
        "d":{"i":"d","p":"v1","t":"navigationdrawer","n":"drawer_start","c":[]})";
    // Two routed views with the bar on the top one make the implied button "back", and leaving it
    // pops route /detail.
    const std::string twoViews = R"("v0":{"i":"v0","p":"page","t":"view","route":"/","c":[]},
        "v1":{"i":"v1","p":"page","t":"view","route":"/detail","c":["ab"]},
        "ab":{"i":"ab","p":"v1","t":"appbar","c":[]})";
    // The last two cases expect no button: a single view has nothing to leave, and a supplied
    // leading control replaces the implied one.
    for (const Case& c : {Case{"a drawer to open", R"("v1")", drawerView, "menu"},
                          Case{"a view below", R"("v0","v1")", twoViews, "back"},
                          Case{"the first view", R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view","c":["ab"]},
                                  "ab":{"i":"ab","p":"v1","t":"appbar","c":[]})", ""},
                          Case{"a leading control", R"("v0","v1")", R"("v0":{"i":"v0","p":"page","t":"view","c":[]},
                                  "v1":{"i":"v1","p":"page","t":"view","c":["ab"]},
                                  "ab":{"i":"ab","p":"v1","t":"appbar","c":["lead"]},
                                  "lead":{"i":"lead","p":"ab","t":"icon","n":"leading","name":"close","c":[]})", ""}}) {
        // Each case starts from an empty page and an empty write log, so sends from earlier cases
        // cannot leak in.
        page.reset();
        writes.clear();
        show(c.pageChildren, c.records);
        ASSERT_NE(bar(), nullptr) << c.what;
        EXPECT_EQ(bar()->impliedLeading(), c.implied) << c.what;
        // With no implied button there is nothing to click.
        if (c.implied.isEmpty())
            continue;
        QQuickItem* button = impliedButton();
        ASSERT_NE(button, nullptr) << c.what;
        clickItem(button);
        if (c.implied == "menu") {
            // The drawer opens asynchronously, so its state is polled rather than read once.
            EXPECT_TRUE(waitFor([&] { return scaffoldOf("v1")->isDrawerOpen(ScaffoldItem::Drawer::start); }));
        } else {
            // "back" sends view_pop with the route of the view being left. It writes nothing else.
            EXPECT_EQ(writes.sent, (Sent{"event page view_pop /detail"})) << c.what;
        }
    }
}

TEST_F(AppBars, TheTitleCentresOnRequestAndTheToolbarHeightSizesTheBar)
{
    // toolbarheight sets the bar's height and centertitle centres the title across the whole bar.
    // The action a2 has no action slot name.
    show(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view","c":["ab"]},
        "ab":{"i":"ab","p":"v1","t":"appbar","c":["title","a1","a2"],"toolbarheight":"64","centertitle":"true"},
        "title":{"i":"title","p":"ab","t":"text","n":"title","value":"Inbox","c":[]},
        "a1":{"i":"a1","p":"ab","t":"iconbutton","n":"action","icon":"search","c":[]},
        "a2":{"i":"a2","p":"ab","t":"iconbutton","icon":"more_vert","c":[]})");
    // The bar spans the full 800 px window width at the requested 64 px height.
    EXPECT_EQ(rectOf("ab"), QRectF(0, 0, 800, 64));
    const QRectF title = rectOf("title");
    // The title's centre sits at 400, half of 800, even though actions stand on the right.
    EXPECT_NEAR(title.center().x(), 400, 1);
    EXPECT_LT(rectOf("a1").right(), rectOf("a2").left() + 1) << "actions in order";
    // a2 ends 4 px short of the 800 px edge, after a1.
    EXPECT_NEAR(rectOf("a2").right(), 796, 1) << "at the end";
    clickItem(el("a2")->item());
    ASSERT_FALSE(writes.sent.empty());
    // A click on an action is sent as that control's own click event.
    EXPECT_EQ(writes.sent.back(), "event a2 click");
}

TEST_F(AppBars, AdaptiveOnMacosIsTheIosBarWithItsTrailingControlsInARow)
{
    show(R"("v0","v1")", R"("v0":{"i":"v0","p":"page","t":"view","c":[]},
        "v1":{"i":"v1","p":"page","t":"view","route":"/b","c":["ab"]},
        "ab":{"i":"ab","p":"v1","t":"appbar","adaptive":"true","c":["t","x","y","z"],"previouspagetitle":"Back"},
        "t":{"i":"t","p":"ab","t":"text","n":"title","value":"Title","c":[]},
        "x":{"i":"x","p":"ab","t":"icon","n":"action","name":"add","c":[]},
        "y":{"i":"y","p":"ab","t":"icon","n":"action","name":"share","c":[]},
        "z":{"i":"z","p":"ab","t":"icon","n":"action","name":"delete","c":[]})");
    // On the default platform the adaptive bar is the Material one.
    EXPECT_NE(as<AppBarControl>("ab"), nullptr);
    update("page", R"("platform":"macos")");
    // Changing the platform alone does not rebuild the bar. Touching the view makes it build its
    // slots again.
    update("v1", R"("spacing":"1")");
    ASSERT_NE(as<CupertinoAppBarControl>("ab"), nullptr);
    EXPECT_EQ(rectOf("ab").height(), CupertinoAppBarControl::kHeight);
    // v0 below the top view makes the implied button "back" in the iOS-style bar too.
    EXPECT_EQ(bar()->impliedLeading(), "back");
    const QRectF x = rectOf("x"), y = rectOf("y"), z = rectOf("z");
    // The trailing actions stand in one row: the same vertical centre, left to right in child
    // order.
    EXPECT_DOUBLE_EQ(x.center().y(), z.center().y());
    EXPECT_LT(x.right(), y.left() + 1);
    EXPECT_LT(y.right(), z.left() + 1);
    update("ab", R"("large":"true")");
    // large adds kLargeTitleHeight below the base bar height, and the title moves into that extra
    // band.
    EXPECT_EQ(rectOf("ab").height(), CupertinoAppBarControl::kHeight + CupertinoAppBarControl::kLargeTitleHeight);
    EXPECT_GE(rectOf("t").top(), CupertinoAppBarControl::kHeight) << "the large title stands under the bar";
}

TEST_F(AppBars, APageThemeChangeReachesTheBarsAndWhatTheyHold)
{
    // The bars stand in the view's scaffold, not among its children: the page's new theme has to
    // reach them and their contents all the same.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["ab","bb"]},
        "ab":{"i":"ab","p":"v","t":"appbar","c":["title"],"bgcolor":"primary"},
        "title":{"i":"title","p":"ab","t":"container","n":"title","width":"40","height":"20","bgcolor":"tertiary","c":[]},
        "bb":{"i":"bb","p":"v","t":"bottomappbar","c":["box"]},
        "box":{"i":"box","p":"bb","t":"container","n":"content","width":"40","height":"20","bgcolor":"secondary","c":[]})");
    // Switching to dark mode starts a theme transition, and finishThemeChange lets it complete
    // before colours are read.
    update("page", R"("thememode":"dark")");
    finishThemeChange();
    // The expected colours come from the default theme built from no JSON in dark brightness.
    const ThemePtr dark = themeFromJson(std::nullopt, Brightness::dark);
    auto role = [&](ColorRole r) { return toQColor(*dark->color(r)); };
    // The bar's own colour is read from its skin property, while the contents are checked by
    // sampling drawn pixels at their centres.
    EXPECT_EQ(bar()->skin()->property("bgColor").value<QColor>(), role(ColorRole::primary));
    EXPECT_TRUE(testing::near(pixelAt(rectOf("title").center()), role(ColorRole::tertiary)))
        << pixelAt(rectOf("title").center()).name().toStdString();
    EXPECT_TRUE(testing::near(pixelAt(rectOf("box").center()), role(ColorRole::secondary)))
        << pixelAt(rectOf("box").center()).name().toStdString();
}

TEST_F(AppBars, TheBottomBarIsNotchedOnlyAroundADockedButtonWhenAsked)
{
    struct Case {
        const char* shape;
        const char* location;
        bool notched;
    };
    // A notch needs a lowercase "circular" or "auto" shape and a docked location. "Circular" in
    // capitals, a floating location or an empty shape give none.
    for (const Case& c : {Case{"circular", "centerDocked", true}, Case{"auto", "endDocked", true},
                          Case{"Circular", "centerDocked", false}, Case{"circular", "centerFloat", false},
                          Case{"", "centerDocked", false}}) {
        page.reset();
        // The location and shape are spliced into the view and bar records for each case.
        show(R"("v")", std::string(R"("v":{"i":"v","p":"page","t":"view","c":["bb","fab"],"floatingactionbuttonlocation":")") +
                           c.location + R"("},
            "bb":{"i":"bb","p":"v","t":"bottomappbar","c":["row"],"shape":")" + c.shape + R"("},
            "row":{"i":"row","p":"bb","t":"row","n":"content","c":[]},
            "fab":{"i":"fab","p":"v","t":"floatingactionbutton","n":"fab","icon":"add","c":[]})");
        auto* bottom = as<BottomAppBarControl>("bb");
        ASSERT_NE(bottom, nullptr);
        // The bar's height is kHeight whatever the shape.
        EXPECT_EQ(bottom->item()->height(), BottomAppBarControl::kHeight);
        EXPECT_EQ(bottom->skin()->property("notched").toBool(), c.notched) << c.shape << " " << c.location;
        if (c.notched) {
            const QRectF fab = rectOf("fab");
            // The notch centre is in skin coordinates and is mapped to the scene before comparing
            // it with the button.
            const QPointF centre = bottom->skin()->mapToScene(
                QPointF(bottom->skin()->property("notchX").toDouble(), bottom->skin()->property("notchY").toDouble()));
            EXPECT_NEAR(centre.x(), fab.center().x(), 0.5);
            // The notch radius is half the button's width plus 4; a 40 px wide button would give
            // 24.
            EXPECT_DOUBLE_EQ(bottom->skin()->property("notchRadius").toDouble(), fab.width() / 2 + 4);
        }
    }
}

} // namespace
} // namespace kelvane::ui
