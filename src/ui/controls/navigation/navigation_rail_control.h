#pragma once
// "navigationrail": a vertical rail of destinations with optional "leading" and "trailing"
// elements; labels under the icons as "labelType" says, or beside them when "extended"; the
// destinations grouped at the top, centre or bottom ("groupAlignment" -1…1). Nothing is selected
// until "selectedIndex" says so or the user chooses. In a column that gives it unbounded height
// and without "height" (or "expand") it shows the unbounded-height error box.

#include "ui/controls/navigation/destination_bar_control.h"

namespace kelvane::ui {

class NavigationRailControl final : public DestinationBarControl {
public:
    using DestinationBarControl::DestinationBarControl;

    static constexpr double kMinWidth = 80;          // comp.navigation-rail.container-width
    static constexpr double kMinExtendedWidth = 256;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("NavigationRail"); }
    [[nodiscard]] std::optional<int> absentIndex() const override { return std::nullopt; }
    void applyKind(const ControlViewModel& viewModel) override;

private:
    [[nodiscard]] bool heightUnbounded(const Control& c) const;

    BoxLayoutItem* m_leading = nullptr;
    BoxLayoutItem* m_trailing = nullptr;
};

} // namespace kelvane::ui
