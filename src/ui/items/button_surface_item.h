#pragma once
// The container of a pressable control, drawn as scene-graph nodes in one item instead of a tree
// of QML items: the elevation shadow, the fill with its outline, the state layer (fading between
// states), the ink ripple of a press and the keyboard focus ring. Nodes are made only for what
// shows (a flat idle button is one node), and the animations only once something moves. Both the
// GPU and the software renderer draw it (the rectangle nodes Qt Quick's own Rectangle uses).

#include <QColor>
#include <QPointF>
#include <QQuickItem>

#include <memory>
#include <optional>

class QVariantAnimation;

namespace kelvane::ui {

class ButtonSurfaceItem final : public QQuickItem {
    Q_OBJECT
public:
    explicit ButtonSurfaceItem(QQuickItem* parent = nullptr);
    ~ButtonSurfaceItem() override;

    // The container: its fill, its outline, and its corner radius (-1: a stadium, half the height).
    // A new fill fades over `setFillFadeMs` once the item shows (at once by default).
    void setFill(const QColor& fill);
    void setFillFadeMs(int ms) { m_fillFadeMs = ms; }
    void setBorder(double width, const QColor& color);
    void setRadius(double radius);
    // The state layer's colour with its opacity; a change fades over `fadeMs` once the item shows.
    void setOverlay(const QColor& overlay);
    void setFadeMs(int ms) { m_fadeMs = ms; }
    // The shadow under a raised container (none at elevation 0).
    void setElevation(double elevation, const QColor& shadow);
    // The focus ring (3 px, 2 px outside the outline), while shown.
    void setFocusRing(bool shown, const QColor& color);
    // The ripple: its colour, and a radius that makes it a circle about the centre instead of a
    // wave that fills the shape from the press point.
    void setRippleColor(const QColor& color);
    void setSplashRadius(std::optional<double> radius);
    void press(QPointF at);
    void release();

    // What is drawn now, for tests.
    [[nodiscard]] QColor overlayShown() const { return m_overlayShown; }
    [[nodiscard]] bool rippling() const { return m_rippleOpacity > 0; }
    [[nodiscard]] double cornerRadius() const;

    static constexpr int kRippleGrowMs = 300; // sys.motion duration-medium2
    static constexpr int kRippleFadeMs = 200; // sys.motion duration-short4

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor m_fill = Qt::transparent;     // where the fill is heading
    QColor m_fillShown = Qt::transparent; // where it is now
    int m_fillFadeMs = 0;
    QColor m_borderColor = Qt::transparent;
    double m_borderWidth = 0;
    double m_radius = -1;
    QColor m_overlay = Qt::transparent;     // where the state layer is heading
    QColor m_overlayShown = Qt::transparent; // where it is now
    int m_fadeMs = 100;                     // sys.motion duration-short2
    double m_elevation = 0;
    QColor m_shadow = Qt::black;
    bool m_focusShown = false;
    QColor m_focusColor = Qt::transparent;
    QColor m_rippleColor = Qt::transparent;
    std::optional<double> m_splashRadius;
    QPointF m_rippleOrigin;
    double m_rippleProgress = 0;
    double m_rippleOpacity = 0;
    bool m_released = false;
    std::unique_ptr<QVariantAnimation> m_fade; // of the state layer
    std::unique_ptr<QVariantAnimation> m_fillFade;
    std::unique_ptr<QVariantAnimation> m_grow; // of the ripple
    std::unique_ptr<QVariantAnimation> m_rippleFade;
};

} // namespace kelvane::ui
