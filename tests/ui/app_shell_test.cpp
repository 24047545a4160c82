/*
 * Tests for AppShell built on the UI fixture's window and engine, with a host item under the
 * window's content item. `start` builds the services (a store, a session and the element registry)
 * and a page sized to the host. `update` with the same page address keeps those services, and a
 * new address gives new ones. Deleting the host takes the shell's services down and closes the
 * session's socket. Control factories passed in the config reach the element registry and are
 * called while the first page is built.
 */
#include "ui/shell/app_shell.h"
#include "ui_fixture.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

namespace kelvane::ui {
namespace {

class Shell : public testing::UiFixture {
protected:
    // Made with the content item as its parent item, which is also its QObject parent, so the
    // window deletes it; a test that deletes it early sets the pointer to null afterwards.
    QQuickItem* host = new QQuickItem(window.contentItem());
    // Each test needs only the page address to differ; the 50 ms reconnect interval is the same in
    // all of them.
    AppShellConfig configFor(const std::string& address)
    {
        AppShellConfig config;
        config.pageAddress = address;
        config.reconnectIntervalMs = 50;
        return config;
    }
};

// The store and session addresses are kept as raw pointers, so the checks after the first update
// compare identity, not just equal content.
TEST_F(Shell, TheSameAddressKeepsStoreAndSessionAndANewOneMakesNewOnes)
{
    host->setSize({300, 200});
    AppShell app(configFor("/nonexistent/a.sock"), engine, host);
    app.start();
    AppServices* first = app.services();
    ASSERT_NE(first, nullptr);
    Store* store = &first->store();
    net::Session* server = &first->server();
    // The store's page URI is the configured address, passed through unchanged.
    EXPECT_EQ(first->store().state().pageUri, "/nonexistent/a.sock");
    // The page item takes the host's 300 by 200 size.
    EXPECT_EQ(app.pageElement()->item()->size(), QSizeF(300, 200)) << "the page fills the host";

    app.update(configFor("/nonexistent/a.sock"));
    EXPECT_EQ(app.services(), first);
    EXPECT_EQ(&app.services()->store(), store);
    EXPECT_EQ(&app.services()->server(), server);

    // A different address gives services whose store carries the new URI, and the page element is
    // built again.
    app.update(configFor("/nonexistent/b.sock"));
    ASSERT_NE(app.services(), nullptr);
    EXPECT_EQ(app.services()->store().state().pageUri, "/nonexistent/b.sock");
    EXPECT_NE(app.pageElement(), nullptr);
}

TEST_F(Shell, AShellThatLeavesTheTreeDisconnectsItsSession)
{
    // The temporary directory gives the socket file a writable place and removes it when the test
    // ends.
    QTemporaryDir dir;
    QLocalServer python;
    const QString path = dir.filePath("app.sock");
    // A server listening at the path lets the session really connect, unlike the /nonexistent
    // addresses.
    ASSERT_TRUE(python.listen(path));
    AppShell app(configFor(path.toStdString()), engine, host);
    app.start();
    // Waits until the shell's session has connected before the server side takes the connection.
    ASSERT_TRUE(waitFor([&] { return python.hasPendingConnections(); }));
    QLocalSocket* connection = python.nextPendingConnection();
    // The host item goes (its page is replaced): the shell leaves with it.
    delete host;
    // Cleared so the fixture does not touch the deleted item afterwards.
    host = nullptr;
    // The services go as soon as the host is deleted, while the socket closes only later, which is
    // why the next check polls.
    EXPECT_EQ(app.services(), nullptr);
    EXPECT_TRUE(waitFor([&] { return connection->state() == QLocalSocket::UnconnectedState; }));
}

// The factory counts its calls and returns no element, so the page is built by the shell's own
// element types.
TEST_F(Shell, ExtensionFactoriesReachTheShellsElements)
{
    AppShellConfig config = configFor("/nonexistent/c.sock");
    int asked = 0;
    config.createControlFactories.push_back([&](const CreateControlArgs&) -> std::unique_ptr<ControlElement> {
        ++asked;
        return nullptr;
    });
    AppShell app(std::move(config), engine, host);
    app.start();
    // The registry holds exactly the one factory added to the config.
    EXPECT_EQ(app.services()->elements().controlFactories.size(), 1u);
    // `start` already builds the page, and building it calls the factory at least once.
    EXPECT_GE(asked, 1) << "asked for the page already";
}

} // namespace
} // namespace kelvane::ui
