/*
 * Tests the layout controls that hold one content child: safe area, card, animated switcher and
 * shader mask. Each test builds a page with showOne, which sets the control "x" inside an 800 by
 * 600 stack. It then checks where children land with sceneRect, or checks pixels of a frame
 * grabbed from the window. When required content or a shader is absent, these controls draw an
 * error item in place of the child, and errorBox finds that item. Table-driven tests call showOne
 * again for each case, with a fresh set of records.
 */
#include "ui_fixture.h"

#include "core/store/actions.h"
#include "ui/controls/layout/animated_switcher_control.h"
#include "ui/controls/layout/card_control.h"

namespace kelvane::ui {
namespace {

class LayoutContent : public testing::UiFixture {
protected:
    // One control "x" of `type` at the view's origin, with `attrs` and the given children records.
    void showOne(const std::string& type, const std::string& attrs, const std::string& children = "",
                 const std::string& records = "")
    {
        // The records are joined as raw JSON text. `attrs` is pasted right after x's children
        // array, so it must start with a comma or be empty. Extra `records` get their own leading
        // comma here. For example, type "card" with no attrs yields
        // `"x":{"i":"x","p":"s","t":"card","c":[]}`.
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
            "s":{"i":"s","p":"v","t":"stack","c":["x"],"width":"800","height":"600"},
            "x":{"i":"x","p":"s","t":")" + type + R"(","c":[)" + children + "]" + attrs + "}" +
                                 (records.empty() ? "" : "," + records));
    }
    // Only x's direct child items are searched, and the first visible one with a valid "message"
    // property wins. A null result means no error is shown, which is what EXPECT_FALSE(errorBox())
    // relies on.
    [[nodiscard]] QQuickItem* errorBox() const
    {
        for (QQuickItem* item : find("x")->item()->childItems())
            if (item->isVisible() && item->property("message").isValid())
                return item;
        return nullptr;
    }
};

TEST_F(LayoutContent, SafeAreaInsetsByTheIntrusionsOrTheMinimum)
{
    // The media intrusions are dispatched to the store before either page is shown.
    PageMediaData media;
    media.padding = {30, 0, 0, 10}; // top, right, bottom, left
    store.dispatch(PageMediaChangeAction{media});
    // The same content child is reused by both pages. Its "n":"content" puts it in the safe area's
    // content slot.
    const char* child = R"("c":{"i":"c","p":"x","t":"container","n":"content","c":[],"width":"50","height":"50"})";
    showOne("safearea", R"(,"minimumpadding":"{\"l\":25,\"t\":5}")", R"("c")", child);
    // Left is max(10 intrusion, 25 minimum) = 25. Top is max(30 intrusion, 5 minimum) = 30.
    EXPECT_EQ(sceneRect("c").topLeft(), QPointF(25, 30)) << "the larger of intrusion and minimum per side";

    // This page has no minimum padding, so left comes from the 10-pixel intrusion alone.
    // "top":"false" drops the 30-pixel top intrusion, giving (10, 0).
    showOne("safearea", R"(,"top":"false")", R"("c")", child);
    EXPECT_EQ(sceneRect("c").topLeft(), QPointF(10, 0)) << "the top intrusion is ignored when told";
}

struct MissingCase {
    const char* type;
    const char* message;
};

TEST_F(LayoutContent, KindsThatNeedContentSayWhenItIsMissing)
{
    // The content child is present but hidden, which the first two kinds report as missing. The
    // shader mask is given no shader at all, so its message is about the shader.
    const MissingCase cases[] = {
        {"safearea", "SafeArea.content must be provided and visible"},
        {"animatedswitcher", "AnimatedSwitcher.content must be provided and visible"},
        {"shadermask", "ShaderMask.shader must be provided"},
    };
    for (const auto& c : cases) {
        showOne(c.type, "", R"("h")", R"("h":{"i":"h","p":"x","t":"container","n":"content","c":[],"visible":"false"})");
        ASSERT_TRUE(errorBox()) << c.type;
        EXPECT_EQ(errorBox()->property("message").toString().toStdString(), c.message);
    }
    // This card has no child records at all, and it must not show an error box.
    showOne("card", "");
    EXPECT_FALSE(errorBox()) << "an empty card is only its surface";
}

struct VariantCase {
    const char* variant;
    ColorRole surface;
    bool shadow;
    bool outline;
};

TEST_F(LayoutContent, CardVariantsDrawTheirSurfaceShadowAndOutline)
{
    // With margin 20 the 200 by 100 content spans x 20..220 and y 20..120. So (120, 70) is inside
    // it, (120, 122) is two pixels below its bottom edge, (120, 20) is on its top row, and (400,
    // 400) is bare page.
    const VariantCase cases[] = {
        {"elevated", ColorRole::surfaceContainerLow, true, false},
        {"filled", ColorRole::surfaceContainerHighest, false, false},
        {"outlined", ColorRole::surface, false, true},
    };
    for (const auto& c : cases) {
        showOne("card", std::string(R"(,"variant":")") + c.variant + R"(","margin":"20")", R"("b")",
                R"("b":{"i":"b","p":"x","t":"container","n":"content","c":[],"width":"200","height":"100"})");
        EXPECT_EQ(sceneRect("b"), QRectF(20, 20, 200, 100)) << c.variant << ": inside the margin";
        const QImage frame = window.grabWindow();
        const Theme& theme = find("x")->theme();
        // The theme colour is converted to RGB without alpha so that it compares with the grabbed
        // pixel's rgb().
        const QRgb surface = QColor::fromRgba(theme.color(c.surface)->argb).rgb();
        EXPECT_EQ(frame.pixelColor(120, 70).rgb(), surface) << c.variant;
        const QColor page = frame.pixelColor(400, 400);
        EXPECT_EQ(frame.pixelColor(120, 122) != page, c.shadow) << c.variant << ": shadow below the card";
        EXPECT_EQ(frame.pixelColor(120, 20).rgb() != surface, c.outline) << c.variant << ": outline at the top edge";
    }
}

TEST_F(LayoutContent, CardColorAndElevationOverrideTheVariant)
{
    // The card is filled, which casts no shadow in the table above. The explicit colour and
    // elevation must win over that variant.
    showOne("card", R"(,"variant":"filled","color":"red","elevation":"6","margin":"20")", R"("b")",
            R"("b":{"i":"b","p":"x","t":"container","n":"content","c":[],"width":"200","height":"100"})");
    const QImage frame = window.grabWindow();
    // The test expects the named colour "red" to resolve to this value, not to pure #ff0000.
    EXPECT_EQ(frame.pixelColor(120, 70), QColor(0xF44336));
    // The card's bottom edge is at y 120, so y 124 is four pixels below it.
    EXPECT_NE(frame.pixelColor(120, 124), frame.pixelColor(400, 400)) << "an elevated filled card casts a shadow";
}

struct CardClipCase {
    const char* attrs;
    bool cornerCut;
};

TEST_F(LayoutContent, ACardThatClipsCutsItsContentToItsShape)
{
    // The red child exactly covers the card, so (20, 20) and (219, 119) are its outermost pixels.
    // They show the page only when a rounded clip cuts them away. A clip whose radius is 0 leaves
    // them red.
    const CardClipCase cases[] = {
        {"", false}, // no clip by default: the content may cover the corners
        {R"(,"clipbehavior":"antiAlias")", true},
        {R"(,"clipbehavior":"hardEdge","shape":"{\"type\":\"roundedRectangle\",\"radius\":30}")", true},
        {R"(,"clipbehavior":"antiAlias","shape":"{\"type\":\"roundedRectangle\",\"radius\":0}")", false},
    };
    for (const auto& c : cases) {
        showOne("card", std::string(R"(,"variant":"filled","margin":"20")") + c.attrs, R"("b")",
                R"("b":{"i":"b","p":"x","t":"container","n":"content","c":[],"width":"200","height":"100","bgcolor":"#ff0000"})");
        const QImage frame = window.grabWindow();
        const QColor page = frame.pixelColor(400, 400);
        EXPECT_EQ(frame.pixelColor(120, 70), QColor(255, 0, 0)) << c.attrs;
        EXPECT_EQ(frame.pixelColor(20, 20), c.cornerCut ? page : QColor(255, 0, 0)) << c.attrs << ": top-left corner";
        EXPECT_EQ(frame.pixelColor(219, 119), c.cornerCut ? page : QColor(255, 0, 0)) << c.attrs << ": bottom-right";
    }
}

TEST_F(LayoutContent, AnimatedSwitcherKeepsTheOldContentUntilItHasGoneOut)
{
    // Only "a" starts visible. "b" is hidden, so it is not built until the swap.
    const std::string records = R"("a":{"i":"a","p":"x","t":"container","n":"content","c":[],"width":"100","height":"100"},
        "b":{"i":"b","p":"x","t":"container","n":"content","c":[],"width":"100","height":"100","visible":"false"})";
    showOne("animatedswitcher", R"(,"duration":"200","reverseduration":"200","transition":"scale")", R"("a","b")",
            records);
    EXPECT_TRUE(find("a"));
    EXPECT_FALSE(find("b"));

    // The clock is created before the swap, and the test then moves it forward by hand.
    testing::AnimationClock clock;
    // The Python side puts another control into the slot.
    receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"a","visible":"false"},{"i":"b","visible":"true"}]}})");
    settle();
    auto* switcher = dynamic_cast<AnimatedSwitcherControl*>(find("x"));
    ASSERT_TRUE(switcher);
    EXPECT_TRUE(switcher->switching());
    ASSERT_TRUE(find("a")) << "the old content is still on screen";
    ASSERT_TRUE(find("b"));
    // At 100 of the 200 ms, the scale transition is part way through.
    clock.advanceBy(100);
    // The scale is read from b's parent item, because that is the item the transition scales.
    EXPECT_LT(find("b")->item()->parentItem()->scale(), 1.0) << "the new one grows in";
    // This brings the total to 350 ms, which is past both durations. The old child is then
    // expected to leave within the 3000 ms wait.
    clock.advanceBy(250);
    EXPECT_TRUE(waitFor([&] { return !find("a"); }, 3000)) << "and the old one leaves at the end";
    EXPECT_DOUBLE_EQ(find("b")->item()->parentItem()->scale(), 1.0);
}

// Whether two colours differ by at most `tolerance` in every channel.
bool near(QColor a, QColor b, int tolerance = 10)
{
    // Alpha is ignored. A difference of up to `tolerance` per channel absorbs small blending and
    // gradient-sampling differences.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

struct MaskCase {
    const char* blendMode;
    const char* colors; // of the left-to-right gradient
    QColor left, right;  // expected at the two ends of the yellow child (invalid: the page shows)
};

TEST_F(LayoutContent, ShaderMaskBlendsItsGradientWithTheChild)
{
    // The yellow child spans x 0..200. Pixels 1 and 198 sit near the two ends, where the gradient
    // is close to its end colours.
    const MaskCase cases[] = {
        // The default multiplies: yellow × red is red, yellow × blue is black.
        {nullptr, R"(\"#ff0000\",\"#0000ff\")", QColor(255, 0, 0), QColor(0, 0, 0)},
        {"srcIn", R"(\"#ff0000\",\"#0000ff\")", QColor(255, 0, 0), QColor(0, 0, 255)},
        // The gradient's alpha only: the child shows on the left and fades out to the page.
        {"dstIn", R"(\"#ffffffff\",\"#00ffffff\")", QColor(255, 255, 0), QColor()},
    };
    for (const auto& c : cases) {
        // The shader is a JSON object written as an escaped string inside the attribute. The
        // blendmode attribute is left out when null, so the control's default applies.
        const std::string attrs = std::string(R"(,"shader":"{\"type\":\"linear\",\"colors\":[)") + c.colors + R"(]}")" +
                                  (c.blendMode ? std::string(R"(,"blendmode":")") + c.blendMode + "\"" : "");
        showOne("shadermask", attrs, R"("b")",
                R"("b":{"i":"b","p":"x","t":"container","n":"content","c":[],"width":"200","height":"100","bgcolor":"#ffff00"})");
        ASSERT_EQ(sceneRect("b"), QRectF(0, 0, 200, 100));
        const QImage frame = window.grabWindow();
        const QColor page = frame.pixelColor(700, 500);
        // "modulate" is only the label used in failure messages for the default case.
        const char* mode = c.blendMode ? c.blendMode : "modulate";
        EXPECT_TRUE(near(frame.pixelColor(1, 50), c.left)) << mode << ": " << frame.pixelColor(1, 50).name().toStdString();
        EXPECT_TRUE(near(frame.pixelColor(198, 50), c.right.isValid() ? c.right : page))
            << mode << ": " << frame.pixelColor(198, 50).name().toStdString();
        // x 300 is past the child's right edge at 200.
        EXPECT_EQ(frame.pixelColor(300, 50), page) << mode << ": nothing drawn beside the child";
    }
}

TEST_F(LayoutContent, ShaderMaskFollowsItsChildAndClipsToItsCorners)
{
    // A white gradient leaves the red child as it is, so only the 30-pixel rounded corners change
    // the picture.
    showOne("shadermask", R"(,"shader":"{\"type\":\"linear\",\"colors\":[\"white\",\"white\"]}","borderradius":"30")",
            R"("b")", R"("b":{"i":"b","p":"x","t":"container","n":"content","c":[],"width":"200","height":"100","bgcolor":"#ff0000"})");
    QImage frame = window.grabWindow();
    const QColor page = frame.pixelColor(700, 500);
    EXPECT_TRUE(near(frame.pixelColor(100, 50), Qt::red));
    // (1, 1) lies inside the corner arc of radius 30, outside the rounded shape.
    EXPECT_EQ(frame.pixelColor(1, 1), page) << "the rounded corner cuts the child";

    // The masked child changes: the mask shows the new content.
    update("b", R"("bgcolor":"#0000ff","width":"300")");
    frame = window.grabWindow();
    EXPECT_TRUE(near(frame.pixelColor(100, 50), Qt::blue)) << frame.pixelColor(100, 50).name().toStdString();
    // x 250 is beyond the child's old width of 200, so it is blue only if the mask took the new
    // bounds.
    EXPECT_TRUE(near(frame.pixelColor(250, 50), Qt::blue)) << "over the child's new bounds";

    // Without a shader the mask says so instead of showing the child.
    update("x", R"("shader":"")");
    // Clearing the shader turns the mask into its error box, and the child is no longer built.
    ASSERT_TRUE(errorBox());
    EXPECT_FALSE(find("b"));
}

} // namespace
} // namespace kelvane::ui
