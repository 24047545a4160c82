/*
 * Checks a "troskapp" control, which hosts a nested app with its own services, store and server
 * session inside the outer page. If the nested session gives up connecting, the outer backend
 * receives an "error" event for the hosting control, and the control keeps that error. Without a
 * url the nested page is still built, and prop updates reuse the same services while passing a new
 * url on to the nested store. Removing the control from the tree closes its session's socket to a
 * listening local server.
 */
#include "ui/controls/app/trosk_app_control.h"
#include "ui/shell/app_shell.h"
#include "ui_fixture.h"
#include "../net/session_fixture.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

namespace kelvane::ui {
namespace {

// Null when "nested" is missing or is not a TroskAppControl, so each test asserts on it before
// using it.
class NestedApp : public testing::UiFixture {
protected:
    TroskAppControl* nested() { return dynamic_cast<TroskAppControl*>(find("nested")); }
};

TEST_F(NestedApp, GivingUpReachesTheOuterProgramAsAnErrorEventOfTheHostingControl)
{
    // Nobody listens at this path: the nested session retries every 20 ms and gives up after 100 ms
    // of its clock, which the test moves by hand, so a busy machine cannot make it give up early.
    net::testing::ManualTiming clock;
    // The hook runs on the nested session, so its retries wait on the test's manual clock and not
    // on real time.
    context->configureNestedSession = [&clock](net::Session& session) { session.setTiming(clock.timing()); };
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["nested"]},
        "nested":{"i":"nested","p":"v","t":"troskapp","c":[],"url":"/nonexistent/kelvane-test.sock",
                  "reconnectintervalms":"20","reconnecttimeoutms":"100","height":"100"})");
    ASSERT_NE(nested(), nullptr);
    ASSERT_NE(nested()->nestedApp(), nullptr);
    // The nested app keeps its own store, so its controls never mix with the outer fixture's
    // store.
    EXPECT_NE(&nested()->nestedApp()->services()->store(), &store) << "its own store";
    // Each pass waits until the session has asked for its attempt-th delay, checks that no event
    // has been sent yet, then fires that delay; with 20 ms retries and a 100 ms limit this ends
    // after about five, and the bound of 10 catches a session that never gives up.
    for (std::size_t attempt = 1; !nested()->errorsHandler().error(); ++attempt) {
        ASSERT_TRUE(clock.waitForDelays(attempt)) << "a failed attempt asks for the next one";
        ASSERT_LE(attempt, 10u) << "it never gives up";
        EXPECT_TRUE(backend.events.empty()) << "no error before the time-out, attempt " << attempt;
        clock.fireNext();
    }
    // The last delay asked for is the 20 ms reconnect interval.
    EXPECT_EQ(clock.delays.back(), 20);
    // The error event reaches the backend asynchronously, so the event loop runs until it arrives.
    ASSERT_TRUE(waitFor([&] { return !backend.events.empty(); }));
    EXPECT_EQ(backend.events.front(),
              (testing::SentEvent{"nested", "error", std::string(kTimelyConnectionError)}));
    EXPECT_EQ(nested()->errorsHandler().error(), std::string(kTimelyConnectionError)) << "it stays set";
}

// The same control with no url builds a nested app whose store has an empty page address.
TEST_F(NestedApp, WithoutUrlItStillBuildsAndTheSameAddressKeepsItsServices)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["nested"]},
        "nested":{"i":"nested","p":"v","t":"troskapp","c":[]})");
    ASSERT_NE(nested(), nullptr);
    AppServices* services = nested()->nestedApp()->services();
    net::Session* server = &services->server();
    EXPECT_EQ(services->store().state().pageUri, "");
    EXPECT_NE(nested()->nestedApp()->pageElement(), nullptr) << "its page is built";
    // Updates that leave the url alone keep the same services and the same server session, as the
    // pointer checks show.
    update("nested", R"("height":"50","appstartupscreenmessage":"Wait")");
    EXPECT_EQ(nested()->nestedApp()->services(), services);
    EXPECT_EQ(&nested()->nestedApp()->services()->server(), server);
    // A new url is passed to the nested store as its page address.
    update("nested", R"("url":"/tmp/elsewhere.sock")");
    EXPECT_EQ(nested()->nestedApp()->services()->store().state().pageUri, "/tmp/elsewhere.sock");
}

TEST_F(NestedApp, LeavingTheTreeDisconnectsItsSession)
{
    // The socket lives in a temporary directory, so each run gets a fresh path that is removed
    // afterwards.
    QTemporaryDir dir;
    QLocalServer python;
    const QString path = dir.filePath("nested.sock");
    ASSERT_TRUE(python.listen(path));
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["nested"]},
        "nested":{"i":"nested","p":"v","t":"troskapp","c":[],"url":")" + path.toStdString() + R"("})");
    // First the nested session connects, then it writes its registration, so the removal below
    // happens on a live session.
    ASSERT_TRUE(waitFor([&] { return python.hasPendingConnections(); })) << "the nested session connects";
    QLocalSocket* connection = python.nextPendingConnection();
    ASSERT_TRUE(waitFor([&] { return connection->bytesAvailable() > 0; })) << "and registers";
    // The outer program removes the control the way a real message would.
    receive(R"({"action":"removeControl","payload":{"ids":["nested"]}})");
    settle();
    EXPECT_EQ(find("nested"), nullptr);
    // The server side sees the socket close once the control has left the tree.
    EXPECT_TRUE(waitFor([&] { return connection->state() == QLocalSocket::UnconnectedState; }));
}

} // namespace
} // namespace kelvane::ui
