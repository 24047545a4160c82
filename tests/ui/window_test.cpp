// Window attributes applied to a real (offscreen) window: what Qt reports afterwards.
#include "core/util/text.h"
#include "ui/window/window_attributes.h"
#include "ui/window/window_updater.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kelvane::ui {
namespace {

// Each test gets a fresh window shown at 40, 30 with size 300 × 200, and one WindowUpdater whose
// memory of what it applied lasts across the apply calls of that test.
class WindowAttributesTest : public ::testing::Test {
protected:
    WindowAttributesTest()
    {
        window.setGeometry(40, 30, 300, 200);
        window.show();
        settle();
    }

    // One application of the page attributes `attrs` (names as the Python side writes them).
    void apply(std::vector<std::pair<std::string, std::string>> attrs)
    {
        // Names are lowercased because the attribute map is keyed by lowercase names, as the
        // failing-step test writes "windowwidth" directly.
        for (auto& [name, value] : attrs)
            name = text::toLower(name);
        // A bare control with id and type "page" carries the attributes that readWindowAttributes
        // reads.
        Control page;
        page.id = page.type = "page";
        page.attrs = AttributeMap(std::move(attrs));
        // The same updater is reused, so each call is compared with what it last applied.
        updater.apply(readWindowAttributes(page, nullptr), operations);
        settle();
    }
    // Window requests are handled by the platform on the event loop.
    static void settle()
    {
        // Five short rounds of up to 5 ms each, so requests the platform posts back are handled
        // before the next check.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    template <typename Predicate>
    static bool waitFor(Predicate done, int deadlineMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        // Polls until the predicate holds or deadlineMs passes, processing events in rounds of at
        // most 10 ms.
        while (!done() && timer.elapsed() < deadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Evaluated once more after the loop so a condition met on the last round still counts.
        return done();
    }
    [[nodiscard]] bool has(Qt::WindowState state) const { return window.windowStates().testFlag(state); }

    QQuickWindow window;
    // Declared after window, so the pointer given to WindowOperations is to a window already
    // constructed.
    WindowOperations operations{&window};
    WindowUpdater updater;
};

TEST_F(WindowAttributesTest, WidthAloneKeepsTheHeight)
{
    apply({{"windowWidth", "420"}});
    EXPECT_TRUE(waitFor([&] { return window.width() == 420; }));
    // The height keeps the 200 set in the constructor.
    EXPECT_EQ(window.height(), 200);
}

TEST_F(WindowAttributesTest, SizeWaitsWhileMaximizedAndLandsOnceItIsNot)
{
    apply({{"windowMaximized", "true"}, {"windowWidth", "420"}});
    ASSERT_TRUE(waitFor([&] { return has(Qt::WindowMaximized); }));
    // While maximized the width request is held back.
    EXPECT_NE(window.width(), 420);

    // Width is given again with maximized false; once the window is no longer maximized the held
    // width lands.
    apply({{"windowMaximized", "false"}, {"windowWidth", "420"}});
    EXPECT_TRUE(waitFor([&] { return !has(Qt::WindowMaximized) && window.width() == 420; }))
        << "width " << window.width();
}

TEST_F(WindowAttributesTest, PositionIsIgnoredWhileACentringRequestStands)
{
    apply({{"windowCenter", "c1"}, {"windowTop", "5"}, {"windowLeft", "7"}});
    const QRect area = window.screen()->availableGeometry();
    // Centred means the frame's horizontal centre is within 1 px of the centre of the screen's
    // available area.
    ASSERT_TRUE(waitFor([&] { return std::abs(window.frameGeometry().center().x() - area.center().x()) <= 1; }));
    // The explicit top 5 and left 7 are not applied while centring is requested.
    EXPECT_NE(window.position(), QPoint(7, 5));
}

TEST_F(WindowAttributesTest, CentresOncePerNewText)
{
    apply({{"windowCenter", "c1"}});
    const QRect area = window.screen()->availableGeometry();
    auto centred = [&] { return std::abs(window.frameGeometry().center().x() - area.center().x()) <= 1; };
    ASSERT_TRUE(waitFor(centred));

    window.setPosition(3, 4); // the user moves it
    ASSERT_TRUE(waitFor([&] { return window.position() == QPoint(3, 4); }));
    // windowCenter acts on a change of its text, not on its presence, so repeating c1 keeps the
    // user's position.
    apply({{"windowCenter", "c1"}});
    EXPECT_EQ(window.position(), QPoint(3, 4)) << "the same text again does nothing";

    apply({{"windowCenter", "c2"}});
    EXPECT_TRUE(waitFor(centred));
}

TEST_F(WindowAttributesTest, NotMinimizedRestoresOnlyWhenMaximizedIsExplicitlyFalse)
{
    apply({{"windowMinimized", "true"}});
    ASSERT_TRUE(waitFor([&] { return has(Qt::WindowMinimized); }));

    // Minimized false alone, with windowMaximized absent, does not restore the window.
    apply({{"windowMinimized", "false"}});
    settle();
    EXPECT_TRUE(has(Qt::WindowMinimized)) << "maximised absent: stays minimised";

    apply({{"windowMinimized", "true"}});
    // Minimizing first again so the restore that follows starts from a minimized window.
    apply({{"windowMinimized", "false"}, {"windowMaximized", "false"}});
    EXPECT_TRUE(waitFor([&] { return !has(Qt::WindowMinimized); }));
}

TEST_F(WindowAttributesTest, AReportOfTheWindowsStateWrittenIntoTheAttributesAsksNothingOfIt)
{
    apply({{"windowMinimized", "true"}});
    ASSERT_TRUE(waitFor([&] { return has(Qt::WindowMinimized); }));
    // A report that left before the window manager had iconified the window, written into the
    // page's attributes as the window's state.
    updater.noteReportedState(WindowMediaData{.maximized = false, .minimized = false});
    apply({{"windowMinimized", "false"}, {"windowMaximized", "false"}});
    EXPECT_TRUE(has(Qt::WindowMinimized)) << "the report undid the request";
}

TEST_F(WindowAttributesTest, DestroyTakesTheWindowDown)
{
    apply({{"title", "before"}});
    ASSERT_NE(window.handle(), nullptr);
    apply({{"windowDestroy", "true"}});
    // Destroying releases the native handle.
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_FALSE(window.isVisible());
}

// The offscreen platform keeps size limits and opacity on the window but says it cannot apply them.
QtMessageHandler g_previousHandler = nullptr;
void ignorePlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only messages with that prefix are dropped; every other message goes on to the handler
    // installed before.
    if (!message.startsWith("This plugin does not support"))
        g_previousHandler(type, context, message);
}

TEST_F(WindowAttributesTest, SettingsReachTheWindow)
{
    // Saved in a global because the installed handler is a plain function and cannot capture it.
    g_previousHandler = qInstallMessageHandler(ignorePlatformLimits);
    struct Restore {
        // Reinstalls the saved handler when the test leaves, including an early return from a
        // failed ASSERT.
        ~Restore() { qInstallMessageHandler(g_previousHandler); }
    } restore;
    apply({{"title", "Kelvane"},
           {"windowBgcolor", "#ff0000"},
           {"windowMinWidth", "100"},
           {"windowMaxHeight", "500"},
           {"windowOpacity", "0.5"},
           {"windowAlwaysOnTop", "true"},
           {"windowFrameless", "true"},
           {"windowSkipTaskBar", "true"},
           {"windowIgnoreMouseEvents", "true"}});
    EXPECT_EQ(window.title(), "Kelvane");
    EXPECT_EQ(window.color(), QColor(255, 0, 0));
    EXPECT_EQ(window.minimumSize(), QSize(100, 0));
    // Only the height was limited; the width keeps Qt's default maximum of (1 << 24) − 1.
    EXPECT_EQ(window.maximumSize(), QSize((1 << 24) - 1, 500));
    EXPECT_DOUBLE_EQ(window.opacity(), 0.5);
    EXPECT_TRUE(window.flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
    // Skipping the task bar is done by making the window a Qt::Tool.
    EXPECT_EQ(window.flags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(window.flags().testFlag(Qt::WindowTransparentForInput));

    apply({{"windowAlwaysOnTop", "false"}, {"windowFrameless", "false"}, {"windowSkipTaskBar", "false"}});
    EXPECT_FALSE(window.flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint)) << "a frame does not come back";
    // Turning it off returns the window type to Qt::Window.
    EXPECT_EQ(window.flags() & Qt::WindowType_Mask, Qt::Window);
}

TEST_F(WindowAttributesTest, AFailingStepSkipsTheRestAndIsTriedAgainNextTime)
{
    // Operations without a window make the first step fail.
    WindowOperations gone(nullptr);
    Control page;
    page.id = page.type = "page";
    page.attrs = AttributeMap({{"title", "Again"}, {"windowwidth", "420"}});
    ::testing::internal::CaptureStderr();
    updater.apply(readWindowAttributes(page, nullptr), gone);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("ERROR updating window: the window is gone"), std::string::npos) << logged;

    // Nothing was remembered as applied: the next pass makes every request.
    updater.apply(readWindowAttributes(page, nullptr), operations);
    EXPECT_EQ(window.title(), "Again");
    EXPECT_TRUE(waitFor([&] { return window.width() == 420; }));
}

} // namespace
} // namespace kelvane::ui
