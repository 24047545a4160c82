#include "ui/controls/display/circle_avatar_control.h"

#include "core/decode/colors.h"
#include "core/util/log.h"
#include "ui/controls/layout/container_control.h"
#include "ui/element/skin_property.h"
#include "ui/items/layer_blend_effect.h"
#include "ui/items/picture_item.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"

#include <QQuickItem>

namespace kelvane::ui {
namespace {
constexpr double kDefaultRadius = 20;
} // namespace

CircleAvatarControl::CircleAvatarControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

CircleAvatarControl::~CircleAvatarControl() = default;

QQuickItem* CircleAvatarControl::createItems(QQuickItem* parentItem)
{
    // Stacking, bottom to top: the circle's fill, the background picture, the content, the foreground picture.
    m_box = new BoxLayoutItem(parentItem);
    m_box->setAlignment(BoxLayoutItem::Align{0, 0});
    m_circle = context().createStyleItem(QStringLiteral("Surface"), m_box);
    const double z[] = {-1, 1};
    for (int i = 0; i < 2; ++i) {
        Layer& layer = m_layers[i];
        layer.picture = new PictureItem(m_box);
        layer.picture->setZ(z[i]);
        PictureOptions options;
        options.fit = BoxFit::cover;
        options.circle = true;
        options.quality = FilterQuality::medium;
        layer.picture->setOptions(options);
        layer.loader = std::make_unique<PictureLoader>();
    }
    if (m_circle)
        m_circle->setZ(-2);
    // The content sits between the two pictures, centred, in a frame the circle clip is laid on.
    m_contentFrame = new BoxLayoutItem(m_box);
    for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                        &QQuickItem::heightChanged})
        QObject::connect(m_contentFrame, signal, m_contentFrame, [this] { updateContentClip(); });
    auto fill = [this] {
        const QSizeF size = m_box->size();
        for (QQuickItem* layer : {m_circle, static_cast<QQuickItem*>(m_layers[0].picture),
                                  static_cast<QQuickItem*>(m_layers[1].picture)})
            if (layer)
                layer->setSize(size);
        if (m_circle)
            setSkinProperty(m_circle, "radius", std::min(size.width(), size.height()) / 2);
        updateContentClip();
    };
    QObject::connect(m_box, &QQuickItem::widthChanged, m_box, fill);
    QObject::connect(m_box, &QQuickItem::heightChanged, m_box, fill);
    return m_box;
}

void CircleAvatarControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    // The diameter: twice "radius"; else within "minRadius" … "maxRadius"; else 40.
    double radius = kDefaultRadius;
    if (auto r = c.attrDouble("radius"))
        radius = *r;
    else if (auto maxRadius = c.attrDouble("maxRadius"))
        radius = *maxRadius;
    else if (auto minRadius = c.attrDouble("minRadius"))
        radius = *minRadius;
    m_box->setFixedSize(2 * radius, 2 * radius);
    if (m_circle) {
        const Color fill = t.color(ColorRole::primaryContainer).value_or(Color::fromArgb(0xFFEADDFF));
        setSkinProperty(m_circle, "color", toQColor(parseColor(&t, c.attrString("bgColor", ""), fill)));
    }
    const auto content = firstVisibleChild(viewModel.children);
    const auto& children =
        reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_contentFrame);
    QQuickItem* child = children.empty() ? nullptr : children.front()->item();
    if (child && !m_contentClip)
        m_contentClip = std::make_unique<LayerBlendEffect>(context().engine(), m_contentFrame);
    m_contentFrame->setChild(child);
    m_box->setChild(child ? m_contentFrame : nullptr);
    childHintsChanged();
    for (Layer& layer : m_layers)
        loadLayer(layer, c.attrString(layer.attribute, ""));
}

void CircleAvatarControl::childHintsChanged()
{
    // The content's own exact size stands for its natural size in the frame around it.
    const LayoutHints hints = children().empty() ? LayoutHints{} : children().front()->layoutHints();
    m_contentFrame->setChildSize(hints.width, hints.height);
    updateContentClip();
}

void CircleAvatarControl::updateContentClip()
{
    if (!m_contentClip)
        return;
    // The layer covers the whole circle, wherever the content sits in it.
    const QRectF circle(-m_contentFrame->position(), m_box->size());
    BlendOverlay clip;
    clip.mode = BlendMode::dst;
    clip.clipCircle = true;
    // Content inside the circle (a small icon or initials) needs no layer, which costs a texture
    // and, on the software renderer, a pass over its pixels whenever the content changes.
    if (!m_contentFrame->childItems().isEmpty() && !clip.clipPath(circle).contains(QRectF(QPointF(), m_contentFrame->size()))) {
        m_contentClip->setSourceRect(circle);
        m_contentClip->setOverlay(clip);
    } else {
        m_contentClip->setOverlay(std::nullopt);
    }
}

void CircleAvatarControl::loadLayer(Layer& layer, const std::string& src)
{
    if (src == layer.source)
        return;
    layer.source = src;
    layer.picture->clear();
    if (src.empty()) {
        layer.loader->cancel();
        return;
    }
    // A local asset or file gives a file picture, anything else a network picture.
    const PageArgsModel pageArgs = PageArgsModel::fromState(context().store().state());
    const AssetSrc asset = getAssetSrc(src, pageArgs.pageUri, pageArgs.assetsDir);
    PictureSource source;
    source.kind = asset.isFile ? PictureSource::Kind::rasterFile : PictureSource::Kind::rasterUrl;
    source.location = asset.path;
    layer.loader->load(source, {}, [this, &layer](Picture picture, QString error) {
        if (picture.isNull()) {
            log::error("CircleAvatar " + id() + ": " + std::string(layer.eventData) +
                       " image failed: " + error.toStdString());
            sendEvent("imageError", std::string(layer.eventData));
            return;
        }
        layer.picture->setPicture(std::move(picture));
        // The picture fills the circle, whatever its own size.
        layer.picture->setSize(m_box->size());
    });
}

} // namespace kelvane::ui
