/*
 * Checks the loading cover over the page's views. With a startup screen set, the cover shows its
 * message while connecting. It hides once a registration carries a session, and it returns with
 * isLoading false and the error as its message when a registration reports an error. Without a
 * startup screen, no cover exists while connecting, but an error still creates one, and the next
 * good registration hides it. mountPage builds the page from the store's "page" record; in these
 * tests the startup screen is set before it is called.
 */
#include "ui_fixture.h"

namespace kelvane::ui {
namespace {

class LoadingPage : public testing::UiFixture {
protected:
    // Builds the page element from the store's "page" record, mounts it on the window's content
    // item, sizes it to the window and settles.
    void mountPage()
    {
        page = createControlElement(*context, *store.state().get("page"), nullptr);
        page->mount(window.contentItem());
        page->item()->setSize(window.size());
        settle();
    }
};

TEST_F(LoadingPage, CoversTheViewsWhileConnectingOnlyWhenEnabled)
{
    // The startup screen is enabled with its message before the page is built, so the cover shows
    // from the start with isLoading true.
    context->setStartupScreen({true, "Getting things ready…"});
    mountPage();
    ASSERT_NE(loadingPage(), nullptr);
    EXPECT_TRUE(loadingPage()->isVisible());
    EXPECT_TRUE(loadingPage()->property("isLoading").toBool());
    EXPECT_EQ(loadingPage()->property("message").toString(), "Getting things ready…");

    // A registration that carries a session and no error hides the cover.
    receive(R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s",
        "controls":{"page":{"i":"page","p":"","t":"page","c":[]}}}}})");
    settle();
    EXPECT_FALSE(loadingPage()->isVisible()) << "registered: the views show";

    // A later registration with an error and no session shows the cover again, now with isLoading
    // false and the error text as its message.
    receive(R"({"action":"registerWebClient","payload":{"error":"Python app failed","appInactive":false}})");
    settle();
    EXPECT_TRUE(loadingPage()->isVisible());
    EXPECT_FALSE(loadingPage()->property("isLoading").toBool());
    EXPECT_EQ(loadingPage()->property("message").toString(), "Python app failed");
}

TEST_F(LoadingPage, DisabledStartupScreenLeavesTheViewsUncoveredButShowsAFailure)
{
    mountPage();
    // Without a startup screen, no loading page exists at all while connecting.
    EXPECT_EQ(loadingPage(), nullptr) << "no spinner while connecting";

    // The app's main failed (developer mode has no start-up screen): the traceback shows.
    const std::string traceback = "Traceback (most recent call last):\\n  File \\\"main.py\\\", line 3, in main\\n"
                                  "    page.add(kv.Text(1 / 0))\\nZeroDivisionError: division by zero";
    // The traceback is written with \\n and \\\", so the JSON carries escapes. Once decoded, the
    // message holds real newlines and quotes, which the contains check matches with "\n".
    receive(R"({"action":"registerWebClient","payload":{"error":")" + traceback + R"(","appInactive":false}})");
    settle();
    // The error creates the loading page even though none existed while connecting.
    ASSERT_NE(loadingPage(), nullptr);
    EXPECT_TRUE(loadingPage()->isVisible());
    EXPECT_FALSE(loadingPage()->property("isLoading").toBool());
    EXPECT_TRUE(loadingPage()->property("message").toString().contains("line 3, in main\n    page.add"));

    // The next good registration (the app reloaded) clears it.
    receive(R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s",
        "controls":{"page":{"i":"page","p":"","t":"page","c":[]}}}}})");
    settle();
    EXPECT_FALSE(loadingPage()->isVisible());
}

} // namespace
} // namespace kelvane::ui
