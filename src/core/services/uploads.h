#pragma once
// The file picker's bookkeeping that needs no Qt: the picked files and the "upload" list the
// Python side sends, finding an entry's file, resolving its target against the page's address,
// the progress steps of one upload, and the JSON of the "result" and "upload" events.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// One picked file. `id` is its position in the list the "result" event reported; it stays with the
// file when others leave the list.
struct PickedFile {
    int id = 0;
    std::string name;
    std::string path;
    std::int64_t size = 0; // 0 when the file does not exist
    friend bool operator==(const PickedFile&, const PickedFile&) = default;
};

// One entry of the "upload" list.
struct UploadEntry {
    int id = -1; // -1: find the file by name
    std::string name;
    std::string uploadUrl;
    std::string method = "PUT";
    friend bool operator==(const UploadEntry&, const UploadEntry&) = default;
};

// The entries of an "upload" value. Not JSON or not a list: DecodeError (read it isolated). An entry
// that is not an object or has no "upload_url" text is logged with `controlId` and left out. O(length).
[[nodiscard]] std::vector<UploadEntry> parseUploadList(std::string_view text, std::string_view controlId);

// Whether `method` can stand as a request's method (an HTTP token): anything else could write
// header lines of its own into the request. O(length).
[[nodiscard]] bool isHttpToken(std::string_view method);

// The index in `files` of the entry's file: by id when the entry has one that is found, else by
// name; nullopt when neither is among them. O(files).
[[nodiscard]] std::optional<std::size_t> findUploadFile(const std::vector<PickedFile>& files, const UploadEntry& entry);

// Where an upload goes: the address, or why it goes nowhere.
struct UploadTarget {
    std::string url;
    std::optional<std::string> error;
};
// `uploadUrl` when it names a host; otherwise the scheme, host and port of `pageUri` with the path
// and query of `uploadUrl`. Only http and https targets are accepted: anything else (a file, a
// local socket) gives an error and no request. O(length).
[[nodiscard]] UploadTarget resolveUploadTarget(std::string_view uploadUrl, const std::optional<std::string>& pageUri);

// The progress events of one upload: at most one per chunk, one each time the fraction sent
// reaches the next tenth. The completed fraction (exactly 1) is left to the answer.
class UploadProgressSteps {
public:
    // The fraction to report after a chunk brought the bytes sent to `sent` of `total`, if any. O(1).
    [[nodiscard]] std::optional<double> onChunk(std::int64_t sent, std::int64_t total);
    // The last fraction seen (0 before any chunk).
    [[nodiscard]] double lastFraction() const { return m_last; }

private:
    double m_threshold = 0.0;
    double m_last = 0.0;
};

// The "upload" event data: {"file_name", "progress", "error"}, absent values as null. O(length).
[[nodiscard]] std::string encodeUploadEvent(std::string_view fileName, std::optional<double> progress,
                                            const std::optional<std::string>& error);
// The "result" event data: {"path", "files"}, absent values as null; files in list order with
// "id", "name", "path", "size". O(files).
[[nodiscard]] std::string encodePickerResult(const std::optional<std::string>& path,
                                             const std::optional<std::vector<PickedFile>>& files);

// The error text of an upload the endpoint answered with a status outside 200–204.
[[nodiscard]] std::string uploadStatusError(int status, std::string_view body);
// Whether `status` means the upload was taken.
[[nodiscard]] constexpr bool isUploadSuccess(int status) { return status >= 200 && status <= 204; }

} // namespace kelvane
