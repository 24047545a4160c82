// The service controls on a real offscreen window: the file picker with a double for the desktop's
// dialogs and uploads to a real HTTP server on 127.0.0.1, the haptic and announcement methods, and
// the shake detector fed a synthetic accelerometer stream.

#include "core/store/actions.h"
#include "http_test_server.h"
#include "ui/controls/services/accelerometer.h"
#include "ui/controls/services/file_dialog.h"
#include "ui_fixture.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace kelvane::ui::testing {
namespace {

// Records write-backs and method handlers as the session would keep them; write-backs reach the
// store first, as with a session.
class ServiceBackend : public RecordingBackend {
public:
    explicit ServiceBackend(Store& store) : m_store(store) {}
    std::vector<std::pair<std::string, net::ControlProps>> writes;
    std::map<std::string, MethodHandler> methods;
    // Every event and write-back in the order they were sent, as "event NAME" / "write ATTR=VALUE".
    std::vector<std::string> order;

    void triggerControlEvent(const std::string& id, const std::string& name,
                             const std::optional<std::string>& data) override
    {
        order.push_back("event " + name);
        RecordingBackend::triggerControlEvent(id, name, data);
    }
    void updateControlState(const std::string& id, const net::ControlProps& props, bool client, bool) override
    {
        writes.emplace_back(id, props);
        for (const auto& [name, value] : props)
            order.push_back("write " + name + "=" + value);
        if (client) {
            protocol::PropsEntry entry{id, {}};
            for (const auto& [name, value] : props)
                entry.values.emplace_back(name, value);
            m_store.dispatch(UpdateControlPropsAction{{entry}});
        }
    }
    void subscribeMethods(const std::string& id, MethodHandler handler) override { methods[id] = std::move(handler); }
    void unsubscribeMethods(const std::string& id) override { methods.erase(id); }

    // Invokes a method as the Python side would; true when a handler answered.
    bool invoke(const std::string& id, const std::string& name, const MethodArguments& arguments)
    {
        const auto it = methods.find(id);
        if (it == methods.end())
            return false;
        bool answered = false;
        it->second(name, arguments, [&](MethodResult) { answered = true; });
        return answered;
    }
    [[nodiscard]] std::vector<nlohmann::json> data(const std::string& name) const
    {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e.name == name)
                out.push_back(e.data ? nlohmann::json::parse(*e.data) : nlohmann::json());
        return out;
    }

private:
    Store& m_store;
};

// Stands in for the desktop's dialogs: records each request and answers when the test says.
struct DialogDouble {
    std::vector<FileDialogRequest> requests;
    FileDialogDone pending;
    void answer(std::optional<std::vector<std::string>> paths)
    {
        ASSERT_TRUE(pending) << "no dialog is open";
        std::exchange(pending, nullptr)(std::move(paths));
    }
};

class Services : public UiFixture {
protected:
    Services() : services(store)
    {
        context = std::make_unique<ElementContext>(store, services, engine);
        setFileDialogFactory([this](ElementContext&, QQuickItem*) {
            struct Service : FileDialogService {
                DialogDouble* dialogs;
                void open(const FileDialogRequest& request, FileDialogDone done) override
                {
                    dialogs->requests.push_back(request);
                    dialogs->pending = std::move(done);
                }
            };
            auto service = std::make_unique<Service>();
            service->dialogs = &dialogs;
            return service;
        });
    }
    ~Services() override
    {
        page.reset();
        context.reset();
        setFileDialogFactory({});
    }

    // A page whose only control is the service control `record` (JSON of its record, id "s").
    void showService(const std::string& record)
    {
        show(R"("off")", R"("off":{"i":"off","p":"page","t":"offstage","c":["s"]},"s":)" + record);
    }
    std::string attr(const std::string& name) const
    {
        const auto s = store.state().get("s");
        return s && s->attr(name) ? *s->attr(name) : "(absent)";
    }
    // Writes a file of `size` bytes (a repeating pattern) and returns its path.
    std::string writeFile(const QString& name, qint64 size)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 7 + 3);
        for (qint64 left = size; left > 0; left -= block.size())
            file.write(block.constData(), std::min<qint64>(left, block.size()));
        return file.fileName().toStdString();
    }
    static QByteArray sha256Of(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        return hash.result();
    }
    // Picks `paths` through the dialog double.
    void pick(const std::vector<std::string>& paths)
    {
        update("s", R"("state":"pickFiles")");
        dialogs.answer(paths);
        settle();
    }
    // Waits until `count` upload events ended (with an error or the final progress).
    bool waitForUploadEnds(std::size_t count)
    {
        return waitFor([&] {
            std::size_t ends = 0;
            for (const auto& e : services.data("upload"))
                ends += !e["error"].is_null() || e["progress"] == 1.0;
            return ends >= count;
        }, 60000);
    }

    ServiceBackend services;
    DialogDouble dialogs;
    QTemporaryDir dir;
};

TEST_F(Services, PickFilesOpensOnceClearsStateBeforeTheResultAndOpensAgain)
{
    showService(R"({"i":"s","p":"off","t":"filepicker","c":[]})");
    const std::string a = writeFile("a.txt", 10), b = writeFile("b.bin", 2000);
    update("s", R"("state":"pickFiles","allowmultiple":"true")");
    update("s", R"("dialogtitle":"ignored while open")");
    ASSERT_EQ(dialogs.requests.size(), 1u) << "a rebuild with the same state opens nothing";
    EXPECT_TRUE(dialogs.requests[0].allowMultiple);
    dialogs.answer(std::vector<std::string>{a, b, dir.filePath("gone.txt").toStdString()});
    settle();
    EXPECT_EQ(attr("state"), "(absent)");
    EXPECT_EQ(services.order, (std::vector<std::string>{"write state=", "event result"}));
    const auto result = services.data("result").at(0);
    EXPECT_TRUE(result["path"].is_null());
    EXPECT_EQ(result["files"], nlohmann::json::parse(R"([{"id":0,"name":"a.txt","path":")" + a + R"(","size":10},
        {"id":1,"name":"b.bin","path":")" + b + R"(","size":2000},
        {"id":2,"name":"gone.txt","path":")" + dir.filePath("gone.txt").toStdString() + R"(","size":0}])"));
    // The client cleared "state": the same operation asked again opens the dialog again.
    update("s", R"("state":"PICKFILES")");
    EXPECT_EQ(dialogs.requests.size(), 2u);
}

TEST_F(Services, EachOperationGetsItsOptionsAndReportsItsResult)
{
    struct Case {
        const char* attrs;
        FileDialogRequest::Kind kind;
        const char* fileType;
        std::optional<std::vector<std::string>> answer;
        const char* result;
    };
    const Case cases[] = {
        {R"("state":"pickFiles","allowedextensions":"[\"txt\"]","filetype":"image")", FileDialogRequest::Kind::pickFiles,
         "custom", std::nullopt, R"({"path":null,"files":null})"},
        {R"("state":"pickFiles","filetype":"Video")", FileDialogRequest::Kind::pickFiles, "video",
         std::vector<std::string>{}, R"({"path":null,"files":[]})"},
        {R"("state":"pickFiles","filetype":"pictures","allowedextensions":"[]")", FileDialogRequest::Kind::pickFiles,
         "any", std::nullopt, R"({"path":null,"files":null})"},
        {R"("state":"saveFile","dialogtitle":"Save report","filename":"r.pdf","initialdirectory":"/tmp")",
         FileDialogRequest::Kind::saveFile, "any", std::vector<std::string>{"/tmp/r.pdf"},
         R"({"path":"/tmp/r.pdf","files":null})"},
        {R"("state":"saveFile")", FileDialogRequest::Kind::saveFile, "any", std::nullopt, R"({"path":null,"files":null})"},
        {R"("state":"getDirectoryPath","initialdirectory":"/srv")", FileDialogRequest::Kind::directory, "any",
         std::vector<std::string>{"/srv/data"}, R"({"path":"/srv/data","files":null})"},
    };
    showService(R"({"i":"s","p":"off","t":"filepicker","c":[]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        const std::size_t before = dialogs.requests.size();
        receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"s","dialogtitle":"","filename":"",
            "initialdirectory":"","allowedextensions":"","filetype":""}]}})");
        update("s", c.attrs);
        ASSERT_EQ(dialogs.requests.size(), before + 1);
        const FileDialogRequest& request = dialogs.requests.back();
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.fileType, c.fileType);
        dialogs.answer(c.answer);
        settle();
        EXPECT_EQ(services.data("result").back(), nlohmann::json::parse(c.result));
    }
    EXPECT_EQ(dialogs.requests[0].allowedExtensions, std::vector<std::string>{"txt"});
    EXPECT_EQ(fileDialogNameFilters(dialogs.requests[0]), QStringList{"Files (*.txt)"});
    EXPECT_EQ(dialogs.requests[3].dialogTitle, "Save report");
    EXPECT_EQ(dialogs.requests[3].fileName, "r.pdf");
    EXPECT_EQ(dialogs.requests[3].initialDirectory, "/tmp");
}

TEST_F(Services, AStateNoOperationKnowsStartsNothing)
{
    showService(R"({"i":"s","p":"off","t":"filepicker","c":[],"state":"openEverything"})");
    update("s", R"("allowedextensions":"not json")");
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(services.events.empty());
    // The malformed list spoils only itself: a pick still opens, offering any file.
    update("s", R"("state":"pickFiles")");
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].fileType, "any");
}

TEST_F(Services, UploadsStreamEachFileInTurnWithProgressAndLeaveThePickedList)
{
    HttpTestServer server;
    server.answer("/created", {201, {}});
    showService(R"({"i":"s","p":"off","t":"filepicker","c":[]})");
    const std::string big = writeFile("big.bin", 50 << 20), small = writeFile("small.txt", 3000);
    pick({big, small});
    // Entry id 1 first, then id 0: the second file goes first. The unknown one is skipped silently.
    const nlohmann::json list = {
        {{"id", 1}, {"name", "small.txt"}, {"upload_url", server.url("/created?k=1").toStdString()}, {"method", "PUT"}},
        {{"id", 7}, {"name", "nothing.txt"}, {"upload_url", server.url("/x").toStdString()}, {"method", "PUT"}},
        {{"id", 0}, {"name", "big.bin"}, {"upload_url", server.url("/ok").toStdString()}, {"method", "POST"}}};
    update("s", "\"upload\":" + nlohmann::json(list.dump()).dump());
    ASSERT_TRUE(waitForUploadEnds(2));

    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0].method, "PUT");
    EXPECT_EQ(server.requests[0].target, "/created?k=1");
    EXPECT_EQ(server.requests[1].method, "POST");
    EXPECT_EQ(server.requests[1].contentLength, QByteArray::number(50 << 20));
    EXPECT_EQ(server.requests[1].bodySize, 50 << 20);
    EXPECT_EQ(server.requests[1].sha256, sha256Of(big)) << "the file arrives byte for byte";

    // Per file: 0 first, then rising fractions at most one per tenth, then 1.0.
    std::map<std::string, std::vector<double>> progress;
    std::vector<std::string> fileOrder;
    for (const auto& e : services.data("upload")) {
        EXPECT_TRUE(e["error"].is_null()) << e.dump();
        const std::string name = e["file_name"];
        if (progress[name].empty())
            fileOrder.push_back(name);
        progress[name].push_back(e["progress"]);
    }
    EXPECT_EQ(fileOrder, (std::vector<std::string>{"small.txt", "big.bin"}));
    for (const auto& [name, steps] : progress) {
        SCOPED_TRACE(name);
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps.front(), 0.0);
        EXPECT_EQ(steps.back(), 1.0);
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        EXPECT_LE(steps.size(), 13u) << "about one event per tenth";
    }
    EXPECT_GE(progress["big.bin"].size(), 5u) << "a big file reports its way";

    // Uploaded files leave the list: the same entries again send nothing.
    const std::size_t eventsBefore = services.events.size();
    update("s", "\"upload\":" + nlohmann::json(list.dump() + " ").dump());
    settle();
    EXPECT_EQ(services.events.size(), eventsBefore);
    EXPECT_EQ(server.requests.size(), 2u);
}

TEST_F(Services, FailedUploadsReportTheirErrorAndTheRunGoesOn)
{
    HttpTestServer server;
    server.answer("/fail", {500, "disk full"});
    server.answer("/refuse", {413, "too large", true});
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    showService(R"({"i":"s","p":"off","t":"filepicker","c":[]})");
    const std::string a = writeFile("a.txt", 100), b = writeFile("b.txt", 100), c = writeFile("c.txt", 100),
                      d = writeFile("d.txt", 100), e = writeFile("e.txt", 100), f = writeFile("f.bin", 20 << 20),
                      g = writeFile("g.txt", 100);
    pick({a, b, c, d, e, f, g});
    QFile::remove(QString::fromStdString(c)); // deleted after it was picked
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/up";
    const nlohmann::json list = {
        {{"id", 0}, {"upload_url", server.url("/fail").toStdString()}, {"method", "PUT"}},
        {{"id", 1}, {"upload_url", refused}, {"method", "PUT"}},
        {{"id", 2}, {"upload_url", server.url("/ok").toStdString()}, {"method", "PUT"}},
        {{"id", 3}, {"upload_url", "file:///etc/passwd"}, {"method", "PUT"}},
        // The endpoint answers before the body is in: the answer ends the upload.
        {{"id", 5}, {"upload_url", server.url("/refuse").toStdString()}, {"method", "PUT"}},
        // A method that would write a header of its own into the request.
        {{"id", 6}, {"upload_url", server.url("/ok").toStdString()}, {"method", "PUT /ok HTTP/1.1\r\nX-Evil: 1"}},
        {{"id", 4}, {"upload_url", server.url("/ok").toStdString()}, {"method", "PUT"}}};
    update("s", "\"upload\":" + nlohmann::json(list.dump()).dump());
    ASSERT_TRUE(waitForUploadEnds(7));

    std::map<std::string, nlohmann::json> last;
    for (const auto& event : services.data("upload"))
        last[event["file_name"]] = event;
    EXPECT_EQ(last["a.txt"]["error"], "Upload endpoint returned code 500: disk full");
    EXPECT_TRUE(last["a.txt"]["progress"].is_null());
    EXPECT_TRUE(last["b.txt"]["error"].is_string()) << "a refused connection";
    EXPECT_NE(last["b.txt"]["error"].get<std::string>().find("refused"), std::string::npos) << last["b.txt"].dump();
    EXPECT_TRUE(last["c.txt"]["error"].is_string()) << "a file deleted before its upload";
    EXPECT_EQ(last["d.txt"]["error"], "Unsupported upload URL: file:///etc/passwd");
    EXPECT_EQ(last["f.bin"]["error"], "Upload endpoint returned code 413: too large");
    EXPECT_EQ(last["g.txt"]["error"], "Unsupported upload method: PUT /ok HTTP/1.1\r\nX-Evil: 1");
    EXPECT_EQ(last["e.txt"]["progress"], 1.0) << "the run went on to the last entry";
    ASSERT_TRUE(waitFor([&] { return server.requests.size() == 3; }))
        << "nothing was sent for the deleted file, the file address or the bad method";
    std::set<QByteArray> targets;
    for (const auto& request : server.requests)
        targets.insert(request.target);
    EXPECT_EQ(targets, (std::set<QByteArray>{"/fail", "/refuse", "/ok"}));
}

// Taking the picker out of the tree stops its upload without waiting for it: the request's
// connection closes before the body is in, and nothing more reaches Python.
TEST_F(Services, AnUploadStopsWhenThePickerGoes)
{
    // A receiver that takes bytes only when the test says: until then the upload stands still.
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, 0));
    QPointer<QTcpSocket> connection;
    qint64 received = 0;
    bool closed = false;
    QObject::connect(&receiver, &QTcpServer::newConnection, &receiver, [&] {
        connection = receiver.nextPendingConnection();
        connection->setReadBufferSize(64 << 10);
        QObject::connect(connection, &QTcpSocket::readyRead, &receiver, [&] {
            if (connection->readBufferSize() == 0)
                received += connection->readAll().size();
        });
        QObject::connect(connection, &QTcpSocket::disconnected, &receiver, [&] { closed = true; });
    });
    showService(R"({"i":"s","p":"off","t":"filepicker","c":[]})");
    constexpr qint64 size = 64 << 20;
    pick({writeFile("big.bin", size)});
    const nlohmann::json list = {
        {{"id", 0}, {"upload_url", "http://127.0.0.1:" + std::to_string(receiver.serverPort()) + "/up"}, {"method", "PUT"}}};
    update("s", "\"upload\":" + nlohmann::json(list.dump()).dump());
    ASSERT_TRUE(waitFor([&] { return connection != nullptr; }, 30000));
    const std::size_t sent = services.events.size();

    receive(R"({"action":"removeControl","payload":{"ids":["s"]}})");
    settle();
    ASSERT_EQ(find("s"), nullptr);
    connection->setReadBufferSize(0);
    received += connection->readAll().size();
    ASSERT_TRUE(waitFor([&] { return closed; }, 30000)) << "the request went on";
    EXPECT_LT(received, size) << "the whole body went";
    settle();
    EXPECT_EQ(services.events.size(), sent) << "an event after the picker went";
}

// An https endpoint is asked only once its certificate checks out: one the machine does not trust
// (self-signed here) ends the upload with an error before a byte of the file is sent.
TEST_F(Services, AnHttpsEndpointWithAnUntrustedCertificateGetsNothing)
{
    const QString key = dir.filePath("key.pem"), certificate = dir.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(key), certificateFile(certificate);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certificateFile.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    QSslServer server;
    server.setSslConfiguration(configuration);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    qint64 received = 0;
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] { received += socket->readAll().size(); });
        }
    });
    // The server's side of the failed handshake is no concern of the test.
    QObject::connect(&server, &QSslServer::errorOccurred, &server, [](QSslSocket*, QAbstractSocket::SocketError) {});

    showService(R"({"i":"s","p":"off","t":"filepicker","c":[]})");
    pick({writeFile("secret.txt", 1000)});
    const nlohmann::json list = {{{"id", 0},
                                  {"upload_url", "https://127.0.0.1:" + std::to_string(server.serverPort()) + "/up"},
                                  {"method", "PUT"}}};
    update("s", "\"upload\":" + nlohmann::json(list.dump()).dump());
    ASSERT_TRUE(waitForUploadEnds(1));
    const auto last = services.data("upload").back();
    EXPECT_TRUE(last["progress"].is_null()) << last.dump();
    ASSERT_TRUE(last["error"].is_string()) << last.dump();
    EXPECT_NE(last["error"].get<std::string>().find("certificate"), std::string::npos) << last.dump();
    EXPECT_EQ(received, 0) << "no byte of the file reached the server";
}

TEST_F(Services, RelativeUploadAddressesGoToThePagesHostAndBadListsStartNothing)
{
    HttpTestServer server;
    store.dispatch(PageLoadAction{server.url("/app/").toStdString(), ""});
    showService(R"({"i":"s","p":"off","t":"filepicker","c":[]})");
    // An "upload" before any pick waits for the pick.
    update("s", R"("upload":"[{\"id\":0,\"name\":\"a.txt\",\"upload_url\":\"/upload?t=1\",\"method\":\"PUT\"}]")");
    EXPECT_TRUE(services.events.empty());
    pick({writeFile("a.txt", 10)});
    update("s", R"("allowmultiple":"false")"); // any rebuild acts on the waiting list
    ASSERT_TRUE(waitForUploadEnds(1));
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].target, "/upload?t=1");

    // Not JSON, or entries without an address: logged, nothing sent.
    pick({writeFile("b.txt", 10)});
    const std::size_t before = services.events.size();
    update("s", R"("upload":"[{\"id\":0,")");
    update("s", R"("upload":"[{\"id\":0,\"name\":\"b.txt\"}]")");
    settle();
    EXPECT_EQ(services.events.size(), before);
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(Services, HapticMethodsAreAcceptedAndTheHandlerGoesWithTheControl)
{
    show(R"("off")", R"("off":{"i":"off","p":"page","t":"offstage","c":["h"]},"h":{"i":"h","p":"off","t":"hapticfeedback","c":[]})");
    for (const char* method : {"heavy_impact", "light_impact", "medium_impact", "vibrate", "unknown"})
        EXPECT_TRUE(services.invoke("h", method, {})) << method;
    EXPECT_TRUE(services.events.empty());
    page.reset();
    EXPECT_EQ(services.methods.count("h"), 0u);
}

// What a screen reader reads on an announcement's object: its role, name and description, and
// whether it is shown (which Qt's accessibility passes on to the platform's bridge as the object
// appearing). The offscreen platform has no bridge; the end-to-end test listens on the real
// accessibility bus.
struct Heard {
    QAccessible::Role role;
    QString name;
    QString description;
    bool shown;
    friend bool operator==(const Heard&, const Heard&) = default;
};
Heard heardOn(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (!accessible)
        return {};
    return {accessible->role(), accessible->text(QAccessible::Name), accessible->text(QAccessible::Description),
            item->isVisible()};
}

// Each announcement is an object of its own that appears with the message as its name: a
// notification (or tool tip), which a screen reader speaks; the same words twice appear twice.
TEST_F(Services, AnnouncementsReachAssistiveTechnologyAsNotificationsShown)
{
    // The semantics service stands among the overlays of the top-most view.
    show(R"("v","off")", R"("v":{"i":"v","p":"page","t":"view","c":[]},
        "off":{"i":"off","p":"page","t":"offstage","c":["a"]},"a":{"i":"a","p":"off","t":"semanticsservice","c":[]})");
    ASSERT_TRUE(find("a"));
    QQuickItem* holder = find("a")->item();
    EXPECT_TRUE(holder->childItems().isEmpty()) << "nothing to hear before the first announcement";
    struct Case {
        const char* method;
        MethodArguments arguments;
        std::optional<Heard> heard; // on the new object; none for an unknown method
        bool rightToLeft;
    };
    const Case cases[] = {
        {"announce_message", {{"message", "Saved"}}, Heard{QAccessible::Notification, "Saved", "polite", true}, false},
        {"announce_message", {{"message", "Connection lost"}, {"rtl", "true"}, {"assertiveness", "assertive"}},
         Heard{QAccessible::Notification, "Connection lost", "assertive", true}, true},
        {"announce_message", {{"message", "Connection lost"}, {"rtl", "yes"}, {"assertiveness", "loud"}},
         Heard{QAccessible::Notification, "Connection lost", "polite", true}, false},
        {"announce_tooltip", {{"message", "Bold"}}, Heard{QAccessible::ToolTip, "Bold", "", true}, false},
        {"no_such_method", {{"message", "x"}}, std::nullopt, false},
    };
    std::vector<std::pair<QPointer<QQuickItem>, Heard>> earlier;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const auto before = holder->childItems().size();
        EXPECT_TRUE(services.invoke("a", c.method, c.arguments));
        if (!c.heard) {
            EXPECT_EQ(holder->childItems().size(), before);
            continue;
        }
        ASSERT_EQ(holder->childItems().size(), before + 1);
        QQuickItem* announcer = holder->childItems().back();
        EXPECT_EQ(heardOn(announcer), *c.heard);
        EXPECT_EQ(announcer->property("rightToLeft").toBool(), c.rightToLeft);
        EXPECT_EQ(announcer->size(), QSizeF(0, 0));
        earlier.emplace_back(announcer, *c.heard);
    }
    // Earlier announcements keep their words for a screen reader reading late.
    for (const auto& [item, heard] : earlier) {
        ASSERT_TRUE(item);
        EXPECT_EQ(heardOn(item), heard);
    }
    // Only the last few stay.
    for (int i = 0; i < 20; ++i)
        services.invoke("a", "announce_message", {{"message", "n" + std::to_string(i)}});
    EXPECT_EQ(holder->childItems().size(), 8);
    EXPECT_EQ(heardOn(holder->childItems().back()).name, "n19");
    EXPECT_TRUE(services.events.empty());
}

// Stands in for the machine's accelerometer: the test hands readings to the detector's source
// at times of its own choosing.
struct FakeAccelerometers {
    struct Source : AccelerometerSource {
        FakeAccelerometers* owner;
        Listener listener;
        std::int64_t nowMs() const override { return owner->now; }
        ~Source() override { std::erase(owner->open, this); }
    };
    std::int64_t now = 1000;
    std::vector<Source*> open; // sources in use, the newest last
    int opened = 0;

    FakeAccelerometers()
    {
        setAccelerometerFactory([this](AccelerometerSource::Listener listener) {
            auto source = std::make_unique<Source>();
            source->owner = this;
            source->listener = std::move(listener);
            open.push_back(source.get());
            ++opened;
            return source;
        });
    }
    ~FakeAccelerometers() { setAccelerometerFactory({}); }
    // A reading of `g` times gravity along x, `afterMs` after the last one.
    void shakeAt(double g, std::int64_t afterMs)
    {
        now += afterMs;
        ASSERT_FALSE(open.empty()) << "no detector is listening";
        open.back()->listener({g * 9.80665, 0, 0, now});
    }
};

TEST_F(Services, ShakeDetectorSendsShakesAndRestartsWhenASettingChanges)
{
    FakeAccelerometers accelerometer;
    show(R"("off")", R"("off":{"i":"off","p":"page","t":"offstage","c":["s"]},
        "s":{"i":"s","p":"off","t":"shakedetector","c":[],"minimumshakecount":"2","shakesloptimems":"100"})");
    ASSERT_EQ(accelerometer.open.size(), 1u);
    accelerometer.shakeAt(3, 200);
    EXPECT_TRUE(services.events.empty()) << "one shake of the two needed";
    accelerometer.shakeAt(1, 150); // gravity alone
    accelerometer.shakeAt(3, 50);  // 200 ms after the first: past the slop time
    ASSERT_EQ(services.events.size(), 1u);
    EXPECT_EQ(services.events[0], (SentEvent{"s", "shake", std::nullopt}));
    // The same settings again keep the detector; a changed one starts a new one, the count back at 0.
    update("s", R"("shakesloptimems":"100")");
    EXPECT_EQ(accelerometer.opened, 1);
    update("s", R"("shakethresholdgravity":"5")");
    ASSERT_EQ(accelerometer.opened, 2);
    ASSERT_EQ(accelerometer.open.size(), 1u) << "the old detector stopped listening";
    accelerometer.shakeAt(3, 200);
    accelerometer.shakeAt(3, 200);
    EXPECT_EQ(services.events.size(), 1u) << "3 g is under the new threshold";
    accelerometer.shakeAt(6, 200);
    EXPECT_EQ(services.events.size(), 1u) << "the count started again with the new detector";
    accelerometer.shakeAt(6, 200);
    EXPECT_EQ(services.events.size(), 2u);
    // Gone with its control.
    page.reset();
    EXPECT_TRUE(accelerometer.open.empty());
}

} // namespace
} // namespace kelvane::ui::testing
