#pragma once
// Blends a subtree with an overlay in place: the subtree's root renders into its layer, and a
// `LayerBlendItem` beside the root draws the blended layer instead (Qt Quick's layer effect, so
// the effect follows the root's geometry, stacking, visibility and parent). Input still goes to
// the subtree. Off until the first overlay is set.

#include "ui/items/layer_blend.h"
#include "ui/items/layer_blend_item.h"

#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace kelvane::ui {

class LayerBlendComponent;

class LayerBlendEffect final {
public:
    LayerBlendEffect(QQmlEngine& engine, QQuickItem* root);
    ~LayerBlendEffect();
    LayerBlendEffect(const LayerBlendEffect&) = delete;
    LayerBlendEffect& operator=(const LayerBlendEffect&) = delete;

    // Blends the subtree with `overlay`, or draws it plainly again (nullopt).
    void setOverlay(const std::optional<BlendOverlay>& overlay);
    // The part of the root's coordinates that is blended (default: the root's bounds), for a
    // subtree that draws beyond its root.
    void setSourceRect(const QRectF& rect);
    // The effect item while the overlay is on.
    [[nodiscard]] LayerBlendItem* item() const { return m_item; }

private:
    QQmlEngine& m_engine;
    QPointer<QQuickItem> m_root;
    std::unique_ptr<LayerBlendComponent> m_component;
    QPointer<LayerBlendItem> m_item;
    QRectF m_sourceRect;
};

} // namespace kelvane::ui
