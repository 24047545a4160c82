#pragma once
// "pagelet": a scaffold placed as an ordinary control, its parts picked by child name: "appbar",
// "content" (required), "navigationbar", "bottomappbar", "bottomsheet", "drawer", "enddrawer" and
// "floatingactionbutton". Its drawers follow their "open" attributes as a view's do.

#include "ui/page/view_control.h"

namespace kelvane::ui {

// A pagelet's children by name (the first visible child of each name).
[[nodiscard]] ScaffoldSlots sortPageletChildren(const std::vector<ControlPtr>& children);

class PageletControl final : public ControlElement {
public:
    using ControlElement::ControlElement;

    [[nodiscard]] ScaffoldItem* scaffold() const { return m_scaffold; }
    [[nodiscard]] ControlElement* slotElement(const std::string& id) const { return m_slots.element(id); }
    // The elements in the slots, in no particular order.
    [[nodiscard]] std::vector<ControlElement*> slotElements() const { return m_slots.all(); }
    ~PageletControl() override { m_slots.clear(); }

    static constexpr const char* kMissingContent = "Pagelet.content must be provided and visible";

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    QQuickItem* m_background = nullptr;
    ScaffoldItem* m_scaffold = nullptr;
    QQuickItem* m_errorBox = nullptr;
    std::unique_ptr<DrawerSync> m_drawers;
    SlotElements m_slots{context(), this};
};

} // namespace kelvane::ui
