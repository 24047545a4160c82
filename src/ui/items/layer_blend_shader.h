#pragma once
// The GPU path of the blend effect: the layer's texture and the overlay, baked once into textures
// of their own, meet in a fragment shader, so a changing subtree costs no read-back. It draws the
// Porter-Duff modes and the simple separable ones; the others, and the software renderer, take
// the CPU path (`blendLayer`).

#include "ui/items/layer_blend.h"

#include <QSGGeometryNode>

#include <memory>

class QQuickWindow;
class QSGTexture;
class QSGTextureProvider;

namespace kelvane::ui {

class BlendMaterial;

// Whether the shader draws `mode`.
[[nodiscard]] bool shaderDraws(BlendMode mode);

class ShaderBlendNode final : public QSGGeometryNode {
public:
    explicit ShaderBlendNode(QQuickWindow* window);
    ~ShaderBlendNode() override;

    // Called while the scene is synchronised. The overlay's textures are made again only when
    // the overlay, the bounds or the pixel ratio changed.
    void update(QSGTextureProvider* provider, const BlendOverlay& overlay, bool overlayChanged, const QRectF& bounds);
    // Brings the layer up to date before the frame is drawn.
    void preprocess() override;

private:
    QQuickWindow* m_window;
    QSGGeometry m_geometry;
    std::unique_ptr<BlendMaterial> m_material;
    std::unique_ptr<QSGTexture> m_overlayTexture, m_clipTexture, m_emptyTexture;
    QSGTextureProvider* m_provider = nullptr;
    QRectF m_bounds;
    qreal m_pixelRatio = 0;
};

} // namespace kelvane::ui
