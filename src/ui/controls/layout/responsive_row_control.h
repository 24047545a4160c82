#pragma once
// "responsiverow": children on a grid of columns whose count, gaps and the children's spans
// ("col") depend on the page width through the breakpoints. It observes the page size, so a
// window crossing a breakpoint re-resolves them.

#include "core/models/bindings.h"
#include "ui/element/control_element.h"

#include <memory>

namespace kelvane::ui {

class ResponsiveLayoutItem;

class ResponsiveRowControl final : public ControlElement {
public:
    ResponsiveRowControl(ElementContext& context, std::string id, ControlElement* parent);
    ~ResponsiveRowControl() override;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    ResponsiveLayoutItem* m_layout = nullptr;
    std::unique_ptr<StateBinding<PageSizeViewModel>> m_pageSize;
};

} // namespace kelvane::ui
