// A canvas of 2 000 mixed shapes (circles, rectangles, ovals, arcs, lines, dashed lines, paths, points,
// gradients and texts) on an 800 × 600 canvas:
//  - registration → first frame (decode, reduce, build, decode the shapes,
//  prepare, draw);
//  - one shape changed → frame, averaged over changes spread across the canvas;
// for the two ways of drawing it:
//  - QPainter into the item's cached image, repainting only what changed (what
//  the canvas does);
//  - scene-graph geometry: every shape's outline triangulated into one
//  vertex-coloured geometry
//    node (solid colours only; the cost of building it, which the GPU path pays
//    before any drawing).
// Prints wall and CPU milliseconds. Run with QT_QPA_PLATFORM=offscreen
// QT_QUICK_BACKEND=software.
#include "core/protocol/messages.h"
#include "support/offscreen_shell.h"
#include "ui/controls/canvas/canvas_control.h"
#include "ui/controls/canvas/canvas_item.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"
#include "ui/style/fonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainterPathStroker>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QtGui/private/qtriangulator_p.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

using bench::NullBackend;

constexpr int kShapes = 2000;
constexpr int kChanges = 50;

// Reads CLOCK_PROCESS_CPUTIME_ID, so the figure sums every thread of the process, including any
// render thread. Seconds and nanoseconds are both folded into milliseconds.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The i-th shape's attributes (no id): a mix of every kind, spread over the canvas.
nlohmann::json shapeAttributes(int i, int variant = 0)
{
    using nlohmann::json;
    // Positions wrap over the canvas with a 20 px margin: x is in 20..779 and y in 20..579. For i
    // = 21, x = 20 + 777 % 760 = 37 and y = 20 + 1113 % 560 = 573.
    const double x = 20 + (i * 37) % 760, y = 20 + (i * 53) % 560;
    static const char* colours[] = {"#E53935", "#1E88E5", "#43A047", "#FDD835", "#8E24AA", "primary", "tertiary"};
    // The variant only rotates the colour. Kind, position and size depend on i alone, so a change
    // with variant v recolours shape i. For i = 3, variant 0 gives "#FDD835" and variant 1 gives
    // "#8E24AA".
    const std::string colour = colours[(i + variant) % 7];
    json paint = {{"color", colour}};
    json s;
    // The kind is i % 10, so each of the ten cases gets 200 of the 2000 shapes, and the default
    // case is text.
    switch (i % 10) {
    case 0: s = {{"t", "circle"}, {"x", x}, {"y", y}, {"radius", 8 + i % 9}}; break;
    case 1: s = {{"t", "rect"}, {"x", x}, {"y", y}, {"width", 24}, {"height", 14}, {"borderradius", "4"}}; break;
    case 2: s = {{"t", "oval"}, {"x", x}, {"y", y}, {"width", 26}, {"height", 12}}; break;
    case 3:
        s = {{"t", "arc"},      {"x", x},
             {"y", y},          {"width", 30},
             {"height", 30},    {"startangle", 0.3},
             {"sweepangle", 4}, {"usecenter", "true"}};
        break;
    case 4:
        s = {{"t", "line"}, {"x1", x}, {"y1", y}, {"x2", x + 40}, {"y2", y + 10}};
        paint["stroke_width"] = 2;
        break;
    case 5:
        s = {{"t", "line"}, {"x1", x}, {"y1", y}, {"x2", x + 60}, {"y2", y}};
        paint["stroke_width"] = 3;
        paint["stroke_dash_pattern"] = {6, 3};
        break;
    case 6:
        // The path's elements travel as one JSON-encoded string, not as a nested array.
        s = {{"t", "path"},
             {"elements", json::array({{{"type", "moveto"}, {"x", x}, {"y", y}},
                                       {{"type", "cubicto"},
                                        {"cp1x", x + 10},
                                        {"cp1y", y - 20},
                                        {"cp2x", x + 30},
                                        {"cp2y", y + 20},
                                        {"x", x + 40},
                                        {"y", y}},
                                       {{"type", "lineto"}, {"x", x + 20}, {"y", y + 20}},
                                       {{"type", "close"}}})
                              .dump()}};
        break;
    case 7:
        // The points are serialised to a string too. "pointmode" is "polygon", so the four points
        // form one closed outline.
        s = {{"t", "points"},
             {"points", json::array({{x, y}, {x + 10, y + 8}, {x + 20, y}, {x + 30, y + 8}}).dump()},
             {"pointmode", "polygon"}};
        paint["stroke_width"] = 2;
        break;
    case 8:
        s = {{"t", "rect"}, {"x", x}, {"y", y}, {"width", 30}, {"height", 20}};
        // The gradient paint replaces the whole paint object, so this kind carries no plain
        // "color" key.
        paint = {
            {"gradient", {{"type", "linear"}, {"begin", {x, y}}, {"end", {x + 30, y}}, {"colors", {colour, "white"}}}}};
        break;
    default:
        s = {{"t", "text"}, {"x", x}, {"y", y}, {"text", "Label " + std::to_string(i)}, {"style", R"({"size": 12})"}};
        break;
    }
    // Texts carry a "style" string instead of a paint.
    if (s["t"] != "text")
        s["paint"] = paint.dump();
    return s;
}

std::string registration()
{
    // The tree is page → view "v" → canvas "cv" → shapes s0..s1999. Shell::canvas() depends on
    // this nesting.
    nlohmann::json controls = {
        {"page", {{"i", "page"}, {"p", ""}, {"t", "page"}, {"c", {"v"}}}},
        {"v", {{"i", "v"}, {"p", "page"}, {"t", "view"}, {"c", {"cv"}}, {"padding", "0"}}},
    };
    nlohmann::json ids = nlohmann::json::array();
    for (int i = 0; i < kShapes; ++i) {
        const std::string id = "s" + std::to_string(i);
        ids.push_back(id);
        nlohmann::json s = shapeAttributes(i);
        s["i"] = id;
        s["p"] = "cv";
        s["c"] = nlohmann::json::array();
        // Every non-string attribute except the children list is replaced by its JSON text, so
        // numbers reach the protocol as strings like the other props. For example, a radius of 8
        // becomes "8", and the path's elements string is left as it is.
        for (auto& [key, value] : s.items())
            if (!value.is_string() && key != "c")
                value = value.dump();
        controls[id] = s;
    }
    // The canvas lists its children in shape order, s0 first. Its size of 800 × 600 matches the
    // size given to the geometry item.
    controls["cv"] = {{"i", "cv"}, {"p", "v"}, {"t", "canvas"}, {"c", ids}, {"width", "800"}, {"height", "600"}};
    return nlohmann::json{
        {"action", "registerWebClient"},
        {"payload", {{"error", ""}, {"appInactive", false}, {"session", {{"id", "s"}, {"controls", controls}}}}}}
        .dump();
}

std::string change(int i, int variant)
{
    // The change resends every attribute of shape i with the new variant, stringified the same way
    // as in registration. Only "t" is dropped.
    nlohmann::json s = shapeAttributes(i, variant);
    nlohmann::json props = {{"i", "s" + std::to_string(i)}};
    for (auto& [key, value] : s.items())
        if (key != "t")
            props[key] = value.is_string() ? value : nlohmann::json(value.dump());
    return nlohmann::json{{"action", "updateControlProps"}, {"payload", {{"props", {props}}}}}.dump();
}

// The other way: each shape's outline triangulated once when it changes, and all of them given to the scene
// graph as one vertex-coloured geometry node.
class GeometryCanvasItem : public QQuickItem {
public:
    // Without ItemHasContents the scene graph never calls updatePaintNode.
    explicit GeometryCanvasItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

    // Meshes are cached by index, and a shape is re-outlined only when its CanvasShapePtr differs
    // from the pointer stored on the last call. Unchanged shapes cost one pointer comparison.
    void setShapes(const std::vector<CanvasShapePtr>& shapes)
    {
        // Resizing keeps the meshes of existing indices, so the first call builds all of them and
        // later calls rebuild only the changed ones.
        m_meshes.resize(shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            Mesh& mesh = m_meshes[i];
            if (mesh.shape == shapes[i])
                continue;
            mesh.shape = shapes[i];
            // The vertices are cleared before any skip below, so a shape that can no longer be
            // triangulated leaves no stale triangles.
            mesh.vertices.clear();
            const PreparedShape prepared = prepareShape(shapes[i], QStringLiteral("sans"));
            QPainterPath outline = prepared.path;
            QColor colour = prepared.brush.color();
            // For stroked shapes, the filled region becomes the stroke's outline, at least 1 px
            // wide, in the pen's colour. Filled shapes keep their path and the brush colour, so
            // gradients are drawn as one solid colour.
            if (prepared.stroke) {
                QPainterPathStroker stroker(prepared.pen);
                stroker.setWidth(std::max(1.0, prepared.pen.widthF()));
                outline = stroker.createStroke(prepared.path);
                colour = prepared.pen.color();
            }
            if (prepared.text || prepared.wholeCanvas || outline.isEmpty())
                continue; // text would need glyph nodes; not part of the comparison
            // The triangulator returns vertices as x,y pairs of doubles and indices as either 16-
            // or 32-bit values, which the loop below reads accordingly.
            const QTriangleSet triangles = qTriangulate(outline, QTransform(), 1, true);
            const QRgb rgb = colour.rgba();
            const bool wide = triangles.indices.type() == QVertexIndexVector::UnsignedInt;
            for (int k = 0; k < triangles.indices.size(); ++k) {
                const int index = wide ? int(static_cast<const quint32*>(triangles.indices.data())[k])
                                       : int(static_cast<const quint16*>(triangles.indices.data())[k]);
                QSGGeometry::ColoredPoint2D v;
                // Each index becomes its own vertex, so the mesh is an unindexed triangle list
                // with three vertices per triangle.
                v.set(float(triangles.vertices[2 * index]), float(triangles.vertices[2 * index + 1]), uchar(qRed(rgb)),
                      uchar(qGreen(rgb)), uchar(qBlue(rgb)), uchar(qAlpha(rgb)));
                mesh.vertices.push_back(v);
            }
        }
        // Schedules updatePaintNode for the next frame.
        update();
    }

protected:
    // All meshes are concatenated into one geometry on every update. The buffer is reallocated to
    // the total vertex count and rewritten in full, even when only one mesh changed.
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGGeometryNode*>(old);
        std::size_t count = 0;
        for (const Mesh& m : m_meshes)
            count += m.vertices.size();
        if (!node) {
            node = new QSGGeometryNode;
            node->setMaterial(new QSGVertexColorMaterial);
            // The node owns both its material and its geometry, so they are deleted with it.
            node->setFlag(QSGNode::OwnsMaterial);
            node->setFlag(QSGNode::OwnsGeometry);
            node->setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0));
        }
        QSGGeometry* geometry = node->geometry();
        geometry->allocate(int(count));
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        auto* out = geometry->vertexDataAsColoredPoint2D();
        for (const Mesh& m : m_meshes)
            out = std::copy(m.vertices.begin(), m.vertices.end(), out);
        // Without DirtyGeometry, the renderer would keep the previously uploaded vertices.
        node->markDirty(QSGNode::DirtyGeometry);
        return node;
    }

private:
    struct Mesh {
        CanvasShapePtr shape;
        std::vector<QSGGeometry::ColoredPoint2D> vertices;
    };
    std::vector<Mesh> m_meshes;
};

// canvas() walks page → view → first child. This works only because registration() nests the
// canvas as the view's only child.
struct Shell : bench::OffscreenShell {
    using OffscreenShell::OffscreenShell;
    [[nodiscard]] CanvasControl* canvas() const
    {
        return dynamic_cast<CanvasControl*>(page->children().front()->children().front().get());
    }
};

struct Figures {
    double wall = 0, cpu = 0;
};

// Runs the work `times` times and returns the mean wall and process-CPU milliseconds for one run.
template <class Work>
Figures measure(Work&& work, int times = 1)
{
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuMs();
    for (int i = 0; i < times; ++i)
        work(i);
    return {msSince(timer) / times, (cpuMs() - cpu) / times};
}

void painterPath(const std::string& message)
{
    Shell shell;
    // One timed run covers decoding the registration, mounting the elements and drawing the first
    // frame.
    const Figures first = measure([&](int) {
        shell.receive(message);
        shell.mount();
        shell.frame();
    });
    const auto* item = shell.canvas()->canvasItem();
    std::printf("QPainter, cached image   first frame: %7.1f ms (%7.1f ms CPU), "
                "%zu shapes drawn\n",
                first.wall, first.cpu, item->shapeCount());
    int drawn = 0;
    const Figures one = measure(
        [&](int k) {
            // Stepping by 397 modulo 2000 spreads the changes across the shape list, and so across
            // the canvas. k = 0, 1, 2 give shapes 0, 397 and 794, and k = 49 gives 1453.
            shell.receive(change((k * 397) % kShapes, k + 1));
            shell.frame();
            // The item's draw count is summed so the per-change average of repainted shapes can be
            // printed.
            drawn += item->lastDrawCount();
        },
        kChanges);
    std::printf("QPainter, cached image   one change:  %7.2f ms (%7.2f ms CPU) "
                "per change with its frame, "
                "%.1f shapes repainted\n",
                one.wall, one.cpu, double(drawn) / kChanges);
    // What repainting everything would cost: a change that covers the whole canvas.
    const Figures all = measure(
        [&](int k) {
            // The width alternates between 799 and 800, starting at 799 against the registered
            // 800, so every update really changes the size and forces a full repaint.
            shell.receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"cv","width":")" +
                          std::to_string(k % 2 ? 800 : 799) + R"("}]}})");
            shell.frame();
        },
        10);
    std::printf("QPainter, cached image   full repaint (resize): %7.2f ms (%7.2f "
                "ms CPU)\n",
                all.wall, all.cpu);
}

void geometryPath(const std::string& message)
{
    // A fresh shell registers the same message again, so this path starts from the same state as
    // the QPainter path.
    Shell shell;
    GeometryCanvasItem* geometry = nullptr;
    Figures triangulating;
    const Figures first = measure([&](int) {
        shell.receive(message);
        shell.mount();
        CanvasItem* item = shell.canvas()->canvasItem();
        // Hiding the canvas item keeps the QPainter drawing out of this path's figures.
        item->setVisible(false); // the other path draws instead
        geometry = new GeometryCanvasItem(item->parentItem());
        geometry->setSize({800, 600});
        // The nested measure times only outlining and triangulating. It runs inside the outer
        // measure, so the first-frame figure includes it.
        triangulating = measure([&](int) { geometry->setShapes(shell.canvas()->shapeCache().shapes()); });
        shell.frame();
    });
    std::printf("scene-graph geometry     first frame: %7.1f ms (%7.1f ms CPU), of which outlining and triangulating "
                "%.1f ms (%.1f ms CPU); nothing drawn by the software renderer\n",
                first.wall, first.cpu, triangulating.wall, triangulating.cpu);
    const Figures one = measure(
        [&](int k) {
            shell.receive(change((k * 397) % kShapes, k + 1));
            // Events are processed and the context flushed first, so the update reaches the
            // canvas's shape cache before its shapes are handed to setShapes.
            QCoreApplication::processEvents();
            shell.context.flush();
            geometry->setShapes(shell.canvas()->shapeCache().shapes());
            shell.frame();
        },
        kChanges);
    std::printf("scene-graph geometry     one change:  %7.2f ms (%7.2f ms CPU) "
                "per change with its frame\n",
                one.wall, one.cpu);
}

} // namespace

int main(int argc, char** argv)
{
    // The application must exist before any Qt Quick item. The registration message is built once
    // and reused by both paths.
    QGuiApplication app(argc, argv);
    registerStyleFonts();
    const std::string message = registration();
    // The size is shown in whole kilobytes (integer division).
    std::printf("%d mixed shapes on an 800 x 600 canvas (%zu KB of registration)\n", kShapes, message.size() / 1024);
    painterPath(message);
    geometryPath(message);
    return 0;
}
