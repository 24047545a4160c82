#pragma once
// "cupertinopicker": an iOS-style wheel of the control's visible children, each centred in a row
// of "itemExtent". The first visible child named "selection_overlay" is drawn over the middle
// row instead of the default band ("defaultSelectionOverlayBgcolor", the system's tertiary fill
// by default); it is one of the rows too. "selectedIndex" is read once, when the element is made,
// as the row it starts on. When the wheel comes to rest on another row, "selectedIndex" is written
// back and "change" is sent with the same index. "looping" makes the rows go round.

#include "ui/controls/pickers/wheel.h"
#include "ui/element/control_element.h"

#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;

class CupertinoPickerControl final : public ControlElement {
public:
    CupertinoPickerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~CupertinoPickerControl() override;

    [[nodiscard]] Wheel* wheel() const { return m_wheel.get(); }
    [[nodiscard]] QQuickItem* frame() const { return m_frame; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void settled(int row);

    BoxLayoutItem* m_box = nullptr;
    QPointer<QQuickItem> m_frame;
    QQuickItem* m_stash = nullptr;
    std::unique_ptr<Wheel> m_wheel;
    std::vector<QPointer<BoxLayoutItem>> m_holders;
    std::optional<int> m_initial; // "selectedIndex" as read when the element was made
};

// The system's tertiary fill: the default selection band of the iOS-style wheels.
[[nodiscard]] QColor tertiarySystemFill(bool dark);

} // namespace kelvane::ui
