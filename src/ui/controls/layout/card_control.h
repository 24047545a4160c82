#pragma once
// "card": a Material surface with rounded corners around the content child: elevated (a tinted
// surface with a shadow), filled (a stronger surface, flat) or outlined (the plain surface with a
// thin outline). "color", "elevation", "shadowColor", "shape" and "margin" override the variant.

#include "core/value/decoration.h"
#include "ui/controls/layout/content_control.h"

#include <memory>

namespace kelvane::ui {

class DecorationItem;
class LayerBlendEffect;

enum class CardVariant { elevated, filled, outlined };

class CardControl final : public ContentControl {
public:
    CardControl(ElementContext& context, std::string id, ControlElement* parent);
    ~CardControl() override;

    // The decoration a card of `variant` paints, before the attributes' overrides.
    struct Look {
        Color color;
        double elevation = 0;
        std::optional<BorderSide> outline;
    };
    [[nodiscard]] static Look variantLook(CardVariant variant, const ThemeLookup& theme);
    // Material shadows for an elevation (none at 0).
    [[nodiscard]] static std::vector<BoxShadow> elevationShadows(double elevation, Color shadowColor);

    static constexpr double kCornerRadius = 12;
    static constexpr double kDefaultMargin = 4;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void layoutSurface();

    BoxLayoutItem* m_outer = nullptr; // the margin
    BoxLayoutItem* m_inner = nullptr; // the surface's box, around the content
    DecorationItem* m_surface = nullptr;
    std::unique_ptr<LayerBlendEffect> m_roundClip; // cuts the content to rounded corners or a circle
};

} // namespace kelvane::ui
