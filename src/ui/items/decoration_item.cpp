/*
 * Paints a box decoration with QPainter inside an item that is larger than the box by the shadows'
 * reach on every side. setDecoration and setBoxRect both go through updateGeometry, which
 * recomputes that reach and moves and resizes the item to match. paint then works in item
 * coordinates, with the box offset by the reach. It draws, in this order, the shadows, the fill
 * colour, the gradient, the picture clipped to the outline and the border, so each layer covers
 * the ones before it. The static outline and gradientBrush helpers keep no state and are also used
 * to paint blend overlays.
 */
#include "ui/items/decoration_item.h"

#include "ui/items/qt_values.h"

#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {

namespace {

// An alignment of -1 to 1 on each axis maps to the box's edges, and 0 maps to its centre. For
// example, x = -1 on a box from 0 to 100 gives 50 - 50 = 0.
QPointF alignedPoint(const Alignment& a, const QRectF& box)
{
    return {box.center().x() + a.x * box.width() / 2, box.center().y() + a.y * box.height() / 2};
}

void setStops(QGradient& g, const Gradient& gradient, bool reversed = false)
{
    const auto& colors = gradient.colors;
    QGradientStops stops;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // When no stop is given for a colour, the colours are spread evenly: three colours get 0,
        // 0.5 and 1. A stop list shorter than the colour list falls back to this spacing for the
        // colours it lacks.
        double at = gradient.stops && i < gradient.stops->size()
                        ? (*gradient.stops)[i]
                        : (colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0.0);
        // Reversing maps each position to 1 - position. Three even colours become 1, 0.5 and 0,
        // and the sort below turns them back into 0, 0.5 and 1 with the colours in reverse order.
        at = std::clamp(reversed ? 1.0 - at : at, 0.0, 1.0);
        stops.push_back({at, toQColor(colors[i])});
    }
    // Keeps the stops ascending by position, whether they were reversed or given out of order.
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    g.setStops(stops);
    switch (gradient.tileMode) {
    case TileMode::repeated:
        g.setSpread(QGradient::RepeatSpread);
        break;
    case TileMode::mirror:
        g.setSpread(QGradient::ReflectSpread);
        break;
    default:
        g.setSpread(QGradient::PadSpread);
        break;
    }
}

// Three box blurs come close to a Gaussian of `sigma` on the alpha channel.
void blurAlpha(QImage& image, double sigma)
{
    // A radius below 1 means the blur is too small to matter, and the image is left unchanged.
    const int radius = int(std::lround(sigma * 0.9));
    if (radius < 1)
        return;
    const int w = image.width(), h = image.height();
    std::vector<int> line(std::size_t(std::max(w, h)));
    // Each pass blurs every row (horizontal) or every column (vertical) with a running-sum box
    // filter of width 2 * radius + 1.
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto alpha = [&](int i) -> uchar& {
                return horizontal ? image.scanLine(o)[i] : image.scanLine(i)[o];
            };
            // The row or column is copied first, because the writes below overwrite values that
            // the running sum still has to subtract.
            for (int i = 0; i < inner; ++i)
                line[std::size_t(i)] = alpha(i);
            int sum = 0;
            // The first window is centred on pixel 0. Positions before the start are clamped, so
            // the edge pixel counts several times.
            for (int i = -radius; i <= radius; ++i)
                sum += line[std::size_t(std::clamp(i, 0, inner - 1))];
            for (int i = 0; i < inner; ++i) {
                alpha(i) = uchar(sum / (2 * radius + 1));
                // Slides the window one pixel by adding the pixel entering at the right and
                // removing the one leaving at the left, both clamped to the line's ends.
                sum += line[std::size_t(std::min(i + radius + 1, inner - 1))] - line[std::size_t(std::max(i - radius, 0))];
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

} // namespace

DecorationItem::DecorationItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

// An equal decoration is ignored. A different one may change the shadows, so the reach and the
// geometry are recomputed.
void DecorationItem::setDecoration(const BoxDecoration& decoration)
{
    if (m_decoration == decoration)
        return;
    m_decoration = decoration;
    // Drops a picture that was loaded for an earlier image, so it is not painted once the
    // decoration has no image.
    if (!decoration.image)
        m_picture = {};
    updateGeometry();
    update();
}

void DecorationItem::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    update();
}

void DecorationItem::setBoxRect(const QRectF& box)
{
    // Unchanged boxes are skipped. updateGeometry also schedules the repaint.
    if (m_box == box)
        return;
    m_box = box;
    updateGeometry();
}

double DecorationItem::shadowReach() const
{
    double reach = 0;
    // Each shadow needs three sigmas of blur, plus its spread, plus its larger offset. For
    // example, blur radius 0, spread 2 and offset (3, -5) give 0 + 2 + 5 = 7. The result is
    // rounded up to whole pixels.
    for (const auto& s : m_decoration.shadows)
        reach = std::max(reach, 3 * blurSigma(s.blurRadius) + std::abs(s.spreadRadius) +
                                    std::max(std::abs(s.offset.x), std::abs(s.offset.y)));
    return std::ceil(reach);
}

void DecorationItem::updateGeometry()
{
    const double reach = shadowReach();
    // The item starts reach pixels above and left of the box and is 2 * reach larger. A box at
    // (10, 10) of size 100x50 with reach 7 gives position (3, 3) and size 114x64.
    setPosition(m_box.topLeft() - QPointF(reach, reach));
    setSize(m_box.size() + QSizeF(2 * reach, 2 * reach));
    update();
}

QPainterPath DecorationItem::outline(const QRectF& box, const BoxDecoration& decoration)
{
    QPainterPath path;
    if (decoration.shape == BoxShape::circle) {
        // The circle's diameter is the shorter side, and it is centred in the box.
        const double d = std::min(box.width(), box.height());
        path.addEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
        return path;
    }
    if (!decoration.borderRadius) {
        path.addRect(box);
        return path;
    }
    // Each corner its own elliptical radius, at most half the side.
    const BorderRadius& r = *decoration.borderRadius;
    // Each radius is clamped to between zero and half the side, so opposite corners never overlap.
    // Negative radii give square corners.
    auto rx = [&](const Radius& c) { return std::clamp(c.x, 0.0, box.width() / 2); };
    auto ry = [&](const Radius& c) { return std::clamp(c.y, 0.0, box.height() / 2); };
    const double l = box.left(), t = box.top(), rr = box.right(), b = box.bottom();
    // The path runs clockwise from the end of the top-left corner. Each arcTo sweeps -90 degrees,
    // which is clockwise on screen. For example, the top-right arc runs from 90 (top) to 0
    // (right).
    path.moveTo(l + rx(r.topLeft), t);
    path.lineTo(rr - rx(r.topRight), t);
    path.arcTo(QRectF(rr - 2 * rx(r.topRight), t, 2 * rx(r.topRight), 2 * ry(r.topRight)), 90, -90);
    path.lineTo(rr, b - ry(r.bottomRight));
    path.arcTo(QRectF(rr - 2 * rx(r.bottomRight), b - 2 * ry(r.bottomRight), 2 * rx(r.bottomRight),
                      2 * ry(r.bottomRight)),
               0, -90);
    path.lineTo(l + rx(r.bottomLeft), b);
    path.arcTo(QRectF(l, b - 2 * ry(r.bottomLeft), 2 * rx(r.bottomLeft), 2 * ry(r.bottomLeft)), -90, -90);
    path.lineTo(l, t + ry(r.topLeft));
    path.arcTo(QRectF(l, t, 2 * rx(r.topLeft), 2 * ry(r.topLeft)), 180, -90);
    path.closeSubpath();
    return path;
}

QBrush DecorationItem::gradientBrush(const Gradient& gradient, const QRectF& box)
{
    // Radial radii are fractions of the shorter side: on a 200x100 box, a radius of 0.5 is 50
    // pixels.
    const double shortest = std::min(box.width(), box.height());
    switch (gradient.kind) {
    case Gradient::Kind::radial: {
        const QPointF centre = alignedPoint(gradient.center, box);
        const QPointF focal = gradient.focal ? alignedPoint(*gradient.focal, box) : centre;
        QRadialGradient g(centre, gradient.radius * shortest, focal, gradient.focalRadius * shortest);
        setStops(g, gradient);
        return g;
    }
    case Gradient::Kind::sweep: {
        // Sweeps run clockwise from the start angle; Qt's conical gradient runs the other way.
        QConicalGradient g(alignedPoint(gradient.center, box), -gradient.startAngle * 180 / M_PI);
        setStops(g, gradient, true);
        return g;
    }
    case Gradient::Kind::linear:
    // Any other kind falls back to a linear gradient from begin to end.
    default: {
        QLinearGradient g(alignedPoint(gradient.begin, box), alignedPoint(gradient.end, box));
        setStops(g, gradient);
        return g;
    }
    }
}

void DecorationItem::paintShadows(QPainter* painter, const QRectF& box) const
{
    for (const auto& s : m_decoration.shadows) {
        const double sigma = blurSigma(s.blurRadius);
        // The spread grows the box on every side before the offset moves it.
        const QRectF shape = box.adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius, s.spreadRadius)
                                 .translated(s.offset.x, s.offset.y);
        BoxDecoration grown = m_decoration;
        if (grown.borderRadius)
            for (Radius* c : {&grown.borderRadius->topLeft, &grown.borderRadius->topRight,
                              &grown.borderRadius->bottomLeft, &grown.borderRadius->bottomRight}) {
                // Corner radii grow with the spread, and are held at zero when a negative spread
                // would shrink them further, so the shadow's corners follow the box's.
                c->x = std::max(0.0, c->x + s.spreadRadius);
                c->y = std::max(0.0, c->y + s.spreadRadius);
            }
        // A shadow with no blur is a hard-edged fill of the grown outline.
        if (sigma <= 0) {
            painter->fillPath(outline(shape, grown), toQColor(s.color));
            continue;
        }
        // The shape in an alpha mask, blurred, then tinted with the shadow's colour.
        const QRect area = boundingRect().toAlignedRect();
        QImage mask(area.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            // The scope ends the painter before the mask is blurred, so all painting has reached
            // the image by then.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(outline(shape, grown), Qt::black);
        }
        blurAlpha(mask, sigma);
        QImage tinted(area.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(toQColor(s.color));
        {
            QPainter p(&tinted);
            // DestinationIn keeps the shadow colour only where the blurred mask has alpha.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, mask);
        }
        painter->drawImage(area.topLeft(), tinted);
    }
}

void DecorationItem::paintBorder(QPainter* painter, const QRectF& box) const
{
    const Border& border = *m_decoration.border;
    const auto sides = {border.top, border.right, border.bottom, border.left};
    // Missing sides compare equal to a missing top, so a border with only some sides set counts as
    // uniform only if all four match.
    const bool uniform = std::all_of(sides.begin(), sides.end(), [&](const auto& s) { return s == border.top; });
    if (uniform || m_decoration.shape == BoxShape::circle || m_decoration.borderRadius) {
        // One stroke along the outline, kept inside the box.
        const auto& side = border.top ? border.top : border.left ? border.left : border.right ? border.right : border.bottom;
        if (!side || side->width <= 0)
            return;
        // The offset from the box edge works out to width / 2 * (1 + strokeAlign). With width 4
        // and strokeAlign 0 the box shrinks by 2 on each side, so the stroke spans from the edge
        // to 4 pixels inside.
        const double inset = side->width / 2 * (1 - (side->strokeAlign + 1));
        const QRectF stroked = box.adjusted(side->width / 2 - inset, side->width / 2 - inset,
                                            -(side->width / 2 - inset), -(side->width / 2 - inset));
        painter->strokePath(outline(stroked, m_decoration), QPen(toQColor(side->color), side->width));
        return;
    }
    // Square corners, each side its own colour and width, drawn inside the box.
    if (border.top)
        painter->fillRect(QRectF(box.left(), box.top(), box.width(), border.top->width), toQColor(border.top->color));
    // Top and bottom span the full width, and left and right the full height, so at each corner
    // the left or right side is drawn over the top or bottom.
    if (border.bottom)
        painter->fillRect(QRectF(box.left(), box.bottom() - border.bottom->width, box.width(), border.bottom->width),
                          toQColor(border.bottom->color));
    if (border.left)
        painter->fillRect(QRectF(box.left(), box.top(), border.left->width, box.height()), toQColor(border.left->color));
    if (border.right)
        painter->fillRect(QRectF(box.right() - border.right->width, box.top(), border.right->width, box.height()),
                          toQColor(border.right->color));
}

void DecorationItem::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const double reach = shadowReach();
    // The box sits at (reach, reach) in item coordinates, matching the offset that updateGeometry
    // gave the item.
    const QRectF box(reach, reach, m_box.width(), m_box.height());
    paintShadows(painter, box);
    const QPainterPath shape = outline(box, m_decoration);
    if (m_decoration.color)
        painter->fillPath(shape, toQColor(*m_decoration.color));
    if (m_decoration.gradient) {
        painter->save();
        if (m_decoration.gradient->rotation) {
            // The gradient turns about the box's centre; the shape stays.
            painter->setClipPath(shape);
            painter->translate(box.center());
            painter->rotate(*m_decoration.gradient->rotation * 180 / M_PI);
            painter->translate(-box.center());
            // A square whose side is the box's diagonal still covers the box at any angle. A
            // 300x400 box gets a 500x500 square.
            const double d = std::hypot(box.width(), box.height());
            painter->fillRect(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d),
                              gradientBrush(*m_decoration.gradient, box));
        } else {
            painter->fillPath(shape, gradientBrush(*m_decoration.gradient, box));
        }
        painter->restore();
    }
    if (m_decoration.image && !m_picture.isNull()) {
        painter->save();
        painter->setClipPath(shape);
        painter->setOpacity(std::clamp(m_decoration.image->opacity, 0.0, 1.0));
        // A missing fit defaults to scaleDown. fittedRect returns a rectangle relative to the box,
        // which is then moved to the box's position.
        const BoxFit fit = m_decoration.image->fit.value_or(BoxFit::scaleDown);
        const QRectF target = PictureItem::fittedRect(m_picture.naturalSize(), box.size(), fit,
                                                      m_decoration.image->alignment)
                                  .translated(box.topLeft());
        if (m_picture.svg)
            m_picture.svg->render(painter, target);
        else
            painter->drawImage(target, m_picture.raster);
        painter->restore();
    }
    // The border is painted last, over the fill, the gradient and the picture.
    if (m_decoration.border)
        paintBorder(painter, box);
}

} // namespace kelvane::ui
