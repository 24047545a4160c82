#pragma once
// "safearea": the content child inset by the system's intrusions (the page's media padding) on
// the sides asked for, and at least by "minimumPadding".

#include "core/models/bindings.h"
#include "ui/controls/layout/content_control.h"

#include <memory>

namespace kelvane::ui {

class SafeAreaControl final : public ContentControl {
public:
    SafeAreaControl(ElementContext& context, std::string id, ControlElement* parent);
    ~SafeAreaControl() override;

    static constexpr char kMissingContent[] = "SafeArea.content must be provided and visible";

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    BoxLayoutItem* m_box = nullptr;
    std::unique_ptr<StateBinding<PageMediaData>> m_media;
};

} // namespace kelvane::ui
