/*
 * These tests cover how image sources are resolved. getAssetSrc chooses between a URL, an existing
 * local path, the assets directory and the page URI. resolvePicture and getImageProvider prefer
 * base64 bytes over src and classify the result as SVG or raster and as bytes, file or URL. The
 * remaining tests cover strict base64 decoding, link-target checks, colour and blur filters, and
 * decoration images with their defaults.
 */
#include "core/decode/base64.h"
#include "core/decode/image_decoders.h"
#include "core/decode/image_source.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// A scratch directory with one real file, removed after the test.
class ImageSources : public ::testing::Test {
protected:
    // The fixture writes one real file, so the existing-path rule in getAssetSrc has something to
    // find.
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("kelvane-images-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "real.png") << "png";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(ImageSources, AssetResolutionOrder)
{
    const std::optional<std::string> page = "http://localhost:8550/app?x=1";
    struct Case {
        std::string src;
        std::optional<std::string> pageUri;
        std::string assetsDir;
        AssetSrc expected;
    };
    const std::string realFile = (m_dir / "real.png").string();
    for (const auto& [src, pageUri, assetsDir, expected] : {
             // The cases are checked in the order the resolution rules apply. An absolute URL is
             // kept and flagged non-local. An existing file is kept and flagged local. A relative
             // path is joined to the assets directory without doubled slashes and with backslashes
             // turned into slashes. With no assets directory, the path is joined to the page URI:
             // the query is dropped and a space becomes %20. A protocol-relative URL is kept as
             // is. With no page URI, src is returned unchanged.
             Case{"https://example.com/a.png", page, "/app/assets", {"https://example.com/a.png", false}},
             Case{realFile, page, "/app/assets", {realFile, true}},
             Case{"images/logo.png", page, "/app/assets", {"/app/assets/images/logo.png", true}},
             Case{"/images/logo.png", page, "/app/assets/", {"/app/assets/images/logo.png", true}},
             Case{"images\\logo.png", page, "/app/assets", {"/app/assets/images/logo.png", true}},
             Case{"logo.png", page, "", {"http://localhost:8550/app/logo.png", false}},
             Case{"/img/my logo.png", page, "", {"http://localhost:8550/app/img/my%20logo.png", false}},
             Case{"//cdn.example.com/x.png", page, "", {"//cdn.example.com/x.png", false}},
             Case{"logo.png", std::nullopt, "", {"logo.png", false}},
         }) {
        EXPECT_EQ(getAssetSrc(src, pageUri, assetsDir), expected) << src;
    }
}

TEST_F(ImageSources, PictureKindFollowsBytesAndExtensions)
{
    using Kind = PictureSource::Kind;
    // The assets directory is the scratch directory, so relative sources resolve to file kinds.
    const PageArgsModel args{"http://host/app", (m_dir).string()};
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1"/>)";
    const std::string svgBase64 = "PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSIxIi8+";
    const std::string pngBase64 = "iVBORw0KGgo="; // the PNG signature

    EXPECT_EQ(resolvePicture("", svgBase64, args).kind, Kind::svgBytes);
    // The base64 bytes win over src: the kind follows the PNG bytes, not the ".svg" extension.
    auto png = resolvePicture("ignored.svg", pngBase64, args);
    EXPECT_EQ(png.kind, Kind::rasterBytes);
    EXPECT_EQ(png.bytes.size(), 8u);
    // Comparing rfind at position 0 to 0 checks only that the message starts with this prefix.
    EXPECT_EQ(resolvePicture("", "not base64!", args).errorMessage.rfind("Error decoding base64: ", 0), 0u);
    EXPECT_EQ(resolvePicture("", "", args).errorMessage, "A valid src or src_base64 must be specified.");

    // SVG markup given directly as src becomes SVG bytes equal to the text.
    auto inline_ = resolvePicture(svg, "", args);
    EXPECT_EQ(inline_.kind, Kind::svgBytes);
    EXPECT_EQ(std::string(inline_.bytes.begin(), inline_.bytes.end()), svg);

    // The extension check ignores case. With an assets directory set, the kind is a file even
    // though this file was never created.
    EXPECT_EQ(resolvePicture("icons/a.SVG", "", args).kind, Kind::svgFile);
    EXPECT_EQ(resolvePicture("photo.jpg", "", args).kind, Kind::rasterFile);
    EXPECT_EQ(resolvePicture("https://x.org/a.svg", "", args).kind, Kind::svgUrl);
    // With an empty assets directory, a relative src becomes a URL under the page URI.
    auto url = resolvePicture("photo.jpg", "", PageArgsModel{"http://host/app", ""});
    EXPECT_EQ(url.kind, Kind::rasterUrl);
    EXPECT_EQ(url.location, "http://host/app/photo.jpg");
}

TEST(ImageProvider, Base64FirstThenSourceElseNothing)
{
    const PageArgsModel args{"http://host/", "/assets"};
    // The base64 text is trimmed of surrounding spaces before decoding.
    auto memory = getImageProvider("a.png", "  iVBORw0KGgo=  ", &args);
    EXPECT_EQ(memory->kind, ImageSource::Kind::memory);
    auto fallback = getImageProvider("a.png", "%%%", &args); // logged, then src
    EXPECT_EQ(fallback->kind, ImageSource::Kind::file);
    EXPECT_EQ(fallback->location, "/assets/a.png");
    // Without page arguments there is no provider at all.
    EXPECT_FALSE(getImageProvider("a.png", "", nullptr));
    // A src of only whitespace gives no provider.
    EXPECT_FALSE(getImageProvider("   ", "", &args));
}

TEST(Base64, StrictDecoding)
{
    EXPECT_EQ(decodeBase64("aGk="), (std::vector<unsigned char>{'h', 'i'}));
    EXPECT_EQ(decodeBase64("aGk"), (std::vector<unsigned char>{'h', 'i'})); // padding may be left out
    EXPECT_EQ(decodeBase64(""), std::vector<unsigned char>{});
    // Each text here is refused. A trailing newline fails too, so this decoder does not trim
    // whitespace the way getImageProvider does.
    for (const char* bad : {"a", "aGk==", "a=Gk", "aG k", "aGl=", "====", "aGk\n"})
        EXPECT_FALSE(decodeBase64(bad)) << bad;
}

TEST(LinkTargets, Base64ImagesAndPaths)
{
    // With a data: image prefix, the payload after it is not checked.
    EXPECT_TRUE(isBase64ImageString("data:image/png;base64,@@@"));
    EXPECT_TRUE(isBase64ImageString("iVBORw0KGgo="));
    EXPECT_FALSE(isBase64ImageString("data:image/;base64,AAAA"));
    EXPECT_FALSE(isBase64ImageString("abc"));     // length not a multiple of 4
    EXPECT_FALSE(isBase64ImageString("ab-_"));    // URL-safe letters do not count here
    EXPECT_FALSE(isBase64ImageString(""));

    EXPECT_TRUE(isUrlOrPath("www.example.com/x?y"));
    EXPECT_TRUE(isUrlOrPath("docs/readme.md"));
    EXPECT_FALSE(isUrlOrPath("C:\\docs\\a-b_c.txt")); // ":" is not a path character here
    EXPECT_FALSE(isUrlOrPath("hello world"));
    EXPECT_FALSE(isUrlOrPath(""));

    EXPECT_EQ(normalizePath("a\\b/c"), "a/b/c");
}

TEST(ImageFilters, ColourFilterNeedsBothPartsAndBlurShapes)
{
    // A colour without a blend mode, or an unknown colour with one, gives no filter.
    EXPECT_FALSE(colorFilterFromJson(nullptr, json::parse(R"({"color": "red"})")));
    EXPECT_FALSE(colorFilterFromJson(nullptr, json::parse(R"({"color": "nosuch", "blend_mode": "srcIn"})")));
    // The blend mode name is matched without regard to case.
    EXPECT_EQ(colorFilterFromJson(nullptr, json::parse(R"({"color": "#FF0000", "blend_mode": "Multiply"})")),
              (ColorFilter{Color::fromArgb(0xFFFF0000u), BlendMode::multiply}));

    // A single-element list or a bare number sets both sigmas. In an object, a missing sigma_x is
    // 0.
    EXPECT_EQ(blurFromJson(json::parse("[4]")), (BlurFilter{4, 4, std::nullopt}));
    EXPECT_EQ(blurFromJson(json::parse("[4, 2]")), (BlurFilter{4, 2, std::nullopt}));
    EXPECT_EQ(blurFromJson(json::parse("3")), (BlurFilter{3, 3, std::nullopt}));
    EXPECT_EQ(blurFromJson(json::parse(R"({"sigma_y": 2, "tile_mode": "decal"})")), (BlurFilter{0, 2, TileMode::decal}));
    // An empty list or a string gives a default BlurFilter instead of an error.
    EXPECT_EQ(blurFromJson(json::parse("[]")), BlurFilter{});
    EXPECT_EQ(blurFromJson(json::parse(R"("x")")), BlurFilter{});
}

TEST(DecorationImages, OptionsWithDefaultsAndNoneWithoutASource)
{
    const PageArgsModel args{"http://host/", "/assets"};
    auto image = decorationImageFromJson(nullptr, json::parse(R"({"src": "bg.png", "fit": "COVER", "opacity": 0.5,
        "color_filter": {"color": "red", "blend_mode": "color"}})"), &args);
    ASSERT_TRUE(image);
    // The src is resolved against the assets directory of the page arguments.
    EXPECT_EQ(image->source.location, "/assets/bg.png");
    EXPECT_EQ(image->fit, BoxFit::cover);
    EXPECT_EQ(image->opacity, 0.5);
    EXPECT_EQ(image->repeat, ImageRepeat::noRepeat);
    EXPECT_EQ(image->filterQuality, FilterQuality::medium);
    EXPECT_EQ(image->alignment, Alignment::center());
    EXPECT_EQ(image->colorFilter->blendMode, BlendMode::color);
    // Without a src there is no decoration image, even when other options are present.
    EXPECT_FALSE(decorationImageFromJson(nullptr, json::parse(R"({"fit": "cover"})"), &args));
}

} // namespace
} // namespace kelvane
