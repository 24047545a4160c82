// An upload of a large file (200 MB by default) through the file picker's upload run, streamed
// from disk to a local HTTP receiver (a Python process that reads and drops the body), beside
// `curl -T` of the same file to the same receiver. Prints the throughput of each and the growth of
// this process's peak resident memory during the upload.
//
//   build/bench/ui_services/upload_bench [MEGABYTES] [ROUNDS]

#include "core/services/uploads.h"
#include "ui/controls/services/upload_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace kelvane;

// One mebibyte (1 048 576 bytes): the size of each block written to the test file and the unit
// behind the MiB/s figures.
constexpr qint64 kMiB = 1 << 20;

// Receiver run through `python3 -c`: binding port 0 on loopback lets the system pick a free port,
// which it prints as its first line; each PUT or POST body is read in pieces of at most 1 MiB and
// dropped, then answered with 201 and an empty body.
const char* kReceiver = R"(
import http.server, sys
class H(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def do_PUT(self):
        left = int(self.headers.get("Content-Length", "0"))
        while left > 0:
            chunk = self.rfile.read(min(1 << 20, left))
            if not chunk:
                break
            left -= len(chunk)
        self.send_response(201)
        self.send_header("Content-Length", "0")
        self.end_headers()
    do_POST = do_PUT
    def log_message(self, *a):
        pass
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)";

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    // std::stol skips the spaces after the colon and stops at the " kB" suffix, so "VmRSS:   12345
    // kB" gives 12345.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    // -1 when the field is absent or the file cannot be read.
    return -1;
}

// Starts the peak resident size again from the current one.
void resetPeakRss()
{
    // On Linux, writing "5" to clear_refs resets VmHWM to the current resident size, so a later
    // VmHWM reading is the peak since this point.
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Figures {
    double seconds;
    long peakGrowthKiB;
};

Figures uploadOnce(const std::string& path, qint64 size, const std::string& url)
{
    auto files = std::make_shared<std::vector<PickedFile>>(std::vector<PickedFile>{{0, "big.bin", path, size}});
    std::string last;
    bool done = false;
    // The first callback keeps only the latest update string; the second sets done, which ends the
    // wait loop below.
    ui::UploadRun run(files, {UploadEntry{0, "big.bin", url, "PUT"}}, std::nullopt,
                      [&](const std::string& data) { last = data; }, [&] { done = true; });
    // Read before the reset, so growth is the peak during the upload minus the resident size
    // beforehand.
    const long before = statusKiB("VmRSS");
    resetPeakRss();
    QElapsedTimer timer;
    timer.start();
    run.start();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const long growth = statusKiB("VmHWM") - before;
    // Completion is judged by the last update alone; a miss only prints a warning, and the time is
    // still returned.
    if (last.find("\"progress\":1.0") == std::string::npos)
        std::fprintf(stderr, "upload did not complete: %s\n", last.c_str());
    return {seconds, growth};
}

double curlOnce(const QString& path, const QString& url)
{
    QElapsedTimer timer;
    timer.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                        QStringLiteral("-T"), path, url});
    // -1 means no timeout; the measured time includes starting the curl process.
    curl.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // "50 5" gives 50 MiB over 5 rounds; with no arguments, 200 MiB over 3.
    const qint64 megabytes = argc > 1 ? std::atoll(argv[1]) : 200;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const qint64 size = megabytes * kMiB;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray block(int(kMiB), '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 131 + 7);
        for (qint64 i = 0; i < megabytes; ++i)
            file.write(block);
    }

    QProcess receiver;
    receiver.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kReceiver)});
    // Waits up to 10 s for the line that carries the port.
    receiver.waitForReadyRead(10000);
    const QByteArray port = receiver.readLine().trimmed();
    const std::string url = "http://127.0.0.1:" + port.toStdString() + "/big.bin";

    std::vector<double> ours, theirs;
    long peakGrowth = 0;
    // Each round runs our upload and then curl against the same receiver, so both meet the same
    // server state.
    for (int round = 0; round < rounds; ++round) {
        const Figures f = uploadOnce(path.toStdString(), size, url);
        ours.push_back(f.seconds);
        // The reported memory growth is the largest over all rounds, not a median.
        peakGrowth = std::max(peakGrowth, f.peakGrowthKiB);
        theirs.push_back(curlOnce(path, QString::fromStdString(url)));
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    // After sorting, index size / 2 is the middle; with 3 rounds that is index 1, and with an even
    // count the upper of the two middles.
    const double oursMedian = ours[ours.size() / 2], theirsMedian = theirs[theirs.size() / 2];
    std::printf("upload of %lld MiB, median of %d rounds\n", static_cast<long long>(megabytes), rounds);
    std::printf("  file picker upload: %.3f s  %.1f MiB/s  peak RSS growth %.1f MiB\n", oursMedian,
                double(megabytes) / oursMedian, double(peakGrowth) / 1024.0);
    std::printf("  curl -T:            %.3f s  %.1f MiB/s\n", theirsMedian, double(megabytes) / theirsMedian);
    std::printf("  ratio (ours / curl time): %.2f\n", oursMedian / theirsMedian);
    // The receiver serves forever, so it has to be killed.
    receiver.kill();
    receiver.waitForFinished();
    return 0;
}
