#include "ui/controls/services/http_upload.h"

#include "core/services/uploads.h"
#include "core/util/shared_library.h"

#include <curl/curl.h>

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace kelvane::ui {
namespace {

// libcurl's upload buffer: a read from disk fills it, a send empties it. Larger buffers mean fewer
// calls per megabyte; libcurl takes at most 2 MiB.
constexpr long kUploadBufferBytes = 1L << 20;
// How long the program's exit waits for workers it told to stop (each stops at its next call-back).
constexpr auto kExitGrace = std::chrono::seconds(2);

// libcurl, loaded by the first upload rather than with the program: it brings some twenty libraries
// (TLS, Kerberos, LDAP, SSH …) that cost about 10 ms and 6 MB at every start, for a feature most
// apps never use. Its functions are reached through these pointers; its header gives the types.
struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    std::string error; // why it cannot be used; empty when it can
};

#ifdef __APPLE__
constexpr auto kCurlLibrary = "libcurl.4.dylib";
#else
constexpr auto kCurlLibrary = "libcurl.so.4";
#endif

// Loads and initialises libcurl once, on the first worker that needs it (never on the UI thread).
const Curl& curl()
{
    static const Curl loaded = [] {
        Curl c;
        SharedLibrary library(kCurlLibrary);
        library.resolve(c.globalInit, "curl_global_init");
        library.resolve(c.easyInit, "curl_easy_init");
        library.resolve(c.easySetopt, "curl_easy_setopt");
        library.resolve(c.easyPerform, "curl_easy_perform");
        library.resolve(c.easyGetinfo, "curl_easy_getinfo");
        library.resolve(c.easyStrerror, "curl_easy_strerror");
        library.resolve(c.easyCleanup, "curl_easy_cleanup");
        library.resolve(c.slistAppend, "curl_slist_append");
        library.resolve(c.slistFreeAll, "curl_slist_free_all");
        if (!library.ok())
            c.error = library.error();
        else if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            c.error = "libcurl could not be initialised";
        return c;
    }();
    return loaded;
}

// The workers under way, process-wide; the exit tells those still running to stop. Never
// destroyed, so that a worker outliving the exit's wait still finds it.
class Workers {
public:
    static Workers& instance()
    {
        static Workers* workers = s_created = new Workers;
        return *workers;
    }
    // The workers, when any was ever started.
    static Workers* created() { return s_created; }
    void enter()
    {
        const std::lock_guard lock(m_mutex);
        ++m_running;
    }
    void leave()
    {
        const std::lock_guard lock(m_mutex);
        --m_running;
        m_idle.notify_all();
    }
    [[nodiscard]] bool exiting() const { return m_exiting.load(std::memory_order_relaxed); }
    // At the exit: every worker stops at its next call-back; waits a moment for them.
    void stopAll()
    {
        m_exiting = true;
        std::unique_lock lock(m_mutex);
        m_idle.wait_for(lock, kExitGrace, [this] { return m_running == 0; });
    }

private:
    Workers() = default;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_running = 0;
    std::atomic<bool> m_exiting{false};
    static inline std::atomic<Workers*> s_created{nullptr};
};

// Stops the workers when the program ends (static objects go after main returns).
struct StopWorkersAtExit {
    ~StopWorkersAtExit()
    {
        if (Workers* workers = Workers::created())
            workers->stopAll();
    }
} stopWorkersAtExit;

} // namespace

struct HttpUpload::Shared {
    std::mutex mutex;
    HttpUpload* owner = nullptr; // null once the owner went: nothing is told any more
    std::atomic<bool> cancelled{false};
    Progress progress;
    Done done;

    [[nodiscard]] bool stopping() const { return cancelled.load(std::memory_order_relaxed) || Workers::instance().exiting(); }
    // Runs `call` on the owner's thread, unless the owner went. Called by the worker.
    template <typename Call>
    void post(Call call)
    {
        const std::lock_guard lock(mutex);
        if (owner)
            QMetaObject::invokeMethod(owner, std::move(call), Qt::QueuedConnection);
    }
};

namespace {

// What the worker's call-backs share: the file being sent and how far it got.
struct Transfer {
    std::shared_ptr<HttpUpload::Shared> shared;
    std::FILE* file = nullptr;
    std::int64_t size = 0;
    std::int64_t sent = 0;
    UploadProgressSteps steps;
    std::string answer;
};

// libcurl asks for the next piece of the body: read straight into its buffer, never past the
// length announced.
std::size_t readBody(char* buffer, std::size_t size, std::size_t count, void* data)
{
    auto& t = *static_cast<Transfer*>(data);
    if (t.shared->stopping())
        return CURL_READFUNC_ABORT;
    const auto wanted = std::size_t(std::min<std::int64_t>(std::int64_t(size * count), t.size - t.sent));
    const std::size_t read = wanted > 0 ? std::fread(buffer, 1, wanted, t.file) : 0;
    if (read < wanted && std::ferror(t.file))
        return CURL_READFUNC_ABORT;
    if (read > 0) {
        t.sent += std::int64_t(read);
        if (const auto fraction = t.steps.onChunk(t.sent, t.size))
            t.shared->post([shared = t.shared, f = *fraction] {
                if (shared->progress)
                    shared->progress(f);
            });
    }
    return read;
}

std::size_t keepAnswer(char* bytes, std::size_t size, std::size_t count, void* data)
{
    static_cast<Transfer*>(data)->answer.append(bytes, size * count);
    return size * count;
}

// Called now and then whatever the transfer does (also while connecting): a cancelled upload stops.
int checkCancelled(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(data)->shared->stopping() ? 1 : 0;
}

// The failure's text: libcurl's own words, with the system's reason when it says less.
std::string failureText(const Curl& api, CURL* handle, CURLcode code, const char* detail)
{
    std::string text = detail[0] != '\0' ? detail : api.easyStrerror(code);
    long osError = 0;
    if (api.easyGetinfo(handle, CURLINFO_OS_ERRNO, &osError) == CURLE_OK && osError != 0) {
        const std::string reason = std::strerror(int(osError));
        if (text.find(reason) == std::string::npos)
            text += " (" + reason + ")";
    }
    return text;
}

// The worker: one request from start to end, on its own thread.
void perform(const std::shared_ptr<HttpUpload::Shared>& shared, const HttpUploadRequest& request, std::FILE* file,
             std::int64_t size)
{
    Transfer t{shared, file, size};
    if (size == 0)
        (void)t.steps.onChunk(0, 0); // an empty file is all sent at once
    HttpUploadResult result;
    char detail[CURL_ERROR_SIZE] = {};
    const Curl& api = curl();
    CURL* handle = api.error.empty() ? api.easyInit() : nullptr;
    curl_slist* headers = nullptr;
    if (!api.error.empty()) {
        result.error = "Cannot start the upload: " + api.error;
    } else if (!handle) {
        result.error = "Cannot start the upload";
    } else {
        headers = api.slistAppend(headers, ("Content-Type: " + request.contentType).c_str());
        // The body goes at once: no round trip asking the server whether it wants it.
        headers = api.slistAppend(headers, "Expect:");
        api.easySetopt(handle, CURLOPT_URL, request.url.c_str());
        // Only web addresses, also after anything the address leads to.
        api.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        api.easySetopt(handle, CURLOPT_UPLOAD, 1L);
        if (request.method != "PUT")
            api.easySetopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        api.easySetopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
        api.easySetopt(handle, CURLOPT_HTTPHEADER, headers);
        api.easySetopt(handle, CURLOPT_READFUNCTION, readBody);
        api.easySetopt(handle, CURLOPT_READDATA, &t);
        api.easySetopt(handle, CURLOPT_WRITEFUNCTION, keepAnswer);
        api.easySetopt(handle, CURLOPT_WRITEDATA, &t);
        api.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
        api.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancelled);
        api.easySetopt(handle, CURLOPT_XFERINFODATA, &t);
        api.easySetopt(handle, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
        api.easySetopt(handle, CURLOPT_ERRORBUFFER, detail);
        // Threads: no signals for time-outs.
        api.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
        const CURLcode code = api.easyPerform(handle);
        long status = 0;
        api.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        // An answer counts whatever happened to the rest of the body (an endpoint may answer early).
        if (code == CURLE_OK || status >= 200) {
            result.status = int(status);
            result.body = std::move(t.answer);
        } else {
            result.error = failureText(api, handle, code, detail);
        }
    }
    result.lastFraction = t.steps.lastFraction();
    if (headers)
        api.slistFreeAll(headers);
    if (handle)
        api.easyCleanup(handle);
    std::fclose(file);
    if (!shared->stopping())
        shared->post([shared, result = std::move(result)]() mutable {
            if (shared->done)
                shared->done(std::move(result));
        });
}

} // namespace

HttpUpload::HttpUpload(HttpUploadRequest request, std::FILE* file, std::int64_t size, Progress progress, Done done,
                       QObject* parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    m_shared->progress = std::move(progress);
    m_shared->done = std::move(done);
    Workers& workers = Workers::instance();
    workers.enter();
    try {
        std::thread([shared = m_shared, request = std::move(request), file, size] {
            perform(shared, request, file, size);
            Workers::instance().leave();
        }).detach();
    } catch (const std::system_error& e) {
        workers.leave();
        std::fclose(file);
        QMetaObject::invokeMethod(
            this,
            [shared = m_shared, error = std::string("Cannot start the upload: ") + e.what()] {
                if (shared->done)
                    shared->done(HttpUploadResult{std::nullopt, {}, error, 0});
            },
            Qt::QueuedConnection);
    }
}

HttpUpload::~HttpUpload()
{
    m_shared->cancelled = true;
    const std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
}

} // namespace kelvane::ui
