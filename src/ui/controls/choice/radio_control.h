#pragma once
// "radio": a Material 3 radio button with an optional "label" text before or after it. It finds
// its group through the tree (the nearest "radiogroup" ancestor) and is selected while its own
// "value" equals the group's. Choosing it writes the group's "value" and sends "change" to the
// group; a "toggleable" radio chosen again clears the group (""). The arrow keys move the choice
// to the group's next or previous enabled radio. Without a group it shows the error box "Radio
// must be enclosed within RadioGroup". Adaptive on iOS and macOS it is built as "cupertinoradio".

#include "core/models/bindings.h"
#include "ui/controls/choice/toggle_control.h"

#include <memory>

namespace kelvane::ui {

class RadioControl : public ToggleControl {
public:
    using ToggleControl::ToggleControl;

    [[nodiscard]] bool selected() const { return shownValue() == 1; }
    // The group's id, or "" outside one.
    [[nodiscard]] std::string groupId() const;

    // Chooses this radio as a press does (enabled only).
    void choose();

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    [[nodiscard]] QString skinName() const override { return QStringLiteral("Radio"); }
    [[nodiscard]] std::optional<std::string> applyKind(const ControlViewModel& viewModel) override;
    [[nodiscard]] ToggleLook lookFor(ControlStates states) const override;
    void activated() override { choose(); }
    [[nodiscard]] virtual const char* noGroupMessage() const { return "Radio must be enclosed within RadioGroup"; }

private:
    // Moves the choice to the next (+1) or previous (-1) enabled radio of the group, with focus.
    void moveInGroup(int step);

    std::unique_ptr<StateBinding<ControlAncestorViewModel>> m_group;
};

} // namespace kelvane::ui
