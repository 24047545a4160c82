#pragma once
// "troskapp": a second Python app, reached at its own address, shown as one control. It has its
// own store and session; when its session gives up reconnecting, the enclosing page's Python
// program hears "error" on this control.

#include "element/control_element.h"
#include "shell/trosk_app_errors_handler.h"

#include <memory>

namespace kelvane::ui {

class TroskApp;

class TroskAppControl final : public ControlElement {
public:
    TroskAppControl(ElementContext& context, std::string id, ControlElement* parent);
    ~TroskAppControl() override;

    [[nodiscard]] TroskApp* nestedApp() const { return m_app.get(); }
    [[nodiscard]] const TroskAppErrorsHandler& errorsHandler() const { return m_errors; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    TroskAppErrorsHandler m_errors; // lives as long as the control
    QQuickItem* m_host = nullptr;
    std::unique_ptr<TroskApp> m_app;
};

} // namespace kelvane::ui
