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
    BootSequence(BootSettings settings, QQmlEngine& engine, QQuickWindow& window, QObject* parent = nullptr);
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
};

} // namespace kelvane::boot
