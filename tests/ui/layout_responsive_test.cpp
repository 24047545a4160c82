#include "ui_fixture.h"

#include "core/store/actions.h"

namespace kelvane::ui {
namespace {

class LayoutResponsive : public testing::UiFixture {
protected:
    // A responsive row "r" filling an 800-wide view, holding `count` 40-high containers with `col`.
    void showRow(double pageWidth, const std::string& rowAttrs, const std::string& col, int count)
    {
        store.dispatch(PageSizeChangeAction{{pageWidth, 600}, std::nullopt});
        std::string ids, records;
        for (int i = 0; i < count; ++i) {
            const std::string id = "k" + std::to_string(i);
            ids += (i ? "," : "") + ("\"" + id + "\"");
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"r","t":"container","c":[],"height":"40","col":)" +
                       col + "}";
        }
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r"],"padding":"0"},
            "r":{"i":"r","p":"v","t":"responsiverow","c":[)" + ids + "]" + rowAttrs + "}" + records);
    }
};

struct SpanCase {
    double pageWidth;
    QRectF second; // where the second child lands
};

TEST_F(LayoutResponsive, SpansFollowThePageWidthThroughTheBreakpoints)
{
    // "md" starts at 768: below it each child spans all 12 columns, from it half of them.
    const SpanCase cases[] = {
        {700, QRectF(0, 50, 800, 40)},                  // one per run, runs 10 apart
        {800, QRectF((800 - 10) / 2.0 + 9.9, 0, 395, 40)}, // two side by side, 10 − 0.1 apart
    };
    for (const auto& c : cases) {
        showRow(c.pageWidth, "", R"("{\"xs\":12,\"md\":6}")", 2);
        EXPECT_EQ(sceneRect("k0").topLeft(), QPointF(0, 0)) << c.pageWidth;
        EXPECT_EQ(sceneRect("k1"), c.second) << c.pageWidth;
    }
}

TEST_F(LayoutResponsive, ColumnsSpacingAndSpansAddUpToTheRowWidth)
{
    // 4 columns with 20 between: a column is (800 − 3 × 20) / 4 = 185 wide; a span of 3 is 3 × 185 + 2 × 20.
    showRow(1000, R"(,"columns":"4","spacing":"20")", R"("{\"xs\":1,\"lg\":3}")", 2);
    EXPECT_DOUBLE_EQ(sceneRect("k0").width(), 595);
    EXPECT_DOUBLE_EQ(sceneRect("k1").width(), 595);
    EXPECT_DOUBLE_EQ(sceneRect("k1").top(), 50) << "6 of 4 columns wrap into a second run";

    // Crossing back below "lg" gives each child one column, all four in one run.
    store.dispatch(PageSizeChangeAction{{900, 600}, std::nullopt});
    settle();
    EXPECT_DOUBLE_EQ(sceneRect("k0").width(), 185);
    EXPECT_EQ(sceneRect("k1").topLeft(), QPointF(185 + 19.9, 0));
}

TEST_F(LayoutResponsive, AnUnknownBreakpointKeepsTheRowAsItWas)
{
    showRow(800, "", R"("6")", 2);
    const QRectF before = sceneRect("k1");
    update("k1", R"("col":"{\"huge\":6}")");
    EXPECT_EQ(sceneRect("k1"), before);
}

} // namespace
} // namespace kelvane::ui
