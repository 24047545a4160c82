#pragma once
// The boot sequence: from the program's start until the app shell shows the Python program's UI.
//
// Packaged mode (no arguments, or only "--debug"): the app archive beside the executable is
// unpacked, the embedded Python program started, and the app shell connects to it; the program's
// exit code then either ends the process or (code 100) shows its console log on the error screen.
// Developer mode (an address as first argument): the shell connects to a program started elsewhere.
//
// Everything runs on the UI thread and nothing waits: disk work goes to a worker thread and every
// step continues from a callback.

#include "runner/boot/boot_screens.h"

#include "host/launch_arguments.h"
#include "host/packaged_app.h"
#include "host/python_app_runner.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickWindow;

namespace kelvane::ui {
class AppShell;
}

namespace kelvane::boot {

struct BootSettings {
    QStringList arguments;         // as the process received them, program name excluded
    qint64 processId = 0;
    QString bundleAssetsDirectory; // packaged mode: holds app/app.zip (host::defaultBundleAssetsDirectory())
    bool showAppBootScreen = false;
    bool showAppStartupScreen = false;
};

// Packaged mode with the app already unpacked (every start but the first): the Python program
// started by startPythonEarly, before the QML engine and the window exist, so that the interpreter
// and the app's imports run on their own thread while Qt comes up. Handed to the boot sequence.
struct EarlyPython {
    host::PackagedApp app;
    QString clientStorageFile;
    std::unique_ptr<host::PythonAppRunner> runner;
    // The exit-code decision arrives through the event loop, by when the boot sequence has set it.
    std::shared_ptr<std::function<void(const host::ExitDecision&)>> onDecision;
};

// Starts the packaged Python program at once when nothing needs unpacking; nullptr otherwise
// (developer mode, a first start, or any failure, which the boot sequence then meets and shows).
// Needs the application object; reads a few small files and does not wait for the program.
[[nodiscard]] std::unique_ptr<EarlyPython> startPythonEarly(const BootSettings& settings);

class BootSequence : public QObject {
    Q_OBJECT
public:
    enum class Stage {
        Preparing,   // BlankScreen or BootScreen
        Running,     // the app shell
        StartFailed, // ErrorScreen "Error starting app"
        RunFailed,   // ErrorScreen "Error running app"
    };
    Q_ENUM(Stage)

    // Shows its screens in `window`, which the caller creates hidden.
    // `early`, when given, is the program startPythonEarly started for these settings.
    BootSequence(BootSettings settings, QQmlEngine& engine, QQuickWindow& window,
                 std::unique_ptr<EarlyPython> early = nullptr, QObject* parent = nullptr);
    ~BootSequence() override;

    // Shows the first screen and starts preparing; returns at once.
    void start();

    [[nodiscard]] Stage stage() const { return m_stage; }
    [[nodiscard]] QQuickItem* screen() const { return m_screen; } // the error screen's item, for example
    [[nodiscard]] ui::AppShell* appShell() const { return m_appShell.get(); }
    [[nodiscard]] const QString& pageAddress() const { return m_pageAddress; }
    [[nodiscard]] const std::optional<QString>& assetsDirectory() const { return m_assetsDirectory; }

signals:
    void stageChanged(kelvane::boot::BootSequence::Stage stage);
    // The Python program reported an exit code other than 100: the process is to end with it.
    void exitRequested(int code);

private:
    void prepareApp();
    void prepareDeveloperMode();
    void preparePackagedMode();
    void runPythonApp(const host::PackagedApp& app);
    void onExitDecision(const host::ExitDecision& decision);

    void showAppShell();
    void showError(const QString& title, const QString& text);
    void replaceScreen(QQuickItem* screen);
    void setStage(Stage stage);

    BootSettings m_settings;
    host::LaunchArguments m_arguments;
    QQmlEngine& m_engine;
    QQuickWindow& m_window;
    BootScreens m_screens;
    QPointer<QQuickItem> m_frame;  // fills the window; holds the current screen
    QPointer<QQuickItem> m_screen;
    Stage m_stage = Stage::Preparing;
    bool m_closing = false;

    QString m_pageAddress;
    std::optional<QString> m_assetsDirectory;
    QString m_clientStorageFile;
    std::unique_ptr<ui::AppShell> m_appShell;
    std::unique_ptr<host::PythonAppRunner> m_pythonRunner;
    std::unique_ptr<EarlyPython> m_early;
};

} // namespace kelvane::boot
