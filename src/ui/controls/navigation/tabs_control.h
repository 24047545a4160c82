#pragma once
// "tabs": the Material 3 tab strip (primary or secondary, fixed or scrollable, the indicator
// sliding to the selected tab) and, when any tab has a "content" child, the tab views below it.
// Every view stays built while the tabs live (switching shows another one; nothing is rebuilt);
// a horizontal swipe over the views moves to the neighbouring tab. A tap sends "click" with the
// tapped index (the selected tab too); a change of the selected tab — tap, swipe or the arrow keys
// on a focused tab — writes "selectedindex" back, then sends "change".

#include "ui/controls/navigation/navigation_support.h"
#include "ui/element/control_element.h"

#include <QPointer>

namespace kelvane::ui {

class BoxLayoutItem;

class TabsControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~TabsControl() override;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    // The tabs' skins in order, for tests.
    [[nodiscard]] std::vector<QQuickItem*> tabItems() const;
    // The view box of tab `index` (nullptr when the tabs have no views), for tests.
    [[nodiscard]] QQuickItem* viewBox(int index) const;
    [[nodiscard]] int selectedIndex() const { return m_selected.valueOr(0); }
    // How many times the set of tabs was taken anew (a tab added, removed or replaced).
    [[nodiscard]] int tabSetGeneration() const { return m_generation; }

    static constexpr int kDefaultAnimationMs = 50;
    static constexpr double kSwipeFraction = 0.25; // of the views' width, to move to the next tab
    static constexpr double kStartOffset = 52;     // "startOffset" alignment of a scrollable strip

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void tapped(int index);
    void select(int index);
    void moveByKey(int from, int step);
    void swiped();
    void layoutTabs();
    void layoutViews();
    void showViews();

    QPointer<QQuickItem> m_skin;
    QQuickItem* m_stash = nullptr;
    std::vector<QPointer<QQuickItem>> m_tabs;
    std::vector<BoxLayoutItem*> m_tabContentBoxes; // one per tab skin
    std::vector<BoxLayoutItem*> m_viewBoxes;       // one per tab while there are views
    std::string m_tabSet;                          // the tab ids joined: the set's identity
    int m_generation = 0;
    bool m_scrollable = true;
    bool m_hasViews = false;
    SelectedIndex m_selected;
};

} // namespace kelvane::ui
