// The boot screen's layout, and the error screen: its title and text, the Copy button pressed with a real click, the snack bar,
// and a long text that scrolls.
#include "boot_fixture.h"

#include "runner/boot/boot_screens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvane::boot::test {
namespace {

// Each test gets a real, exposed window so clicks reach items. The screens object is declared
// after the engine, so it is constructed after the engine and destroyed before it.
class ErrorScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(480, 320);
        window.show();
        // Waiting for exposure means later clicks and size checks run against a window that has a
        // surface.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { EXPECT_EQ(takeQmlWarnings(), QStringList()); }

    QQuickItem* show(const QString& text)
    {
        // Each call makes a new error screen under the content item. Tests expect kErrorRunningApp
        // to render as "Error running app".
        QQuickItem* screen = screens.createErrorScreen(kErrorRunningApp, text, window.contentItem());
        return screen;
    }
    // Finds a part by objectName among all of the screen's descendants; returns null when absent.
    static QQuickItem* part(QQuickItem* screen, const char* name) { return screen->findChild<QQuickItem*>(name); }

    QQmlEngine engine;
    QQuickWindow window;
    BootScreens screens{engine};
};

TEST_F(ErrorScreenTest, ShowsTheTitleAndTheTextFillingTheWindow)
{
    QQuickItem* screen = show("Traceback (most recent call last):\nValueError: bad");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(part(screen, "title")->property("text").toString(), "Error running app");
    EXPECT_EQ(part(screen, "errorText")->property("text").toString(), "Traceback (most recent call last):\nValueError: bad");
    EXPECT_EQ(screen->size(), window.contentItem()->size());
    window.resize(600, 400);
    // The screen follows later window resizes, not only the size at creation.
    EXPECT_TRUE(waitUntil([&] { return screen->width() == 600 && screen->height() == 400; }));
}

TEST_F(ErrorScreenTest, CopyPutsTheTextOnTheClipboardAndShowsTheSnackBarForAWhile)
{
    const QString text = "line one\nline two with ünïcode";
    QQuickItem* screen = show(text);
    ASSERT_NE(screen, nullptr);
    // The clipboard first holds other text, so the check after the click proves that the copy
    // happened.
    QGuiApplication::clipboard()->setText("something else");
    // The snack bar stays 4 seconds; a short duration keeps the test quick.
    EXPECT_EQ(screen->property("snackBarDurationMs").toInt(), 4000);
    // The duration is a writable property read at run time, so 100 ms shortens the wait below.
    screen->setProperty("snackBarDurationMs", 100);
    QQuickItem* snackBar = part(screen, "snackBar");
    ASSERT_NE(snackBar, nullptr);
    EXPECT_FALSE(snackBar->isVisible());

    QQuickItem* copy = part(screen, "copyButton");
    ASSERT_NE(copy, nullptr);
    // A click before layout gives the button a width would land on nothing.
    ASSERT_TRUE(waitUntil([&] { return copy->width() > 0 && window.isExposed(); }));
    const QPoint centre = copy->mapToScene(QPointF(copy->width() / 2, copy->height() / 2)).toPoint();
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre);

    // Checked straight after the click, with no wait: the copy has already happened by then.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_TRUE(snackBar->isVisible());
    EXPECT_TRUE(waitUntil([&] { return !snackBar->isVisible(); }));
}

TEST_F(ErrorScreenTest, ALongTextScrollsAndCanBeSelected)
{
    QString text;
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("  File \"main.py\", line %1, in <module>\n").arg(line);
    QQuickItem* screen = show(text);
    QQuickItem* body = part(screen, "errorText");
    // The scroller is reached by walking two parents up from the text item.
    auto* scroller = body->parentItem()->parentItem(); // TextEdit → Flickable's content item → Flickable
    ASSERT_TRUE(waitUntil([&] { return scroller->property("contentHeight").toReal() > scroller->height(); }));
    scroller->setProperty("contentY", 500);
    // contentY keeps 500, so the content reaches at least that far past the top.
    EXPECT_EQ(scroller->property("contentY").toReal(), 500);

    QMetaObject::invokeMethod(body, "selectAll");
    // Selecting all covers the whole text, including the indentation and every line break.
    EXPECT_EQ(body->property("selectedText").toString().size(), text.size());
}

TEST_F(ErrorScreenTest, TheBootScreenCentresItsRingAndMessage)
{
    QQuickItem* screen = screens.createBootScreen(window.contentItem());
    ASSERT_NE(screen, nullptr);
    QQuickItem* ring = part(screen, "progressRing");
    QQuickItem* message = part(screen, "message");
    ASSERT_TRUE(ring && message);
    EXPECT_EQ(ring->size(), QSizeF(30, 30));
    EXPECT_EQ(message->property("text").toString(), QString::fromUtf8("Preparing the app for its first launch…"));
    const QRectF ringArea = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    const QRectF messageArea = message->mapRectToScene(QRectF(0, 0, message->width(), message->height()));
    // The message starts exactly 10 pixels below the ring.
    EXPECT_DOUBLE_EQ(messageArea.top() - ringArea.bottom(), 10);
    // The column of both is centred vertically in the window.
    EXPECT_NEAR(ringArea.top() + (messageArea.bottom() - ringArea.top()) / 2, window.height() / 2.0, 1);
}

} // namespace
} // namespace kelvane::boot::test
