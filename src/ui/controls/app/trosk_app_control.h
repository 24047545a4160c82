#pragma once
// "troskapp": a second Python app, reached at its own address, shown as one control. It has its
// own store and session; when its session gives up reconnecting, the enclosing page's Python
// program hears "error" on this control.

#include "ui/element/control_element.h"
#include "ui/shell/app_shell_errors_handler.h"

#include <memory>

namespace kelvane::ui {

class AppShell;

class TroskAppControl final : public ControlElement {
public:
    TroskAppControl(ElementContext& context, std::string id, ControlElement* parent);
    ~TroskAppControl() override;

    [[nodiscard]] AppShell* nestedApp() const { return m_app.get(); }
    [[nodiscard]] const AppShellErrorsHandler& errorsHandler() const { return m_errors; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    AppShellErrorsHandler m_errors; // lives as long as the control
    QQuickItem* m_host = nullptr;
    std::unique_ptr<AppShell> m_app;
};

} // namespace kelvane::ui
