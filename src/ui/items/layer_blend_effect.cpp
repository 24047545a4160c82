#include "ui/items/layer_blend_effect.h"

#include "core/util/log.h"
#include "ui/items/layer_blend_item.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickshadereffectsource_p.h>

namespace kelvane::ui {

// The layer makes its effect through a component; this one makes a LayerBlendItem without QML
// and remembers it, so the owner can configure it.
class LayerBlendComponent final : public QQmlComponent {
public:
    explicit LayerBlendComponent(QQmlEngine& engine) : QQmlComponent(&engine) {}

    QObject* create(QQmlContext* context) override
    {
        QObject* object = beginCreate(context);
        completeCreate();
        return object;
    }
    QObject* beginCreate(QQmlContext*) override
    {
        made = new LayerBlendItem;
        return made;
    }
    void completeCreate() override {}

    QPointer<LayerBlendItem> made;
};

LayerBlendEffect::LayerBlendEffect(QQmlEngine& engine, QQuickItem* root) : m_engine(engine), m_root(root) {}

LayerBlendEffect::~LayerBlendEffect()
{
    // The layer deletes its effect item when it is turned off; the component goes after it.
    if (m_root && m_item)
        QQuickItemPrivate::get(m_root)->layer()->setEnabled(false);
}

void LayerBlendEffect::setOverlay(const std::optional<BlendOverlay>& overlay)
{
    if (!m_root)
        return;
    QQuickItemLayer* layer = QQuickItemPrivate::get(m_root)->layer();
    if (!overlay) {
        if (m_item)
            layer->setEnabled(false);
        m_item = nullptr;
        return;
    }
    if (!m_item) {
        if (!m_component)
            m_component = std::make_unique<LayerBlendComponent>(m_engine);
        // The blend reads the layer as an image, top row first.
        layer->setTextureMirroring(QQuickShaderEffectSource::NoMirroring);
        layer->setSmooth(true);
        layer->setEffect(m_component.get());
        layer->setEnabled(true);
        m_item = m_component->made;
        if (!m_item) {
            log::error("Blend effect: the layer made no effect item");
            layer->setEnabled(false);
            return;
        }
    }
    m_item->setDrawnRect(m_sourceRect);
    m_item->setOverlay(*overlay);
}

void LayerBlendEffect::setSourceRect(const QRectF& rect)
{
    m_sourceRect = rect;
    if (m_root)
        QQuickItemPrivate::get(m_root)->layer()->setSourceRect(rect);
    // The layer keeps its effect item on the root's bounds; the item draws the wider rectangle.
    if (m_item)
        m_item->setDrawnRect(rect);
}

} // namespace kelvane::ui
