#pragma once
// The canvas's shapes as plain data: each shape child of a canvas ("line", "circle", "arc", "oval", "rect",
// "path", "points", "shadow", "color", "fill", "text") decoded from its record, with its paint, gradient and
// path elements. The UI only draws what these give.
//
// A shape that cannot be drawn — a required coordinate missing, a number that is NaN or infinite, a dash
// pattern without a positive length, a gradient whose stops do not match its colours, JSON that does not
// parse — is logged once with the shape's id and the attribute, and skipped; the other shapes are not
// affected. A path element of an unknown type is logged and left out of its path.

#include "core/decode/json.h"
#include "core/decode/text_spans.h"
#include "core/decode/text_style.h"
#include "core/models/view_models.h"
#include "core/value/canvas.h"
#include "core/value/theme_lookup.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kelvane {

class AppState;

// ---- the value decoders (JSON forms); they raise DecodeError for what cannot
// be drawn --------------

// A paint object; JSON null gives the default paint (opaque black, filled, hairline, anti-aliased).
[[nodiscard]] Paint paintFromJson(const ThemeLookup* theme, json::Element value);
// "linear", "radial" or "sweep" with points in canvas pixels; any other "type" gives no gradient.
[[nodiscard]] std::optional<CanvasGradient> canvasGradientFromJson(const ThemeLookup* theme, json::Element value);
// A list of path elements. `unknown` receives the types that are not path elements (they are left out).
[[nodiscard]] std::vector<PathElement> pathElementsFromJson(json::Element value,
                                                            std::vector<std::string>* unknown = nullptr);

// ---- shapes
// -----------------------------------------------------------------------------------

enum class PointMode { points, lines, polygon };

struct LineShape {
    Offset from, to;
    Paint paint;
};
struct CircleShape {
    Offset center;
    double radius = 0;
    Paint paint;
};
struct ArcShape {
    double x = 0, y = 0, width = 0, height = 0, startAngle = 0, sweepAngle = 0;
    bool useCenter = false;
    Paint paint;
};
struct OvalShape {
    double x = 0, y = 0, width = 0, height = 0;
    Paint paint;
};
struct RectShape {
    double x = 0, y = 0, width = 0, height = 0;
    std::optional<BorderRadius> borderRadius;
    Paint paint;
};
struct PathShape {
    std::vector<PathElement> elements;
    Paint paint;
};
struct PointsShape {
    std::vector<Offset> points;
    PointMode mode = PointMode::points;
    Paint paint;
};
struct ShadowShape {
    std::vector<PathElement> elements;
    Color color = Color::fromArgb(0xFF000000u);
    double elevation = 0;
    bool transparentOccluder = false;
};
struct ColorShape {
    Color color = Color::fromArgb(0xFF000000u);
    BlendMode blendMode = BlendMode::srcOver;
};
struct FillShape {
    Paint paint;
};
struct TextShape {
    double x = 0, y = 0;
    std::string text;
    std::vector<InlineSpan> spans;
    TextStyle style; // the theme's medium body style with "style" over it; the
                     // colour is always set
    TextAlign textAlign = TextAlign::start;
    std::optional<int> maxLines;
    std::optional<double> maxWidth; // none: unbounded
    std::optional<std::string> ellipsis;
    Alignment alignment{-1, -1}; // which point of the text box sits at (x, y)
    double rotate = 0;           // radians about (x, y)
};

using ShapeData = std::variant<LineShape, CircleShape, ArcShape, OvalShape, RectShape, PathShape, PointsShape,
                               ShadowShape, ColorShape, FillShape, TextShape>;

struct CanvasShape {
    std::string id;
    ShapeData data;
};

using CanvasShapePtr = std::shared_ptr<const CanvasShape>;

// Whether `type` names a shape kind.
[[nodiscard]] bool isCanvasShapeType(std::string_view type);

// The shape of one child (its visible descendants are a text's spans). nullopt when the type is no shape
// (skipped silently) or the shape cannot be drawn (logged once, with the shape's id). O(size of the shape's
// attributes and subtree).
[[nodiscard]] std::optional<CanvasShape> decodeCanvasShape(const ThemeLookup* theme, const ControlTreeViewModel& shape);

// The decoded shapes of one canvas, kept between rebuilds: a child whose record and subtree are the ones it
// was decoded from is not decoded again, so a change of one shape among thousands decodes one.
class CanvasShapeCache {
public:
    struct Entry {
        ControlTreeViewModel source; // what the shape was decoded from
        CanvasShapePtr shape;        // null: not drawn (not a shape, or malformed)
        unsigned generation = 0;     // the pass that last saw it
    };

    // The shapes of `children` (the canvas's visible shape children, in order), decoding only those whose
    // record or subtree changed since the last call. Children with records below them (a text's spans) are
    // read from `state`. O(children) comparisons plus the changed ones' decoding.
    const std::vector<CanvasShapePtr>& decodeShapes(const ThemeLookup* theme, const AppState& state,
                                                    const std::vector<ControlPtr>& children);
    // Forgets every decoded shape: the next decodeShapes decodes all (the theme, which colours and the
    // default text style come from, changed).
    void invalidate() { m_entries.clear(); }

    [[nodiscard]] const std::vector<CanvasShapePtr>& shapes() const { return m_shapes; }
    // How many shapes the last decodeShapes decoded (for tests and benchmarks).
    [[nodiscard]] std::size_t lastDecodeCount() const { return m_lastDecodeCount; }

private:
    std::unordered_map<std::string, Entry> m_entries; // by shape id
    std::vector<CanvasShapePtr> m_shapes;             // drawn ones, in order
    std::size_t m_lastDecodeCount = 0;
    unsigned m_generation = 0;
};

} // namespace kelvane
