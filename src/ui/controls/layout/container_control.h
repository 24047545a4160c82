#pragma once
// "container": a decorated box (fill, gradient, picture, shadows, border, corners or circle,
// margin, padding) around one aligned content child; optionally clickable, with an ink splash,
// pointer-down, long-press and hover events and an address to open; changes of size, spacing,
// alignment and colour optionally animated; optionally colour-filtered as a whole, and
// transparent to the pointer.

#include "core/value/decoration.h"
#include "ui/element/control_element.h"

#include <QColor>
#include <QVariantAnimation>

#include <memory>
#include <optional>

namespace kelvane::ui {

class DecorationItem;
class InkItem;
class InputShieldItem;
class LayerBlendEffect;
class PictureLoader;
class PointerBoxItem;

class BoxLayoutItem;

class ContainerControl final : public ControlElement {
public:
    ContainerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~ContainerControl() override;

    // What the box shows that can move smoothly from one build to the next.
    struct BoxState {
        std::optional<double> width, height;
        EdgeInsets margin, padding;
        std::optional<Alignment> alignment;
        QColor color = Qt::transparent;
        double radius = 0;
        friend bool operator==(const BoxState&, const BoxState&) = default;
    };
    [[nodiscard]] static BoxState interpolate(const BoxState& from, const BoxState& to, double t);

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }
    void childHintsChanged() override;

private:
    void applyDecoration(const Control& c);
    void applyPointer(const Control& c);
    void applyFilters(const Control& c);
    // Puts the content child into the box through the wrappers it needs now: the rounded clip's
    // frame, then the shield while the box ignores the pointer.
    void placeContent(const Control& c, const ControlPtr& content);
    // Cuts the content to the box's rounded outline while the decoration asks for it.
    void updateRoundClip();
    void applyBoxState(const BoxState& state);
    void layoutSurface();
    void loadPicture(const BoxDecoration& decoration);
    void click();

    PointerBoxItem* m_box = nullptr;
    QQuickItem* m_surface = nullptr;    // a plain fill, border and one radius
    DecorationItem* m_painted = nullptr; // everything else, when needed
    DecorationItem* m_foreground = nullptr;
    InkItem* m_ink = nullptr;
    InputShieldItem* m_shield = nullptr;
    BoxLayoutItem* m_clipFrame = nullptr; // holds the content while it is cut to a rounded outline
    std::unique_ptr<LayerBlendEffect> m_roundClip;
    bool m_clipsRounded = false;
    std::unique_ptr<LayerBlendEffect> m_colorFilter;
    bool m_filtered = false;
    std::unique_ptr<PictureLoader> m_loader;
    std::optional<ImageSource> m_pictureSource;
    BoxDecoration m_decoration;
    BoxState m_shown;   // what the items show now
    BoxState m_target;  // what the last build asked for
    bool m_built = false;
    QVariantAnimation m_animation;
};

// The content child: the first visible child named "content", else the first visible unnamed one.
[[nodiscard]] ControlPtr firstVisibleChild(const std::vector<ControlPtr>& children);

} // namespace kelvane::ui
