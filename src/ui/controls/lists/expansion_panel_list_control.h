#pragma once
// "expansionpanellist": a column of panels (the children named "expansionpanel"), each a header
// beside an expand button and a body that opens below it. A toggle writes "expanded" on that
// panel, then sends "change" with the panel's position among the visible panels; the panel's look
// follows its record's "expanded", so the write-back is what keeps it open. Open panels stand
// apart ("spacing"); closed neighbours touch, with a divider between them.

#include "ui/element/control_element.h"

#include <QPointer>

#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;
class FlexLayoutItem;

class ExpansionPanelListControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~ExpansionPanelListControl() override;

    // The panels' skins in order, for tests.
    [[nodiscard]] std::vector<QQuickItem*> panels() const;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    struct Panel {
        QPointer<QQuickItem> skin;
        BoxLayoutItem* headerBox = nullptr;
        BoxLayoutItem* bodyBox = nullptr;
    };
    void toggle(std::size_t index);

    FlexLayoutItem* m_layout = nullptr;
    QQuickItem* m_stash = nullptr;
    std::vector<Panel> m_panels;
    std::vector<std::string> m_panelIds; // the visible panels' ids, in order
};

} // namespace kelvane::ui
