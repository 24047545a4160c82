// The canvas family on one page, in the light and the dark theme: every shape kind and paint option, coloured
// from the theme's roles. With KELVANE_SCREENSHOT_DIR set, the frames are saved there for a person to look
// at.
#include "display_fixture.h"
#include "ui/controls/canvas/canvas_control.h"
#include "ui/controls/canvas/canvas_item.h"
#include "ui/items/qt_values.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// Parametrised by theme mode, "light" or "dark".
class CanvasGallery : public testing::DisplayFixture, public ::testing::WithParamInterface<const char*> {};

// Records hold paint as a JSON string attribute, so the object is serialised and then serialised
// again as a string. For example, {"color":"primary"} becomes "{\"color\":\"primary\"}", quotes
// included, ready to follow "paint": in a record.
std::string paint(const nlohmann::json& p) { return nlohmann::json(p.dump()).dump(); }
// Same double serialisation as paint, used for the "elements" attribute of path and shadow shapes.
std::string elements(const nlohmann::json& e) { return nlohmann::json(e.dump()).dump(); }

TEST_P(CanvasGallery, EveryShapeAndPaintDrawsInTheTheme)
{
    using nlohmann::json;
    // Either "light" or "dark"; later used as the value of "thememode".
    const std::string mode = GetParam();
    // Cells of 190 × 140, four to a row.
    const std::vector<std::string> shapes = {
        // Row 1: circles, ovals, rectangles, arcs.
        R"("t":"circle","x":"60","y":"70","radius":"40","paint":)" + paint({{"color", "primary"}}),
        R"("t":"circle","x":"140","y":"70","radius":"36","paint":)" +
            paint({{"color", "tertiary"}, {"style", "stroke"}, {"stroke_width", 5}}),
        R"("t":"oval","x":"200","y":"40","width":"160","height":"60","paint":)" + paint({{"color", "secondary"}}),
        R"("t":"rect","x":"390","y":"25","width":"150","height":"90","borderradius":"{\"tl\":30,\"br\":30}","paint":)" +
            paint({{"color", "primarycontainer"}}),
        R"("t":"path","elements":)" +
            elements(json::array({{{"type", "rect"},
                                   {"x", 390},
                                   {"y", 25},
                                   {"width", 150},
                                   {"height", 90},
                                   {"border_radius", {{"tl", 30}, {"br", 30}}}}})) +
            R"(,"paint":)" +
            paint({{"color", "onprimarycontainer"},
                   {"style", "stroke"},
                   {"stroke_width", 2},
                   {"stroke_dash_pattern", {8, 4}}}),
        R"("t":"arc","x":"580","y":"20","width":"100","height":"100","startangle":"0","sweepangle":"4.4","usecenter":"true","paint":)" +
            paint({{"color", "error"}}),
        R"("t":"arc","x":"640","y":"30","width":"100","height":"100","startangle":"3.14","sweepangle":"2.5","paint":)" +
            paint({{"color", "onsurface"}, {"style", "stroke"}, {"stroke_width", 6}, {"stroke_cap", "round"}}),
        // Row 2: lines, paths, points.
        R"("t":"line","x1":"20","y1":"170","x2":"170","y2":"170","paint":)" +
            paint({{"color", "onsurface"}, {"stroke_width", 2}}),
        R"("t":"line","x1":"20","y1":"195","x2":"170","y2":"195","paint":)" +
            paint({{"color", "primary"}, {"stroke_width", 4}, {"stroke_dash_pattern", {10, 5}}}),
        R"("t":"line","x1":"20","y1":"225","x2":"170","y2":"265","paint":)" + paint({{"color", "tertiary"},
                                                                                     {"stroke_width", 8},
                                                                                     {"stroke_cap", "round"},
                                                                                     {"stroke_dash_pattern", {1, 14}}}),
        R"("t":"path","elements":)" +
            elements(json::array({{{"type", "moveto"}, {"x", 200}, {"y", 270}},
                                  {{"type", "cubicto"},
                                   {"cp1x", 230},
                                   {"cp1y", 150},
                                   {"cp2x", 320},
                                   {"cp2y", 300},
                                   {"x", 360},
                                   {"y", 170}},
                                  {{"type", "quadraticto"}, {"cp1x", 300}, {"cp1y", 160}, {"x", 250}, {"y", 200}},
                                  {{"type", "arcto"}, {"x", 220}, {"y", 240}, {"radius", 30}, {"clockwise", false}},
                                  {{"type", "close"}}})) +
            R"(,"paint":)" + paint({{"color", "secondarycontainer"}}),
        R"("t":"path","elements":)" +
            elements(json::array(
                {{{"type", "moveto"}, {"x", 200}, {"y", 270}},
                 {{"type", "cubicto"},
                  {"cp1x", 230},
                  {"cp1y", 150},
                  {"cp2x", 320},
                  {"cp2y", 300},
                  {"x", 360},
                  {"y", 170}},
                 {{"type", "conicto"}, {"cp1x", 380}, {"cp1y", 270}, {"x", 300}, {"y", 270}, {"w", 3}},
                 {{"type", "subpath"},
                  {"x", 330},
                  {"y", 180},
                  {"elements",
                   json::array({{{"type", "oval"}, {"x", 0}, {"y", 0}, {"width", 30}, {"height", 20}}})}}})) +
            R"(,"paint":)" +
            paint({{"color", "onsecondarycontainer"},
                   {"style", "stroke"},
                   {"stroke_width", 3},
                   {"stroke_join", "round"}}),
        R"("t":"points","points":"[[400,170],[430,190],[460,170],[490,190],[520,170]]","paint":)" +
            paint({{"color", "primary"}, {"stroke_width", 10}, {"stroke_cap", "round"}}),
        R"("t":"points","points":"[[400,210],[430,230],[460,210],[490,230],[520,210]]","pointmode":"polygon","paint":)" +
            paint({{"color", "tertiary"}, {"stroke_width", 3}}),
        R"("t":"points","points":"[[400,250],[430,270],[460,250],[490,270]]","pointmode":"lines","paint":)" +
            paint({{"color", "error"}, {"stroke_width", 3}}),
        R"("t":"shadow","path":)" +
            elements(json::array(
                {{{"type", "rect"}, {"x", 600}, {"y", 170}, {"width", 120}, {"height", 80}, {"border_radius", 12}}})) +
            R"(,"color":"shadow","elevation":"10")",
        R"("t":"rect","x":"600","y":"170","width":"120","height":"80","borderradius":"12","paint":)" +
            paint({{"color", "surfacecontainerhighest"}}),
        // Row 3: gradients, blur, blend.
        R"("t":"rect","x":"20","y":"310","width":"160","height":"100","paint":)" +
            paint({{"gradient",
                    {{"type", "linear"},
                     {"begin", {20, 310}},
                     {"end", {180, 410}},
                     {"colors", {"primary", "tertiary"}}}}}),
        R"("t":"circle","x":"270","y":"360","radius":"55","paint":)" +
            paint({{"gradient",
                    {{"type", "radial"},
                     {"center", {255, 345}},
                     {"radius", 60},
                     {"colors", {"primarycontainer", "primary"}}}}}),
        R"("t":"circle","x":"440","y":"360","radius":"55","paint":)" +
            paint(
                {{"gradient",
                  {{"type", "sweep"}, {"center", {440, 360}}, {"colors", {"red", "amber", "green", "blue", "red"}}}}}),
        R"("t":"rect","x":"560","y":"320","width":"70","height":"70","paint":)" +
            paint({{"color", "primary"}, {"blur_image", 6}}),
        R"("t":"circle","x":"680","y":"345","radius":"35","paint":)" + paint({{"color", "#FF0000"}}),
        R"("t":"circle","x":"700","y":"375","radius":"35","paint":)" +
            paint({{"color", "#0000FF"}, {"blend_mode", "screen"}}),
        // Row 4: text.
        R"("t":"text","x":"20","y":"440","text":"Top left at its point","style":"{\"size\":16}")",
        R"("t":"text","x":"300","y":"500","text":"Centred","alignment":"{\"x\":0,\"y\":0}","style":"titleLarge")",
        R"("t":"circle","x":"300","y":"500","radius":"3","paint":)" + paint({{"color", "error"}}),
        R"("t":"text","x":"460","y":"500","text":"Turned","rotate":"-0.5","alignment":"{\"x\":0,\"y\":0}","style":"{\"size\":22,\"color\":\"tertiary\",\"weight\":\"bold\"}")",
        R"("t":"text","x":"560","y":"440","text":"A long line cut with an ellipsis at its width","maxwidth":"180","ellipsis":"…")",
        R"("t":"text","x":"560","y":"480","text":"Wrapped over two lines at most, centred, and then cut","maxwidth":"180","maxlines":"2","textalign":"center","ellipsis":"…")",
    };
    // ids gets a leading comma before each id because it is appended after "label" in the canvas's
    // child list.
    std::string ids, records;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Shape ids are "s0", "s1" and so on, in vector order.
        const std::string id = "s" + std::to_string(i);
        ids += ",\"" + id + "\"";
        // Every shape record has parent "cv" and no children. Its "t" and attributes come from the
        // shape string.
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"cv","c":[],)" + shapes[i] + "}";
    }
    // The view's padding of 20 puts the canvas at (20, 20) in the window. The text child "label"
    // is named "content", so it is shown above the drawing and is not a shape.
    show(R"("v")",
         R"("v":{"i":"v","p":"page","t":"view","c":["cv"],"padding":"20"},
        "cv":{"i":"cv","p":"v","t":"canvas","c":["label")" +
             ids + R"(],"width":"760","height":"560"},
        "label":{"i":"label","p":"cv","t":"text","n":"content","c":[],"value":"  content above the drawing","color":"onsurfacevariant"})" +
             records);
    // The theme is switched after the shapes are built, so the check below also covers shapes
    // recoloured by a theme change.
    update("page", R"("thememode":")" + mode + "\"");
    finishThemeChange();
    auto* canvas = dynamic_cast<CanvasControl*>(find("cv"));
    ASSERT_NE(canvas, nullptr);
    // The count equals the number of shape strings, so the content label adds nothing and none was
    // skipped.
    EXPECT_EQ(canvas->canvasItem()->shapeCount(), shapes.size()) << "every shape drew";
    const Theme& theme = find("v")->theme();
    EXPECT_EQ(theme.isDark(), mode == "dark");
    // The first circle's centre (60, 70) plus the padding of 20 gives the window point (80, 90).
    // It must match the current theme's primary colour within a tolerance of 12.
    EXPECT_TRUE(testing::near(pixelAt(QPointF(20 + 60, 20 + 70)), toQColor(*theme.color(ColorRole::primary)), 12));
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    // Files are named "canvas-light.png" and "canvas-dark.png".
    if (!dir.isEmpty())
        frame().save(QString::fromUtf8(dir) + "/canvas-" + QString::fromStdString(mode) + ".png");
}

// Runs the gallery once per theme mode.
INSTANTIATE_TEST_SUITE_P(Themes, CanvasGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
