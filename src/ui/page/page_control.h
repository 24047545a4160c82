#pragma once
// "page": the root control. It picks the design (Material, or iOS-style when "adaptive" on iOS
// and macOS) and the theme (light/dark, "theme"/"darkTheme", "themeMode"; a change after the
// first moves the colours over 200 ms), puts the page's locale in force, shows the accessibility
// overlay on request, keeps the route in step with the Python side, stacks one navigator page per visible view, puts
// the page's offstage controls over the views, covers them with the loading page while
// connecting, reports the page's media, window events, key presses and lifecycle changes, loads
// the page's fonts and applies the window attributes.

#include "ui/element/control_element.h"
#include "ui/page/navigator.h"
#include "ui/page/semantics_overlay.h"
#include "ui/window/window_operations.h"
#include "ui/window/window_updater.h"

#include <memory>
#include <string>

namespace kelvane::ui {

class KeyReporter;
class LifecycleReporter;
class PageLocale;
class PageMediaProbe;
class StackLayoutItem;
class WindowProbe;

enum class PageDesign { material, cupertino };

class PageControl final : public ControlElement {
public:
    PageControl(ElementContext& context, std::string id, ControlElement* parent);
    ~PageControl() override;

    // A back navigation (the back key, Alt+Left, an app bar's back button): the top view decides.
    void navigateBack();

    [[nodiscard]] const std::string& route() const { return m_route; }
    [[nodiscard]] PageDesign design() const { return m_design; }
    // The page's locales, of which the current one is Qt's default locale while it is set.
    [[nodiscard]] const PageLocale& locale() const { return *m_locale; }
    // The accessibility overlay, while "showSemanticsDebugger" is true.
    [[nodiscard]] SemanticsOverlay* semanticsOverlay() const { return m_semanticsOverlay; }
    [[nodiscard]] Navigator* navigator() const { return m_navigator.get(); }
    [[nodiscard]] PageMediaProbe* mediaProbe() const { return m_mediaProbe.get(); }
    [[nodiscard]] WindowOperations* windowOperations() const { return m_windowOperations.get(); }

    // The types that never draw in place; on the page they wrap the navigator instead.
    [[nodiscard]] static bool isNonVisualType(std::string_view type);

    // How long the page's colours take to follow a theme change.
    static constexpr int kThemeChangeMs = 200;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void setRoute(const std::string& route);
    void updateTheme(const Control& page);
    void updateLocale(const Control& page);
    void updateSemanticsOverlay(bool shown);
    [[nodiscard]] PageTransition pageTransition(const Theme& theme, const Control& page,
                                                std::string_view themeAttribute, TargetPlatform platform) const;
    void reapplySubtree(ControlElement& element);
    void buildNavigator(const ControlViewModel& viewModel);
    void updateLoadingPage(bool hasViews);
    void applyWindow(const Control& page);
    void applyWindowBeforeReport();
    void startProbes();

    QQuickItem* m_surface = nullptr;
    QQuickItem* m_navigatorLayer = nullptr;
    StackLayoutItem* m_overlayLayer = nullptr; // visual offstage controls, over the top view
    StackLayoutItem* m_wrapperLayer = nullptr; // non-visual offstage controls, around the navigator
    QQuickItem* m_loadingPage = nullptr;
    std::unique_ptr<Navigator> m_navigator;

    // The loading state and error text: state fields, not part of the page's record.
    struct ConnectionModel {
        bool isLoading = true;
        std::string error;
        friend bool operator==(const ConnectionModel&, const ConnectionModel&) = default;
    };
    std::unique_ptr<StateBinding<ConnectionModel>> m_connection;
    std::unique_ptr<StateBinding<PageArgsModel>> m_pageArgs;
    std::unique_ptr<StateBinding<PageMediaViewModel>> m_media;
    std::unique_ptr<PageMediaProbe> m_mediaProbe;
    std::unique_ptr<WindowProbe> m_windowProbe;
    std::unique_ptr<KeyReporter> m_keyReporter;
    std::unique_ptr<LifecycleReporter> m_lifecycle;
    std::unique_ptr<QObject> m_backKeys;
    std::unique_ptr<WindowOperations> m_windowOperations;
    std::unique_ptr<PageLocale> m_locale;
    QPointer<SemanticsOverlay> m_semanticsOverlay;
    WindowUpdater m_windowUpdater;
    bool m_applyingWindow = false;

    std::string m_route;
    bool m_routeReported = false;
    PageDesign m_design = PageDesign::material;
    std::string m_themeKey; // what the theme in force was parsed from, with the design
    PageTransition m_pageTransition = PageTransition::zoom; // how pushed views come in
};

} // namespace kelvane::ui
