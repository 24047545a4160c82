/*
 * Turns decoded canvas shapes into prepared records (path, brush, pen, composition mode, blur,
 * bounds) and draws them with QPainter. prepareShape dispatches on the shape's variant: it builds
 * paths from elements, including SVG-style arcs, conics as straight pieces, dashes and rounded
 * rectangles, or lays out text through QTextDocument and span markup. It then widens the outline's
 * control-point rectangle by what strokes, anti-aliasing and blur can reach. drawShape draws a
 * record directly, or for blurred shapes into a separate layer that is box-blurred and then
 * composited. The canvas item uses the bounds to decide which shapes to repaint.
 */
#include "ui/controls/canvas/canvas_painting.h"

#include "ui/controls/text/span_markup.h"
#include "ui/items/decoration_item.h"
#include "ui/items/picture_item.h"
#include "ui/items/qt_values.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <variant>

namespace kelvane::ui {
namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr int kConicSegments = 24;     // straight pieces a conic curve is drawn with
constexpr double kAntiAliasMargin = 2; // pixels anti-aliasing may touch beyond an outline
constexpr double kBlurReach = 3;       // a blur spreads about three sigmas
constexpr double kShadowAlpha = 0.35;  // the share of the shadow colour's alpha a shadow shows
constexpr double kShadowSigmaPerElevation = 0.5;
constexpr double kShadowOffsetPerElevation = 0.25; // the light comes from above
// Used when the style sets no size.
constexpr double kDefaultFontSize = 14;

// Shapes carry radians and Qt's arc calls take degrees; callers negate the result because Qt's
// angles run counter-clockwise.
double degrees(double radians) { return radians * kDegreesPerRadian; }

// The elliptic arc with a circular radius from the current point to `to` (the SVG arc, converted to its
// centre and angles). Angles here grow clockwise, as y grows downwards; Qt's grow the other way.
void arcToPoint(QPainterPath& path, QPointF to, double radius, bool largeArc, bool clockwise)
{
    const QPointF from = path.currentPosition();
    // A zero radius or a zero-length chord draws a straight line, as SVG does.
    if (radius <= 0 || from == to) {
        path.lineTo(to);
        return;
    }
    // Half the chord along each axis; the centre is found in a frame centred on the chord's
    // midpoint.
    const double hx = (from.x() - to.x()) / 2, hy = (from.y() - to.y()) / 2;
    double r = radius;
    // lambda over 1 means the chord is longer than the diameter: a chord of length 10 with radius
    // 3 gives lambda 25/9, so r grows to 5 and the arc is a half circle.
    const double lambda = (hx * hx + hy * hy) / (r * r);
    if (lambda > 1)
        r *= std::sqrt(lambda); // too small to reach: the smallest circle that does
    // Of the two circles through both points, this sign picks the one whose arc has the requested
    // size and direction.
    const double sign = largeArc == clockwise ? -1 : 1;
    const double num = r * r * r * r - r * r * hy * hy - r * r * hx * hx;
    const double den = r * r * hy * hy + r * r * hx * hx;
    // Clamped at zero so that rounding after the enlargement cannot take the root of a negative
    // number.
    const double coef = sign * std::sqrt(std::max(0.0, num / den));
    const double cxp = coef * hy, cyp = -coef * hx;
    const QPointF centre(cxp + (from.x() + to.x()) / 2, cyp + (from.y() + to.y()) / 2);
    const double start = std::atan2((hy - cyp) / r, (hx - cxp) / r);
    double sweep = std::atan2((-hy - cyp) / r, (-hx - cxp) / r) - start;
    // The raw difference is turned to the requested direction: a counter-clockwise sweep that came
    // out as +90° becomes −270°.
    if (!clockwise && sweep > 0)
        sweep -= 2 * std::numbers::pi;
    else if (clockwise && sweep < 0)
        sweep += 2 * std::numbers::pi;
    // Both angles are negated for Qt's counter-clockwise convention.
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -degrees(start), -degrees(sweep));
}

// A conic (rational quadratic) curve with weight w, as short straight pieces.
void conicTo(QPainterPath& path, QPointF control, QPointF to, double w)
{
    // Sampled at 24 even steps of t from 1/24 to 1, so the last piece ends exactly at `to`; the
    // start is already the current point.
    const QPointF from = path.currentPosition();
    for (int i = 1; i <= kConicSegments; ++i) {
        const double t = double(i) / kConicSegments, u = 1 - t;
        // Rational Bézier weights: with w = 1 this is an ordinary quadratic; a zero denominator,
        // possible only with a negative weight, skips that sample.
        const double a = u * u, b = 2 * w * t * u, c = t * t;
        const double d = a + b + c;
        if (d == 0)
            continue;
        path.lineTo((from * a + control * b + to * c) / d);
    }
}

QPainterPath roundedRect(const QRectF& box, const std::optional<BorderRadius>& radius)
{
    // Rounded corners use DecorationItem's outline, so they take the same shape as decorated
    // boxes.
    if (!radius) {
        QPainterPath path;
        path.addRect(box);
        return path;
    }
    BoxDecoration decoration;
    decoration.borderRadius = radius;
    return DecorationItem::outline(box, decoration);
}

void addElements(QPainterPath& path, const std::vector<PathElement>& elements)
{
    using K = PathElement::Kind;
    // Move, line and curve elements continue the current subpath, while oval and rect add closed
    // subpaths of their own.
    for (const PathElement& e : elements) {
        const QPointF point(e.x, e.y);
        const QRectF box(e.x, e.y, e.width, e.height);
        switch (e.kind) {
        case K::moveTo: path.moveTo(point); break;
        case K::lineTo: path.lineTo(point); break;
        case K::arc:
            // arcMoveTo starts a new subpath at the arc's start, so an arc element is not joined
            // to the previous point.
            path.arcMoveTo(box, -degrees(e.startAngle));
            path.arcTo(box, -degrees(e.startAngle), -degrees(e.sweepAngle));
            break;
        case K::arcTo: arcToPoint(path, point, e.radius, e.largeArc, e.clockwise); break;
        case K::oval: path.addEllipse(box); break;
        case K::rect: path.addPath(roundedRect(box, e.borderRadius)); break;
        case K::conicTo: conicTo(path, QPointF(e.cp1x, e.cp1y), point, e.weight); break;
        case K::cubicTo: path.cubicTo(QPointF(e.cp1x, e.cp1y), QPointF(e.cp2x, e.cp2y), point); break;
        case K::quadraticTo: path.quadTo(QPointF(e.cp1x, e.cp1y), point); break;
        // A nested list is built as its own path, recursively, then offset by the element's (x,
        // y).
        case K::subPath:
            if (e.elements) {
                QPainterPath nested;
                addElements(nested, *e.elements);
                path.addPath(nested.translated(point));
            }
            break;
        case K::close: path.closeSubpath(); break;
        }
    }
}

QGradient::Spread spreadOf(TileMode mode)
{
    switch (mode) {
    case TileMode::repeated: return QGradient::RepeatSpread;
    case TileMode::mirror: return QGradient::ReflectSpread;
    // Decal has no spread here and pads like clamp, repeating the end colours.
    case TileMode::clamp:
    case TileMode::decal: break;
    }
    return QGradient::PadSpread;
}

// Colour stops at `position(t)` for each colour's place t in 0…1 (given stops, else evenly spaced).
template <class Position>
void setStops(QGradient& g, const CanvasGradient& gradient, Position position)
{
    const std::size_t n = gradient.colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Given stops are indexed by colour, so there must be one per colour; without them three
        // colours sit at 0, 0.5 and 1, and a single colour at 0.
        const double t = gradient.stops ? (*gradient.stops)[i] : (n == 1 ? 0.0 : double(i) / double(n - 1));
        // Clamped before and after mapping, so stops outside 0…1 and mappings that overshoot both
        // land on the nearest end.
        g.setColorAt(std::clamp(position(std::clamp(t, 0.0, 1.0)), 0.0, 1.0), toQColor(gradient.colors[i]));
    }
}

QBrush gradientBrush(const CanvasGradient& gradient)
{
    auto same = [](double t) { return t; };
    switch (gradient.kind) {
    case CanvasGradient::Kind::linear: {
        QLinearGradient g(QPointF(gradient.begin.x, gradient.begin.y), QPointF(gradient.end.x, gradient.end.y));
        setStops(g, gradient, same);
        g.setSpread(spreadOf(gradient.tileMode));
        return g;
    }
    case CanvasGradient::Kind::radial: {
        const QPointF centre(gradient.center.x, gradient.center.y);
        // Without a focal point the focus is the centre, an ordinary radial gradient.
        const QPointF focal = gradient.focal ? QPointF(gradient.focal->x, gradient.focal->y) : centre;
        QRadialGradient g(centre, gradient.radius, focal, gradient.focalRadius);
        setStops(g, gradient, same);
        g.setSpread(spreadOf(gradient.tileMode));
        return g;
    }
    case CanvasGradient::Kind::sweep: {
        // A sweep runs clockwise from the start angle to the end angle (a whole turn when the end is not
        // after the start); past the end it keeps the last colour. Qt's conical gradient always turns once
        // the other way round, so the colours' places are scaled to the sweep and mirrored.
        const double turn = 2 * std::numbers::pi;
        // The sweep's angle, capped at a whole turn: start 0 and end π give half a turn.
        const double span =
            gradient.endAngle > gradient.startAngle ? std::min(gradient.endAngle - gradient.startAngle, turn) : turn;
        const double start = gradient.startAngle + gradient.rotation.value_or(0);
        QConicalGradient g(QPointF(gradient.center.x, gradient.center.y), -degrees(start));
        // With a half-turn sweep, colour places 0, 0.5 and 1 land at 1, 0.75 and 0.5, running
        // backwards from Qt's start.
        setStops(g, gradient, [&](double t) { return 1 - t * span / turn; });
        // Places from 0 up to the lowest stop are the part past the end; a stop at 0 gives them
        // the last colour.
        if (span < turn && !gradient.colors.empty())
            g.setColorAt(0, toQColor(gradient.colors.back()));
        return g;
    }
    }
    // Reached only for a kind outside the enumerators; a default brush paints nothing.
    return {};
}

QFont fontOf(const TextStyle& style, const QString& family)
{
    QFont font;
    font.setFamilies({style.fontFamily ? QString::fromStdString(*style.fontFamily) : family});
    // Rounded and at least 1 pixel: 0.4 becomes 1, 14.6 becomes 15.
    font.setPixelSize(std::max(1, int(std::lround(style.fontSize.value_or(kDefaultFontSize)))));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    font.setItalic(style.italic.value_or(false));
    if (style.letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
    if (style.wordSpacing)
        font.setWordSpacing(*style.wordSpacing);
    return font;
}

Qt::Alignment alignmentOf(TextAlign align)
{
    switch (align) {
    case TextAlign::right:
    // Start and end map to left and right, taking text as left-to-right.
    case TextAlign::end: return Qt::AlignRight;
    case TextAlign::center: return Qt::AlignHCenter;
    case TextAlign::justify: return Qt::AlignJustify;
    case TextAlign::left:
    case TextAlign::start: break;
    }
    return Qt::AlignLeft;
}

std::shared_ptr<QTextDocument> layOut(const QString& text, const TextShape& t, const QFont& font)
{
    auto doc = std::make_shared<QTextDocument>();
    // No margin, so sizes and line positions measure the text alone.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font);
    QTextOption option;
    option.setAlignment(alignmentOf(t.textAlign));
    // Wrapping only under a max width; otherwise lines break only where the markup breaks them.
    option.setWrapMode(t.maxWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);
    doc->setHtml(buildSpanMarkup(text, t.spans, t.style).html);
    if (t.maxWidth) {
        doc->setTextWidth(*t.maxWidth);
    } else {
        // A width of −1 lays out without a limit, so idealWidth measures the widest line.
        doc->setTextWidth(-1);
        doc->setTextWidth(std::ceil(doc->idealWidth())); // lines align within the widest one
    }
    return doc;
}

// The laid-out lines, in order, with the document's text positions they start at.
struct LineInfo {
    int start = 0;
    int length = 0;
    // The line's bottom in document coordinates, used as the visible height when lines are cut.
    double bottom = 0;
};

std::vector<LineInfo> linesOf(QTextDocument& doc)
{
    std::vector<LineInfo> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        // Line rects are block-relative, so the block's top is added to place them in the
        // document.
        const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back(
                {block.position() + line.textStart(), line.textLength(), origin.y() + line.rect().bottom()});
        }
    }
    return lines;
}

void prepareText(PreparedShape& out, const TextShape& t, const QString& family)
{
    const QFont font = fontOf(t.style, family);
    QString text = QString::fromStdString(t.text);
    auto doc = layOut(text, t, font);
    // The full height, replaced below when lines are limited.
    double height = doc->size().height();
    // An ellipsis without a line limit ends the first line that does not fit.
    const std::optional<int> maxLines =
        t.maxLines ? t.maxLines : (t.ellipsis && t.maxWidth ? std::optional<int>(1) : std::nullopt);
    if (maxLines) {
        const auto lines = linesOf(*doc);
        // Text that already fits in maxLines is left as laid out.
        if (int(lines.size()) > *maxLines) {
            // With maxLines 2 this is the second line, index 1.
            const LineInfo& last = lines[std::size_t(*maxLines - 1)];
            // Plain text is cut where the last line shown ends, and the ellipsis put there; text with spans
            // shows its first lines only.
            if (t.ellipsis && t.spans.empty()) {
                const QString ellipsis = QString::fromStdString(*t.ellipsis);
                const QString head = text.left(last.start);
                QString tail = text.mid(last.start, last.length).trimmed();
                const QFontMetricsF metrics(font);
                const double room = t.maxWidth.value_or(doc->textWidth());
                // Characters are chopped from the end until tail plus ellipsis fits the width; an
                // empty tail leaves the ellipsis alone.
                while (!tail.isEmpty() && metrics.horizontalAdvance(tail + ellipsis) > room)
                    tail.chop(1);
                // Laid out again so the drawn document holds the cut text and the ellipsis.
                doc = layOut(head + tail + ellipsis, t, font);
                const auto cut = linesOf(*doc);
                // If the new text still runs past maxLines, the height stops at the last allowed
                // line.
                height =
                    cut.size() > std::size_t(*maxLines) ? cut[std::size_t(*maxLines - 1)].bottom : doc->size().height();
            } else {
                // Span text keeps its whole document; only the height is cut, and drawing clips to
                // it.
                height = last.bottom;
            }
        }
    }
    const QSizeF size(doc->size().width(), height);
    out.text = std::move(doc);
    out.textColor = toQColor(t.style.color.value_or(Color::fromArgb(0xFF000000u)));
    out.textAnchor = QPointF(t.x, t.y);
    // Alignment −1…1 places the box around (x, y): −1 puts its left or top at the point, 0 centres
    // it, 1 puts its right or bottom there; width 100 at x 50 with alignment 0 gives a left edge
    // of 0.
    out.textOrigin =
        QPointF(t.x - size.width() / 2 * (t.alignment.x + 1), t.y - size.height() / 2 * (t.alignment.y + 1));
    out.textRotation = degrees(t.rotate);
    out.path = QPainterPath();
    // The unrotated text box; drawPlain takes its bounding rect as the area shown.
    out.path.addRect(QRectF(out.textOrigin, size));
    // Rotation about the anchor; the rotated box's bounding rectangle, widened by the anti-alias
    // margin, is what the canvas repaints.
    QTransform turn;
    turn.translate(t.x, t.y);
    turn.rotate(out.textRotation);
    turn.translate(-t.x, -t.y);
    out.bounds = turn.mapRect(QRectF(out.textOrigin, size))
                     .adjusted(-kAntiAliasMargin, -kAntiAliasMargin, kAntiAliasMargin, kAntiAliasMargin);
}

void setPaint(PreparedShape& out, const Paint& paint, bool forceStroke = false)
{
    // Lines and points pass forceStroke: they have no interior, whatever the paint style says.
    out.stroke = forceStroke || paint.style == PaintStyle::stroke;
    out.brush = brushOf(paint);
    out.pen = penOf(paint);
    out.mode = compositionOf(paint.blendMode);
    out.antiAlias = paint.antiAlias;
    if (paint.blur) {
        // Sigmas in item units; drawShape scales them by the device pixel ratio.
        out.blurX = paint.blur->sigmaX;
        out.blurY = paint.blur->sigmaY;
    }
}

// How far drawing can reach beyond the outline's control points.
double reachOf(const PreparedShape& s)
{
    double reach = kAntiAliasMargin;
    if (s.stroke) {
        // Strokes reach half their width beyond the outline, a hairline counting as width 1.
        const double half = std::max(1.0, s.pen.widthF()) / 2;
        // Width 4 with a miter join and Qt limit 2 reaches 2 × 4 = 8; other joins reach half the
        // width times √2.
        const double joins = s.pen.joinStyle() == Qt::MiterJoin ? std::max(s.pen.miterLimit() * 2, std::numbers::sqrt2)
                                                                : std::numbers::sqrt2;
        reach += half * joins;
    }
    // A sigma of 4 adds 12.
    reach += kBlurReach * std::max(s.blurX, s.blurY);
    return reach;
}

// Three box blurs per axis come close to a Gaussian of the given sigmas; on premultiplied ARGB.
void blurImage(QImage& image, double sigmaX, double sigmaY)
{
    const int w = image.width(), h = image.height();
    // One scratch row or column, sized for the longer side and reused by every pass.
    std::vector<std::array<int, 4>> line(std::size_t(std::max(w, h)));
    auto pass = [&](bool horizontal, int radius) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            // Addresses the image in place, so one pass body serves both rows and columns.
            auto pixel = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(o))[i]
                                  : reinterpret_cast<QRgb*>(image.scanLine(i))[o];
            };
            for (int i = 0; i < inner; ++i) {
                const QRgb p = pixel(i);
                line[std::size_t(i)] = {qAlpha(p), qRed(p), qGreen(p), qBlue(p)};
            }
            std::array<int, 4> sum{};
            // The window starts centred on pixel 0; indices past either end are clamped, extending
            // the edge pixels.
            for (int i = -radius; i <= radius; ++i)
                for (int c = 0; c < 4; ++c)
                    sum[std::size_t(c)] += line[std::size_t(std::clamp(i, 0, inner - 1))][std::size_t(c)];
            const int n = 2 * radius + 1;
            for (int i = 0; i < inner; ++i) {
                // Each output is the window's average; the channels stay premultiplied, so colour
                // and alpha are averaged alike.
                pixel(i) = qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n);
                // Sliding adds the pixel entering the window and removes the one leaving it,
                // constant work per pixel whatever the radius.
                const auto& in = line[std::size_t(std::min(i + radius + 1, inner - 1))];
                const auto& out = line[std::size_t(std::max(i - radius, 0))];
                for (int c = 0; c < 4; ++c)
                    sum[std::size_t(c)] += in[std::size_t(c)] - out[std::size_t(c)];
            }
        }
    };
    // Sigma 5 gives radius 5 (4.5 rounded), a box 11 wide; sigmas below about 0.56 round to 0 and
    // that axis is skipped.
    const int rx = int(std::lround(sigmaX * 0.9)), ry = int(std::lround(sigmaY * 0.9));
    for (int i = 0; i < 3; ++i) {
        if (rx > 0)
            pass(true, rx);
        if (ry > 0)
            pass(false, ry);
    }
}

void drawPlain(QPainter& painter, const PreparedShape& s, const QSizeF& size)
{
    painter.setRenderHint(QPainter::Antialiasing, s.antiAlias);
    // Colour and fill shapes paint the whole canvas rectangle with their brush.
    if (s.wholeCanvas) {
        painter.fillRect(QRectF(QPointF(0, 0), size), s.brush);
        return;
    }
    if (s.text) {
        painter.save();
        // Rotates about the anchor, then moves to the box's top-left so the document draws from
        // its origin.
        painter.translate(s.textAnchor);
        painter.rotate(s.textRotation);
        painter.translate(s.textOrigin - s.textAnchor);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The lines shown (max_lines may hide the rest), in the style's colour where a run sets none.
        const QRectF shown = s.path.boundingRect().translated(-s.textOrigin);
        painter.setClipRect(shown, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, s.textColor);
        // The clip is also given to the layout as the area to draw.
        context.clip = shown;
        s.text->documentLayout()->draw(&painter, context);
        painter.restore();
        return;
    }
    // Point mode draws each point as a square or circle of the stroke width, filled with the pen's
    // brush rather than stroked.
    if (!s.dots.empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(s.pen.brush());
        for (const QPointF& p : s.dots) {
            const QRectF dot(p.x() - s.dotSize / 2, p.y() - s.dotSize / 2, s.dotSize, s.dotSize);
            if (s.roundDots)
                painter.drawEllipse(dot);
            else
                painter.fillRect(dot, s.pen.brush());
        }
        return;
    }
    if (s.stroke)
        painter.strokePath(s.path, s.pen);
    else
        painter.fillPath(s.path, s.brush);
}

} // namespace

QPainterPath pathFromElements(const std::vector<PathElement>& elements)
{
    QPainterPath path;
    addElements(path, elements);
    return path;
}

QPainterPath dashPath(const QPainterPath& path, const std::vector<double>& intervals)
{
    QPainterPath out;
    if (intervals.empty())
        return path;
    // The pattern's position carries from one contour to the next instead of restarting.
    std::size_t next = 0; // runs on across the contours
    // Curves are flattened to polygons first, so dashes follow straight pieces.
    for (const QPolygonF& contour : path.toSubpathPolygons()) {
        // Distance along the contour at each of its points.
        std::vector<double> at(std::size_t(contour.size()), 0.0);
        for (qsizetype i = 1; i < contour.size(); ++i)
            at[std::size_t(i)] = at[std::size_t(i - 1)] + QLineF(contour[i - 1], contour[i]).length();
        const double length = at.empty() ? 0 : at.back();
        // The segment index only moves forward, so distances must be asked for in growing order;
        // the point is interpolated within that segment.
        auto pointAt = [&](double d, std::size_t& segment) {
            while (segment + 2 < at.size() && at[segment + 1] < d)
                ++segment;
            const double span = at[segment + 1] - at[segment];
            const double f = span > 0 ? (d - at[segment]) / span : 0;
            return contour[qsizetype(segment)] + (contour[qsizetype(segment + 1)] - contour[qsizetype(segment)]) * f;
        };
        double d = 0;
        bool drawing = true;
        std::size_t segment = 0;
        while (contour.size() >= 2 && d < length) {
            const double v = intervals[next];
            next = (next + 1) % intervals.size();
            if (drawing) {
                const double end = std::min(d + v, length);
                std::size_t s = segment;
                out.moveTo(pointAt(d, s));
                // Every corner inside the dash, then its end.
                for (std::size_t i = s + 1; i < at.size() && at[i] < end; ++i)
                    out.lineTo(contour[qsizetype(i)]);
                std::size_t e = s;
                out.lineTo(pointAt(end, e));
            }
            d += v;
            drawing = !drawing;
        }
    }
    return out;
}

QPainter::CompositionMode compositionOf(BlendMode mode)
{
    switch (mode) {
    // QPainter has no non-separable modes: those draw over.
    case BlendMode::hue:
    case BlendMode::saturation:
    case BlendMode::color:
    case BlendMode::luminosity: return QPainter::CompositionMode_SourceOver;
    default: return PictureItem::compositionMode(mode);
    }
}

QBrush brushOf(const Paint& paint)
{
    if (paint.gradient && !paint.gradient->colors.empty())
        return gradientBrush(*paint.gradient);
    // A gradient with no colours falls back to the flat colour.
    return QBrush(toQColor(paint.color));
}

QPen penOf(const Paint& paint)
{
    QPen pen(brushOf(paint), paint.strokeWidth); // 0: a one-pixel hairline
    switch (paint.strokeCap) {
    case StrokeCap::butt: pen.setCapStyle(Qt::FlatCap); break;
    case StrokeCap::round: pen.setCapStyle(Qt::RoundCap); break;
    case StrokeCap::square: pen.setCapStyle(Qt::SquareCap); break;
    }
    switch (paint.strokeJoin) {
    case StrokeJoin::miter: pen.setJoinStyle(Qt::MiterJoin); break;
    case StrokeJoin::round: pen.setJoinStyle(Qt::RoundJoin); break;
    case StrokeJoin::bevel: pen.setJoinStyle(Qt::BevelJoin); break;
    }
    // The paint's limit is the miter's length over the stroke's width; Qt measures from the join's centre,
    // half of that.
    pen.setMiterLimit(paint.strokeMiterLimit / 2);
    return pen;
}

PreparedShape prepareShape(const CanvasShapePtr& shape, const QString& fontFamily)
{
    PreparedShape out;
    out.shape = shape;
    // Only lines and paths are dashed.
    const auto dashed = [](const Paint& paint, QPainterPath path) {
        return paint.dashPattern.empty() ? path : dashPath(path, paint.dashPattern);
    };
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, LineShape>) {
                setPaint(out, s.paint, true);
                QPainterPath path(QPointF(s.from.x, s.from.y));
                path.lineTo(s.to.x, s.to.y);
                out.path = dashed(s.paint, path);
            } else if constexpr (std::is_same_v<T, CircleShape>) {
                setPaint(out, s.paint);
                out.path.addEllipse(QPointF(s.center.x, s.center.y), s.radius, s.radius);
            } else if constexpr (std::is_same_v<T, ArcShape>) {
                setPaint(out, s.paint);
                const QRectF box(s.x, s.y, s.width, s.height);
                // useCenter closes the arc through the box's centre, a pie slice; otherwise only
                // the curve is kept.
                if (s.useCenter) {
                    out.path.moveTo(box.center());
                    out.path.arcTo(box, -degrees(s.startAngle), -degrees(s.sweepAngle));
                    out.path.closeSubpath();
                } else {
                    out.path.arcMoveTo(box, -degrees(s.startAngle));
                    out.path.arcTo(box, -degrees(s.startAngle), -degrees(s.sweepAngle));
                }
            } else if constexpr (std::is_same_v<T, OvalShape>) {
                setPaint(out, s.paint);
                out.path.addEllipse(QRectF(s.x, s.y, s.width, s.height));
            } else if constexpr (std::is_same_v<T, RectShape>) {
                setPaint(out, s.paint);
                out.path = roundedRect(QRectF(s.x, s.y, s.width, s.height), s.borderRadius);
            } else if constexpr (std::is_same_v<T, PathShape>) {
                setPaint(out, s.paint);
                out.path = dashed(s.paint, pathFromElements(s.elements));
            } else if constexpr (std::is_same_v<T, PointsShape>) {
                setPaint(out, s.paint, true);
                if (s.mode == PointMode::points) {
                    out.dots.reserve(s.points.size());
                    for (const Offset& p : s.points) {
                        out.dots.emplace_back(p.x, p.y);
                        // A zero-size rectangle per point puts every point into the control-point
                        // rect used for bounds; drawPlain draws the dots, not this path.
                        out.path.addRect(QRectF(p.x, p.y, 0, 0));
                    }
                    out.roundDots = s.paint.strokeCap == StrokeCap::round;
                    out.dotSize = std::max(1.0, s.paint.strokeWidth);
                } else {
                    // Lines mode pairs points 0–1, 2–3 and so on, dropping an odd last one; any
                    // other mode joins them all in one polyline.
                    const std::size_t step = s.mode == PointMode::lines ? 2 : 1;
                    for (std::size_t i = 0; i + 1 < s.points.size(); i += step) {
                        if (step == 2 || i == 0)
                            out.path.moveTo(s.points[i].x, s.points[i].y);
                        out.path.lineTo(s.points[i + 1].x, s.points[i + 1].y);
                    }
                }
            } else if constexpr (std::is_same_v<T, ShadowShape>) {
                if (s.elevation <= 0)
                    return; // nothing lifted, nothing cast
                // Elevation 8 moves the shadow down by 2 and blurs it with sigma 4.
                out.path = pathFromElements(s.elements).translated(0, s.elevation * kShadowOffsetPerElevation);
                // An opaque colour's alpha of 255 becomes 89.
                out.brush = QBrush(toQColor(s.color.withAlpha(std::uint8_t(s.color.alpha() * kShadowAlpha))));
                out.blurX = out.blurY = s.elevation * kShadowSigmaPerElevation;
            } else if constexpr (std::is_same_v<T, ColorShape>) {
                // Colour shapes skip setPaint: only their colour and blend mode apply.
                out.wholeCanvas = true;
                out.brush = QBrush(toQColor(s.color));
                out.mode = compositionOf(s.blendMode);
            } else if constexpr (std::is_same_v<T, FillShape>) {
                setPaint(out, s.paint);
                out.wholeCanvas = true;
                out.blurX = out.blurY = 0; // a blurred whole canvas is the whole canvas
            } else if constexpr (std::is_same_v<T, TextShape>) {
                prepareText(out, s, fontFamily);
            }
        },
        shape->data);
    // Text set its own bounds; other shapes widen their control-point rect, which holds the whole
    // outline, by their reach.
    if (!out.text) {
        const double reach = reachOf(out);
        // A shape with nothing to draw gets empty bounds, which the canvas item ignores when
        // invalidating.
        out.bounds = out.path.isEmpty() && out.dots.empty()
                         ? QRectF()
                         : out.path.controlPointRect().adjusted(-reach, -reach, reach, reach);
        // Dots reach a further dot size beyond their centres.
        if (!out.dots.empty())
            out.bounds = out.bounds.adjusted(-out.dotSize, -out.dotSize, out.dotSize, out.dotSize);
    }
    return out;
}

void drawShape(QPainter& painter, const PreparedShape& s, const QSizeF& size)
{
    // save and restore keep the composition mode and render hints from carrying into the next
    // shape.
    painter.save();
    if (s.blurX > 0 || s.blurY > 0) {
        // Drawn alone into a layer, blurred there, then blended onto the canvas.
        const QRectF canvas(QPointF(0, 0), size);
        // The layer covers only the shape's bounds inside the canvas; a shape wholly off the
        // canvas draws nothing.
        const QRect area = (s.bounds & canvas).toAlignedRect();
        if (!area.isEmpty()) {
            // Sized in device pixels like the canvas image, so the blur runs at full resolution
            // with sigmas scaled to match.
            const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
            QImage layer(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(dpr);
            layer.fill(Qt::transparent);
            {
                QPainter p(&layer);
                // Moves the area's top-left to the layer's origin.
                p.translate(-area.topLeft());
                drawPlain(p, s, size);
            }
            blurImage(layer, s.blurX * dpr, s.blurY * dpr);
            // The shape's mode applies when the blurred layer is composited, not inside the layer.
            painter.setCompositionMode(s.mode);
            painter.drawImage(area.topLeft(), layer);
        }
    } else {
        painter.setCompositionMode(s.mode);
        drawPlain(painter, s, size);
    }
    painter.restore();
}

} // namespace kelvane::ui
