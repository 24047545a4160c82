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
    void updateLoadingPage();

    // The loading state and error text: state fields, not part of the page's record.
    struct ConnectionModel {
        bool isLoading = true;
        std::string error;
        friend bool operator==(const ConnectionModel&, const ConnectionModel&) = default;
    };
    std::unique_ptr<StateBinding<PageMediaViewModel>> m_media;
    std::unique_ptr<StateBinding<ConnectionModel>> m_connection;
    QQuickItem* m_loadingPage = nullptr;
    std::string m_themeKey;
};

} // namespace kelvane::ui
