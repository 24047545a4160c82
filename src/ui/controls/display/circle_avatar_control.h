#pragma once
// "circleavatar": a circle in a colour, with a background picture, a content child and a
// foreground picture over it; a picture that fails to load sends "imageError".

#include "ui/element/control_element.h"
#include "ui/items/picture_loader.h"

#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;
class LayerBlendEffect;
class PictureItem;

class CircleAvatarControl final : public ControlElement {
public:
    CircleAvatarControl(ElementContext& context, std::string id, ControlElement* parent);
    ~CircleAvatarControl() override;

    [[nodiscard]] PictureItem* backgroundPicture() const { return m_layers[0].picture; }
    [[nodiscard]] PictureItem* foregroundPicture() const { return m_layers[1].picture; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    struct Layer {
        const char* attribute;  // "backgroundImageSrc" / "foregroundImageSrc"
        const char* eventData;  // "background" / "foreground"
        PictureItem* picture = nullptr;
        std::unique_ptr<PictureLoader> loader;
        std::string source;
    };
    void loadLayer(Layer& layer, const std::string& src);
    // Cuts the content to the circle, while it reaches beyond it.
    void updateContentClip();

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_circle = nullptr;
    BoxLayoutItem* m_contentFrame = nullptr;           // holds the content child
    std::unique_ptr<LayerBlendEffect> m_contentClip;   // made for the first content child
    Layer m_layers[2] = {{"backgroundImageSrc", "background"}, {"foregroundImageSrc", "foreground"}};
};

} // namespace kelvane::ui
