// How a container sizes itself, situation by situation. The expected boxes are worked out by hand
// from the box rules, never read from the code:
// - a given width/height is the box's size (margin outside it, padding inside it);
// - without a size, a box with content wraps its content plus padding;
// - without a size or content, a box with alignment fills what its parent offers (in a column:
//   the column's width, and nothing along its unbounded height), and one without alignment is empty;
// - a box with alignment and a size places its content inside by the alignment.
#include "ui_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane::ui::testing {
namespace {

struct SizingCase {
    const char* situation;
    const char* parent;     // "column" (400 wide, loose), "stack" (400 × 300) or "view" (the page's, 800 wide)
    const char* attrs;      // the container's attributes (JSON members)
    bool withContent;       // a 50 × 20 box as its content
    QRectF box;             // the container's box in the parent (margin excluded)
    QRectF content;         // the content's box in the parent (empty: no content)
};

const SizingCase kCases[] = {
    {"a size alone", "column", R"("width":"300","height":"40","bgcolor":"#ff0000")", false, {0, 0, 300, 40}, {}},
    {"a size with alignment and no content", "column",
     R"("width":"300","height":"40","bgcolor":"#ff0000","alignment":"{\"x\":0,\"y\":0}")", false, {0, 0, 300, 40}, {}},
    {"a size with alignment and content", "column",
     R"("width":"300","height":"40","alignment":"{\"x\":0,\"y\":0}")", true, {0, 0, 300, 40}, {125, 10, 50, 20}},
    {"content without a size", "column", R"("padding":"5")", true, {0, 0, 60, 30}, {5, 5, 50, 20}},
    {"a margin outside the size", "column", R"("width":"100","height":"40","margin":"10")", false, {10, 10, 100, 40}, {}},
    {"padding inside the size", "column", R"("width":"100","height":"40","padding":"10","alignment":"{\"x\":-1,\"y\":-1}")",
     true, {0, 0, 100, 40}, {10, 10, 50, 20}},
    {"a size with alignment and no content in a view", "view",
     R"("width":"300","height":"40","bgcolor":"#ff0000","alignment":"{\"x\":0,\"y\":0}")", false, {0, 0, 300, 40}, {}},
    {"a size with alignment and no content in a stack", "stack",
     R"("width":"120","height":"60","bgcolor":"#ff0000","alignment":"{\"x\":0,\"y\":0}")", false, {0, 0, 120, 60}, {}},
};

class LayoutSizing : public UiFixture, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(LayoutSizing, TheContainerTakesTheBoxTheRulesGive)
{
    const SizingCase& c = GetParam();
    const std::string parentSize = std::string(c.parent) == "stack" ? R"("width":"400","height":"300")" : R"("width":"400")";
    const bool inView = std::string(c.parent) == "view";
    std::string records = inView ? std::string(R"("v":{"i":"v","p":"page","t":"view","c":["c"],"padding":"0","spacing":"0"},)")
                                 : R"("v":{"i":"v","p":"page","t":"view","c":["p"],"padding":"0"},
        "p":{"i":"p","p":"v","t":")" + std::string(c.parent) + R"(","c":["c"],"spacing":"0",)" + parentSize + "},";
    records += R"("c":{"i":"c","p":")" + std::string(inView ? "v" : "p") + R"(","t":"container","c":[)" +
               (c.withContent ? std::string(R"("k")") : "") + "]," + c.attrs + "}";
    if (c.withContent)
        records += R"(,"k":{"i":"k","p":"c","t":"container","n":"content","c":[],"width":"50","height":"20"})";
    show(R"("v")", records);
    const QPointF origin = sceneRect(inView ? "v" : "p").topLeft();
    const QRectF box = sceneRect("c").translated(-origin);
    // The element's item includes the margin; the box is the item less its margin.
    QRectF expectedItem = c.box;
    if (std::string(c.attrs).find("\"margin\"") != std::string::npos)
        expectedItem.adjust(-10, -10, 10, 10);
    EXPECT_EQ(box, expectedItem) << c.situation;
    if (c.withContent) {
        EXPECT_EQ(sceneRect("k").translated(-origin), c.content) << c.situation;
    }
    if (std::string(c.attrs).find("\"bgcolor\":\"#ff0000\"") != std::string::npos) {
        const QImage frame = window.grabWindow();
        const QPointF middle = sceneRect("c").center();
        EXPECT_EQ(frame.pixelColor(middle.toPoint()), QColor(Qt::red)) << c.situation << ": the box is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Container, LayoutSizing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SizingCase>& info) {
                             std::string name;
                             for (const char* p = info.param.situation; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
} // namespace kelvane::ui::testing
