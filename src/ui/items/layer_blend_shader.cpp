/*
 * Draws the blend effect on the GPU. A ShaderBlendNode is a four-vertex textured quad whose
 * BlendMaterial holds three textures (the layer, the overlay's fill and a clip coverage mask), the
 * mode and a flip flag, and BlendMaterialShader copies these into the shared uniform block and
 * three sampler bindings. update runs while the scene is synchronised and remakes the overlay and
 * clip textures only when something they depend on changed. preprocess runs before each frame and
 * binds the layer's texture once the provider has one. shaderDraws tells callers which modes must
 * take the CPU path instead.
 */
#include "ui/items/layer_blend_shader.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGMaterial>
#include <QSGTextureProvider>
#include <QtGui/private/qrhi_p.h>
#include <QtQuick/private/qsgadaptationlayer_p.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelvane::ui {

// The listed modes return false; any mode not listed reaches the default and is reported as drawn
// by the shader.
bool shaderDraws(BlendMode mode)
{
    switch (mode) {
    case BlendMode::overlay:
    case BlendMode::colorDodge:
    case BlendMode::colorBurn:
    case BlendMode::hardLight:
    case BlendMode::softLight:
    case BlendMode::hue:
    case BlendMode::saturation:
    case BlendMode::color:
    case BlendMode::luminosity:
        return false;
    default:
        return true;
    }
}

class BlendMaterial final : public QSGMaterial {
public:
    // Blending is on because the result has alpha (a transparent layer, a clipped edge) and must
    // be composited over what lies beneath.
    BlendMaterial() { setFlag(Blending); }

    [[nodiscard]] QSGMaterialType* type() const override
    {
        // One static type object is shared by every BlendMaterial, so the renderer treats them all
        // as using the same shader program.
        static QSGMaterialType type;
        return &type;
    }
    [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
    [[nodiscard]] int compare(const QSGMaterial* other) const override
    {
        // Each effect has textures of its own: materials never merge.
        return this == other ? 0 : (this < other ? -1 : 1);
    }

    // The material only points at its textures: the node owns the overlay, clip and empty
    // textures, and the layer comes from the texture provider.
    QSGTexture* layer = nullptr;
    QSGTexture* overlay = nullptr;
    QSGTexture* clip = nullptr;
    // Holds int(BlendMode) and reaches the shader unchanged as a 32-bit integer, so the shader's
    // mode numbers must follow the enum's order.
    int mode = 0;
    bool flipLayer = false; // the layer's rows run bottom-up (a y-up framebuffer)
};

namespace {
// The uniform block of both stages (std140): qt_Matrix, qt_Opacity, flipY, mode.
constexpr int kMatrixOffset = 0, kOpacityOffset = 64, kFlipOffset = 68, kModeOffset = 72;
// Binding numbers must match the fragment shader's samplers; updateSampledImage gives the clip
// texture to any binding other than the layer's and the overlay's.
constexpr int kLayerBinding = 1, kOverlayBinding = 2, kClipBinding = 3;
// The overlay's textures stop growing here: a gradient and a clip edge sampled linearly lose
// nothing visible, and a very long masked list does not ask for a giant texture.
constexpr int kMaxOverlayPixels = 4096;

class BlendMaterialShader final : public QSGMaterialShader {
public:
    BlendMaterialShader()
    {
        setShaderFileName(VertexStage, QStringLiteral(":/Kelvane/shaders/layer_blend.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/Kelvane/shaders/layer_blend.frag.qsb"));
    }

    // Matrix and opacity are copied only when the renderer reports them dirty, because the buffer
    // keeps its earlier contents. Flip and mode belong to the material and are written on every
    // call, so switching to another BlendMaterial overwrites the previous one's values. Returning
    // true tells the renderer the buffer changed.
    bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial*) override
    {
        QByteArray* data = state.uniformData();
        if (state.isMatrixDirty())
            std::memcpy(data->data() + kMatrixOffset, state.combinedMatrix().constData(), 64);
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(data->data() + kOpacityOffset, &opacity, 4);
        }
        const auto* m = static_cast<BlendMaterial*>(newMaterial);
        const float flip = m->flipLayer ? 1.0f : 0.0f;
        const qint32 mode = m->mode;
        std::memcpy(data->data() + kFlipOffset, &flip, 4);
        std::memcpy(data->data() + kModeOffset, &mode, 4);
        return true;
    }

    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture, QSGMaterial* newMaterial,
                            QSGMaterial*) override
    {
        const auto* m = static_cast<BlendMaterial*>(newMaterial);
        QSGTexture* t = binding == kLayerBinding ? m->layer : binding == kOverlayBinding ? m->overlay : m->clip;
        // Uploads still pending from createTextureFromImage are added to this frame's resource
        // batch before the texture is sampled.
        if (t)
            t->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = t;
    }
};

// Paints `brush` over `bounds` into an image of `size` pixels. The scale maps the bounds onto the
// whole image, so a gradient given in item coordinates lands on the right pixels: bounds 200×100
// into a 400×200 image scale by 2 on both axes.
QImage filled(QSize size, const QBrush& brush, const QRectF& bounds)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / bounds.width(), size.height() / bounds.height());
    p.translate(-bounds.topLeft());
    p.fillRect(bounds, brush);
    return image;
}
} // namespace

QSGMaterialShader* BlendMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new BlendMaterialShader;
}

ShaderBlendNode::ShaderBlendNode(QQuickWindow* window)
    : m_window(window), m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4),
      m_material(std::make_unique<BlendMaterial>())
{
    // UsePreprocess makes the renderer call preprocess before each frame, which is where the layer
    // texture is refreshed.
    setFlag(UsePreprocess);
    m_geometry.setDrawingMode(QSGGeometry::DrawTriangleStrip);
    setGeometry(&m_geometry);
    setMaterial(m_material.get());
    // Until preprocess finds a layer the material samples this transparent pixel, so early frames
    // draw nothing and no sampler is left without a texture.
    QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    m_emptyTexture.reset(window->createTextureFromImage(empty));
    m_material->layer = m_emptyTexture.get();
    auto* rhi = static_cast<QRhi*>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::RhiResource));
    // On a y-up framebuffer (OpenGL) the layer's rows run bottom-up, and the shader flips them;
    // without an RHI the flag stays false.
    m_material->flipLayer = rhi && rhi->isYUpInFramebuffer();
}

ShaderBlendNode::~ShaderBlendNode() = default;

void ShaderBlendNode::update(QSGTextureProvider* provider, const BlendOverlay& overlay, bool overlayChanged,
                             const QRectF& bounds)
{
    m_provider = provider;
    m_material->mode = int(overlay.mode);
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    if (bounds != m_bounds) {
        // Texture coordinates span 0..1, so the whole layer is stretched across the bounds.
        QSGGeometry::updateTexturedRectGeometry(&m_geometry, bounds, QRectF(0, 0, 1, 1));
        markDirty(DirtyGeometry);
    }
    // `!m_overlayTexture` makes the first call always build both textures.
    if (overlayChanged || bounds != m_bounds || ratio != m_pixelRatio || !m_overlayTexture) {
        // A gradient and a clip need the bounds' pixels; one colour and no clip need one pixel.
        auto side = [&](double length) { return std::clamp(int(std::ceil(length * ratio)), 1, kMaxOverlayPixels); };
        const QSize pixels(side(bounds.width()), side(bounds.height()));
        // A brush without a gradient is one colour, and a single pixel sampled across the quad
        // gives that colour everywhere.
        const QSize overlaySize = overlay.gradient ? pixels : QSize(1, 1);
        m_overlayTexture.reset(m_window->createTextureFromImage(filled(overlaySize, overlay.brush(bounds), bounds)));
        const QPainterPath clip = overlay.clipPath(bounds);
        // With no clip path the coverage is one white pixel, meaning full coverage across the
        // quad.
        QImage coverage(1, 1, QImage::Format_ARGB32_Premultiplied);
        coverage.fill(Qt::white);
        if (!clip.isEmpty()) {
            coverage = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            coverage.fill(Qt::transparent);
            QPainter p(&coverage);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(pixels.width() / bounds.width(), pixels.height() / bounds.height());
            p.translate(-bounds.topLeft());
            p.fillPath(clip, Qt::white);
        }
        m_clipTexture.reset(m_window->createTextureFromImage(coverage));
        // Linear filtering smooths the capped or 1×1 textures as they are stretched over the
        // bounds.
        for (QSGTexture* t : {m_overlayTexture.get(), m_clipTexture.get()})
            t->setFiltering(QSGTexture::Linear);
        m_material->overlay = m_overlayTexture.get();
        m_material->clip = m_clipTexture.get();
        markDirty(DirtyMaterial);
    }
    m_bounds = bounds;
    m_pixelRatio = ratio;
    // Marked dirty even when nothing else changed, because `overlay.mode` is written on every
    // call.
    markDirty(DirtyMaterial); // the mode may have changed
}

void ShaderBlendNode::preprocess()
{
    // A provider whose texture is not a QSGLayer leaves the current layer in the material.
    auto* layer = m_provider ? qobject_cast<QSGLayer*>(m_provider->texture()) : nullptr;
    if (!layer)
        return;
    // updateTexture renders the layer if it is out of date and reports whether it did; a newly
    // rendered layer or a different layer object both need the material bound again.
    const bool changed = layer->updateTexture();
    if (changed || m_material->layer != layer) {
        m_material->layer = layer;
        markDirty(DirtyMaterial);
    }
}

} // namespace kelvane::ui
