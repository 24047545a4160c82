/*
 * Reads the Python side's "upload" list, matches each entry to a picked file by id or name,
 * resolves where its upload goes, paces progress reports, and writes the event JSON. Only
 * UploadProgressSteps keeps state, a threshold carried across the chunks of one upload; the rest
 * are pure functions. Bad input shows as a DecodeError for an unreadable list, a log line for a
 * bad entry, or an error text in UploadTarget.
 */
#include "core/services/uploads.h"

#include "core/decode/decode_error.h"
#include "core/util/log.h"
#include "core/util/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kelvane {
namespace {

constexpr double kProgressStep = 0.1; // one event per tenth of the file

// The parts of an address this needs: "scheme://authority" and what follows the authority.
struct SplitUrl {
    std::string scheme;
    std::string authority; // host and port; empty when the address names no host
    std::string pathAndQuery;
};

SplitUrl splitUrl(std::string_view url)
{
    SplitUrl out;
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    std::string_view rest = url;
    // A colon ends a scheme only when it comes before any slash and is not the first character, so
    // "/a:b" and ":x" have no scheme.
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash) && colon > 0) {
        out.scheme = text::toLower(url.substr(0, colon));
        rest = url.substr(colon + 1);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto end = rest.find_first_of("/?#");
        out.authority = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    // The fragment never travels.
    out.pathAndQuery = std::string(rest.substr(0, rest.find('#')));
    return out;
}

} // namespace

std::vector<UploadEntry> parseUploadList(std::string_view text, std::string_view controlId)
{
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded())
        throw DecodeError("not JSON");
    if (!value.is_array())
        throw DecodeError("not a list of uploads");
    std::vector<UploadEntry> entries;
    for (const auto& item : value) {
        // find is only asked of objects; any other item gets end() and is logged below.
        const auto url = item.is_object() ? item.find("upload_url") : item.end();
        if (!item.is_object() || url == item.end() || !url->is_string()) {
            log::error("Upload entry without \"upload_url\" in " + std::string(controlId) + " left out: " +
                       item.dump().substr(0, 80));
            continue;
        }
        UploadEntry entry;
        entry.uploadUrl = url->get<std::string>();
        // Only an integer id is taken; a missing or non-integer one keeps -1, so the file is
        // looked up by name.
        if (const auto id = item.find("id"); id != item.end() && id->is_number_integer())
            entry.id = id->get<int>();
        if (const auto name = item.find("name"); name != item.end() && name->is_string())
            entry.name = name->get<std::string>();
        // An empty method text keeps the default "PUT"; the method is not checked here (see
        // isHttpToken).
        if (const auto method = item.find("method"); method != item.end() && method->is_string() &&
                                                     !method->get<std::string>().empty())
            entry.method = method->get<std::string>();
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool isHttpToken(std::string_view method)
{
    static constexpr std::string_view kPunctuation = "!#$%&'*+-.^_`|~";
    // Bytes outside ASCII match none of these tests, so a method holding them is refused.
    return !method.empty() && std::all_of(method.begin(), method.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               kPunctuation.find(c) != std::string_view::npos;
    });
}

std::optional<std::size_t> findUploadFile(const std::vector<PickedFile>& files, const UploadEntry& entry)
{
    // A negative id skips this search; an id with no matching file falls through to the name
    // search, which returns the first file of that name.
    if (entry.id >= 0)
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].id == entry.id)
                return i;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].name == entry.name)
            return i;
    return std::nullopt;
}

UploadTarget resolveUploadTarget(std::string_view uploadUrl, const std::optional<std::string>& pageUri)
{
    const SplitUrl own = splitUrl(uploadUrl);
    UploadTarget target;
    std::string scheme;
    // An explicit scheme other than http or https is refused at once, with the address as given.
    if (!own.scheme.empty() && own.scheme != "http" && own.scheme != "https")
        return {std::string(uploadUrl), "Unsupported upload URL: " + std::string(uploadUrl)};
    // An address with a host is kept as it is, minus its fragment; its scheme may still be empty:
    // "//h/x" has none and gets the error below.
    if (!own.authority.empty()) {
        target.url = std::string(uploadUrl.substr(0, uploadUrl.find('#')));
        scheme = own.scheme;
    } else {
        const SplitUrl page = splitUrl(pageUri.value_or(""));
        if (page.authority.empty())
            return {std::string(uploadUrl), "Upload URL has no host and the page has no web address: " +
                                                 std::string(uploadUrl)};
        std::string path = own.pathAndQuery;
        if (!path.starts_with('/'))
            path.insert(path.begin(), '/');
        target.url = page.scheme + "://" + page.authority + path;
        scheme = page.scheme;
    }
    if (scheme != "http" && scheme != "https")
        target.error = "Unsupported upload URL: " + target.url;
    return target;
}

std::optional<double> UploadProgressSteps::onChunk(std::int64_t sent, std::int64_t total)
{
    const double fraction = total > 0 ? double(sent) / double(total) : 1.0;
    m_last = fraction;
    if (fraction < m_threshold)
        return std::nullopt;
    // The threshold moves one step per reported event, not up to the fraction: from 0.05
    // (threshold now 0.1) a jump to 0.35 is reported and the threshold becomes 0.2, so a following
    // 0.36 is reported too.
    m_threshold += kProgressStep;
    // sent equal to total divides to exactly 1.0, so the last chunk still advances the threshold
    // but reports nothing.
    if (fraction == 1.0)
        return std::nullopt;
    return fraction;
}

std::string encodeUploadEvent(std::string_view fileName, std::optional<double> progress,
                              const std::optional<std::string>& error)
{
    nlohmann::ordered_json out;
    out["file_name"] = std::string(fileName);
    out["progress"] = progress ? nlohmann::ordered_json(*progress) : nlohmann::ordered_json(nullptr);
    out["error"] = error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
    // Compact output without ASCII escaping; invalid UTF-8 in a name or error becomes U+FFFD
    // instead of throwing.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string encodePickerResult(const std::optional<std::string>& path,
                               const std::optional<std::vector<PickedFile>>& files)
{
    nlohmann::ordered_json out;
    out["path"] = path ? nlohmann::ordered_json(*path) : nlohmann::ordered_json(nullptr);
    // No files gives "files": null, while an empty list gives [].
    if (files) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& file : *files) {
            nlohmann::ordered_json entry;
            entry["id"] = file.id;
            entry["name"] = file.name;
            entry["path"] = file.path;
            entry["size"] = file.size;
            list.push_back(std::move(entry));
        }
        out["files"] = std::move(list);
    } else {
        out["files"] = nullptr;
    }
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string uploadStatusError(int status, std::string_view body)
{
    return "Upload endpoint returned code " + std::to_string(status) + ": " + std::string(body);
}

} // namespace kelvane
