// The page's window under a real window manager: requests go through the window manager and come
// back as window events, and what the user does to the window through the window manager reaches
// the page's attributes and the Python side.
#include "page_fixture.h"

#include <QProcess>
#include <QScreen>

#include <algorithm>

namespace kelvane::ui {
namespace {

using testing::SentEvent;

class WindowManager : public testing::PageFixture {
protected:
    WindowManager()
    {
        showPage(R"("v1")", R"("v1":{"i":"v1","p":"page","t":"view"})");
        EXPECT_TRUE(waitFor([&] { return window.isExposed(); }));
        EXPECT_TRUE(waitFor([&] { return framed(); })) << "the window manager frames it";
        session.pageEvents.clear();
    }

    // What the user would ask of the window manager (wmctrl speaks its protocol, as a pager does).
    void askWindowManager(const QStringList& arguments)
    {
        ASSERT_EQ(QProcess::execute("wmctrl", QStringList{"-i", "-r", windowId()} + arguments), 0);
    }
    void closeThroughWindowManager() { ASSERT_EQ(QProcess::execute("wmctrl", {"-i", "-c", windowId()}), 0); }
    [[nodiscard]] QString windowId() const { return "0x" + QString::number(window.winId(), 16); }
    // A property of the window as the X server holds it, in xprop's words.
    [[nodiscard]] QString property(const char* name) const
    {
        QProcess xprop;
        xprop.start("xprop", {"-id", windowId(), name});
        xprop.waitForFinished();
        return QString::fromUtf8(xprop.readAllStandardOutput());
    }
    [[nodiscard]] QString netWmState() const { return property("_NET_WM_STATE"); }
    // The frame the window manager draws around the window: left, right, top, bottom.
    [[nodiscard]] bool framed() const
    {
        const QString extents = property("_NET_FRAME_EXTENTS");
        return extents.contains('=') && !extents.contains("= 0, 0, 0, 0");
    }
    [[nodiscard]] bool sent(const std::string& windowEvent) const
    {
        const auto events = session.named("window_event");
        return std::find(events.begin(), events.end(), SentEvent{"page", "window_event", windowEvent}) != events.end();
    }
    [[nodiscard]] QRect workArea() const { return window.screen()->availableGeometry(); }

};

TEST_F(WindowManager, TheUserMaximizingAndRestoringIsReportedAndKeptInTheAttributes)
{
    askWindowManager({"-b", "add,maximized_vert,maximized_horz"});
    ASSERT_TRUE(waitFor([&] { return pageAttr("windowmaximized") == "true"; }));
    EXPECT_TRUE(sent("maximize"));
    EXPECT_TRUE(waitFor([&] { return window.frameGeometry().width() == workArea().width(); }));

    askWindowManager({"-b", "remove,maximized_vert,maximized_horz"});
    ASSERT_TRUE(waitFor([&] { return pageAttr("windowmaximized") == "false"; }));
    EXPECT_TRUE(sent("unmaximize"));
    EXPECT_TRUE(waitFor([&] { return window.width() == 800; })) << window.width();
    for (const auto& e : session.named("window_event"))
        EXPECT_TRUE(e.data != "move" && e.data != "resize") << *e.data;
}

TEST_F(WindowManager, AWidthAskedWhileMaximizedLandsAfterTheWindowManagerRestores)
{
    update("page", R"("windowmaximized":"true","windowwidth":"420")");
    ASSERT_TRUE(waitFor([&] { return netWmState().contains("_NET_WM_STATE_MAXIMIZED_HORZ"); })) << netWmState().toStdString();
    EXPECT_TRUE(waitFor([&] { return window.frameGeometry().width() == workArea().width(); }));

    update("page", R"("windowmaximized":"false","windowwidth":"420")");
    EXPECT_TRUE(waitFor([&] { return !netWmState().contains("MAXIMIZED") && window.width() == 420; }))
        << "width " << window.width() << ", " << netWmState().toStdString();
}

TEST_F(WindowManager, StatesAskedByThePageReachTheWindowManager)
{
    struct Case {
        const char* attribute;
        const char* netWmState;
    };
    for (const Case& c : {Case{"windowalwaysontop", "_NET_WM_STATE_ABOVE"}, Case{"windowfullscreen", "_NET_WM_STATE_FULLSCREEN"},
                          Case{"windowminimized", "_NET_WM_STATE_HIDDEN"}}) {
        SCOPED_TRACE(c.attribute);
        update("page", std::string(R"(")") + c.attribute + R"(":"true")");
        EXPECT_TRUE(waitFor([&] { return netWmState().contains(c.netWmState); })) << netWmState().toStdString();
        update("page", std::string(R"(")") + c.attribute + R"(":"false")");
        EXPECT_TRUE(waitFor([&] { return !netWmState().contains(c.netWmState); })) << netWmState().toStdString();
        // The window manager's late reports of this change settle before the next state is asked:
        // the window is back at rest and the page's attribute says so.
        EXPECT_TRUE(waitFor([&] {
            return window.windowStates() == Qt::WindowNoState && pageAttr(c.attribute) == "false" &&
                   !netWmState().contains(c.netWmState);
        })) << netWmState().toStdString();
    }
    EXPECT_TRUE(sent("enter-full-screen"));
    EXPECT_TRUE(sent("leave-full-screen"));
    EXPECT_TRUE(sent("minimize"));
}

TEST_F(WindowManager, FramelessTakesTheWindowManagersFrameAwayForGood)
{
    update("page", R"("windowframeless":"true")");
    EXPECT_TRUE(waitFor([&] { return !framed(); })) << property("_NET_FRAME_EXTENTS").toStdString();
    update("page", R"("windowframeless":"false")");
    settle();
    EXPECT_FALSE(framed()) << "the frame does not come back";
}

TEST_F(WindowManager, CloseFromTheWindowManagerIsRefusedOnlyWithPreventClose)
{
    update("page", R"("windowpreventclose":"true")");
    closeThroughWindowManager();
    ASSERT_TRUE(waitFor([&] { return sent("close"); }));
    settle();
    EXPECT_TRUE(window.isVisible()) << "refused";

    update("page", R"("windowpreventclose":"false")");
    closeThroughWindowManager();
    EXPECT_TRUE(waitFor([&] { return !window.isVisible(); }));
}

TEST_F(WindowManager, AWindowMovedByTheWindowManagerReportsItsNewPlace)
{
    askWindowManager({"-e", "0,120,90,-1,-1"});
    ASSERT_TRUE(waitFor([&] { return sent("moved"); }));
    EXPECT_TRUE(waitFor([&] {
        return pageAttr("windowleft") == std::to_string(window.x()) + ".0" &&
               pageAttr("windowtop") == std::to_string(window.y()) + ".0";
    })) << pageAttr("windowleft") << "," << pageAttr("windowtop") << " vs " << window.x() << "," << window.y();
}

} // namespace
} // namespace kelvane::ui
