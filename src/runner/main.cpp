// The kelvane program: one main window, created hidden, in which the boot sequence shows its
// screens and then the app shell. It ends when its last window closes, or with the exit code of
// the packaged Python program.
#include "runner/automation/test_driver.h"
#include "runner/boot/boot_sequence.h"
#include "runner/boot/build_settings.h"
#include "runner/boot/scene_graph_backend.h"

#include "host/packaged_app.h"
#include "host/process_exit.h"
#include "ui/interaction/accessible_node.h"
#include "ui/style/fonts.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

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

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The application name stays the executable's: packaged apps without a package name take it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Roboto as the default font and the icon fonts, before the first item is made.
    kelvane::ui::registerStyleFonts();
    // Our nodes for screen readers, asked before Qt Quick's own (installed with its first engine).
    kelvane::ui::installAccessibleNodes();
    kelvane::boot::useSceneGraphBackend(kelvane::boot::chooseSceneGraphBackend(kelvane::boot::currentRendererFacts()));

    int exitCode = 0;
    {
        QQmlEngine engine;
        QQuickWindow window; // hidden until the boot sequence decides
        window.resize(kDefaultWindowWidth, kDefaultWindowHeight);

        kelvane::boot::BootSettings settings;
        settings.arguments = QGuiApplication::arguments().mid(1);
        settings.processId = QCoreApplication::applicationPid();
        settings.bundleAssetsDirectory = kelvane::host::defaultBundleAssetsDirectory();
        settings.showAppBootScreen = kelvane::boot::parseBuildFlag(QString::fromLatin1(kelvane::boot::kShowAppBootScreenSetting));
        settings.showAppStartupScreen =
            kelvane::boot::parseBuildFlag(QString::fromLatin1(kelvane::boot::kShowAppStartupScreenSetting));

        kelvane::boot::BootSequence boot(settings, engine, window);
        QObject::connect(&boot, &kelvane::boot::BootSequence::exitRequested, &app,
                         [](int code) { QCoreApplication::exit(code); });
        const auto testDriver = kelvane::runner::TestDriver::fromEnvironment(boot, window);
        boot.start();
        scheduleScreenshot(window);
        exitCode = QGuiApplication::exec();
    }
    // The Python thread may still be running the program: end without waiting for it.
    kelvane::host::endProcessNow(exitCode);
}
