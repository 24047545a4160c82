// A packaged program that raises, run by the real embedded interpreter inside this test process:
// the boot sequence shows "Error running app" with the program's traceback. Alone in its
// executable, as an interpreter starts once per process.
#include "boot_fixture.h"

#include "runner/boot/boot_sequence.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace kelvane::boot::test {
namespace {

TEST(BootPythonTest, AProgramThatRaisesShowsItsTracebackOnTheErrorScreen)
{
    Scratch scratch;
    scratch.useAsUserFolders();
    packApp(scratch.path("bundle"), {{"main.py", "print('starting up')\nraise ValueError('no such widget: \"gizmo\"')\n"}});

    QQmlEngine engine;
    QQuickWindow window;
    BootSettings settings;
    settings.processId = QCoreApplication::applicationPid();
    settings.bundleAssetsDirectory = scratch.path("bundle");
    BootSequence boot(settings, engine, window);
    bool exitRequested = false;
    QObject::connect(&boot, &BootSequence::exitRequested, [&] { exitRequested = true; });
    boot.start();

    ASSERT_TRUE(waitUntil([&] { return boot.stage() == BootSequence::Stage::RunFailed; }, 60000));
    EXPECT_FALSE(exitRequested);
    EXPECT_EQ(boot.appShell(), nullptr);
    const QString title = boot.screen()->findChild<QQuickItem*>("title")->property("text").toString();
    const QString shown = boot.screen()->findChild<QQuickItem*>("errorText")->property("text").toString();
    EXPECT_EQ(title, "Error running app");
    EXPECT_TRUE(shown.startsWith("starting up\nTraceback (most recent call last):")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("ValueError: no such widget: \"gizmo\"")) << shown.toStdString();
    EXPECT_EQ(takeQmlWarnings(), QStringList());
}

} // namespace
} // namespace kelvane::boot::test
