#pragma once
// "navigationdrawer": a side drawer the view places in its scaffold ("drawer_start" or
// "drawer_end"). Its visible unnamed children are shown in order: those of type
// "navigationdrawerdestination" as destinations (icon, selected icon, label, "bgColor"), any other
// as itself (headings, dividers). "selectedIndex" counts destinations only; choosing one writes
// "selectedindex" back, then sends "change". Up and Down move the keyboard focus between them.

#include "ui/controls/navigation/destinations.h"
#include "ui/element/control_element.h"

#include <QPointer>

namespace kelvane::ui {

class FlexLayoutItem;

class NavigationDrawerControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~NavigationDrawerControl() override;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    // The destinations' items in order, for tests.
    [[nodiscard]] std::vector<QQuickItem*> destinationItems() const;
    [[nodiscard]] std::optional<int> selectedIndex() const { return m_selected.value(); }
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }

    static constexpr double kWidth = 360;            // comp.navigation-drawer.container-width
    static constexpr double kTileHorizontalPadding = 12;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    void place();
    void chosen(int index);
    void moveFocus(int from, int step);

    QPointer<QQuickItem> m_skin;
    FlexLayoutItem* m_column = nullptr;
    std::vector<QPointer<QQuickItem>> m_destinationSkins;
    std::vector<Destination> m_destinations;
    // The column's entries in order: a destination's index, or -1 for the next plain element.
    std::vector<int> m_order;
    SelectedIndex m_selected;
};

} // namespace kelvane::ui
