/*
 * Works out where a picture comes from. A source text can be an http(s) URL, an existing file, a
 * path under an assets directory, or an address relative to the page URI. That relative address is
 * built by splitting the page URI and appending percent-encoded path segments. getAssetSrc is the
 * shared resolver. getImageProvider tries Base64 bytes before handing `src` to it, and
 * resolvePicture also decides SVG or raster from a content marker or a ".svg" ending. The last two
 * predicates classify free text without touching the file system.
 */
#include "core/decode/image_source.h"

#include "core/decode/base64.h"
#include "core/util/log.h"
#include "core/util/text.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace kelvane {
namespace {

#if defined(_WIN32)
// Used by normalizePath and when getAssetSrc joins the assets directory to a relative path.
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// Other schemes such as "file:" or "data:" do not count as URLs here, so they go on to the file
// and asset checks in getAssetSrc.
bool isUrl(std::string_view s) { return text::startsWith(s, "http://") || text::startsWith(s, "https://"); }

// Length of a leading "scheme:" (RFC 3986), or 0 when there is none.
std::size_t schemeLength(std::string_view uri)
{
    // The first character must be a letter, so "1abc:x" has no scheme. Each char is cast to
    // unsigned char because passing a negative char to isalpha is undefined.
    if (uri.empty() || !std::isalpha(static_cast<unsigned char>(uri[0])))
        return 0;
    for (std::size_t i = 1; i < uri.size(); ++i) {
        const char c = uri[i];
        if (c == ':')
            return i + 1;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    // A text with no colon at all, such as "images/a.png", has no scheme.
    return 0;
}

bool hasAuthority(std::string_view uri) { return text::startsWith(uri.substr(schemeLength(uri)), "//"); }

// All three are views into the text given to splitUri, so they are only valid while that text
// lives.
struct UriParts {
    std::string_view scheme;    // without ":"
    std::string_view hostPort;  // without user information
    std::string_view path;
};

UriParts splitUri(std::string_view uri)
{
    UriParts parts;
    const std::size_t schemeEnd = schemeLength(uri);
    if (schemeEnd > 0)
        parts.scheme = uri.substr(0, schemeEnd - 1);
    std::string_view rest = uri.substr(schemeEnd);
    // The query and fragment are cut first, so a "/" inside them is never taken as the start of
    // the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (text::startsWith(rest, "//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        // Taking the last "@" makes sure no part of the user information stays in hostPort.
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        parts.hostPort = authority;
        // An authority with no following "/" leaves the path empty.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    parts.path = rest;
    return parts;
}

// Percent-encodes what a path segment may not hold as is (RFC 3986 pchar); keeps existing escapes.
std::string encodeSegment(std::string_view segment)
{
    // A byte outside the kept set becomes three characters, for example a space (0x20) becomes
    // "%20". Keeping "%" means "a%20b" is not encoded a second time.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : segment) {
        const auto u = static_cast<unsigned char>(c);
        // "/" is never seen here because appendSegments splits on it first. "?", "#" and "\" are
        // escaped, so "a?b" becomes "a%3Fb".
        if (std::isalnum(u) || std::string_view("-._~!$&'()*+,;=:@%").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

// Each non-empty segment is written as "/" plus its encoded text. Appending "/app//img/" to an
// empty string gives "/app/img", so the output never ends with "/".
void appendSegments(std::string& out, std::string_view path)
{
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // Empty segments (a leading "/", "a//b") would make "//" inside the path; they name nothing.
        if (!segment.empty()) {
            out += '/';
            out += encodeSegment(segment);
        }
        if (slash == std::string_view::npos)
            break;
        // Skips the separator itself so that the next segment starts after it.
        path.remove_prefix(slash + 1);
    }
}

} // namespace

// Only the separators change; repeated separators and ".." are kept as they are.
std::string normalizePath(std::string_view path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '/' || c == '\\')
            c = kSeparator;
    return out;
}

std::string getAssetUri(std::string_view pageUri, std::string_view src)
{
    const UriParts page = splitUri(pageUri);
    std::string out;
    // A page URI without a scheme gives a result that starts with the host or with "/", not with
    // "://".
    if (!page.scheme.empty()) {
        out += page.scheme;
        out += "://";
    }
    out += page.hostPort;
    appendSegments(out, page.path);
    appendSegments(out, src);
    return out;
}

std::string getBaseUri(std::string_view pageUri)
{
    return std::string(pageUri.substr(0, pageUri.find_first_of("?#")));
}

AssetSrc getAssetSrc(std::string_view src, const std::optional<std::string>& pageUri, std::string_view assetsDir)
{
    if (isUrl(src))
        return {std::string(src), false};
    // The error_code overload of is_regular_file does not throw, so a file-system failure just
    // counts as "not a file".
    std::error_code error;
    if (!src.empty() && std::filesystem::is_regular_file(std::filesystem::path(src), error))
        return {std::string(src), true};
    // This branch returns the path below the assets directory whether or not a file exists there.
    if (!assetsDir.empty()) {
        std::string relative = normalizePath(src);
        // Dropping one leading separator keeps the path below the directory. On POSIX, assetsDir
        // "assets" and src "/img/a.png" give "assets/img/a.png".
        if (!relative.empty() && relative.front() == kSeparator)
            relative.erase(0, 1);
        std::string directory = normalizePath(assetsDir);
        // back() is safe here because assetsDir is non-empty and normalizePath keeps the length.
        if (directory.back() != kSeparator)
            directory += kSeparator;
        return {directory + relative, true};
    }
    if (pageUri && !hasAuthority(src))
        return {getAssetUri(*pageUri, src), false};
    return {std::string(src), false};
}

std::optional<ImageSource> getImageProvider(std::string_view src, std::string_view srcBase64,
                                            const PageArgsModel* pageArgs)
{
    // Base64 takes priority over `src`. Surrounding whitespace is trimmed so that padded attribute
    // text still decodes.
    srcBase64 = text::trim(srcBase64);
    if (!srcBase64.empty()) {
        if (auto bytes = decodeBase64(srcBase64))
            return ImageSource{ImageSource::Kind::memory, {}, std::move(*bytes)};
        // A failed decode is only logged; the code then falls through and tries `src`.
        log::error("getImageProvider failed decoding srcBase64");
    }
    src = text::trim(src);
    // Without page arguments the result is nullopt even when `src` is set.
    if (src.empty() || !pageArgs)
        return std::nullopt;
    AssetSrc asset = getAssetSrc(src, pageArgs->pageUri, pageArgs->assetsDir);
    return ImageSource{asset.isFile ? ImageSource::Kind::file : ImageSource::Kind::network, std::move(asset.path), {}};
}

bool containsSvgMarker(std::string_view bytes) { return bytes.find(kSvgMarker) != std::string_view::npos; }

PictureSource resolvePicture(std::string_view src, std::string_view srcBase64, const PageArgsModel& pageArgs)
{
    using Kind = PictureSource::Kind;
    // Unlike getImageProvider, the Base64 text is not trimmed here, and a decode failure returns
    // an error instead of falling back to `src`.
    if (!srcBase64.empty()) {
        auto bytes = decodeBase64(srcBase64);
        if (!bytes)
            return {Kind::error, {}, {}, "Error decoding base64: not valid Base64 text"};
        const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        return {containsSvgMarker(view) ? Kind::svgBytes : Kind::rasterBytes, std::move(*bytes), {}, {}};
    }
    if (src.empty())
        return {Kind::error, {}, {}, "A valid src or src_base64 must be specified."};
    // A `src` that contains the SVG namespace declaration is treated as inline markup and copied
    // byte for byte.
    if (containsSvgMarker(src))
        return {Kind::svgBytes, std::vector<unsigned char>(src.begin(), src.end()), {}, {}};
    AssetSrc asset = getAssetSrc(src, pageArgs.pageUri, pageArgs.assetsDir);
    // The whole path is lower-cased, so "A.SVG" counts as SVG. "x.svg?v=1" does not end in ".svg"
    // and is classed as raster.
    const bool svg = text::toLower(asset.path).ends_with(".svg");
    const Kind kind = asset.isFile ? (svg ? Kind::svgFile : Kind::rasterFile) : (svg ? Kind::svgUrl : Kind::rasterUrl);
    return {kind, {}, std::move(asset.path), {}};
}

bool isBase64ImageString(std::string_view text)
{
    constexpr std::string_view kDataImage = "data:image/";
    // For "data:image/png;base64," the loop stops at the ";" after "png". The test needs at least
    // one letter and then exactly ";base64,". Only this header is checked, never the payload.
    // "data:image/svg+xml;base64," stops at "+", so it falls through to the Base64 check.
    if (text::startsWith(text, kDataImage)) {
        std::size_t i = kDataImage.size();
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > kDataImage.size() && text.substr(i, 8) == ";base64,")
            return true;
    }
    // A length that is not a multiple of 4 is rejected straight away, for example "abc".
    if (text.empty() || text.size() % 4 != 0)
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=')
            return false;
    // The character screen above accepts "=" anywhere, so the actual decode makes the final
    // decision.
    return decodeBase64(text).has_value();
}

bool isUrlOrPath(std::string_view text)
{
    // These prefixes are checked before the empty test; an empty text cannot match them anyway.
    if (text::startsWith(text, "http://") || text::startsWith(text, "https://") || text::startsWith(text, "www."))
        return true;
    if (text.empty())
        return false;
    // Any other character rejects the text: "a b" and "C:\x" (because of ":") are both false.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("_-/\\.").find(c) == std::string_view::npos)
            return false;
    return true;
}

} // namespace kelvane
