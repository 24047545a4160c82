// The kelvane program: one main window, created hidden, in which the boot sequence shows its
// screens and then the app shell. It ends when its last window closes, or with the exit code of
// the packaged Python program.
#include "runner/automation/test_driver.h"
#include "runner/boot/boot_sequence.h"
#include "runner/boot/build_settings.h"
#include "runner/boot/scene_graph_backend.h"

#include "core/util/trace.h"
#include "host/launch_arguments.h"
#include "host/packaged_app.h"
#include "host/process_exit.h"
#include "ui/interaction/accessible_node.h"
#include "ui/style/fonts.h"
#include "ui/window/frame_trace.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kDefaultWindowWidth = 1024;
constexpr int kDefaultWindowHeight = 768;
constexpr int kDefaultScreenshotDelayMs = 1500;

// For screenshots of the running app: KELVANE_SCREENSHOT=file.png saves the window after
// KELVANE_SCREENSHOT_DELAY_MS (default 1500) and quits.
void scheduleScreenshot(QQuickWindow& window)
{
    const QString screenshot = qEnvironmentVariable("KELVANE_SCREENSHOT");
    if (screenshot.isEmpty())
        return;
    bool ok = false;
    const int delay = qEnvironmentVariableIntValue("KELVANE_SCREENSHOT_DELAY_MS", &ok);
    QTimer::singleShot(ok ? delay : kDefaultScreenshotDelayMs, &window, [&window, screenshot] {
        window.grabWindow().save(screenshot);
        QGuiApplication::quit();
    });
}

// "--trace FILE": the recording starts before anything else, so start-up is in it.
void startTraceFromArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const auto tracePath = kelvane::host::parseLaunchArguments(arguments).tracePath;
    if (!tracePath)
        return;
    if (tracePath->isEmpty()) {
        std::fprintf(stderr, "kelvane: --trace needs the file to write; no trace is recorded\n");
        return;
    }
    // Absolute: the Python program, which writes its spans beside it, runs in its app's directory.
    kelvane::trace::start(QFileInfo(*tracePath).absoluteFilePath().toStdString());
    kelvane::trace::nameThread("UI");
}

// While a trace records, SIGTERM and SIGINT end the program in order, so the trace gets written.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

void quitOnTerminationSignals()
{
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    startTraceFromArguments(argc, argv);
    std::optional<kelvane::trace::Span> starting(std::in_place, "start-up", "start-up");
    std::optional<kelvane::trace::Span> step(std::in_place, "application", "start-up");
    QGuiApplication app(argc, argv);
    // The application name stays the executable's: packaged apps without a package name take it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (kelvane::trace::enabled())
        quitOnTerminationSignals();

    kelvane::boot::BootSettings settings;
    settings.arguments = QGuiApplication::arguments().mid(1);
    settings.processId = QCoreApplication::applicationPid();
    settings.bundleAssetsDirectory = kelvane::host::defaultBundleAssetsDirectory();
    settings.showAppBootScreen = kelvane::boot::parseBuildFlag(QString::fromLatin1(kelvane::boot::kShowAppBootScreenSetting));
    settings.showAppStartupScreen =
        kelvane::boot::parseBuildFlag(QString::fromLatin1(kelvane::boot::kShowAppStartupScreenSetting));
    // The interpreter and the app's imports take the other core while Qt's fonts, QML engine and
    // window come up on this one.
    step.reset();
    auto earlyPython = kelvane::boot::startPythonEarly(settings);

    step.emplace("fonts", "start-up");
    // Roboto as the default font, before the first item is made (icon fonts wait for their first icon).
    kelvane::ui::registerStyleFonts();
    // Our nodes for screen readers, asked before Qt Quick's own (installed with its first engine).
    kelvane::ui::installAccessibleNodes();
    step.emplace("scene graph backend", "start-up");
    kelvane::boot::useSceneGraphBackend(kelvane::boot::chooseSceneGraphBackend(kelvane::boot::currentRendererFacts()));

    int exitCode = 0;
    {
        step.emplace("QML engine", "start-up");
        QQmlEngine engine;
        step.emplace("window", "start-up");
        QQuickWindow window; // hidden until the boot sequence decides
        window.resize(kDefaultWindowWidth, kDefaultWindowHeight);
        if (kelvane::trace::enabled())
            new kelvane::ui::FrameTrace(window); // the window owns it
        step.emplace("boot", "start-up");

        kelvane::boot::BootSequence boot(settings, engine, window, std::move(earlyPython));
        QObject::connect(&boot, &kelvane::boot::BootSequence::exitRequested, &app,
                         [](int code) { QCoreApplication::exit(code); });
        const auto testDriver = kelvane::runner::TestDriver::fromEnvironment(boot, window);
        boot.start();
        scheduleScreenshot(window);
        step.reset();
        starting.reset();
        exitCode = QGuiApplication::exec();
    }
    if (kelvane::trace::enabled()) {
        const std::string path = kelvane::trace::path();
        if (const std::string error = kelvane::trace::finish(path + kelvane::trace::kPythonEventsSuffix); !error.empty())
            std::fprintf(stderr, "kelvane: the trace was not written: %s\n", error.c_str());
    }
    // The Python thread may still be running the program: end without waiting for it.
    kelvane::host::endProcessNow(exitCode);
}
