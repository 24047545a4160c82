// The canvas: what each shape and paint option draws (pixels at known points), dashes, gradients, blend
// modes, the content above the drawing, partial repainting, bad shapes and "resize".
#include "display_fixture.h"
#include "ui/controls/canvas/canvas_control.h"
#include "ui/controls/canvas/canvas_item.h"
#include "ui/items/qt_values.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// Pure colours, so the probes can tell shapes apart and the blend results follow directly from the
// channels.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0);

// Fixture that shows a 200 × 200 canvas "cv" inside the view "v" and reads pixels from the
// rendered frame.
class Canvas : public testing::DisplayFixture {
protected:
    // A 200 × 200 canvas at the window's top left with `shapes` (records of the form {"t": …, …} without ids;
    // they get "s0", "s1", …) and the canvas's own `attributes`.
    void showCanvas(const std::vector<std::string>& shapes, const std::string& attributes = "",
                    const std::string& extraRecords = "", const std::string& extraIds = "")
    {
        // ids starts with extraIds, so extra children such as the content are listed before the
        // shapes.
        std::string ids = extraIds, records;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const std::string id = idPrefix + std::to_string(i);
            // A comma is placed only between entries, because ids may start empty.
            ids += (ids.empty() ? "\"" : ",\"") + id + "\"";
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"cv","c":[],)" + shapes[i] + "}";
        }
        // attributes, extraRecords and any extraIds record follow without a separator, so each
        // must start with a comma when not empty.
        showInView(R"("cv")", R"("cv":{"i":"cv","p":"v","t":"canvas","width":"200","height":"200","c":[)" + ids + "]" +
                                  attributes + "}" + records + extraRecords);
    }
    // Changed by the logging test so that each run's ids are new.
    std::string idPrefix = "s"; // of the shapes' ids
    [[nodiscard]] CanvasControl* canvas() const { return dynamic_cast<CanvasControl*>(find("cv")); }
    // The theme's surface colour of the view, used wherever a probe expects nothing drawn.
    [[nodiscard]] QColor background() const { return toQColor(*find("v")->theme().color(ColorRole::surface)); }
    // Picks out the "resize" events from every event the backend received, keeping their order.
    [[nodiscard]] std::vector<testing::SentEvent> resizes() const
    {
        std::vector<testing::SentEvent> out;
        for (const auto& e : backend.events)
            if (e.name == "resize")
                out.push_back(e);
        return out;
    }
};

// A point and the colour expected there; an invalid colour means "the background".
struct Probe {
    // Window coordinates; the canvas starts at the window's top left.
    QPointF at;
    // An invalid QColor stands for the background.
    QColor color;
};

struct ShapeCase {
    const char* name;
    // Shape strings in drawing order, each given to showCanvas.
    std::vector<std::string> shapes;
    std::vector<Probe> probes;
};

TEST_F(Canvas, EachShapeAndPaintOptionDrawsWhereItShould)
{
    // A default-constructed QColor is invalid, so the probes using bg resolve to background().
    const QColor bg; // the background
    const ShapeCase cases[] = {
        {"filled circle",
         {R"("t":"circle","x":"100","y":"100","radius":"30","paint":"{\"color\":\"#FF0000\"}")"},
         {{{100, 100}, kRed}, {{125, 100}, kRed}, {{100, 135}, bg}, {{75, 75}, bg}}},
        {"stroked circle",
         {R"("t":"circle","x":"100","y":"100","radius":"30","paint":"{\"color\":\"#0000FF\",\"style\":\"stroke\",\"stroke_width\":6}")"},
         {{{100, 70}, kBlue}, {{130, 100}, kBlue}, {{100, 100}, bg}}},
        {"oval",
         {R"("t":"oval","x":"20","y":"80","width":"160","height":"40","paint":"{\"color\":\"#00FF00\"}")"},
         {{{30, 100}, kGreen}, {{100, 85}, kGreen}, {{100, 70}, bg}, {{22, 82}, bg}}},
        {"rect rounded at the top left only",
         {R"("t":"rect","x":"20","y":"20","width":"160","height":"160","borderradius":"{\"tl\":40}","paint":"{\"color\":\"#FF0000\"}")"},
         {{{24, 24}, bg}, {{176, 24}, kRed}, {{24, 176}, kRed}, {{176, 176}, kRed}}},
        {"arc: a quarter clockwise from three o'clock, through the centre",
         {R"("t":"arc","x":"0","y":"0","width":"200","height":"200","startangle":"0","sweepangle":"1.5708","usecenter":"true","paint":"{\"color\":\"#0000FF\"}")"},
         {{{150, 130}, kBlue}, {{50, 130}, bg}, {{150, 70}, bg}}},
        {"arc without the centre keeps to its chord",
         {R"("t":"arc","x":"0","y":"0","width":"200","height":"200","startangle":"0","sweepangle":"1.5708","paint":"{\"color\":\"#0000FF\"}")"},
         {{{160, 160}, kBlue}, {{120, 120}, bg}}},
        {"a line with a fill paint is still a stroke",
         {R"("t":"line","x1":"10","y1":"100","x2":"190","y2":"100","paint":"{\"color\":\"#FF0000\",\"style\":\"fill\",\"stroke_width\":6}")"},
         {{{100, 100}, kRed}, {{100, 102}, kRed}, {{100, 110}, bg}}},
        {"a dashed line: 10 drawn, 5 skipped",
         {R"("t":"line","x1":"0","y1":"100","x2":"100","y2":"100","paint":"{\"color\":\"#FF0000\",\"stroke_width\":6,\"stroke_dash_pattern\":[10,5]}")"},
         {{{5, 100}, kRed},
          {{12.5, 100}, bg},
          {{20, 100}, kRed},
          {{27.5, 100}, bg},
          {{95, 100}, kRed},
          {{105, 100}, bg}}},
        {"a closed path is filled",
         {R"("t":"path","elements":"[{\"type\":\"moveto\",\"x\":0,\"y\":0},{\"type\":\"lineto\",\"x\":200,\"y\":0},{\"type\":\"lineto\",\"x\":0,\"y\":200},{\"type\":\"close\"}]","paint":"{\"color\":\"#00FF00\"}")"},
         {{{40, 40}, kGreen}, {{160, 160}, bg}}},
        {"a path with curves and arcs, stroked",
         {R"("t":"path","elements":"[{\"type\":\"moveto\",\"x\":20,\"y\":50},{\"type\":\"cubicto\",\"cp1x\":20,\"cp1y\":50,\"cp2x\":180,\"cp2y\":50,\"x\":180,\"y\":50},{\"type\":\"moveto\",\"x\":20,\"y\":150},{\"type\":\"arcto\",\"x\":180,\"y\":150,\"radius\":80,\"clockwise\":true},{\"type\":\"subpath\",\"x\":100,\"y\":0,\"elements\":[{\"type\":\"rect\",\"x\":0,\"y\":180,\"width\":20,\"height\":20}]}]","paint":"{\"color\":\"#0000FF\",\"style\":\"stroke\",\"stroke_width\":6}")"},
         {{{100, 50}, kBlue}, {{100, 110}, bg}, {{100, 150 - 80}, kBlue}, {{100, 180}, kBlue}}},
        {"points as round dots",
         {R"("t":"points","points":"[[40,40],[160,160]]","paint":"{\"color\":\"#FF0000\",\"stroke_width\":10,\"stroke_cap\":\"round\"}")"},
         {{{40, 40}, kRed}, {{160, 160}, kRed}, {{100, 100}, bg}}},
        {"points joined as a polygon",
         {R"("t":"points","points":"[[20,20],[180,20],[180,180]]","pointmode":"polygon","paint":"{\"color\":\"#FF0000\",\"stroke_width\":6}")"},
         {{{100, 20}, kRed}, {{180, 100}, kRed}, {{100, 100}, bg}}},
        {"points as separate segments",
         {R"("t":"points","points":"[[20,20],[180,20],[180,180],[20,180]]","pointmode":"lines","paint":"{\"color\":\"#FF0000\",\"stroke_width\":6}")"},
         {{{100, 20}, kRed}, {{100, 180}, kRed}, {{180, 100}, bg}}},
        {"a colour without a colour is black", {R"("t":"color")"}, {{{10, 10}, kBlack}, {{190, 190}, kBlack}}},
        {"a linear gradient runs between its points",
         {R"("t":"fill","paint":"{\"gradient\":{\"type\":\"linear\",\"begin\":[0,0],\"end\":[200,0],\"colors\":[\"#FF0000\",\"#0000FF\"]}}")"},
         {{{1, 100}, kRed}, {{199, 100}, kBlue}}},
        {"a linear gradient with stops and a mirror",
         {R"("t":"fill","paint":"{\"gradient\":{\"type\":\"linear\",\"begin\":[0,0],\"end\":[100,0],\"colors\":[\"#FF0000\",\"#0000FF\"],\"color_stops\":[0.5,1],\"tile_mode\":\"mirror\"}}")"},
         {{{20, 100}, kRed}, {{99, 100}, kBlue}, {{180, 100}, kRed}}},
        {"a radial gradient from its centre",
         {R"("t":"fill","paint":"{\"gradient\":{\"type\":\"radial\",\"center\":[100,100],\"radius\":100,\"colors\":[\"#FF0000\",\"#0000FF\"]}}")"},
         {{{100, 100}, kRed}, {{2, 2}, kBlue}}},
        {"a sweep gradient turns clockwise from its start",
         {R"("t":"fill","paint":"{\"gradient\":{\"type\":\"sweep\",\"center\":[100,100],\"colors\":[\"#FF0000\",\"#0000FF\"]}}")"},
         {{{190, 102}, kRed}, {{190, 98}, kBlue}}},
        {"blend: src over",
         {R"("t":"color","color":"#FF0000")", R"("t":"color","color":"#0000FF")"},
         {{{100, 100}, kBlue}}},
        {"blend: dst over",
         {R"("t":"color","color":"#FF0000")", R"("t":"color","color":"#0000FF","blendmode":"dstOver")"},
         {{{100, 100}, kRed}}},
        {"blend: multiply",
         {R"("t":"color","color":"#FF00FF")", R"("t":"color","color":"#0000FF","blendmode":"multiply")"},
         {{{100, 100}, kBlue}}},
        {"blend: clear",
         {R"("t":"color","color":"#FF0000")",
          R"("t":"circle","x":"100","y":"100","radius":"40","paint":"{\"blend_mode\":\"clear\"}")"},
         {{{100, 100}, bg}, {{10, 10}, kRed}}},
        {"blend: src in keeps what lies under the shape",
         {R"("t":"rect","x":"0","y":"0","width":"100","height":"200","paint":"{\"color\":\"#FF0000\"}")",
          R"("t":"rect","x":"50","y":"0","width":"150","height":"200","paint":"{\"color\":\"#0000FF\",\"blend_mode\":\"srcIn\"}")"},
         {{{25, 100}, kRed}, {{75, 100}, kBlue}, {{150, 100}, bg}}},
        {"a blurred rectangle spreads past its edge",
         {R"("t":"rect","x":"50","y":"50","width":"100","height":"100","paint":"{\"color\":\"#000000\",\"blur_image\":8}")"},
         {{{100, 100}, kBlack}, {{10, 100}, bg}}},
    };
    // Every case starts with no events and a fresh page, so earlier cases cannot leave pixels or
    // events behind.
    for (const auto& c : cases) {
        backend.events.clear();
        page.reset();
        showCanvas(c.shapes);
        for (const Probe& p : c.probes) {
            const QColor expected = p.color.isValid() ? p.color : background();
            const QColor got = pixelAt(p.at);
            // Each probe may differ from the expected colour by up to 40. The message names the
            // case, the point and both colours.
            EXPECT_TRUE(testing::near(got, expected, 40))
                << c.name << " at " << p.at.x() << "," << p.at.y() << ": " << got.name().toStdString() << " instead of "
                << expected.name().toStdString();
        }
    }
}

TEST_F(Canvas, ABlurAndAShadowShadeBeyondTheirOutlines)
{
    showCanvas(
        {R"("t":"rect","x":"50","y":"50","width":"100","height":"100","paint":"{\"color\":\"#000000\",\"blur_image\":8}")"});
    // Six pixels left of the rectangle's left edge (x = 50), outside the shape itself.
    const QColor edge = pixelAt({50 - 6, 100});
    EXPECT_LT(edge.lightness(), background().lightness()) << "blurred past the edge";
    EXPECT_GT(edge.lightness(), 0) << "but not solid";

    page.reset();
    showCanvas(
        {R"("t":"shadow","path":"[{\"type\":\"rect\",\"x\":50,\"y\":50,\"width\":100,\"height\":100}]","elevation":"12")"});
    // Just under the shape's bottom edge (y = 150) the shadow darkens the surface. At y = 195 it
    // must have faded out exactly.
    EXPECT_LT(pixelAt({100, 155}).lightness(), background().lightness());
    EXPECT_EQ(pixelAt({100, 195}).rgb(), background().rgb());
}

TEST_F(Canvas, TextSitsByItsAlignmentAndTurnsAboutItsPoint)
{
    // Measures where dark text lies, so the checks below do not depend on font details. A pixel
    // counts as ink when it is more than 60 below the background's lightness.
    auto inkBox = [this](const QRectF& area) {
        // The rectangle of pixels darker than the background inside `area`.
        const QImage image = frame();
        QRectF box;
        for (int y = int(area.top()); y < int(area.bottom()); ++y)
            for (int x = int(area.left()); x < int(area.right()); ++x)
                if (image.pixelColor(x, y).lightness() < background().lightness() - 60)
                    box = box.united(QRectF(x, y, 1, 1));
        return box;
    };
    showCanvas(
        {R"("t":"text","x":"100","y":"100","text":"MMMMMM","alignment":"{\"x\":0,\"y\":0}","style":"{\"size\":20,\"color\":\"#000000\"}")"});
    // Alignment {"x":0,"y":0} centres the text on its point (100,100); "MMMMMM" is wider than it
    // is tall.
    const QRectF centred = inkBox({0, 0, 200, 200});
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_NEAR(centred.center().x(), 100, 3);
    EXPECT_NEAR(centred.center().y(), 100, 4);
    EXPECT_GT(centred.width(), centred.height());

    // A quarter turn about the point keeps the ink box's centre at (100,100) but swaps its width
    // and height.
    update("s0", R"("rotate":"1.5708")");
    const QRectF turned = inkBox({0, 0, 200, 200});
    EXPECT_NEAR(turned.center().x(), 100, 4);
    EXPECT_NEAR(turned.center().y(), 100, 3);
    EXPECT_GT(turned.height(), turned.width()) << "a quarter turn stands it up";

    // Top left by default: the text hangs right and below its point.
    update("s0", R"("rotate":null,"alignment":null)");
    const QRectF topLeft = inkBox({0, 0, 200, 200});
    EXPECT_GE(topLeft.left(), 100);
    EXPECT_GE(topLeft.top(), 100);

    // An ellipsis cuts the text at its width.
    update("s0", R"("text":"MMMMMMMMMMMMMMMMMMMM","maxwidth":"60","ellipsis":"…")");
    // With maxwidth 60 from x = 100, the ink must end by 161, one pixel allowed for anti-aliasing.
    EXPECT_LE(inkBox({0, 0, 200, 200}).right(), 100 + 61);
}

TEST_F(Canvas, AChangedSpanOfATextShapeIsDrawnAnew)
{
    // No shape strings are given. The text shape "tx" comes in through extraRecords and extraIds,
    // and its span "sp" carries the colour.
    showCanvas({}, "",
               R"(,"tx":{"i":"tx","p":"cv","t":"text","c":["sp"],"x":"0","y":"0","style":"{\"size\":30}"},
                  "sp":{"i":"sp","p":"tx","t":"textspan","c":[],"text":"MMMM","style":"{\"color\":\"#FF0000\"}"})",
               R"("tx")");
    const QRectF area(0, 0, 200, 60);
    const QColor bg = background();
    EXPECT_GT(pixelsDifferingFrom(area, bg), 100);
    update("sp", R"("style":"{\"color\":\"#0000FF\"}")");
    const QImage image = frame();
    int red = 0, blue = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts pixels that are clearly red or clearly blue; anti-aliased edges with mixed
            // channels count as neither.
            red += c.red() > 200 && c.blue() < 80;
            blue += c.blue() > 200 && c.red() < 80;
        }
    // No red may remain after the span alone changes, so the whole text shape was drawn again.
    EXPECT_EQ(red, 0);
    EXPECT_GT(blue, 50);
}

TEST_F(Canvas, TheContentChildIsShownAboveTheDrawing)
{
    // The content is listed before the shapes: it is found by its name.
    showCanvas(
        {R"("t":"color","color":"#FF0000")"}, "",
        R"(,"box":{"i":"box","p":"cv","t":"container","n":"content","c":["green"],"alignment":"{\"x\":-1,\"y\":-1}"},
                  "green":{"i":"green","p":"box","t":"container","c":[],"bgcolor":"#00FF00","width":"50","height":"50"})",
        R"("box")");
    EXPECT_EQ(canvas()->canvasItem()->shapeCount(), 1u) << "the content is no shape";
    // The green 50 × 50 box at the top left covers the red fill, so the content is drawn above it.
    EXPECT_TRUE(testing::near(pixelAt({25, 25}), kGreen));
    EXPECT_TRUE(testing::near(pixelAt({150, 150}), kRed));
    EXPECT_EQ(sceneRect("box").size(), QSizeF(200, 200)) << "the content is laid out at the canvas's size";
}

TEST_F(Canvas, OneChangedShapeAmongManyIsDecodedAndRepaintedAlone)
{
    std::vector<std::string> shapes;
    // A 20 × 20 grid of circles 10 apart, centred at 5, 15, … 195 on both axes. Shape i sits in
    // column i % 20 and row i / 20.
    for (int i = 0; i < 400; ++i)
        shapes.push_back(R"("t":"circle","x":")" + std::to_string(5 + (i % 20) * 10) + R"(","y":")" +
                         std::to_string(5 + (i / 20) * 10) + R"(","radius":"3","paint":"{\"color\":\"#0000FF\"}")");
    showCanvas(shapes);
    // The first show decodes and draws all 400 shapes.
    EXPECT_EQ(canvas()->shapeCache().lastDecodeCount(), 400u);
    EXPECT_EQ(canvas()->canvasItem()->lastDrawCount(), 400);

    // Shape 210 is in column 10 and row 10, so its centre is 5 + 10·10 = 105 on both axes. Its
    // neighbours s209 and s211 sit at x = 95 and x = 115.
    update("s210", R"("paint":"{\"color\":\"#FF0000\"}")");
    EXPECT_EQ(canvas()->shapeCache().lastDecodeCount(), 1u);
    // Only the changed circle's area is repainted, so just a few neighbouring shapes are drawn
    // again.
    EXPECT_LT(canvas()->canvasItem()->lastDrawCount(), 10) << "only the shapes around it";
    EXPECT_TRUE(testing::near(pixelAt({105, 105}), kRed));
    EXPECT_TRUE(testing::near(pixelAt({95, 105}), kBlue));
    EXPECT_TRUE(testing::near(pixelAt({115, 105}), kBlue));
}

TEST_F(Canvas, ShapesThatCannotBeDrawnAreLoggedWithTheirIdAndSkipped)
{
    // Each run gets ids of its own: a report is made once per control, attribute and text.
    static int run = 0;
    idPrefix = "bad" + std::to_string(++run) + "-";
    ::testing::internal::CaptureStderr();
    // Shapes, by index: 0 is a valid colour; 1 is a circle without "x"; 2 is a path with an
    // unknown element; 3 is a line with a dash pattern of 0 and −2; 4 is a gradient with one
    // colour but two stops; 5 is a rect with x "nan"; 6 is a "container", which is not a shape
    // kind.
    showCanvas(
        {R"("t":"color","color":"#0000FF")",
         R"("t":"circle","y":"100","radius":"50","paint":"{\"color\":\"#FF0000\"}")",
         R"("t":"path","elements":"[{\"type\":\"moveto\",\"x\":0,\"y\":0},{\"type\":\"wiggle\"},{\"type\":\"lineto\",\"x\":200,\"y\":200}]","paint":"{\"color\":\"#00FF00\",\"style\":\"stroke\",\"stroke_width\":8}")",
         R"("t":"line","x1":"0","y1":"10","x2":"200","y2":"10","paint":"{\"stroke_width\":8,\"stroke_dash_pattern\":[0,-2]}")",
         R"("t":"fill","paint":"{\"gradient\":{\"type\":\"linear\",\"begin\":[0,0],\"end\":[1,0],\"colors\":[\"#FF0000\"],\"color_stops\":[0,1]}}")",
         R"("t":"rect","x":"nan","y":"0","width":"10","height":"10")", R"("t":"container","x":"0","y":"0")"});
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const char* n : {"1", "2", "3", "4", "5"})
        EXPECT_NE(log.find("Control " + idPrefix + n + " "), std::string::npos) << n << " in " << log;
    EXPECT_EQ(log.find("Control " + idPrefix + "6"), std::string::npos) << "other kinds are skipped silently";
    // The colour and the path are drawn. The path keeps its valid elements, and shapes 1, 3, 4 and
    // 5 are logged and dropped.
    EXPECT_EQ(canvas()->canvasItem()->shapeCount(), 2u) << "the colour and the path";
    // The path's remaining moveto and lineto run from (0,0) to (200,200), so green crosses
    // (100,100) over the blue fill.
    EXPECT_TRUE(testing::near(pixelAt({100, 100}), kGreen)) << "the path without its unknown element";
    EXPECT_TRUE(testing::near(pixelAt({150, 50}), kBlue));
    EXPECT_TRUE(testing::near(pixelAt({100, 10}), kBlue)) << "the line with a bad dash pattern is not drawn";
}

TEST_F(Canvas, ResizeIsSentAtTheFirstFrameThenOnlyForANewSizeAfterTheInterval)
{
    // The first frame sends a resize even though the interval is very long.
    showCanvas({R"("t":"color","color":"#FF0000")"}, R"(,"onresize":"true","resizeinterval":"100000")");
    ASSERT_EQ(resizes().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(*resizes()[0].data), (nlohmann::json{{"w", 200.0}, {"h", 200.0}}));
    EXPECT_EQ(resizes()[0].target, "cv");

    // Within the interval: dropped, and not sent later.
    update("cv", R"("width":"150")");
    // Waits past the width change to show that the dropped size is not sent late.
    wait(20);
    EXPECT_EQ(resizes().size(), 1u);

    // Past it: each new size is sent, in order.
    update("cv", R"("resizeinterval":"0")");
    wait(5);
    update("cv", R"("width":"120")");
    wait(5);
    update("cv", R"("height":"90")");
    const auto sent = resizes();
    ASSERT_EQ(sent.size(), 3u);
    // The 150 width dropped earlier never appears; the second event already carries the width of
    // 120.
    EXPECT_EQ(nlohmann::json::parse(*sent[1].data), (nlohmann::json{{"w", 120.0}, {"h", 200.0}}));
    EXPECT_EQ(nlohmann::json::parse(*sent[2].data), (nlohmann::json{{"w", 120.0}, {"h", 90.0}}));

    // Without "onResize" nothing is sent.
    update("cv", R"("onresize":"false")");
    wait(5);
    update("cv", R"("width":"100")");
    EXPECT_EQ(resizes().size(), 3u);
}

} // namespace
} // namespace kelvane::ui
