/*
 * The root page: it makes a "Surface" skin item and keeps its views sized to it. Two state
 * bindings, one on the media view model and one on the loading and error fields, schedule a fresh
 * apply whenever their models change, because that data lives in the state rather than in the page
 * record. apply resolves the theme first, re-applying the whole tree when it changes. It then
 * paints the background, sets the window title, reconciles only the top view and updates the
 * loading overlay.
 */
#include "controls/page_control.h"

#include "controls/qt_values.h"
#include "theme/theme_json.h"
#include "util/log.h"

#include <QQuickWindow>

namespace kelvane::ui {

PageControl::PageControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
    // "themeMode": "system" follows the platform brightness, which lives in the state, not the record.
    m_media = std::make_unique<StateBinding<PageMediaViewModel>>(
        context.store(), [](const AppState& s) { return PageMediaViewModel::fromState(s); },
        [this](const PageMediaViewModel&) { this->context().scheduleApply(this); });
    m_connection = std::make_unique<StateBinding<ConnectionModel>>(
        context.store(), [](const AppState& s) { return ConnectionModel{s.isLoading, s.error}; },
        [this](const ConnectionModel&) { this->context().scheduleApply(this); });
}

PageControl::~PageControl() = default;

QQuickItem* PageControl::createItems(QQuickItem* parentItem)
{
    m_surface = context().createStyleItem(QStringLiteral("Surface"), parentItem);
    if (!m_surface)
        return nullptr;
    // Views fill the page.
    auto fitViews = [this] {
        // Each view is resized whenever the surface's width or height changes.
        for (const auto& view : children())
            view->item()->setSize(m_surface->size());
    };
    QObject::connect(m_surface, &QQuickItem::widthChanged, m_surface, fitViews);
    QObject::connect(m_surface, &QQuickItem::heightChanged, m_surface, fitViews);
    return m_surface;
}

void PageControl::updateTheme(const Control& page)
{
    const auto mode = parseThemeMode(page.attrString("themeMode"));
    Brightness brightness = Brightness::light;
    // Dark when "themeMode" is dark, or when it is unset or "system" and the state's brightness is
    // dark; any other mode stays light.
    if (mode == ThemeMode::dark || ((!mode || mode == ThemeMode::system) &&
                                    context().store().state().displayBrightness == Brightness::dark))
        brightness = Brightness::dark;
    const char* attribute = brightness == Brightness::dark ? "darkTheme" : "theme";
    // Generating a scheme costs ~50 colour solves: only when the theme's text or brightness changed.
    const std::string key = std::string(attribute) + '\n' + page.attrString(attribute, "");
    if (key == m_themeKey)
        return;
    m_themeKey = key;
    // A theme that fails to parse is logged and the current root theme stays. The key is already
    // stored, so the same text is not parsed again until it changes.
    try {
        context().setRootTheme(parseTheme(page, attribute, brightness));
    } catch (const std::exception& e) {
        log::error(std::string("Page theme: ") + e.what());
        return;
    }
    // Every element below the page re-applies so that it picks up the new theme.
    for (const auto& child : children())
        reapplySubtree(*child);
}

void PageControl::reapplySubtree(ControlElement& element)
{
    // Depth first: an element applies before its children do.
    element.applyPending();
    for (const auto& child : element.children())
        reapplySubtree(*child);
}

void PageControl::apply(const ControlViewModel& viewModel)
{
    const Control& page = *viewModel.control;
    updateTheme(page);
    const Theme& t = theme();
    m_surface->setProperty("color", toQColor(t.colors.scaffoldBackground));
    if (auto* window = m_surface->window())
        window->setTitle(QString::fromStdString(page.attrString("title", "")));

    // The navigator shows the top view: the last visible child that is not "offstage".
    ControlPtr top;
    // The last child that qualifies wins: for the children a, b and an "offstage" one, b is shown.
    for (const auto& child : viewModel.children)
        if (child->type != "offstage" && child->isVisible())
            top = child;
    // reconcileChildren receives at most the single top view.
    const auto& views = reconcileChildren(top ? std::vector<ControlPtr>{top} : std::vector<ControlPtr>{}, m_surface);
    for (const auto& view : views)
        view->item()->setSize(m_surface->size());
    updateLoadingPage();
}

void PageControl::updateLoadingPage()
{
    const auto& screen = context().startupScreen();
    const auto& connection = m_connection->viewModel();
    // Shown only while the startup screen is enabled and the page is loading or has error text;
    // otherwise it is hidden but kept.
    const bool shown = screen.enabled && (connection.isLoading || !connection.error.empty());
    if (!shown) {
        if (m_loadingPage)
            m_loadingPage->setVisible(false);
        return;
    }
    if (!m_loadingPage) {
        // Made the first time it is needed; if the style lacks "LoadingPage", nothing is shown.
        m_loadingPage = context().createStyleItem(QStringLiteral("LoadingPage"), m_surface);
        if (!m_loadingPage)
            return;
        m_loadingPage->setZ(1); // over the views
        // The overlay follows the surface's size from then on and is fitted once now.
        auto fit = [this] { m_loadingPage->setSize(m_surface->size()); };
        QObject::connect(m_surface, &QQuickItem::widthChanged, m_loadingPage, fit);
        QObject::connect(m_surface, &QQuickItem::heightChanged, m_loadingPage, fit);
        fit();
    }
    // Its colours and text styles come from the theme object it was given.
    m_loadingPage->setVisible(true);
    m_loadingPage->setProperty("isLoading", connection.isLoading);
    // While loading, the startup screen's message is shown; afterwards the error text.
    m_loadingPage->setProperty("message", QString::fromStdString(connection.isLoading ? screen.message : connection.error));
}

} // namespace kelvane::ui
