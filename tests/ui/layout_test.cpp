/*
 * Checks layout rules for rows, columns, texts and containers. It covers how expanded children
 * split a row's free space and how loose expansion keeps a child's natural size. It also checks
 * what a width means on a text versus a container, column alignment and spacing, container padding
 * and alignment, and rows that hug their children. The expected numbers assume a page 800 wide and
 * 600 tall, with each view at zero padding.
 */
#include "ui_fixture.h"

namespace kelvane::ui {
namespace {

class Layout : public testing::UiFixture {};

TEST_F(Layout, ExpandedChildrenOfARowShareTheFreeSpaceByTheirFactors)
{
    // The row expands to fill the 800-wide view. The fixed child takes 200, leaving 600 shared
    // 1:2, so "one" gets 200 and "two" gets 400. "two" then starts at 200 + 200 = 400.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r"],"padding":"0"},
        "r":{"i":"r","p":"v","t":"row","c":["fixed","one","two"],"spacing":"0","expand":"1"},
        "fixed":{"i":"fixed","p":"r","t":"container","c":[],"width":"200","height":"10"},
        "one":{"i":"one","p":"r","t":"container","c":[],"expand":"1","height":"10"},
        "two":{"i":"two","p":"r","t":"container","c":[],"expand":"2","height":"10"})");
    EXPECT_DOUBLE_EQ(sceneRect("fixed").width(), 200);
    EXPECT_DOUBLE_EQ(sceneRect("one").width(), 200) << "(800 - 200) / 3";
    EXPECT_DOUBLE_EQ(sceneRect("two").width(), 400);
    EXPECT_DOUBLE_EQ(sceneRect("two").left(), 400);
}

TEST_F(Layout, LooseExpansionKeepsTheNaturalSizeWithinTheShare)
{
    // Each child's share is 800 / 2 = 400. The loose child "a" keeps its natural 50 within that
    // share. "b" gets only its own 400 share, not the 750 that is left over.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r"],"padding":"0"},
        "r":{"i":"r","p":"v","t":"row","c":["a","b"],"spacing":"0"},
        "a":{"i":"a","p":"r","t":"container","c":[],"width":"50","height":"10","expand":"1","expandloose":"true"},
        "b":{"i":"b","p":"r","t":"container","c":[],"height":"10","expand":"1"})");
    EXPECT_DOUBLE_EQ(sceneRect("a").width(), 50);
    EXPECT_DOUBLE_EQ(sceneRect("b").width(), 400);
}

TEST_F(Layout, WidthOnATextIsAConstraintAndOnAContainerItsOwnSize)
{
    // On the text, width 100 becomes a layout constraint. On the container, it is the container's
    // own size, so no width hint is left in its layoutHints.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t","c"],"padding":"0"},
        "t":{"i":"t","p":"v","t":"text","c":[],"value":"Hi","width":"100"},
        "c":{"i":"c","p":"v","t":"container","c":[],"width":"120","height":"30","bgcolor":"red"})");
    EXPECT_DOUBLE_EQ(sceneRect("t").width(), 100);
    EXPECT_FALSE(find("c")->layoutHints().width) << "the container sizes itself";
    EXPECT_DOUBLE_EQ(sceneRect("c").width(), 120);
    EXPECT_DOUBLE_EQ(sceneRect("c").height(), 30);
}

TEST_F(Layout, ColumnAlignmentsAndSpacing)
{
    // With end alignment, the children stack up from the bottom edge. b ends at 600, and a ends
    // above it at 600 − 30 − 4 = 566. Centre alignment puts both midpoints at x = 400.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["a","b"],"padding":"0","spacing":"4",
            "verticalalignment":"end","horizontalalignment":"center"},
        "a":{"i":"a","p":"v","t":"container","c":[],"width":"100","height":"20"},
        "b":{"i":"b","p":"v","t":"container","c":[],"width":"50","height":"30"})");
    EXPECT_DOUBLE_EQ(sceneRect("b").bottom(), 600);
    EXPECT_DOUBLE_EQ(sceneRect("a").bottom(), 600 - 30 - 4);
    EXPECT_DOUBLE_EQ(sceneRect("a").center().x(), 400);
    EXPECT_DOUBLE_EQ(sceneRect("b").center().x(), 400);
}

TEST_F(Layout, ContainerPaddingAndAlignmentPlaceItsContent)
{
    // The padded content box is 180 × 80, starting at 10,10. Aligning to (1,1) puts the 20 × 20
    // child at 200 − 10 − 20 = 170 and 100 − 10 − 20 = 70.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["c"],"padding":"0"},
        "c":{"i":"c","p":"v","t":"container","c":["inner"],"width":"200","height":"100","padding":"10",
             "alignment":"{\"x\":1,\"y\":1}"},
        "inner":{"i":"inner","p":"c","t":"container","c":[],"width":"20","height":"20"})");
    EXPECT_EQ(sceneRect("inner"), QRectF(170, 70, 20, 20));
}

TEST_F(Layout, ARowCentresItsChildrenAcrossAndTightHugsThem)
{
    // "end" moves the row's children to the right edge: b at 800 − 50 = 750, and a at 750 − 5 − 50
    // = 695. The row is as tall as its tallest child (40), so the 20-tall b is centred at y = 10.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r","t"],"padding":"0","spacing":"0"},
        "r":{"i":"r","p":"v","t":"row","c":["a","b"],"spacing":"5","alignment":"end"},
        "a":{"i":"a","p":"r","t":"container","c":[],"width":"50","height":"40"},
        "b":{"i":"b","p":"r","t":"container","c":[],"width":"50","height":"20"},
        "t":{"i":"t","p":"v","t":"row","c":["c"],"tight":"true"},
        "c":{"i":"c","p":"t","t":"container","c":[],"width":"70","height":"10"})");
    EXPECT_EQ(sceneRect("b"), QRectF(750, 10, 50, 20)) << "at the end, centred on the row's height";
    EXPECT_EQ(sceneRect("a").left(), 695);
    EXPECT_DOUBLE_EQ(sceneRect("t").width(), 70) << "a tight row takes only its children's width";
}

} // namespace
} // namespace kelvane::ui
