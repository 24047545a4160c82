#pragma once
// "dragtarget": its content takes drags of its "group". It says whether it will accept a payload
// that comes over it ("will_accept"), where an accepted one moves ("move"), that it was dropped
// ("accept") or that it left ("leave").

#include "ui/element/control_element.h"

namespace kelvane::ui {

namespace gestures {
class DropAreaItem;
}

class DragTargetControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    static constexpr char kMissingContent[] = "DragTarget.content must be provided and visible";

    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

protected:
    // The content's own size counts for this box.
    void childHintsChanged() override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    bool enter(const std::string& payload);
    [[nodiscard]] std::string eventData(const std::string& payload, QPointF scene) const;

    gestures::DropAreaItem* m_area = nullptr;
    QQuickItem* m_errorBox = nullptr;
    std::string m_group;
    bool m_hasContent = false;
};

} // namespace kelvane::ui
