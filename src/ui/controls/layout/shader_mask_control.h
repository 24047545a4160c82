#pragma once
// "shadermask": the content child with a gradient laid over its bounds and combined with it by
// "blendMode" (modulate by default: the gradient's colours and alpha multiply the child's), cut to
// "borderRadius" when given. Without a "shader" it shows the error box.

#include "ui/controls/layout/content_control.h"
#include "ui/items/layer_blend.h"

#include <memory>
#include <optional>

namespace kelvane::ui {

class LayerBlendEffect;

class ShaderMaskControl final : public ContentControl {
public:
    ShaderMaskControl(ElementContext& context, std::string id, ControlElement* parent);
    ~ShaderMaskControl() override;

    static constexpr char kMissingShader[] = "ShaderMask.shader must be provided";

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr;
    std::unique_ptr<LayerBlendEffect> m_effect;
    std::optional<Gradient> m_shader; // the last shader that decoded
};

} // namespace kelvane::ui
