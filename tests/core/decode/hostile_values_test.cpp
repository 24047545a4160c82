// Every decoder meets hostile values: each either gives a value or raises DecodeError, and nothing
// else escapes (no crash, no other exception type).

#include "core/decode/animation.h"
#include "core/decode/borders.h"
#include "core/decode/box.h"
#include "core/decode/canvas.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/gradient.h"
#include "core/decode/icons.h"
#include "core/decode/image_decoders.h"
#include "core/decode/locale.h"
#include "core/decode/text_style.h"
#include "core/util/text.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace kelvane {
namespace {

// The returned texts are parsed JSON that every decoder must survive. They include scalars at
// numeric extremes and special spellings, empty containers and containers of the wrong type, and
// objects whose known keys hold the wrong kinds.
std::vector<std::string> hostileJsonTexts()
{
    std::vector<std::string> texts = {
        "null", "true", "false", "0", "-0", "1e308", "-1e308", "1e-320", "9223372036854775807",
        "-9223372036854775808", "18446744073709551615", R"("")", R"("inf")", R"("-inf")", R"("nan")", R"("NaN")",
        R"("#")", R"("0x")", "[]", "{}", "[null]", "[[]]", "[{}]", R"(["a", 1, null])", R"({"": null})",
        R"({"type": "linear", "colors": "red"})", R"({"type": "radial", "colors": [1, 2]})",
        R"({"type": "sweep", "stops": {"a": 1}})", R"({"l": {}, "t": [], "r": "x", "b": true})",
        R"({"x": "1e400", "y": null})", R"({"c": 5, "w": "wide", "sa": []})", R"({"t": 1})", R"({"t": "x"})",
        R"({"shape": 3, "border_radius": "round", "color": [], "shadow": [1]})", R"({"shadow": "dark"})",
        R"({"image": {"src": 5, "src_base64": "%%%"}})", R"({"weight": null, "size": "big", "decoration": "1"})",
        R"({"weight": "w"})", R"({"weight": "w1e9"})", R"({"decoration": -1})", R"({"decoration": 9223372036854775807})",
        R"({"duration": 1e300, "curve": []})", R"({"days": 1e300})", R"({"days": "x", "hours": -5})",
        R"({"supported_locales": [1, "x", null], "current_locale": 5})", R"({"supported_locales": {}})",
        R"({"language_code": 5})", R"({"sigma_x": "inf", "tile_mode": 3})", R"({"color": "#GG", "blend_mode": "x"})",
        R"({"radius": {"tl": "x"}, "type": "roundedRectangle"})", R"({"scale": "inf", "scale_x": null})",
        R"({"angle": {}, "alignment": 5})", R"({"width": 1e999})", R"("\u0000")", R"("\ud83d\ude00")",
        R"({"stroke_dash_pattern": [0, 0], "stroke_width": "inf"})", R"({"stroke_dash_pattern": "10"})",
        R"({"gradient": {"type": "sweep", "center": {"x": "nan"}, "colors": ["red"], "color_stops": [0, 1]}})",
        R"([{"type": "subpath", "elements": [{"type": "subpath", "elements": 5}]}, {"type": 7}, 3])",
        R"([{"type": "arcto", "radius": "-inf", "large_arc": [], "x": "1e400"}])",
    };
    // This adds 2000 levels of nested empty arrays, to test deep nesting.
    texts.push_back(std::string(2000, '[') + std::string(2000, ']'));
    // This adds a single 100000-character string, to test very long text.
    texts.push_back("\"" + std::string(100000, 'a') + "\"");
    return texts;
}

using JsonDecoder = std::function<void(json::Element)>;

std::vector<std::pair<const char*, JsonDecoder>> jsonDecoders()
{
    // A static local outlives this call, so the pointer captured by the returned lambdas stays
    // valid.
    static testing::FakeTheme themeForTheBinary; // the decoders below keep a pointer to it
    testing::FakeTheme* theme = &themeForTheBinary;
    // args is also a static local, so the lambdas can name it without capturing it.
    static const PageArgsModel args{"http://host/app", "/assets"};
    return {
        {"edgeInsets", [](json::Element e) { (void)edgeInsetsFromJson(e); }},
        {"alignment", [](json::Element e) { (void)alignmentFromJson(e); }},
        {"offset", [](json::Element e) { (void)offsetFromJson(e); }},
        {"size", [](json::Element e) { (void)sizeFromJson(e); }},
        {"constraints", [](json::Element e) { (void)boxConstraintsFromJson(e); }},
        {"rotate", [](json::Element e) { (void)rotateFromJson(e); }},
        {"scale", [](json::Element e) { (void)scaleFromJson(e); }},
        {"borderRadius", [](json::Element e) { (void)borderRadiusFromJson(e); }},
        {"borderSide", [theme](json::Element e) { (void)borderSideFromJson(theme, e); }},
        {"border", [theme](json::Element e) { (void)borderFromJson(theme, e); }},
        {"outlinedBorder", [](json::Element e) { (void)outlinedBorderFromJson(e); }},
        {"gradient", [theme](json::Element e) { (void)gradientFromJson(theme, e); }},
        {"shadows", [theme](json::Element e) { (void)boxShadowsFromJson(theme, e); }},
        {"decoration", [theme](json::Element e) { (void)boxDecorationFromJson(theme, e, &args); }},
        {"animation", [](json::Element e) { (void)animationFromJson(e); }},
        {"animationStyle", [](json::Element e) { (void)animationStyleFromJson(e); }},
        {"duration", [](json::Element e) { (void)durationFromJson(e); }},
        {"locale", [](json::Element e) { (void)localeFromJson(e); }},
        {"localeConfiguration", [](json::Element e) { (void)localeConfigurationFromJson(e); }},
        {"colorFilter", [theme](json::Element e) { (void)colorFilterFromJson(theme, e); }},
        {"blur", [](json::Element e) { (void)blurFromJson(e); }},
        {"decorationImage", [theme](json::Element e) { (void)decorationImageFromJson(theme, e, &args); }},
        {"textStyle", [theme](json::Element e) { (void)textStyleFromJson(theme, e); }},
        {"color", [theme](json::Element e) { (void)colorFromJson(theme, e); }},
        {"canvasPaint", [theme](json::Element e) { (void)paintFromJson(theme, e); }},
        {"canvasGradient", [theme](json::Element e) { (void)canvasGradientFromJson(theme, e); }},
        {"pathElements", [](json::Element e) { (void)pathElementsFromJson(e); }},
    };
}

// Every decoder is run on every hostile text. A DecodeError is accepted silently; any other
// std::exception is reported with the decoder's name and the first 80 characters of the text.
TEST(HostileValues, JsonDecodersGiveAValueOrADecodeError)
{
    const auto decoders = jsonDecoders();
    for (const std::string& text : hostileJsonTexts()) {
        for (const auto& [name, decode] : decoders) {
            try {
                // Parsing happens inside the try, so a parse failure must also surface as
                // DecodeError.
                decode(json::parse(text));
            } catch (const DecodeError&) {
                // refused, as bad input should be
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << " let " << e.what() << " escape for " << text.substr(0, 80);
            }
        }
    }
}

TEST(HostileValues, CanvasShapesAreDecodedOrSkipped)
{
    // Every attribute a shape reads, each in turn hostile while the others are sound.
    const std::vector<std::pair<std::string, std::vector<std::string>>> shapes = {
        {"line", {"x1", "y1", "x2", "y2", "paint"}},
        {"circle", {"x", "y", "radius", "paint"}},
        {"arc", {"x", "y", "width", "height", "startAngle", "sweepAngle", "useCenter", "paint"}},
        {"rect", {"x", "y", "width", "borderRadius", "paint"}},
        {"path", {"elements", "paint"}},
        {"points", {"points", "pointMode", "paint"}},
        {"shadow", {"path", "color", "elevation"}},
        {"color", {"color", "blendMode"}},
        {"fill", {"paint"}},
        {"text", {"x", "y", "text", "style", "maxLines", "maxWidth", "alignment", "rotate"}},
    };
    testing::FakeTheme theme;
    ::testing::internal::CaptureStderr(); // each bad value is logged once
    int n = 0;
    for (const auto& [type, attributes] : shapes)
        for (const auto& attribute : attributes)
            for (const std::string& text : hostileJsonTexts()) {
                // These coordinates are sound for the shapes that read them, so only the one
                // attribute under test is hostile.
                std::vector<AttributeMap::Entry> attrs = {{"x", "1"}, {"y", "2"}, {"x1", "0"}, {"y1", "0"},
                                                          {"x2", "5"}, {"y2", "5"}};
                // The attribute name is stored in lower case, so for example "startAngle" is
                // stored as "startangle".
                attrs.emplace_back(text::toLower(attribute), text);
                auto c = std::make_shared<Control>();
                // Each control gets its own id from the running counter n.
                c->id = "hostile" + std::to_string(++n);
                c->type = type;
                c->attrs = AttributeMap(std::move(attrs));
                // Canvas shapes may not throw at all, not even DecodeError. A bad attribute has to
                // be handled inside decodeCanvasShape.
                EXPECT_NO_THROW((void)decodeCanvasShape(&theme, ControlTreeViewModel{c, {}})) << type << "." << attribute;
            }
    (void)::testing::internal::GetCapturedStderr();
}

TEST(HostileValues, RandomTextsAsColoursIconsAndJson)
{
    // Each iteration builds a text of 0 to 23 characters. The characters come from a mix of hex
    // characters, separators and JSON punctuation, so many texts come close to valid colours or
    // JSON.
    std::mt19937 random(20240501); // fixed seed: the same texts every run
    const std::string alphabet = "#0xXaAfFgG09,.-+ eE\"{}[]:null";
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 24, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        try {
            (void)parseColor(nullptr, text);
        } catch (const DecodeError&) {
        }
        (void)parseIcon(text);
        // Random text that is not valid JSON must fail inside json::parse as DecodeError, or the
        // test fails from an escaped exception.
        try {
            (void)textStyleFromJson(nullptr, json::parse(text));
        } catch (const DecodeError&) {
        }
    }
    // The test has no other assertions, so this marks success explicitly.
    SUCCEED();
}

} // namespace
} // namespace kelvane
