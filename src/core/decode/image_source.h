#pragma once
// Where a picture comes from: a URL, a file (given directly or among the app's assets) or Base64
// bytes, and whether it is an SVG drawing or a raster picture.

#include "core/models/view_models.h"
#include "core/value/image.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The SVG namespace declaration that SVG documents carry.
inline constexpr std::string_view kSvgMarker = R"( xmlns="http://www.w3.org/2000/svg")";

// Resolves `src`: an http(s) address as a URL; an existing file as that file; with an assets
// directory, the path below it (whether or not it exists); otherwise a URL relative to the page
// address, or `src` itself when it carries an authority. Checks the file system once.
[[nodiscard]] AssetSrc getAssetSrc(std::string_view src, const std::optional<std::string>& pageUri,
                                   std::string_view assetsDir);

// The page address's scheme, host and port, with its path segments followed by those of `src`.
[[nodiscard]] std::string getAssetUri(std::string_view pageUri, std::string_view src);
// The page address without query and fragment.
[[nodiscard]] std::string getBaseUri(std::string_view pageUri);

// A decoration's picture: Base64 bytes when they decode (a failure is logged and `src` tried),
// else `src` resolved against the page arguments; nullopt when there is nothing to show.
[[nodiscard]] std::optional<ImageSource> getImageProvider(std::string_view src, std::string_view srcBase64,
                                                          const PageArgsModel* pageArgs);

// What an image element shows: the decision of the image control, without loading anything.
struct PictureSource {
    enum class Kind { svgBytes, rasterBytes, svgFile, rasterFile, svgUrl, rasterUrl, error };
    Kind kind = Kind::error;
    std::vector<unsigned char> bytes; // svgBytes, rasterBytes
    std::string location;             // file path or URL
    std::string errorMessage;         // error
    friend bool operator==(const PictureSource&, const PictureSource&) = default;
};
[[nodiscard]] PictureSource resolvePicture(std::string_view src, std::string_view srcBase64,
                                           const PageArgsModel& pageArgs);

// Byte-wise search for the SVG namespace declaration. O(length).
[[nodiscard]] bool containsSvgMarker(std::string_view bytes);

// A data-URI header for a Base64 image, or a text of Base64 characters that decodes.
[[nodiscard]] bool isBase64ImageString(std::string_view text);
// An http(s) or "www." address, or a text of letters, digits, "_", "-", "/", "\" and ".".
[[nodiscard]] bool isUrlOrPath(std::string_view text);
// Every "/" and "\" replaced by the platform's path separator.
[[nodiscard]] std::string normalizePath(std::string_view path);

} // namespace kelvane
