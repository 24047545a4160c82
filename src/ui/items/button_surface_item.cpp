#include "ui/items/button_surface_item.h"

#include <QVariantAnimation>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtQuick/private/qsgcontext_p.h>

#include <algorithm>
#include <array>

namespace kelvane::ui {
namespace {

// The layers, bottom to top.
enum Layer { ambientShadow, keyShadow, container, stateLayer, ripple, focusRing, layerCount };

constexpr double kFocusRingOffset = 2;
constexpr double kFocusRingWidth = 3;
constexpr double kAmbientShadowOpacity = 0.08;
constexpr double kKeyShadowOpacity = 0.22;
constexpr double kRippleStart = 0.1; // the wave starts at a tenth of its full size

// The root keeps one rectangle node per layer, made when the layer first shows and kept in
// layer order; a layer with nothing to show gets an empty rectangle. The root is an (identity)
// transform node: the software renderer places a node added under a drawn tree by the state it
// kept for the node's parent, and it keeps one only for transform, clip and opacity nodes — under
// a plain node, a layer that first shows late (the focus ring, the state layer) would be drawn at
// the window's origin.
class SurfaceNode final : public QSGTransformNode {
public:
    std::array<QSGInternalRectangleNode*, layerCount> layers{};
};

QColor withAlpha(QColor c, double factor)
{
    c.setAlphaF(std::clamp(c.alphaF() * factor, 0.0, 1.0));
    return c;
}

} // namespace

ButtonSurfaceItem::ButtonSurfaceItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

ButtonSurfaceItem::~ButtonSurfaceItem() = default;

double ButtonSurfaceItem::cornerRadius() const
{
    const double half = std::min(width(), height()) / 2;
    return m_radius < 0 ? half : std::min(m_radius, half);
}

void ButtonSurfaceItem::setFill(const QColor& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    if (!window() || !isVisible() || m_fillFadeMs <= 0) {
        if (m_fillFade)
            m_fillFade->stop();
        m_fillShown = fill;
        update();
        return;
    }
    if (!m_fillFade) {
        m_fillFade = std::make_unique<QVariantAnimation>();
        connect(m_fillFade.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_fillShown = v.value<QColor>();
            update();
        });
    }
    m_fillFade->stop();
    m_fillFade->setStartValue(m_fillShown.alpha() ? m_fillShown : withAlpha(fill, 0));
    m_fillFade->setEndValue(fill.alpha() ? fill : withAlpha(m_fillShown, 0));
    m_fillFade->setDuration(m_fillFadeMs);
    m_fillFade->start();
}

void ButtonSurfaceItem::setBorder(double width, const QColor& color)
{
    if (width == m_borderWidth && color == m_borderColor)
        return;
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void ButtonSurfaceItem::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
}

void ButtonSurfaceItem::setOverlay(const QColor& overlay)
{
    if (overlay == m_overlay)
        return;
    m_overlay = overlay;
    // Before the first frame (and with no fade asked) the layer is simply there.
    if (!window() || !isVisible() || m_fadeMs <= 0) {
        if (m_fade)
            m_fade->stop();
        m_overlayShown = overlay;
        update();
        return;
    }
    if (!m_fade) {
        m_fade = std::make_unique<QVariantAnimation>();
        connect(m_fade.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_overlayShown = v.value<QColor>();
            update();
        });
    }
    m_fade->stop();
    // A transparent end fades in the target's hue (not from black).
    QColor from = m_overlayShown.alpha() ? m_overlayShown : withAlpha(overlay, 0);
    QColor to = overlay.alpha() ? overlay : withAlpha(m_overlayShown, 0);
    m_fade->setStartValue(from);
    m_fade->setEndValue(to);
    m_fade->setDuration(m_fadeMs);
    m_fade->start();
}

void ButtonSurfaceItem::setElevation(double elevation, const QColor& shadow)
{
    if (elevation == m_elevation && shadow == m_shadow)
        return;
    m_elevation = elevation;
    m_shadow = shadow;
    update();
}

void ButtonSurfaceItem::setFocusRing(bool shown, const QColor& color)
{
    if (shown == m_focusShown && color == m_focusColor)
        return;
    m_focusShown = shown;
    m_focusColor = color;
    update();
}

void ButtonSurfaceItem::setRippleColor(const QColor& color)
{
    if (color == m_rippleColor)
        return;
    m_rippleColor = color;
    if (m_rippleOpacity > 0)
        update();
}

void ButtonSurfaceItem::setSplashRadius(std::optional<double> radius)
{
    m_splashRadius = radius;
}

void ButtonSurfaceItem::press(QPointF at)
{
    if (!m_grow) {
        m_grow = std::make_unique<QVariantAnimation>();
        m_grow->setStartValue(kRippleStart);
        m_grow->setEndValue(1.0);
        m_grow->setDuration(kRippleGrowMs);
        m_grow->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_grow.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_rippleProgress = v.toDouble();
            update();
        });
        m_rippleFade = std::make_unique<QVariantAnimation>();
        m_rippleFade->setEndValue(0.0);
        m_rippleFade->setDuration(kRippleFadeMs);
        connect(m_rippleFade.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_rippleOpacity = v.toDouble();
            update();
        });
    }
    m_rippleOrigin = at;
    m_rippleFade->stop();
    m_rippleOpacity = 1;
    m_rippleProgress = kRippleStart;
    m_grow->stop();
    m_grow->start();
    update();
}

void ButtonSurfaceItem::release()
{
    if (!m_rippleFade || m_rippleOpacity <= 0)
        return;
    // The wave fades from where it is, as the press ends.
    m_rippleFade->stop();
    m_rippleFade->setStartValue(m_rippleOpacity);
    m_rippleFade->start();
}

void ButtonSurfaceItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* ButtonSurfaceItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* root = static_cast<SurfaceNode*>(old);
    if (!root)
        root = new SurfaceNode;
    QSGContext* sg = QQuickItemPrivate::get(this)->sceneGraphContext();
    // Sets layer `layer` to `rect` filled with `color` and outlined with `pen`; an empty rectangle
    // hides it. The node is made the first time the layer shows.
    auto draw = [&](Layer layer, const QRectF& rect, double radius, const QColor& color, double penWidth = 0,
                    const QColor& pen = Qt::transparent) {
        QSGInternalRectangleNode*& node = root->layers[layer];
        const bool shows = !rect.isEmpty() && (color.alpha() > 0 || (penWidth > 0 && pen.alpha() > 0));
        if (!node) {
            if (!shows)
                return;
            node = sg->createInternalRectangleNode();
            node->setAntialiasing(true);
            // Kept in layer order: before the first layer above it that already has a node.
            QSGNode* above = nullptr;
            for (int k = layer + 1; k < layerCount && !above; ++k)
                above = root->layers[k];
            if (above)
                root->insertChildNodeBefore(node, above);
            else
                root->appendChildNode(node);
        }
        node->setRect(shows ? rect : QRectF());
        node->setRadius(radius);
        node->setColor(color);
        node->setPenWidth(shows ? penWidth : 0);
        node->setPenColor(pen);
        node->update();
    };

    const QRectF box(0, 0, width(), height());
    const double r = cornerRadius();
    // The shadow: a soft ambient one around the container and a key shadow below it, both growing
    // with the elevation in dp.
    if (m_elevation > 0) {
        const double spread = std::min(2.0, m_elevation / 3);
        draw(ambientShadow, box.adjusted(-spread, 0, spread, spread), r + spread, withAlpha(m_shadow, kAmbientShadowOpacity));
        draw(keyShadow, box.adjusted(0, std::min(4.0, m_elevation / 2), 0, std::min(6.0, m_elevation * 0.75 + 0.5)), r,
             withAlpha(m_shadow, kKeyShadowOpacity));
    } else {
        draw(ambientShadow, {}, 0, Qt::transparent);
        draw(keyShadow, {}, 0, Qt::transparent);
    }
    draw(container, box, r, m_fillShown, m_borderWidth, m_borderColor);
    draw(stateLayer, box, r, m_overlayShown);
    if (m_rippleOpacity > 0) {
        const double p = m_rippleProgress;
        const QColor color = withAlpha(m_rippleColor, m_rippleOpacity);
        if (m_splashRadius) {
            const double reach = *m_splashRadius * p;
            draw(ripple, QRectF(box.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)), reach, color);
        } else {
            // A rounded rectangle that grows from the press point to the container's own outline.
            const QRectF wave(m_rippleOrigin.x() * (1 - p), m_rippleOrigin.y() * (1 - p), width() * p, height() * p);
            draw(ripple, wave, std::min(wave.width(), wave.height()) / 2 * (1 - p) + r * p, color);
        }
    } else {
        draw(ripple, {}, 0, Qt::transparent);
    }
    const double out = kFocusRingOffset + kFocusRingWidth;
    draw(focusRing, m_focusShown ? box.adjusted(-out, -out, out, out) : QRectF(), r + out, Qt::transparent, kFocusRingWidth,
         m_focusColor);
    return root;
}

} // namespace kelvane::ui
