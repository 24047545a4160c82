#pragma once
// "listtile": a Material 3 list item — leading, title, subtitle and trailing controls in a row
// one, two or three lines high — that sends "click" on a tap (and opens "url", and hands the tap
// to the inputs inside with "toggleInputs"), "long_press", and "focus"/"blur". Selected, hovered,
// focused and pressed tiles draw Material's state layers; texts and icons in its slots take the
// tile's styles and colours unless they set their own.

#include "ui/controls/lists/tile_control_base.h"
#include "ui/interaction/control_focus.h"

#include <memory>

namespace kelvane::ui {

class ListTileControl : public TileControlBase {
public:
    using TileControlBase::TileControlBase;
    ~ListTileControl() override;

    // The tile's least height now (one, two or three lines, with density), for tests.
    [[nodiscard]] double minHeight() const { return m_minHeight; }

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("ListTile"); }
    [[nodiscard]] std::vector<Slot> tileSlots() const override;
    [[nodiscard]] std::map<std::string, ChildLook> slotLooks(const ControlViewModel& viewModel) const override;
    void applyKind(const ControlViewModel& viewModel) override;
    void skinCreated() override;
    [[nodiscard]] bool takesLongPress(const Control& c) const override { return c.attrBool("onLongPress", false); }

private:
    void updateLook();

    std::unique_ptr<ControlFocus> m_focus;
    double m_minHeight = 0;
    bool m_reportedNoTitle = false;
};

} // namespace kelvane::ui
