#include "ui/controls/layout/shader_mask_control.h"

#include "core/decode/borders.h"
#include "core/decode/enums.h"
#include "core/decode/gradient.h"
#include "ui/items/layer_blend_effect.h"

namespace kelvane::ui {

ShaderMaskControl::ShaderMaskControl(ElementContext& context, std::string id, ControlElement* parent)
    : ContentControl(context, std::move(id), parent)
{
}

ShaderMaskControl::~ShaderMaskControl() = default;

QQuickItem* ShaderMaskControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_effect = std::make_unique<LayerBlendEffect>(context().engine(), m_box);
    return m_box;
}

void ShaderMaskControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    // A shader that does not decode reads as none (logged by the decoder): the box says it is missing.
    m_shader = parseGradient(&theme(), c, "shader");
    if (!m_shader) {
        m_effect->setOverlay(std::nullopt);
        placeError(*m_box, kMissingShader);
        return;
    }
    BlendOverlay overlay;
    overlay.gradient = m_shader;
    overlay.mode = parseBlendMode(c.attrString("blendMode"), BlendMode::modulate);
    overlay.clipRadius = parseBorderRadius(c, "borderRadius");
    // Without content there is nothing to mask.
    placeContent(viewModel, *m_box, nullptr);
    m_effect->setOverlay(overlay);
}

} // namespace kelvane::ui
