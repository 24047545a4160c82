#pragma once
// The effect item of a layered subtree: it draws the subtree's layer blended with an overlay (a
// gradient mask or a colour filter). It is made by `LayerBlendEffect`, which turns the layer of
// the subtree's root on and gives this item the layer as its "source"; Qt Quick keeps it where
// the root is and draws it instead of the root.
//
// On the GPU a shader blends the layer's texture with the overlay (`ShaderBlendNode`). The
// software renderer has no shaders, and a few blend modes have no shader here: then the layer is
// read back as an image and blended on the CPU (`blendLayer`), again only when the subtree or the
// overlay changed.

#include "ui/items/layer_blend.h"

#include <QPointer>
#include <QQuickItem>

namespace kelvane::ui {

class LayerBlendItem : public QQuickItem {
    Q_OBJECT
    // Set by the layer: the item that provides the subtree's texture.
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit LayerBlendItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QObject* source() const { return m_source; }
    void setSource(QObject* source);
    void setOverlay(const BlendOverlay& overlay);
    [[nodiscard]] const BlendOverlay& overlay() const { return m_overlay; }
    // Where the layer is drawn in this item's coordinates; empty: the item's bounds.
    void setDrawnRect(const QRectF& rect);

signals:
    void sourceChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QPointer<QQuickItem> m_source;
    BlendOverlay m_overlay;
    QRectF m_drawnRect;
    bool m_overlayChanged = true;
    bool m_nodeOnGpu = false; // which kind of node updatePaintNode made last
    QMetaObject::Connection m_watchLayer;
};

} // namespace kelvane::ui
