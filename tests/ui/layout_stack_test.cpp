/*
 * Checks how a stack lays out its children. Children with insets are placed from the stack's
 * edges, and the rest follow the stack's alignment and fit. It also checks that later children
 * paint on top, that the stack clips them, and how the stack sizes itself. Each test builds a page
 * from records, then reads scene rectangles, window pixels or implicit sizes.
 */
#include "ui_fixture.h"

namespace kelvane::ui {
namespace {

class LayoutStack : public testing::UiFixture {
protected:
    // A 400 × 300 stack at the view's origin holding `children` (records given in `records`).
    void showStack(const std::string& stackAttrs, const std::string& children, const std::string& records)
    {
        // The view has zero padding, so the stack's scene rectangle starts at 0,0. stackAttrs is
        // pasted right after the height, so it must start with a comma or be empty. records
        // follows a comma, so it must hold at least one record.
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
            "s":{"i":"s","p":"v","t":"stack","c":[)" + children + R"(],"width":"400","height":"300")" +
                              stackAttrs + "}," + records);
    }
};

struct PositionCase {
    const char* name;
    const char* childAttrs;
    QRectF expected;
};

TEST_F(LayoutStack, PositionedChildrenTakeTheirInsetsFromTheStackEdges)
{
    // Each inset is measured from the matching stack edge. For right 10 and bottom 20, the child
    // is at x = 400 − 10 − 50 = 340 and y = 300 − 20 − 40 = 240. When both opposite insets are
    // given, the child's own size is replaced: 400 − 10 − 30 = 360 wide, or 300 − 5 − 15 = 280
    // tall.
    const PositionCase cases[] = {
        {"left and top", R"("left":"10","top":"20")", QRectF(10, 20, 50, 40)},
        {"right and bottom", R"("right":"10","bottom":"20")", QRectF(340, 240, 50, 40)},
        {"left and right stretch", R"("left":"10","right":"30","top":"0")", QRectF(10, 0, 360, 40)},
        {"top and bottom stretch", R"("top":"5","bottom":"15","left":"0")", QRectF(0, 5, 50, 280)},
    };
    for (const auto& c : cases) {
        // The child record ends with a comma, so childAttrs closes the object. The same fixture
        // rebuilds the page on each pass.
        showStack("", R"("p")", std::string(R"("p":{"i":"p","p":"s","t":"container","c":[],"width":"50","height":"40",)") +
                                     c.childAttrs + "}");
        EXPECT_EQ(sceneRect("p"), c.expected) << c.name;
    }
}

TEST_F(LayoutStack, UnpositionedChildrenFollowAlignmentAndFit)
{
    // Alignment runs from −1 to 1 on each axis. x = 1 puts the child at the right edge, 400 − 100
    // = 300. y = 0 centres it, (300 − 60) / 2 = 120.
    showStack(R"(,"alignment":"{\"x\":1,\"y\":0}")", R"("a")",
              R"("a":{"i":"a","p":"s","t":"container","c":[],"width":"100","height":"60"})");
    EXPECT_EQ(sceneRect("a"), QRectF(300, 120, 100, 60)) << "centre-right";

    showStack("", R"("a")", R"("a":{"i":"a","p":"s","t":"container","c":[],"width":"100","height":"60"})");
    EXPECT_EQ(sceneRect("a"), QRectF(0, 0, 100, 60)) << "top-start by default";

    // With expand, the child's own 100 × 60 is ignored.
    showStack(R"(,"fit":"expand")", R"("a")", R"("a":{"i":"a","p":"s","t":"container","c":[],"width":"100","height":"60"})");
    EXPECT_EQ(sceneRect("a"), QRectF(0, 0, 400, 300)) << "expand fills the stack";
}

TEST_F(LayoutStack, LaterChildrenPaintOverEarlierOnesAndTheStackClips)
{
    // "above" spans x 350 to 450, so its last 50 pixels fall outside the 400-wide stack.
    showStack("", R"("below","above")",
              R"("below":{"i":"below","p":"s","t":"container","c":[],"width":"100","height":"100","bgcolor":"red"},
                 "above":{"i":"above","p":"s","t":"container","c":[],"width":"100","height":"100","bgcolor":"blue",
                          "left":"350","top":"0"})");
    const QImage frame = window.grabWindow();
    const QColor red(0xF44336), blue(0x2196F3); // the named colours of the palette
    // Point 50,50 lies only in "below", and 380,50 lies only in "above". The paint order itself is
    // checked by the z comparison.
    EXPECT_EQ(frame.pixelColor(50, 50), red);
    EXPECT_EQ(frame.pixelColor(380, 50), blue);
    EXPECT_NE(frame.pixelColor(420, 50), blue) << "the part beyond the stack's edge is clipped";
    EXPECT_GT(find("above")->item()->z(), find("below")->item()->z());

    // With clipping turned off, the part of "above" past x 400 becomes visible.
    update("s", R"("clipbehavior":"none")");
    EXPECT_EQ(window.grabWindow().pixelColor(420, 50), blue);
}

TEST_F(LayoutStack, SizesToItsLargestUnpositionedChild)
{
    // The stack has no width or height of its own. Its implicit size is the largest unpositioned
    // width (a, 100) and the largest unpositioned height (b, 70). The 900 × 900 positioned child
    // is left out.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
        "s":{"i":"s","p":"v","t":"stack","c":["a","b","p"]},
        "a":{"i":"a","p":"s","t":"container","c":[],"width":"100","height":"30"},
        "b":{"i":"b","p":"s","t":"container","c":[],"width":"40","height":"70"},
        "p":{"i":"p","p":"s","t":"container","c":[],"width":"900","height":"900","left":"0","top":"0"})");
    EXPECT_DOUBLE_EQ(find("s")->item()->implicitWidth(), 100);
    EXPECT_DOUBLE_EQ(find("s")->item()->implicitHeight(), 70) << "positioned children do not size the stack";
}

} // namespace
} // namespace kelvane::ui
