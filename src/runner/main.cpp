// The kelvane program: one main window showing the app shell. Developer mode (an address as the
// first argument) connects to a Python program started elsewhere.
#include "shell/trosk_app.h"
#include "util/log.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int kDefaultWindowWidth = 1024;
constexpr int kDefaultWindowHeight = 768;
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("Kelvane");
    QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.removeAll("--debug") > 0)
        kelvane::log::setDebugEnabled(true);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: kelvane [--debug] ADDRESS\n"
                             "  ADDRESS: a Unix-domain socket path, tcp://host:port or http(s)://host:port/path\n");
        return 2;
    }

    QQmlEngine engine;
    QQuickWindow window;
    window.resize(kDefaultWindowWidth, kDefaultWindowHeight);
    QQuickItem* host = window.contentItem();

    kelvane::ui::TroskAppConfig config;
    config.pageAddress = arguments.front().toStdString();
    kelvane::ui::TroskApp shell(config, engine, host);
    window.show();
    shell.start();

    // For screenshots of the running app: KELVANE_SCREENSHOT=file.png saves the window after
    // KELVANE_SCREENSHOT_DELAY_MS (default 1500) and quits.
    const QString screenshot = qEnvironmentVariable("KELVANE_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        bool ok = false;
        int delay = qEnvironmentVariableIntValue("KELVANE_SCREENSHOT_DELAY_MS", &ok);
        QTimer::singleShot(ok ? delay : 1500, &window, [&window, screenshot] {
            window.grabWindow().save(screenshot);
            QGuiApplication::quit();
        });
    }
    return QGuiApplication::exec();
}
