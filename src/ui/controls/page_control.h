#pragma once
// "page": the root control. It picks the theme (light/dark, "theme"/"darkTheme", "themeMode"),
// paints the background and shows the top view.

#include "element/control_element.h"

#include <memory>

namespace kelvane::ui {

class PageControl final : public ControlElement {
public:
    PageControl(ElementContext& context, std::string id, ControlElement* parent);
    ~PageControl() override;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void updateTheme(const Control& page);
    void reapplySubtree(ControlElement& element);

    QQuickItem* m_surface = nullptr;
    std::unique_ptr<StateBinding<PageMediaViewModel>> m_media;
    std::string m_themeKey;
};

} // namespace kelvane::ui
