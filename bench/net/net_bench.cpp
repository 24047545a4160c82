// Small "updateControlProps" frames over a Unix-domain socket, three ways, with the same bytes:
//   RawSocket       the socket alone (bytes read, nothing parsed): the ceiling
//   StreamTransport framing and UTF-8 check, messages handed to a callback that counts them
//   SessionIntoStore the whole receive path: frames → decoded messages → actions → reducer
// A writer thread plays the Python side with blocking writes; the client runs on the Qt event loop
// as in the product. Each iteration asks for one batch and waits until all of it has been handled.

#include "net/session.h"
#include "net/stream_transport.h"

#include "core/protocol/messages.h"
#include "core/util/log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {
using namespace kelvane;

// The writer sends this many messages for each "go", and each client loop waits until it has
// handled all of them.
constexpr int kMessagesPerBatch = 20000;
// A frame the client sends to ask for the next batch.
constexpr std::string_view kGo = "go";

// Message k sets "value" of "_1" to "v<k>", so the batch ends with "v19999", the value
// BM_SessionIntoStore checks for. Every message is framed and the frames are concatenated.
std::string makeBatch()
{
    std::string wire;
    for (int k = 0; k < kMessagesPerBatch; ++k) {
        protocol::PropsEntry entry;
        entry.id = "_1";
        entry.values.emplace_back("value", "v" + std::to_string(k));
        wire += net::encodeFrame(protocol::encodeUpdateControlProps({entry}));
    }
    return wire;
}

const std::string& batch()
{
    // A function-local static: built on the first call and shared by the writer thread and the
    // client.
    static const std::string wire = makeBatch();
    return wire;
}

// The Python side: accepts one client, then answers every frame it receives with one batch.
class Writer {
public:
    explicit Writer(std::string path) : m_path(std::move(path))
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zeroed and at most size − 1 bytes are copied, so sun_path stays
        // terminated. Any old socket file is unlinked before bind.
        std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
        ::unlink(m_path.c_str());
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(m_listener, 1) != 0)
            throw std::runtime_error("writer cannot listen on " + m_path);
        // The thread starts only after listen succeeds, so a client can connect as soon as the
        // constructor returns.
        m_thread = std::thread([this] { run(); });
    }
    ~Writer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        // run ends once its client's reads fail. Each benchmark declares its client after the
        // writer, so the client is destroyed first, its socket closes, and this join can finish.
        m_thread.join();
        ::unlink(m_path.c_str());
    }

private:
    // Loops over partial reads. It returns false on end of stream or on error, and that ends run.
    bool readExact(int fd, char* out, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::read(fd, out, size);
            if (n <= 0)
                return false;
            out += n;
            size -= std::size_t(n);
        }
        return true;
    }
    void run()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        std::string payload;
        for (;;) {
            unsigned char header[4];
            if (!readExact(client, reinterpret_cast<char*>(header), 4))
                break;
            // A 4-byte big-endian length prefix: the bytes 00 00 00 02 give 2, the length of "go".
            payload.resize(std::uint32_t(header[0]) << 24 | header[1] << 16 | header[2] << 8 | header[3]);
            if (!readExact(client, payload.data(), payload.size()))
                break;
            if (payload != kGo)
                continue; // the session's registration
            const std::string& wire = batch();
            // Writes the batch again until every byte is sent, because write may accept only part
            // of it.
            for (std::size_t sent = 0; sent < wire.size();) {
                const ssize_t n = ::write(client, wire.data() + sent, wire.size() - sent);
                if (n <= 0)
                    break;
                sent += std::size_t(n);
            }
        }
        ::close(client);
    }

    std::string m_path;
    int m_listener = -1;
    std::thread m_thread;
};

// Runs the Qt event loop until `done` holds or 60 s pass. Hitting the deadline ends the wait
// without any error.
template <typename Done>
void spinUntil(Done done)
{
    QDeadlineTimer deadline(60'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void report(benchmark::State& state)
{
    // Items are messages and bytes are framed bytes. bytes_per_message is the average frame size
    // of the batch.
    state.SetItemsProcessed(state.iterations() * kMessagesPerBatch);
    state.SetBytesProcessed(state.iterations() * std::int64_t(batch().size()));
    state.counters["bytes_per_message"] = double(batch().size()) / kMessagesPerBatch;
}

void BM_RawSocket(benchmark::State& state)
{
    QTemporaryDir dir;
    Writer writer(dir.filePath("raw.sock").toStdString());
    QLocalSocket socket;
    socket.connectToServer(dir.filePath("raw.sock"));
    socket.waitForConnected();
    std::size_t received = 0;
    // readAll drains whatever has arrived; only the byte count is kept.
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] { received += std::size_t(socket.readAll().size()); });
    // The request is framed the way the writer's loop reads frames.
    const std::string go = net::encodeFrame(kGo);
    for (auto _ : state) {
        received = 0;
        socket.write(go.data(), qint64(go.size()));
        spinUntil([&] { return received >= batch().size(); });
    }
    report(state);
}
BENCHMARK(BM_RawSocket)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StreamTransport(benchmark::State& state)
{
    QTemporaryDir dir;
    Writer writer(dir.filePath("frames.sock").toStdString());
    std::size_t messages = 0;
    // The second callback counts each message the transport hands over.
    net::StreamTransport transport(dir.filePath("frames.sock").toStdString(),
                                   {[] {}, [&](std::string) { ++messages; }});
    bool open = false;
    // The loop waits for the connection before timing starts; `open` is set only if no error is
    // reported.
    transport.open([&](const std::optional<std::string>& error) { open = !error; });
    spinUntil([&] { return open; });
    for (auto _ : state) {
        messages = 0;
        transport.send(kGo);
        spinUntil([&] { return messages >= kMessagesPerBatch; });
    }
    report(state);
}
BENCHMARK(BM_StreamTransport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionIntoStore(benchmark::State& state)
{
    QTemporaryDir dir;
    Writer writer(dir.filePath("session.sock").toStdString());
    // The page holds one text "_1", so every update in the batch names a control the store holds.
    AppState initial;
    initial.isLoading = false;
    initial.controls.insert_or_assign("page", protocol::decodeControl(R"({"i":"page","p":"","t":"page","c":["_1"]})"));
    initial.controls.insert_or_assign("_1", protocol::decodeControl(R"({"i":"_1","p":"page","t":"text","c":[]})"));
    Store store(std::move(initial));
    net::MethodHandlerMap methods;
    net::Session server(store, methods);
    // The store is pointed at the session here and cleared at the end. The session is declared
    // after the store, so it is destroyed first, and clearing the pointer keeps the store from
    // holding a dangling one.
    store.effectContext().session = &server;
    server.connect(dir.filePath("session.sock").toStdString());
    for (auto _ : state) {
        // Progress is measured as store dispatches since this request: the wait ends after 20000
        // more.
        const auto before = store.stats().dispatches;
        server.send(kGo);
        spinUntil([&] { return store.stats().dispatches - before >= kMessagesPerBatch; });
    }
    const ControlPtr control = store.state().get("_1");
    const std::string* value = control ? control->attr("value") : nullptr;
    // Checked once after the loop: no failed actions, and "_1" must hold the last value of a
    // batch, "v19999".
    if (store.stats().failedActions != 0 || !value || *value != "v" + std::to_string(kMessagesPerBatch - 1))
        state.SkipWithError("the store does not hold the last value sent");
    report(state);
    store.effectContext().session = nullptr;
}
BENCHMARK(BM_SessionIntoStore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
