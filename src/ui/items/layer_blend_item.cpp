#include "ui/items/layer_blend_item.h"

#include "ui/items/layer_blend_shader.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTextureProvider>
#include <QtQuick/private/qsgadaptationlayer_p.h>

#include <memory>

namespace kelvane::ui {

namespace {
// Holds the blended picture; brings the layer up to date before each frame is drawn and blends
// again when the layer's content or the overlay changed.
class BlendNode final : public QSGNode {
public:
    explicit BlendNode(QQuickWindow* window) : m_window(window), m_image(window->createImageNode())
    {
        setFlag(UsePreprocess);
        // Nothing to show until the layer is first drawn; the renderers need a texture at once.
        QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        setTexture(empty);
        appendChildNode(m_image);
    }
    ~BlendNode() override
    {
        // The image node goes before the texture it shows.
        removeChildNode(m_image);
        delete m_image;
    }

    void update(QSGTextureProvider* provider, const BlendOverlay& overlay, bool overlayChanged, const QRectF& bounds)
    {
        m_provider = provider;
        m_overlay = overlay;
        if (overlayChanged || bounds != m_bounds)
            m_stale = true;
        m_bounds = bounds;
        m_image->setRect(bounds);
    }

    void preprocess() override
    {
        auto* layer = m_provider ? qobject_cast<QSGLayer*>(m_provider->texture()) : nullptr;
        if (!layer)
            return;
        if (layer->updateTexture())
            m_stale = true;
        if (!m_stale)
            return;
        m_stale = false;
        const QImage content = layer->toImage();
        if (content.isNull())
            return;
        setTexture(blendLayer(content, m_overlay, m_bounds, &m_scratch));
        m_image->setFiltering(QSGTexture::Linear);
        markDirty(DirtyMaterial);
    }

private:
    // The image node shows the new texture before the old one goes.
    void setTexture(const QImage& image)
    {
        std::unique_ptr<QSGTexture> texture(m_window->createTextureFromImage(image));
        m_image->setTexture(texture.get());
        m_texture = std::move(texture);
    }

    QQuickWindow* m_window;
    QSGImageNode* m_image;
    std::unique_ptr<QSGTexture> m_texture;
    QPointer<QSGTextureProvider> m_provider;
    BlendOverlay m_overlay;
    QRectF m_bounds;
    QImage m_scratch; // the overlay's pixels, kept between blends
    bool m_stale = true;
};
} // namespace

LayerBlendItem::LayerBlendItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void LayerBlendItem::setSource(QObject* source)
{
    auto* item = qobject_cast<QQuickItem*>(source);
    if (item == m_source)
        return;
    m_source = item;
    m_overlayChanged = true;
    update();
    emit sourceChanged();
}

void LayerBlendItem::setOverlay(const BlendOverlay& overlay)
{
    if (overlay == m_overlay)
        return;
    m_overlay = overlay;
    m_overlayChanged = true;
    update();
}

void LayerBlendItem::setDrawnRect(const QRectF& rect)
{
    if (rect == m_drawnRect)
        return;
    m_drawnRect = rect;
    update();
}

QSGNode* LayerBlendItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    QSGTextureProvider* provider = m_source && m_source->isTextureProvider() ? m_source->textureProvider() : nullptr;
    if (!provider || width() <= 0 || height() <= 0) {
        delete old;
        m_overlayChanged = true;
        return nullptr;
    }
    // Shaders where the renderer has them and the mode is one they draw; the CPU otherwise.
    const bool onGpu =
        window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software && shaderDraws(m_overlay.mode);
    if (old && onGpu != m_nodeOnGpu) {
        delete old;
        old = nullptr;
    }
    m_nodeOnGpu = onGpu;
    // The layer asks for an update when the subtree changed: this item draws again with it.
    if (!m_watchLayer)
        if (auto* layer = qobject_cast<QSGLayer*>(provider->texture()))
            m_watchLayer = connect(layer, &QSGLayer::updateRequested, this, &QQuickItem::update);
    const QRectF bounds = m_drawnRect.isEmpty() ? QRectF(0, 0, width(), height()) : m_drawnRect;
    if (onGpu) {
        auto* node = old ? static_cast<ShaderBlendNode*>(old) : new ShaderBlendNode(window());
        node->update(provider, m_overlay, m_overlayChanged, bounds);
        old = node;
    } else {
        auto* node = old ? static_cast<BlendNode*>(old) : new BlendNode(window());
        node->update(provider, m_overlay, m_overlayChanged, bounds);
        old = node;
    }
    m_overlayChanged = false;
    return old;
}

} // namespace kelvane::ui
