#pragma once
// The ink of a clickable surface: a light wash while the pointer hovers and a splash that grows
// from the press point and fades when the press ends, clipped to the surface's outline.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariantAnimation>

namespace kelvane::ui {

class InkItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit InkItem(QQuickItem* parent = nullptr);

    void setSplashColor(const QColor& color);
    void setOutline(const QPainterPath& outline);
    void press(QPointF at);
    void release();
    void setHovered(bool hovered);
    [[nodiscard]] bool splashing() const { return m_splashOpacity > 0; }

    void paint(QPainter* painter) override;

    static constexpr int kSplashMs = 300;
    static constexpr int kFadeMs = 200;
    static constexpr double kHoverOpacity = 0.08; // of the splash colour's own alpha

private:
    QColor m_color;
    QPainterPath m_outline;
    QPointF m_centre;
    double m_radius = 0;
    double m_splashOpacity = 0;
    bool m_hovered = false;
    bool m_released = false;
    QVariantAnimation m_grow;
    QVariantAnimation m_fade;
};

} // namespace kelvane::ui
