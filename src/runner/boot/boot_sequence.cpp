/*
 * Runs start-up from the first screen until the app shell or an error screen fills the window. In
 * packaged mode the Python program starts in one of two ways: startPythonEarly prepares an
 * already-unpacked app and launches it before the window exists, handing the runner over in
 * EarlyPython, or BootSequence prepares the app on a worker and launches it once preparation
 * completes. Either way the exit-code listener's decision reaches onExitDecision, which shows the
 * error screen or emits exitRequested. start creates m_frame to fill the window's content item;
 * every screen, the shell's host included, is swapped inside it by replaceScreen, and each step is
 * reported through setStage.
 */
#include "runner/boot/boot_sequence.h"

#include "runner/boot/desktop_window.h"

#include "core/util/log.h"
#include "core/util/trace.h"
#include "host/asset_archive.h"
#include "ui/shell/app_shell.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QQuickItem>
#include <QQuickWindow>

#include <variant>

namespace kelvane::boot {
namespace {

constexpr auto kAppStartupScreenMessage = "Getting things ready…";
constexpr auto kClientStorageFileName = "client_storage.json";

// startPythonEarly and preparePackagedMode both compute the path here, so an early and a late
// start use the same file.
QString clientStorageFileIn(const host::PackagedLocations& locations)
{
    // The app's own data directory (one per package name) holds its client storage.
    return locations.supportDirectory + QLatin1Char('/') + kClientStorageFileName;
}

// Starts the exit-code listener and the interpreter with the program; the runner, or the error text.
std::variant<std::unique_ptr<host::PythonAppRunner>, QString>
launchPython(const host::PackagedApp& app, const BootSettings& settings, host::ExitCodeListener::DecisionHandler onDecision)
{
    auto runner = std::make_unique<host::PythonAppRunner>(std::move(onDecision));
    // The program sees the arguments as the process received them, "--debug" included.
    host::PythonAppLaunch launch{app.appDirectory, app.consoleLogPath, settings.arguments, app.environment};
    if (trace::enabled()) {
        // The package writes the Python side's spans there; the trace takes them in when it is written.
        const QString pythonEvents = QString::fromStdString(trace::path()) + QLatin1String(trace::kPythonEventsSuffix);
        // Removes a file left by an earlier run, so that the trace takes in only this run's Python
        // spans.
        QFile::remove(pythonEvents);
        launch.environment.push_back({QLatin1String(trace::kPythonEventsVariable), pythonEvents});
    }
    // The span lasts until the function returns, so it times runner->start.
    trace::Span starting("start Python", "start-up");
    // A failed start yields an error text, which becomes the variant's QString alternative.
    if (auto error = runner->start(launch, settings.processId))
        return *error;
    return runner;
}

} // namespace

std::unique_ptr<EarlyPython> startPythonEarly(const BootSettings& settings)
{
    const host::LaunchArguments arguments = host::parseLaunchArguments(settings.arguments);
    // Developer mode has no packaged program; the boot sequence connects to one started elsewhere.
    if (arguments.developerMode())
        return nullptr;
    // Set here too because this runs before BootSequence::start sets it.
    log::setDebugEnabled(arguments.debug);
    trace::Span preparing("prepare packaged app", "start-up");
    const host::PackagedLocations locations = host::standardPackagedLocations(settings.bundleAssetsDirectory);
    if (!host::isAssetZipUnpacked({locations.bundleAssetsDirectory, locations.supportDirectory}))
        return nullptr; // unpacking takes a while: the boot sequence does it on a worker, behind its screen
    auto prepared = host::preparePackagedApp(locations, settings.processId);
    // Any failure gives up quietly; the boot sequence then takes its own path and shows the error
    // there.
    if (!prepared.ok() || !QDir::setCurrent(prepared.value().appDirectory))
        return nullptr;

    auto early = std::make_unique<EarlyPython>();
    early->app = prepared.value();
    early->clientStorageFile = clientStorageFileIn(locations);
    // Empty at first; the listener's lambda below holds a second reference, so the boot sequence
    // can fill it later through early->onDecision, and the empty check drops any decision before
    // that.
    early->onDecision = std::make_shared<std::function<void(const host::ExitDecision&)>>();
    auto launched = launchPython(early->app, settings, [onDecision = early->onDecision](const host::ExitDecision& decision) {
        if (*onDecision)
            (*onDecision)(decision);
    });
    if (auto* runner = std::get_if<std::unique_ptr<host::PythonAppRunner>>(&launched)) {
        early->runner = std::move(*runner);
        return early;
    }
    // The launch error is dropped; with nullptr the boot sequence prepares and launches the
    // program again itself.
    return nullptr;
}

// Nothing is shown or started until start().
BootSequence::BootSequence(BootSettings settings, QQmlEngine& engine, QQuickWindow& window,
                           std::unique_ptr<EarlyPython> early, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_engine(engine), m_window(window), m_screens(engine),
      m_early(std::move(early))
{
}

BootSequence::~BootSequence()
{
    // Closing the exit-code listener ends its connection, which must not count as an exit code.
    m_closing = true;
    m_pythonRunner.reset();
    // The shell's elements go before the screens' frame that holds their items.
    m_appShell.reset();
    // m_frame is a child of the window's content item, so it is deleted here explicitly; if
    // something already deleted it, the QPointer reads null and the delete does nothing.
    delete m_frame.data();
}

void BootSequence::start()
{
    // Parsed again, since startPythonEarly kept its own copy.
    m_arguments = host::parseLaunchArguments(m_settings.arguments);
    // The debug log stays silent unless "--debug" was given.
    log::setDebugEnabled(m_arguments.debug);

    QQuickItem* content = m_window.contentItem();
    // Follows the content item's size through the two connections below; the frame is their
    // context, so they end with it.
    m_frame = new QQuickItem(content);
    m_frame->setSize(content->size());
    connect(content, &QQuickItem::widthChanged, m_frame, [this, content] { m_frame->setWidth(content->width()); });
    connect(content, &QQuickItem::heightChanged, m_frame, [this, content] { m_frame->setHeight(content->height()); });
    replaceScreen(m_settings.showAppBootScreen ? m_screens.createBootScreen(m_frame) : m_screens.createBlankScreen(m_frame));
    setStage(Stage::Preparing);

    // setupDesktop: the window appears (or not) once ready, then preparing goes on.
    whenReadyToShow(m_window, [self = QPointer<BootSequence>(this)](host::WindowStart) {
        if (self)
            self->prepareApp();
    });
}

void BootSequence::prepareApp()
{
    if (m_arguments.developerMode())
        prepareDeveloperMode();
    else
        preparePackagedMode();
}

void BootSequence::prepareDeveloperMode()
{
    const auto settings = host::prepareDeveloperMode(m_arguments, m_settings.processId);
    if (!settings.ok()) {
        showError(kErrorStartingApp, settings.error());
        return;
    }
    m_pageAddress = settings.value().pageAddress;
    m_assetsDirectory = settings.value().assetsDirectory;
    // A program started elsewhere has no package name: every developer-mode app shares one store.
    m_clientStorageFile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                          QStringLiteral("/developer/") + kClientStorageFileName;
    showAppShell();
}

void BootSequence::preparePackagedMode()
{
    if (m_early) {
        // Already running: only the shell is left to start.
        *m_early->onDecision = [self = QPointer<BootSequence>(this)](const host::ExitDecision& decision) {
            if (self && !self->m_closing)
                self->onExitDecision(decision);
        };
        m_clientStorageFile = m_early->clientStorageFile;
        m_pageAddress = m_early->app.pageAddress;
        m_assetsDirectory = m_early->app.appAssetsDirectory;
        // Only the runner moves out; m_early stays alive with its shared handler.
        m_pythonRunner = std::move(m_early->runner);
        showAppShell();
        return;
    }
    const host::PackagedLocations locations = host::standardPackagedLocations(m_settings.bundleAssetsDirectory);
    m_clientStorageFile = clientStorageFileIn(locations);
    // The preparation finishes in a callback, beyond any scope a Span could cover, so its start
    // time is captured and the span recorded with trace::complete.
    const std::int64_t preparingSince = trace::nowNs();
    host::preparePackagedAppAsync(locations, m_settings.processId,
                                  this, [this, preparingSince](const host::Result<host::PackagedApp>& prepared) {
                                      trace::complete("prepare packaged app", "start-up", preparingSince,
                                                      trace::nowNs());
                                      if (!prepared.ok()) {
                                          showError(kErrorStartingApp, prepared.error());
                                          return;
                                      }
                                      m_pageAddress = prepared.value().pageAddress;
                                      m_assetsDirectory = prepared.value().appAssetsDirectory;
                                      runPythonApp(prepared.value());
                                  });
}

void BootSequence::runPythonApp(const host::PackagedApp& app)
{
    // The decision arrives on the UI thread from the exit-code listener.
    auto launched = launchPython(app, m_settings, [self = QPointer<BootSequence>(this)](const host::ExitDecision& decision) {
        if (self && !self->m_closing)
            self->onExitDecision(decision);
    });
    // A failed launch counts as a running error, so the stage becomes RunFailed.
    if (const auto* error = std::get_if<QString>(&launched)) {
        showError(kErrorRunningApp, *error);
        return;
    }
    m_pythonRunner = std::move(std::get<std::unique_ptr<host::PythonAppRunner>>(launched));
    showAppShell();
}

void BootSequence::onExitDecision(const host::ExitDecision& decision)
{
    if (const auto* failed = std::get_if<host::ShowErrorScreen>(&decision)) {
        showError(kErrorRunningApp, failed->consoleLog);
        return;
    }
    // Any decision that is not ShowErrorScreen is taken as EndProcess and its code handed on
    // through exitRequested.
    const int code = std::get<host::EndProcess>(decision).exitCode;
    log::debug("The Python program ended with exit code " + std::to_string(code));
    emit exitRequested(code);
}

void BootSequence::showAppShell()
{
    ui::AppShellConfig config;
    config.pageAddress = m_pageAddress.toStdString();
    config.assetsDir = m_assetsDirectory.value_or(QString()).toStdString();
    config.showAppStartupScreen = m_settings.showAppStartupScreen;
    config.appStartupScreenMessage = kAppStartupScreenMessage;
    config.clientStorageFile = m_clientStorageFile.toStdString();

    // The host fills the frame and becomes the current screen, so replaceScreen removes the boot
    // screen before the shell builds into it.
    auto* host = new QQuickItem(m_frame);
    host->setSize(m_frame->size());
    connect(m_frame, &QQuickItem::widthChanged, host, [this, host] { host->setWidth(m_frame->width()); });
    connect(m_frame, &QQuickItem::heightChanged, host, [this, host] { host->setHeight(m_frame->height()); });
    replaceScreen(host);
    trace::Span starting("start shell", "start-up");
    m_appShell = std::make_unique<ui::AppShell>(std::move(config), m_engine, host);
    // The stage changes before the shell starts, so stageChanged listeners see Running first.
    setStage(Stage::Running);
    m_appShell->start();
}

void BootSequence::showError(const QString& title, const QString& text)
{
    log::debug("Showing the error screen: " + title.toStdString());
    // The shell leaves the window: its session disconnects and its elements go first.
    m_appShell.reset();
    replaceScreen(m_screens.createErrorScreen(title, text, m_frame));
    // The stage is chosen from the title: kErrorStartingApp gives StartFailed, any other title
    // RunFailed.
    setStage(title == QLatin1String(kErrorStartingApp) ? Stage::StartFailed : Stage::RunFailed);
}

void BootSequence::replaceScreen(QQuickItem* screen)
{
    // Passing the current screen again keeps it; a null screen (failed QML) still removes the old
    // one and leaves m_screen null.
    if (m_screen && m_screen != screen) {
        m_screen->setVisible(false);
        // The deletion waits for the event loop; hiding it at once keeps it out of the frames
        // drawn meanwhile.
        m_screen->deleteLater();
    }
    m_screen = screen;
}

void BootSequence::setStage(Stage stage)
{
    // The stage is stored before the signal, so handlers that call stage() read the new value.
    m_stage = stage;
    emit stageChanged(stage);
}

} // namespace kelvane::boot
