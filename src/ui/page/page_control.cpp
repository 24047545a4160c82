#include "ui/page/page_control.h"

#include "core/decode/image_source.h"
#include "core/decode/locale.h"
#include "core/theme/theme_json.h"
#include "core/util/log.h"
#include "core/util/text.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/stack_layout.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/page/font_loader.h"
#include "ui/page/key_reporter.h"
#include "ui/page/lifecycle_reporter.h"
#include "ui/page/page_locale.h"
#include "ui/page/page_media_probe.h"
#include "ui/page/semantics_overlay.h"
#include "ui/page/pagelet_control.h"
#include "ui/page/view_control.h"
#include "ui/style/theme_object.h"
#include "ui/window/window_attributes.h"
#include "ui/window/window_probe.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScopedValueRollback>
#include <QTimer>

#include <array>

namespace kelvane::ui {
namespace {

// The route the desktop starts on: there is no address bar to take another one from.
constexpr const char* kInitialRoute = "/";

// Offstage controls stand above every view, the non-visual ones above those.
constexpr double kOverlayZ = 100000;
constexpr double kWrapperZ = 200000;

constexpr std::array<std::string_view, 6> kNonVisualTypes = {"banner",        "clipboard",     "filepicker",
                                                             "hapticfeedback", "shakedetector", "snackbar"};

// The back key and Alt+Left ask the top view to be left; the key goes on to the focused control.
class BackKeyWatcher : public QObject {
public:
    BackKeyWatcher(QWindow* window, std::function<void()> onBack) : m_window(window), m_onBack(std::move(onBack))
    {
        if (window)
            window->installEventFilter(this);
    }
    ~BackKeyWatcher() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool altLeft = key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier;
            if (!key->isAutoRepeat() && (key->key() == Qt::Key_Back || altLeft))
                QTimer::singleShot(0, this, [this] { m_onBack(); });
        }
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::function<void()> m_onBack;
};

std::string_view platformKey(TargetPlatform platform)
{
    switch (platform) {
    case TargetPlatform::Android:
    case TargetPlatform::Fuchsia: return "android";
    case TargetPlatform::IOS: return "ios";
    case TargetPlatform::Linux: return "linux";
    case TargetPlatform::MacOS: return "macos";
    case TargetPlatform::Windows: return "windows";
    }
    return "linux";
}

PageTransition transitionFor(const Theme& theme, TargetPlatform platform)
{
    const PageTransitions& t = theme.pageTransitions;
    switch (platform) {
    case TargetPlatform::Android:
    case TargetPlatform::Fuchsia: return t.android;
    case TargetPlatform::IOS: return t.ios;
    case TargetPlatform::Linux: return t.linux;
    case TargetPlatform::MacOS: return t.macos;
    case TargetPlatform::Windows: return t.windows;
    }
    return t.linux;
}

void fill(QQuickItem* item, QQuickItem* area)
{
    auto fit = [item, area] { item->setSize(area->size()); };
    QObject::connect(area, &QQuickItem::widthChanged, item, fit);
    QObject::connect(area, &QQuickItem::heightChanged, item, fit);
    fit();
}

} // namespace

bool PageControl::isNonVisualType(std::string_view type)
{
    return std::find(kNonVisualTypes.begin(), kNonVisualTypes.end(), type) != kNonVisualTypes.end();
}

PageControl::PageControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent), m_locale(std::make_unique<PageLocale>(context.engine()))
{
    // "themeMode": "system" follows the platform brightness, which lives in the state, not the record.
    m_media = std::make_unique<StateBinding<PageMediaViewModel>>(
        context.store(), [](const AppState& s) { return PageMediaViewModel::fromState(s); },
        [this](const PageMediaViewModel&) { this->context().scheduleApply(this); });
    m_connection = std::make_unique<StateBinding<ConnectionModel>>(
        context.store(), [](const AppState& s) { return ConnectionModel{s.isLoading, s.error}; },
        [this](const ConnectionModel&) { this->context().scheduleApply(this); });
    // The window attributes and the fonts resolve against the page address and assets.
    m_pageArgs = std::make_unique<StateBinding<PageArgsModel>>(
        context.store(), [](const AppState& s) { return PageArgsModel::fromState(s); },
        [this](const PageArgsModel&) { this->context().scheduleApply(this); });
}

PageControl::~PageControl()
{
    m_navigator.reset();
    // The shell's theme object outlives the page: the next page's first theme shows at once again.
    ThemeObject* shellTheme = context().rootThemeObject();
    shellTheme->setColorTransitionMs(0);
    shellTheme->setCupertino(false);
}

QQuickItem* PageControl::createItems(QQuickItem* parentItem)
{
    m_surface = context().createStyleItem(QStringLiteral("PageBackground"), parentItem);
    if (!m_surface)
        return nullptr;
    m_navigatorLayer = new QQuickItem(m_surface);
    m_overlayLayer = new StackLayoutItem(m_surface);
    m_wrapperLayer = new StackLayoutItem(m_surface);
    // The two stacks only lay the offstage controls out; the items stand in the navigator's layer.
    m_overlayLayer->setEnabled(false);
    m_wrapperLayer->setEnabled(false);
    for (QQuickItem* layer : std::initializer_list<QQuickItem*>{m_navigatorLayer, m_overlayLayer, m_wrapperLayer})
        fill(layer, m_surface);
    m_navigator = std::make_unique<Navigator>(m_navigatorLayer, [this](const std::string& key) {
        sendEvent("view_pop", key);
    });
    startProbes();
    // The router's first report, once the shell has given the page its size: the registration carries both.
    QTimer::singleShot(0, m_surface, [this] {
        if (m_route.empty())
            setRoute(kInitialRoute);
    });
    return m_surface;
}

void PageControl::startProbes()
{
    QQuickWindow* window = m_surface->window();
    Store& store = context().store();
    m_windowOperations = std::make_unique<WindowOperations>(window);
    auto readWindow = [window = QPointer<QQuickWindow>(window)]() -> std::optional<WindowMediaData> {
        if (!window)
            return std::nullopt;
        return getWindowMediaData(*window);
    };
    m_mediaProbe = std::make_unique<PageMediaProbe>(store, m_surface, readWindow);
    m_lifecycle = std::make_unique<LifecycleReporter>(
        [this](const std::string& word) { sendEvent("app_lifecycle_state_change", word); });
    if (!window)
        return;
    m_windowProbe = std::make_unique<WindowProbe>(
        window,
        [this, &store, readWindow](const std::string& name) {
            applyWindowBeforeReport();
            const auto media = readWindow().value_or(WindowMediaData{});
            m_windowUpdater.noteReportedState(media);
            if (log::debugEnabled())
                log::debug("WindowMediaData: " + text::formatDouble(media.width.value_or(0)) + " x " +
                           text::formatDouble(media.height.value_or(0)));
            store.dispatch(WindowEventAction{name, media});
        },
        [ops = m_windowOperations.get()] { return ops->preventClose(); });
    m_backKeys = std::make_unique<BackKeyWatcher>(window, [this] { navigateBack(); });
}

void PageControl::setRoute(const std::string& route)
{
    if (route == m_route)
        return; // the same route again: nothing to tell
    m_route = route;
    log::debug("Route changed to: " + route);
    context().store().dispatch(SetPageRouteAction{route});
}

void PageControl::updateTheme(const Control& page)
{
    const auto mode = parseThemeMode(page.attrString("themeMode"));
    // Light when the mode says so, or when it leaves the choice to a light platform.
    Brightness brightness = Brightness::light;
    if (mode == ThemeMode::dark || ((!mode || mode == ThemeMode::system) &&
                                    context().store().state().displayBrightness == Brightness::dark))
        brightness = Brightness::dark;
    // The dark theme is "theme" again when the page has no "darkTheme".
    const char* attribute = brightness == Brightness::dark && page.attr("darkTheme") ? "darkTheme" : "theme";
    const TargetPlatform platform = pagePlatform(context().store().state());
    const bool cupertino = m_design == PageDesign::cupertino;
    // Generating a scheme costs ~50 colour solves: only when what the theme depends on changed.
    const std::string key = std::string(brightness == Brightness::dark ? "dark\n" : "light\n") + attribute + '\n' +
                            std::string(platformKey(platform)) + (cupertino ? "\ncupertino\n" : "\nmaterial\n") +
                            page.attrString(attribute, "");
    if (key == m_themeKey)
        return;
    m_themeKey = key;
    // Both designs draw the Material controls with the Material theme. The iOS-style frame's theme
    // (parseCupertinoTheme of the same attribute) is the iOS-style theme that every parsed theme
    // carries, so one parse serves both.
    // A theme that does not decode leaves the one in force; the design changes all the same.
    ThemePtr theme;
    try {
        theme = parseTheme(page, attribute, brightness);
        m_pageTransition = pageTransition(*theme, page, attribute, platform);
    } catch (const std::exception& e) {
        log::error(std::string("Page theme: ") + e.what());
        theme = nullptr;
    }
    ThemeObject& shellTheme = *context().rootThemeObject();
    shellTheme.setCupertino(cupertino);
    if (theme)
        context().setRootTheme(std::move(theme));
    // The first theme shows at once; from then on the colours move to the next one.
    shellTheme.setColorTransitionMs(kThemeChangeMs);
    for (const auto& child : children())
        reapplySubtree(*child);
}

PageTransition PageControl::pageTransition(const Theme& theme, const Control& page, std::string_view themeAttribute,
                                           TargetPlatform platform) const
{
    if (m_design != PageDesign::cupertino)
        return transitionFor(theme, platform);
    // The iOS-style design slides views in, unless the theme names another way for this platform.
    const auto value = json::parseAttribute(page, themeAttribute);
    if (!value || json::isNull(*value))
        return PageTransition::cupertino;
    const auto transitions = json::member(json::requireObject(*value, "theme"), "page_transitions");
    if (!transitions || json::isNull(*transitions))
        return PageTransition::cupertino;
    return parseTransitionsBuilder(json::stringAt(json::requireObject(*transitions, "page_transitions"), platformKey(platform)),
                                   PageTransition::cupertino);
}

void PageControl::updateLocale(const Control& page)
{
    try {
        m_locale->apply(parseLocaleConfiguration(page));
    } catch (const std::exception& e) {
        log::error(std::string("Page locale configuration: ") + e.what());
    }
}

void PageControl::updateSemanticsOverlay(bool shown)
{
    if (!shown) {
        delete m_semanticsOverlay.data();
        return;
    }
    if (!m_semanticsOverlay)
        m_semanticsOverlay = new SemanticsOverlay(m_surface, m_surface);
}

void PageControl::reapplySubtree(ControlElement& element)
{
    element.applyPending();
    for (const auto& child : element.children())
        reapplySubtree(*child);
    // A scaffold's bars and drawers are not among the view's children, but draw in its theme.
    std::vector<ControlElement*> slotted;
    if (auto* view = dynamic_cast<ViewControl*>(&element))
        slotted = view->slotElements();
    else if (auto* pagelet = dynamic_cast<PageletControl*>(&element))
        slotted = pagelet->slotElements();
    for (ControlElement* slot : slotted)
        reapplySubtree(*slot);
}

void PageControl::apply(const ControlViewModel& viewModel)
{
    const Control& page = *viewModel.control;
    log::debug("Page build: " + id());

    // The Python side moved the route: the router reports it back once.
    if (const auto* route = page.attr("route"))
        setRoute(*route);

    const TargetPlatform platform = pagePlatform(context().store().state());
    const bool adaptive = page.attrBool("adaptive", false);
    m_design = adaptive && (platform == TargetPlatform::IOS || platform == TargetPlatform::MacOS)
                   ? PageDesign::cupertino
                   : PageDesign::material;
    updateTheme(page);
    updateLocale(page);
    updateSemanticsOverlay(page.attrBool("showSemanticsDebugger", false));

    // Once asked for, key presses are reported for as long as the page lives.
    if (page.attrBool("onKeyboardEvent", false) && !m_keyReporter)
        m_keyReporter = std::make_unique<KeyReporter>(
            m_surface->window(), [this](const std::string& data) { sendEvent("keyboard_event", data); });

    applyWindow(page);
    log::debug("Page fonts build: " + id());
    try {
        loadPageFonts(page, m_pageArgs->viewModel());
    } catch (const std::exception& e) {
        log::error(std::string("Page fonts: ") + e.what());
    }
    buildNavigator(viewModel);
}

void PageControl::applyWindow(const Control& page)
{
    const QScopedValueRollback guard(m_applyingWindow, true);
    const PageArgsModel& args = m_pageArgs->viewModel();
    m_windowUpdater.apply(readWindowAttributes(page, &theme()), *m_windowOperations, [&args](const std::string& source) {
        if (!args.pageUri)
            return source;
        return getAssetSrc(source, args.pageUri, args.assetsDir).path;
    });
}

// A window event writes the window's state into the page's attributes. Attributes the Python side
// changed in this same pass have not reached the window yet (the page applies them later in the
// pass): they go first, or the report would overwrite what was asked for.
void PageControl::applyWindowBeforeReport()
{
    if (m_applyingWindow)
        return; // the event came from one of our own requests
    if (const auto page = context().store().state().get(id()))
        applyWindow(*page);
}

void PageControl::buildNavigator(const ControlViewModel& viewModel)
{
    log::debug("Page navigator build: " + id());
    const AppState& state = context().store().state();
    std::vector<ControlPtr> views;
    std::vector<ControlPtr> offstage;
    for (const auto& child : viewModel.children) {
        if (!child->isVisible())
            continue;
        if (child->type != "offstage") {
            views.push_back(child);
            continue;
        }
        for (const auto& childId : child->childIds)
            if (const ControlPtr* record = state.find(childId); record && (*record)->isVisible())
                offstage.push_back(*record);
    }
    // Offstage controls draw over the last view only while there is one; non-visual ones wrap the
    // navigator in their order, the last outermost.
    std::vector<ControlPtr> records = views;
    if (!views.empty())
        records.insert(records.end(), offstage.begin(), offstage.end());
    else
        for (const auto& record : offstage)
            if (isNonVisualType(record->type))
                records.push_back(record);
    // One container for all: the views stack by the navigator's order, the offstage controls
    // above them (the non-visual ones on top, around everything), each group laid out as a stack.
    const auto& elements = reconcileChildren(records, m_navigatorLayer);
    std::unordered_map<std::string_view, QQuickItem*> itemOf;
    std::vector<StackLayoutItem::Entry> overlays, wrappers;
    for (const auto& element : elements) {
        itemOf[element->id()] = element->item();
        if (element->control() && element->control()->pid != id())
            (isNonVisualType(element->type()) ? wrappers : overlays).push_back({element->item(), element->layoutHints()});
    }
    auto stackAbove = [](StackLayoutItem* layer, std::vector<StackLayoutItem::Entry> entries, double base) {
        std::vector<QPointer<QQuickItem>> items;
        for (const auto& e : entries)
            items.push_back(e.item);
        layer->setEntries(std::move(entries));
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i])
                items[i]->setZ(base + double(i));
    };
    stackAbove(m_overlayLayer, std::move(overlays), kOverlayZ);
    stackAbove(m_wrapperLayer, std::move(wrappers), kWrapperZ);

    std::vector<Navigator::Page> pages;
    for (const auto& view : views)
        pages.push_back({view->attrString("route", view->id), view->id, view->attrBool("fullscreenDialog", false),
                         itemOf[view->id]});
    m_navigator->setPages(std::move(pages), m_pageTransition);
    updateLoadingPage(!views.empty());
}

void PageControl::navigateBack()
{
    // A dialog, sheet or menu open above the views is the top route: Back closes it first.
    for (QQuickItem* child : item()->childItems())
        if (auto* layer = qobject_cast<OverlayLayer*>(child); layer && layer->closeTopmost(OverlayLayer::CloseReason::popped))
            return;
    const auto top = m_navigator->top();
    if (!top)
        return;
    const bool isFirst = m_navigator->isFirstPage(top->viewId);
    auto pop = [navigator = m_navigator.get()] { navigator->pop(); };
    for (const auto& child : children())
        if (child->id() == top->viewId) {
            if (auto* view = dynamic_cast<ViewControl*>(child.get()))
                view->attemptBack(isFirst, pop);
            else if (!isFirst)
                pop();
            return;
        }
}

void PageControl::updateLoadingPage(bool)
{
    const auto& screen = context().startupScreen();
    const auto& connection = m_connection->viewModel();
    // The spinner only when the start-up screen is on; an app's failure always, so that a failing
    // app never leaves a blank window (developer mode has no start-up screen).
    const bool loading = screen.enabled && connection.isLoading;
    const bool failed = !connection.isLoading && !connection.error.empty();
    const bool shown = loading || failed;
    if (!shown) {
        if (m_loadingPage)
            m_loadingPage->setVisible(false);
        return;
    }
    if (!m_loadingPage) {
        m_loadingPage = context().createStyleItem(QStringLiteral("LoadingPage"), m_surface);
        if (!m_loadingPage)
            return;
        m_loadingPage->setZ(1); // over the views and everything around them
        fill(m_loadingPage, m_surface);
    }
    // Its colours and text styles come from the theme object it was given.
    m_loadingPage->setVisible(true);
    setSkinProperty(m_loadingPage, "isLoading", loading);
    setSkinProperty(m_loadingPage, "message", QString::fromStdString(loading ? screen.message : connection.error));
}

} // namespace kelvane::ui
