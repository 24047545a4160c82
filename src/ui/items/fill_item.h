#pragma once
// A plain filled rectangle drawn by the scene graph's own rectangle node, so it costs no texture
// and draws the same on the GPU and on the software renderer (list dividers, scroll bar tracks).

#include <QColor>
#include <QQuickItem>

namespace kelvane::ui {

class FillItem : public QQuickItem {
    Q_OBJECT
public:
    explicit FillItem(QQuickItem* parent = nullptr);

    void setColor(const QColor& color);
    [[nodiscard]] QColor color() const { return m_color; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QColor m_color = Qt::transparent;
};

} // namespace kelvane::ui
