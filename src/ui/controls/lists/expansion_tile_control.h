#pragma once
// "expansiontile": a list tile that opens to show its "controls" in a column below it. The open
// state is the tile's own (the Python side hears of it through "change"); "initiallyExpanded"
// sets it at first build, "maintainState" keeps the hidden controls alive while collapsed. The
// expand arrow turns as the tile opens, on the side "affinity" names; colours, shapes and the
// header's texts follow the expanded or the collapsed attributes.

#include "ui/controls/lists/list_tile_control.h"

namespace kelvane::ui {

class FlexLayoutItem;

class ExpansionTileControl final : public ListTileControl {
public:
    using ListTileControl::ListTileControl;

    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] QQuickItem* shownErrorBox() const { return errorBox(); }
    // The controls' column, for tests.
    [[nodiscard]] FlexLayoutItem* controlsLayout() const { return m_column; }
    void childHintsChanged() override;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("ExpansionTile"); }
    [[nodiscard]] std::map<std::string, ChildLook> slotLooks(const ControlViewModel& viewModel) const override;
    void apply(const ControlViewModel& viewModel) override;
    void applyKind(const ControlViewModel& viewModel) override;
    void skinCreated() override;
    [[nodiscard]] bool reactsToTaps(const Control&) const override { return true; }
    void tapped() override;
    [[nodiscard]] std::vector<ControlPtr> otherChildren(const ControlViewModel& viewModel) const override;
    void placeOtherChildren(const std::vector<ControlElement*>& others) override;

private:
    BoxLayoutItem* m_controlsBox = nullptr;
    FlexLayoutItem* m_column = nullptr;
    std::vector<ControlElement*> m_shown;
    bool m_expanded = false;
    bool m_initialised = false;
};

} // namespace kelvane::ui
