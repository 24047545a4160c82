#pragma once
// The red error box shown in place of a control that cannot be built.

#include "ui/element/control_element.h"

namespace kelvane::ui {

class ErrorControl final : public ControlElement {
public:
    ErrorControl(ElementContext& context, std::string id, ControlElement* parent, std::string message,
                 std::string description);

    [[nodiscard]] const std::string& message() const { return m_message; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel&) override {}

private:
    std::string m_message;
    std::string m_description;
};

} // namespace kelvane::ui
