// The boot sequence in an offscreen window of the test process: the window's start, start
// failures on the error screen, developer mode handing the address to the app shell, and the demo
// answering a real click.
#include "boot_fixture.h"

#include "runner/boot/boot_sequence.h"
#include "ui/shell/app_shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kelvane::boot::test {
namespace {

// Each test owns one engine, one window and at most one boot sequence; the sequence exists only
// after startBoot, so a test that never calls it leaves boot null.
class BootSequenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // User folders point into the scratch directory, so anything the boot sequence unpacks or
        // writes lands there; the missing-archive test looks there for a leftover app folder.
        scratch.useAsUserFolders();
        // The environment is process-wide and WindowStartTest sets one of these, so both are
        // cleared before and after each test to keep a leftover from hiding the window in the next
        // one.
        qunsetenv("TROSK_HIDE_WINDOW_ON_START");
        qunsetenv("TROSK_HIDE_APP_ON_START");
        window.resize(640, 480);
    }
    void TearDown() override
    {
        // The sequence is destroyed here, before the warning check below, so QML warnings raised
        // while tearing it down also fail the test.
        boot.reset();
        qunsetenv("TROSK_HIDE_WINDOW_ON_START");
        qunsetenv("TROSK_HIDE_APP_ON_START");
        // takeQmlWarnings also empties the shared list, so each test starts with no warnings
        // carried over.
        EXPECT_EQ(takeQmlWarnings(), QStringList());
    }

    // Builds and starts a new sequence, replacing any earlier one. The process id is fixed at 4242
    // so the developer-mode test can expect exactly that text in the pid file.
    BootSequence& startBoot(const QStringList& arguments, bool showAppBootScreen = false)
    {
        BootSettings settings;
        settings.showAppBootScreen = showAppBootScreen;
        settings.arguments = arguments;
        settings.processId = 4242;
        settings.bundleAssetsDirectory = scratch.path("bundle");
        boot = std::make_unique<BootSequence>(settings, engine, window);
        boot->start();
        return *boot;
    }

    QString screenText(const char* objectName) const
    {
        // A missing screen or item gives text such as "<no title>" instead of a crash, so a failed
        // expectation shows which part was absent.
        auto* item = boot->screen() ? boot->screen()->findChild<QQuickItem*>(objectName) : nullptr;
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(objectName);
    }

    Scratch scratch;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<BootSequence> boot;
};

// One row per hide-at-start case: which variable to set, whether the window should be visible once
// Running, and whether it should carry Qt::Tool.
struct WindowStartCase {
    const char* name;
    const char* variable; // set to the empty text, which counts as present
    bool shown;
    bool outOfTaskBar;
};

class WindowStartTest : public BootSequenceTest, public testing::WithParamInterface<WindowStartCase> {};

TEST_P(WindowStartTest, HideAtStartVariablesDecideWhetherTheWindowAppears)
{
    const WindowStartCase& c = GetParam();
    // A null variable is the "none" row, which sets nothing.
    if (c.variable)
        qputenv(c.variable, "");
    // The only argument is a socket path that nothing serves, yet the stage still reaches Running,
    // which is when visibility is checked.
    BootSequence& sequence = startBoot({scratch.path("nobody-listens.sock")});

    // Never on screen before the boot sequence has decided, but already holding its first screen.
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(sequence.screen(), nullptr);
    EXPECT_EQ(sequence.stage(), BootSequence::Stage::Preparing);

    ASSERT_TRUE(waitUntil([&] { return sequence.stage() == BootSequence::Stage::Running; }));
    EXPECT_EQ(window.isVisible(), c.shown);
    // Only the hideApp row also sets Qt::Tool, which keeps the window out of the task bar;
    // hideWindow only leaves it hidden.
    EXPECT_EQ(window.flags().testFlag(Qt::Tool), c.outOfTaskBar);
}

// The name lambda turns each row's name into the test's suffix, for example
// Variables/WindowStartTest.HideAtStartVariablesDecideWhetherTheWindowAppears/hideApp.
INSTANTIATE_TEST_SUITE_P(Variables, WindowStartTest,
                         testing::Values(WindowStartCase{"none", nullptr, true, false},
                                         WindowStartCase{"hideWindow", "TROSK_HIDE_WINDOW_ON_START", false, false},
                                         WindowStartCase{"hideApp", "TROSK_HIDE_APP_ON_START", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class PreparingScreenTest : public BootSequenceTest, public testing::WithParamInterface<bool> {};

TEST_P(PreparingScreenTest, TheBootScreenShowsWhileTheAppIsPreparedOnlyWhenTheBuildAsksForIt)
{
    const bool asked = GetParam();
    // Checked straight after start(), which returns while the stage is still Preparing; the same
    // arguments later end in StartFailed, as the missing-archive test shows.
    BootSequence& sequence = startBoot({"--debug"}, asked);
    ASSERT_EQ(sequence.stage(), BootSequence::Stage::Preparing);
    ASSERT_NE(sequence.screen(), nullptr);
    // The boot screen's ring and message, or a blank page in the page's colour and nothing on it.
    EXPECT_EQ(sequence.screen()->findChild<QQuickItem*>("progressRing") != nullptr, asked);
    // Without the build flag the screen has no child items at all.
    if (!asked)
        EXPECT_TRUE(sequence.screen()->childItems().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Build, PreparingScreenTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "asked" : "notAsked"; });

TEST_F(BootSequenceTest, DeveloperModeHandsTheAddressAndAssetsToTheAppShell)
{
    const QString address = scratch.path("dev.sock");
    // Developer-mode argument order: "--debug", page address, pid file, assets directory.
    BootSequence& sequence = startBoot({"--debug", address, scratch.path("app.pid"), scratch.path("assets")});
    ASSERT_TRUE(waitUntil([&] { return sequence.stage() == BootSequence::Stage::Running; }));
    ASSERT_NE(sequence.appShell(), nullptr);
    EXPECT_EQ(sequence.pageAddress(), address);
    EXPECT_EQ(sequence.assetsDirectory(), scratch.path("assets"));
    // The pid file holds the settings' process id as bare decimal text with no newline.
    EXPECT_EQ(readFile(scratch.path("app.pid")), "4242");
}

TEST_F(BootSequenceTest, AnUnwritablePidFileShowsTheStartError)
{
    // Without "--debug" the first argument is still taken as the address and the second as the pid
    // file. Its folder does not exist, so writing fails and the error names the file.
    BootSequence& sequence = startBoot({scratch.path("dev.sock"), scratch.path("no/such/dir/app.pid")});
    ASSERT_TRUE(waitUntil([&] { return sequence.stage() == BootSequence::Stage::StartFailed; }));
    EXPECT_EQ(sequence.appShell(), nullptr);
    EXPECT_EQ(screenText("title"), "Error starting app");
    EXPECT_TRUE(screenText("errorText").contains("app.pid")) << screenText("errorText").toStdString();
}

TEST_F(BootSequenceTest, AMissingAppArchiveShowsTheStartErrorAndLeavesNoAppDirectory)
{
    // "--debug" alone gives no address, and packApp was never called, so no app.zip exists under
    // the bundle folder.
    BootSequence& sequence = startBoot({"--debug"});
    ASSERT_TRUE(waitUntil([&] { return sequence.stage() == BootSequence::Stage::StartFailed; }));
    EXPECT_EQ(screenText("title"), "Error starting app");
    EXPECT_TRUE(screenText("errorText").contains("app.zip")) << screenText("errorText").toStdString();
    EXPECT_EQ(sequence.appShell(), nullptr);
    // A failed start must not leave a partly created app folder under the user data folder.
    EXPECT_FALSE(QFileInfo::exists(scratch.path("data/" + QCoreApplication::applicationName() + "/trosk/app")));
}

// The first visible item below `root` whose "text" is `text`, depth first.
QQuickItem* findItemWithText(QQuickItem* root, const QString& text)
{
    // An invisible item is never returned itself, but its children are still searched.
    if (root->isVisible() && root->property("text").toString() == text)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItemWithText(child, text))
            return found;
    return nullptr;
}

// Runs the demo as a separate Python process, boots against its socket, clicks "+1" and expects
// the counter text to go from "0" to "1".
TEST_F(BootSequenceTest, TheDemoCountsAClickOnItsButton)
{
    const QString address = scratch.path("demo.sock");
    QProcess demo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The demo and the boot sequence are given the same socket path.
    environment.insert("TROSK_SERVER_UDS_PATH", address);
    environment.insert("PYTHONPATH", QStringLiteral(KELVANE_PYTHON_PACKAGE_DIR));
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral(KELVANE_PYTHON), {QStringLiteral(KELVANE_DEMO_MAIN)});
    ASSERT_TRUE(demo.waitForStarted(10000));

    startBoot({address});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem* button = nullptr;
    // The button can be found before layout has sized it, so the wait also requires a width.
    ASSERT_TRUE(waitUntil([&] {
        button = findItemWithText(window.contentItem(), "+1");
        return button && button->width() > 0;
    }));
    EXPECT_NE(findItemWithText(window.contentItem(), "0"), nullptr);
    // Layouts place their children in the polish before the next frame: click after it.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    window.update();
    ASSERT_TRUE(frames.wait(10000));

    // mapToScene gives window coordinates here, since the content item fills the window.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    EXPECT_TRUE(waitUntil([&] { return findItemWithText(window.contentItem(), "1") != nullptr; }));

    // The demo is killed so it does not outlive the test.
    demo.kill();
    demo.waitForFinished(10000);
}

} // namespace
} // namespace kelvane::boot::test
