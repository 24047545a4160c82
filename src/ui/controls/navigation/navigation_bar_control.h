#pragma once
// "navigationbar": the Material 3 bottom navigation bar — destinations with an icon, a selected
// icon and a label, the pill indicator growing under the selected icon, labels shown as
// "labelBehavior" says. Choosing a destination writes "selectedindex" back, then sends "change".
// With "adaptive" on iOS and macOS the factory builds "cupertinonavigationbar" instead.

#include "ui/controls/navigation/destination_bar_control.h"

namespace kelvane::ui {

class NavigationBarControl final : public DestinationBarControl {
public:
    using DestinationBarControl::DestinationBarControl;

    static constexpr double kHeight = 80;      // comp.navigation-bar.container-height
    static constexpr double kElevation = 3;    // level 2
    static constexpr int kIndicatorMs = 500;   // the indicator's growth

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("NavigationBar"); }
    void applyKind(const ControlViewModel& viewModel) override;
};

// "cupertinonavigationbar": the iOS-style tab bar — every visible child is a tab, the active one
// in "activeColor" (else "indicatorColor", else the iOS primary), the others in "inactiveColor".
class CupertinoNavigationBarControl final : public DestinationBarControl {
public:
    using DestinationBarControl::DestinationBarControl;

    static constexpr double kHeight = 50;
    static constexpr double kIconSize = 30;
    static constexpr quint32 kInactiveLight = 0xFF999999; // the system's inactive gray
    static constexpr quint32 kInactiveDark = 0xFF757575;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoTabBar"); }
    [[nodiscard]] std::vector<ControlPtr> destinationRecords(const ControlViewModel& viewModel) const override;
    void applyKind(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
