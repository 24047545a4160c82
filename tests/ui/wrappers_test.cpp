/*
 * Tests the wrappers every control gets: opacity, rotation, scale, offset and position with their
 * animations and animation_end events, layout hints for width, expand and aspect ratio, the rule
 * that edge positioning needs a stack, theme mode and right-to-left passed down a subtree, tooltip
 * and badge items, and keys entered in context->globalKeys. Most tests build a page through the
 * fixture's show, change attributes with update and read placement with sceneRect. Timed tests
 * create a testing::AnimationClock and move it with advanceBy, so how far an animation has run is
 * set by those steps. Tests that build more than one page call page.reset between builds.
 */
#include "ui/element/common_wrappers.h"
#include "ui/element/error_control.h"
#include "ui/element/layout_direction.h"
#include "ui/items/qt_values.h"
#include "ui_fixture.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace kelvane::ui {
namespace {

using testing::SentEvent;

class Wrappers : public testing::UiFixture {
protected:
    // One child "t" of the given type and attributes under a parent "p" of the given type.
    void showUnder(const std::string& parentType, const std::string& childType, const std::string& childAttrs,
                   const std::string& parentAttrs = "")
    {
        // childAttrs and parentAttrs are appended after existing attributes, so each must start
        // with a comma; the parent is 400 × 300 and holds t followed by a plain text sibling s.
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["p"]},
            "p":{"i":"p","p":"v","t":")" + parentType + R"(","c":["t","s"],"width":"400","height":"300")" +
                           parentAttrs + R"(},
            "t":{"i":"t","p":"p","t":")" + childType + R"(","c":[],"value":"T")" + childAttrs + R"(},
            "s":{"i":"s","p":"p","t":"text","c":[],"value":"S"})");
    }
};

TEST_F(Wrappers, AFinishedFadeSendsOneAnimationEnd)
{
    testing::AnimationClock clock;
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t"]},
        "t":{"i":"t","p":"v","t":"text","c":[],"value":"fade","opacity":"1","animateopacity":"50","onanimationend":"true"})");
    // Before any change the starting opacity of 1 is in place.
    EXPECT_DOUBLE_EQ(find("t")->item()->opacity(), 1.0);
    update("t", R"("opacity":"0.2")");
    // Half of the 50 ms fade: the opacity lies between the old 1 and the new 0.2.
    clock.advanceBy(25);
    EXPECT_GT(find("t")->item()->opacity(), 0.2) << "it fades, not jumps";
    EXPECT_LT(find("t")->item()->opacity(), 1.0) << "halfway it has moved";
    EXPECT_TRUE(backend.events.empty()) << "no end before the end";
    // 25 + 30 = 55 ms passes the end of the 50 ms fade.
    clock.advanceBy(30);
    EXPECT_TRUE(waitFor([&] { return !backend.events.empty(); }));
    EXPECT_NEAR(find("t")->item()->opacity(), 0.2, 1e-6);
    // Running the clock on and settling checks that the end is sent only once.
    clock.advanceBy(100);
    settle();
    EXPECT_EQ(backend.events, (std::vector<SentEvent>{{"t", "animation_end", "opacity"}}));
}

// Every animated step with an end reports it once, with its own name, when the control asks for it.
TEST_F(Wrappers, EachAnimatedStepReportsItsEnd)
{
    struct Case {
        const char* animate;
        const char* change;
        const char* data;
    };
    const Case cases[] = {
        {R"("animaterotation":"40")", R"("rotate":"1")", "rotation"},
        {R"("animatescale":"40")", R"("scale":"2")", "scale"},
        {R"("animateoffset":"40","offset":"{\"x\":0,\"y\":0}")", R"("offset":"{\"x\":0.5,\"y\":0}")", "offset"},
        {R"("animateposition":"40","left":"0")", R"("left":"30")", "position"},
    };
    testing::AnimationClock clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Cleared per case so each check sees only that case's end.
        backend.events.clear();
        // The stack parent is needed because the position case sets "left", which outside a stack
        // turns the text into an error.
        showUnder("stack", "text", std::string(",\"onanimationend\":\"true\",") + c.animate);
        update("t", c.change);
        // 50 ms passes the 40 ms duration of each step.
        clock.advanceBy(50);
        ASSERT_TRUE(waitFor([&] { return !backend.events.empty(); }));
        // A further 80 ms shows that no second end arrives.
        clock.advanceBy(80);
        settle();
        EXPECT_EQ(backend.events, (std::vector<SentEvent>{{"t", "animation_end", c.data}}));
        // A fresh page for the next case, since showUnder builds with the same ids each time.
        page.reset();
    }
}

TEST_F(Wrappers, WithoutAnimationValuesApplyAtOnceAndSendNothing)
{
    showUnder("column", "text", R"(,"onanimationend":"true")");
    const QRectF before = sceneRect("t");
    // rotate is in radians: π becomes 180 degrees on the transform.
    update("t", R"("opacity":"0.5","rotate":"3.141592653589793","scale":"2")");
    QQuickItem* item = find("t")->item();
    EXPECT_DOUBLE_EQ(item->opacity(), 0.5);
    const ElementTransform* transform = find("t")->wrappers()->transform();
    ASSERT_NE(transform, nullptr);
    EXPECT_NEAR(transform->rotation(), 180.0, 1e-9);
    // Turned half way and doubled about the centre: the same centre, twice the size, upside down.
    const QRectF after = sceneRect("t");
    // Half-pixel tolerances allow for rounding in the scene mapping.
    EXPECT_NEAR(after.center().x(), before.center().x(), 0.5);
    EXPECT_NEAR(after.center().y(), before.center().y(), 0.5);
    EXPECT_NEAR(after.width(), 2 * before.width(), 0.5);
    const QPointF origin = item->mapToScene({0, 0});
    EXPECT_NEAR(origin.x(), after.right(), 0.5) << "the top left corner went to the bottom right";
    EXPECT_NEAR(origin.y(), after.bottom(), 0.5);
    // No animate attributes are set, so onanimationend has nothing to report.
    EXPECT_TRUE(backend.events.empty());
}

TEST_F(Wrappers, ScaleAboutAnAlignmentWithPerAxisFactors)
{
    // Alignment (−1, −1) makes the top left the fixed point of the scale, so the box grows right
    // and down by factors 2 and 3.
    showUnder("column", "text", R"(,"scale":"{\"scale_x\":2,\"scale_y\":3,\"alignment\":{\"x\":-1,\"y\":-1}}")");
    QQuickItem* item = find("t")->item();
    const QRectF r = sceneRect("t");
    const QPointF topLeft = item->mapToScene({0, 0});
    EXPECT_NEAR(r.left(), topLeft.x(), 0.5) << "the top left corner stays";
    EXPECT_NEAR(r.top(), topLeft.y(), 0.5);
    // The item keeps its unscaled size; only its box in the scene is scaled.
    EXPECT_NEAR(r.width(), 2 * item->width(), 0.5);
    EXPECT_NEAR(r.height(), 3 * item->height(), 0.5);
}

TEST_F(Wrappers, WidthOnATextConstrainsItButOnAContainerIsLeftToTheContainer)
{
    showUnder("column", "text", R"(,"width":"100")");
    // A text takes the width as a layout hint for its parent to honour.
    EXPECT_EQ(find("t")->layoutHints().width, 100.0);
    EXPECT_EQ(find("t")->layoutHints().height, std::nullopt) << "the height stays unbounded";
    EXPECT_DOUBLE_EQ(sceneRect("t").width(), 100);
    page.reset();
    showUnder("column", "container", R"(,"width":"100","height":"40","bgcolor":"red")");
    // A container gives no width hint and sizes itself to 100 × 40.
    EXPECT_EQ(find("t")->layoutHints().width, std::nullopt);
    EXPECT_DOUBLE_EQ(sceneRect("t").width(), 100) << "the container applies its own width";
    EXPECT_DOUBLE_EQ(sceneRect("t").height(), 40);
}

TEST_F(Wrappers, AnimatedSizeMovesTheHintsAndSendsNothing)
{
    testing::AnimationClock clock;
    showUnder("column", "text", R"(,"width":"100","animatesize":"300","onanimationend":"true")");
    update("t", R"("width":"200")");
    // Halfway through the 300 ms: the hint lies between 100 and 200.
    clock.advanceBy(150);
    const double halfway = *find("t")->layoutHints().width;
    EXPECT_LT(halfway, 200);
    EXPECT_GT(halfway, 100);
    clock.advanceBy(200);
    // The hint reaches 200 by 350 ms; settle then lets the column lay out with it before
    // measuring.
    ASSERT_TRUE(waitFor([&] { return find("t")->layoutHints().width == 200.0; }));
    settle();
    EXPECT_DOUBLE_EQ(sceneRect("t").width(), 200);
    clock.advanceBy(50);
    settle();
    // Unlike the other steps, size never sends animation_end, even with onanimationend true.
    EXPECT_TRUE(backend.events.empty()) << "the size step has no end event";
}

TEST_F(Wrappers, AbsolutePositionNeedsAStackUnlessAnimated)
{
    showUnder("column", "text", R"(,"left":"10")");
    // In a column, edges are refused, so t is replaced by an ErrorControl while its sibling still
    // builds.
    auto* error = dynamic_cast<ErrorControl*>(find("t"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), "Error displaying text");
    EXPECT_EQ(error->item()->property("description").toString(),
              R"(Control can be positioned absolutely with "left", "top", "right" and "bottom" properties inside Stack control only.)");
    EXPECT_NE(dynamic_cast<ErrorControl*>(find("s")), dynamic_cast<ErrorControl*>(find("t"))) << "the sibling builds";

    // With animateposition set the edge check is skipped and t builds normally.
    update("t", R"("animateposition":"100")");
    EXPECT_EQ(dynamic_cast<ErrorControl*>(find("t")), nullptr) << "animated: no check";
    // "false" counts as no position animation, so the check and the error come back.
    update("t", R"("animateposition":"false")");
    EXPECT_NE(dynamic_cast<ErrorControl*>(find("t")), nullptr);
    // Removing the only edge removes the reason for the error.
    update("t", R"("left":null)");
    EXPECT_EQ(dynamic_cast<ErrorControl*>(find("t")), nullptr) << "without edges it builds again";
    page.reset();

    showUnder("stack", "text", R"(,"left":"10","top":"20")");
    EXPECT_EQ(dynamic_cast<ErrorControl*>(find("t")), nullptr);
    const QPointF offset = sceneRect("t").topLeft() - sceneRect("p").topLeft();
    // In a stack, left 10 and top 20 are measured from the stack's top left.
    EXPECT_EQ(offset, QPointF(10, 20));
}

TEST_F(Wrappers, AnimatedPositionWithoutEdgesIsAtTheTopLeft)
{
    // The stack centres children that are not positioned.
    showUnder("stack", "text", R"(,"animateposition":"200")", R"(,"alignment":"{\"x\":0,\"y\":0}")");
    // Animated position with no edges still places t at the stack's top left.
    EXPECT_EQ(sceneRect("t").topLeft(), sceneRect("p").topLeft());
    EXPECT_GT(sceneRect("s").left(), sceneRect("p").left()) << "the sibling is centred";
    update("t", R"("left":"50")");
    // Just after the change t has not reached 50, since position is animated over 200 ms.
    EXPECT_LT(sceneRect("t").left() - sceneRect("p").left(), 50) << "it slides";
    ASSERT_TRUE(waitFor([&] {
        // Settling inside the predicate lets layout run between polls.
        settle();
        return sceneRect("t").left() - sceneRect("p").left() == 50;
    }));
}

TEST_F(Wrappers, OffsetIsAFractionOfTheOwnSizeAndNeedsAnOffset)
{
    showUnder("column", "text", R"(,"animateoffset":"100")");
    const QRectF alone = sceneRect("t");
    // No offset yet, so no transform is created.
    EXPECT_EQ(find("t")->wrappers()->transform(), nullptr) << "an animation alone leaves the element as it is";
    update("t", R"("width":"80","height":"20")");
    const QRectF sized = sceneRect("t");
    update("t", R"("offset":"{\"x\":0.5,\"y\":-1}")");
    // Offsets are fractions of the element's own size: 0.5 × 80 = 40 across and −1 × 20 = −20
    // down.
    EXPECT_EQ(sceneRect("t").topLeft(), sized.topLeft() + QPointF(40, -20))
        << "the first offset applies at once, in multiples of 80 × 20";
    (void)alone;
}

TEST_F(Wrappers, AspectRatioGivesTheOtherSide)
{
    showUnder("column", "text", R"(,"width":"120","aspectratio":"2")");
    // Height is width divided by the ratio: 120 / 2 = 60.
    EXPECT_DOUBLE_EQ(sceneRect("t").height(), 60);
    page.reset();
    showUnder("column", "text", R"(,"aspectratio":"4")", R"(,"horizontalalignment":"stretch")");
    settle(); // the height follows the width the column gave
    EXPECT_DOUBLE_EQ(sceneRect("t").width(), 400) << "stretched across the column";
    // Stretched to 400 by the column, so the height is 400 / 4 = 100.
    EXPECT_DOUBLE_EQ(sceneRect("t").height(), 100);
}

TEST_F(Wrappers, ExpandSharesARowButNotAStack)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r","st"]},
        "r":{"i":"r","p":"v","t":"row","c":["a","b","fixed"],"width":"400","spacing":"0"},
        "a":{"i":"a","p":"r","t":"text","c":[],"value":"A","expand":"2"},
        "b":{"i":"b","p":"r","t":"text","c":[],"value":"B","expand":"1"},
        "fixed":{"i":"fixed","p":"r","t":"text","c":[],"value":"F","width":"100"},
        "st":{"i":"st","p":"v","t":"stack","c":["c"],"width":"400","height":"100"},
        "c":{"i":"c","p":"st","t":"text","c":[],"value":"C","expand":"3"})");
    // The fixed child takes 100 of the 400-wide row with no spacing; the 300 left are shared 2 : 1
    // by expand.
    EXPECT_DOUBLE_EQ(sceneRect("a").width(), 200) << "two shares of the 300 left";
    EXPECT_DOUBLE_EQ(sceneRect("b").width(), 100);
    // A stack records no expand hint for its child.
    EXPECT_EQ(find("c")->layoutHints().expand, std::nullopt);
    EXPECT_LT(sceneRect("c").width(), 100) << "in a stack it keeps its natural width";
}

TEST_F(Wrappers, ADarkModeOnASubtreeGivesItTheDefaultDarkTheme)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["outside","box"]},
        "outside":{"i":"outside","p":"v","t":"text","c":[],"value":"light"},
        "box":{"i":"box","p":"v","t":"container","c":["inside"],"thememode":"dark","theme":"{\"color_scheme_seed\":\"red\"}"},
        "inside":{"i":"inside","p":"box","t":"text","c":[],"value":"dark"})");
    const QColor outside = find("outside")->item()->property("color").value<QColor>();
    const QColor inside = find("inside")->item()->property("color").value<QColor>();
    // Lightness below 0.3 or above 0.7 tells dark from light text without depending on exact theme
    // colours.
    EXPECT_LT(outside.lightnessF(), 0.3) << "dark text on the light page";
    EXPECT_GT(inside.lightnessF(), 0.7) << "light text in the dark subtree";
    // The box's own theme is dark while outside keeps the page's light theme.
    EXPECT_EQ(find("box")->theme().brightness, Brightness::dark);
    EXPECT_EQ(find("outside")->theme().brightness, Brightness::light);

    // Switching the box back to light must recolour inside, whose own attributes did not change.
    update("box", R"("thememode":"light")");
    EXPECT_LT(find("inside")->item()->property("color").value<QColor>().lightnessF(), 0.3)
        << "a new theme reaches the children that did not change";
}

TEST_F(Wrappers, SystemModeFollowsThePlatformBrightness)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["box"]},
        "box":{"i":"box","p":"v","t":"container","c":["inside"],"thememode":"system"},
        "inside":{"i":"inside","p":"box","t":"text","c":[],"value":"x"})");
    EXPECT_EQ(find("inside")->theme().brightness, Brightness::light);
    // applyCount is recorded so a reapply caused by the palette change can be seen.
    const int before = find("inside")->applyCount();
    // The platform turns dark: its palette paints windows darker than their text.
    const QPalette light = QGuiApplication::palette();
    QPalette dark = light;
    // A window colour darker than the window text is what makes the platform count as dark here.
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(dark);
    settle();
    // Values are read before the palette is restored, so the original palette is back even when an
    // expectation below fails.
    const Brightness seen = find("inside")->theme().brightness;
    const double lightness = find("inside")->item()->property("color").value<QColor>().lightnessF();
    QGuiApplication::setPalette(light);
    EXPECT_EQ(seen, Brightness::dark);
    EXPECT_GT(lightness, 0.7);
    EXPECT_GT(find("inside")->applyCount(), before);
}

TEST_F(Wrappers, RightToLeftReachesTheSubtree)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["col","other"]},
        "col":{"i":"col","p":"v","t":"column","c":["t"],"width":"300","rtl":"true"},
        "t":{"i":"t","p":"col","t":"text","c":[],"value":"שלום","width":"300"},
        "other":{"i":"other","p":"v","t":"text","c":[],"value":"left","width":"300"})");
    // rtl on the column reaches its child t; other, outside the column, stays left to right.
    EXPECT_TRUE(isRightToLeft(find("t")->item()));
    EXPECT_FALSE(isRightToLeft(find("other")->item()));
    // A text in a right-to-left subtree is effectively right aligned.
    EXPECT_EQ(find("t")->item()->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
    update("col", R"("rtl":"false")");
    EXPECT_FALSE(isRightToLeft(find("t")->item()));
    EXPECT_EQ(find("t")->item()->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
}

TEST_F(Wrappers, ARightToLeftRowStartsAtTheRight)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r"]},
        "r":{"i":"r","p":"v","t":"row","c":["a","b"],"width":"300","rtl":"true"},
        "a":{"i":"a","p":"r","t":"text","c":[],"value":"first","width":"50"},
        "b":{"i":"b","p":"r","t":"text","c":[],"value":"second","width":"50"})");
    // In a right-to-left row the first child sits at the row's right edge and the second to its
    // left.
    EXPECT_DOUBLE_EQ(sceneRect("a").right(), sceneRect("r").right());
    EXPECT_LT(sceneRect("b").right(), sceneRect("a").left());
    update("r", R"("rtl":"false")");
    EXPECT_DOUBLE_EQ(sceneRect("a").left(), sceneRect("r").left());
}

TEST_F(Wrappers, ATooltipShowsWhileThePointerHovers)
{
    // The tooltip value is JSON text, hence the inner quotes.
    showUnder("column", "text", R"(,"tooltip":"\"More about it\"")");
    QQuickItem* tooltip = find("t")->wrappers()->tooltipItem();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->property("message").toString(), "More about it");
    QObject* popup = nullptr;
    // The popup is found among the tooltip's descendants by class, keeping the last match.
    for (QObject* child : tooltip->findChildren<QObject*>())
        if (child->inherits("QQuickPopup"))
            popup = child;
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->property("visible").toBool());
    QTest::mouseMove(&window, sceneRect("t").center().toPoint());
    EXPECT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }));
    // Moving the pointer to a corner away from t hides the popup.
    QTest::mouseMove(&window, QPoint(790, 590));
    EXPECT_TRUE(waitFor([&] { return !popup->property("visible").toBool(); }));
    // A null tooltip removes the tooltip item.
    update("t", R"("tooltip":null)");
    EXPECT_EQ(find("t")->wrappers()->tooltipItem(), nullptr);
}

TEST_F(Wrappers, ABadgeSitsOnTheTopRightCorner)
{
    showUnder("column", "text", R"(,"width":"60","height":"30","badge":"\"7\"")");
    QQuickItem* badge = find("t")->wrappers()->badgeItem();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("label").toString(), "7");
    EXPECT_TRUE(badge->isVisible());
    const QRectF host = sceneRect("t");
    const QRectF b = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
    // The badge overhangs the host by 4 px to the right and above, and is 16 tall.
    EXPECT_DOUBLE_EQ(b.right(), host.right() + 4);
    EXPECT_DOUBLE_EQ(b.top(), host.top() - 4);
    EXPECT_DOUBLE_EQ(b.height(), 16);
    // Its background is the theme's error colour.
    EXPECT_EQ(badge->property("backgroundColor").value<QColor>(), toQColor(*find("t")->theme().color(ColorRole::error)));
    update("t", R"("badge":null)");
    EXPECT_EQ(find("t")->wrappers()->badgeItem(), nullptr);
}

TEST_F(Wrappers, KeysOtherThanTestKeysAreEnteredForScrollToKey)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["a","b"]},
        "a":{"i":"a","p":"v","t":"text","c":[],"value":"A","key":"row-1"},
        "b":{"i":"b","p":"v","t":"text","c":[],"value":"B","key":"test:b"})");
    // A key starting with "test:" is not entered, and an id is never used as a key.
    ASSERT_TRUE(context->globalKeys.contains("row-1"));
    ControlElement* a = find("a");
    EXPECT_EQ(context->globalKeys.at("row-1"), a);
    EXPECT_FALSE(context->globalKeys.contains("test:b"));
    EXPECT_FALSE(context->globalKeys.contains("b"));
    // A keyed control keeps its element, items and state when it changes.
    QQuickItem* item = a->item();
    update("a", R"("value":"A2")");
    EXPECT_EQ(find("a"), a);
    EXPECT_EQ(find("a")->item(), item);
    EXPECT_EQ(context->globalKeys.at("row-1"), a);
    // Removal arrives as a removeControl message carrying the ids to drop.
    receive(R"({"action":"removeControl","payload":{"ids":["a"]}})");
    settle();
    EXPECT_FALSE(context->globalKeys.contains("row-1")) << "a removed element leaves the map";
}

} // namespace
} // namespace kelvane::ui
