// Figures for the value decoders: colours and icons, a box decoration and a text style decoded
// from their attribute text, and the same through the decode cache (an unchanged text on rebuild).

#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/icons.h"
#include "core/decode/text_style.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kelvane {
namespace {

// One decoration text that mixes the attribute forms the decoder reads: colour names, a hex colour
// with alpha, a "name,opacity" colour, per-corner radii, per-side borders, a gradient with stops,
// a shadow list and a blend mode.
constexpr const char* kDecorationJson =
    R"({"color": "bluegrey100", "border_radius": {"tl": 8, "tr": 8, "bl": 0, "br": 0},
        "border": {"t": {"c": "#FF3D5AFE", "w": 2}, "b": {"c": "black54"}},
        "gradient": {"type": "linear", "colors": ["red", "amber,0.5", "#00FF00"], "stops": [0, 0.5, 1]},
        "shadow": [{"offset": [0, 2], "blur_radius": 4, "color": "black26"}], "blend_mode": "multiply"})";
constexpr const char* kTextStyleJson =
    R"({"size": 16, "weight": "w600", "color": "deeporange700", "letter_spacing": 0.25, "decoration": 1,
        "shadow": {"offset": [1, 1], "blur_radius": 2, "color": "black38"}})";

// Gives the decoders a container control holding one attribute, which they look up by name; the
// decode benchmarks build it once, outside their timed loops.
ControlPtr controlWithAttribute(const char* name, const char* value)
{
    auto c = std::make_shared<Control>();
    c->id = "c1";
    c->type = "container";
    c->attrs = AttributeMap(std::vector<AttributeMap::Entry>{{name, value}});
    return c;
}

void BM_ColorHex(benchmark::State& state)
{
    // DoNotOptimize keeps each result observable, so the call is not dropped as dead code.
    for (auto _ : state)
        benchmark::DoNotOptimize(parseColor(nullptr, "#80FF5722"));
}
BENCHMARK(BM_ColorHex);

void BM_ColorSwatchShadeWithOpacity(benchmark::State& state)
{
    // A swatch name and shade followed by ",0.5", so the figure includes splitting off the opacity
    // as well as the name lookup.
    for (auto _ : state)
        benchmark::DoNotOptimize(parseColor(nullptr, "deepPurpleAccent400,0.5"));
}
BENCHMARK(BM_ColorSwatchShadeWithOpacity);

void BM_IconLookup(benchmark::State& state)
{
    // The name has mixed case and underscores, as it reaches the decoder from attribute text.
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIcon("Error_Outline_Rounded"));
}
BENCHMARK(BM_IconLookup);

void BM_JsonParseOnly(benchmark::State& state)
{
    // Parses the same text as BM_BoxDecorationDecode, as a figure to set beside it.
    for (auto _ : state)
        benchmark::DoNotOptimize(json::parse(kDecorationJson));
}
BENCHMARK(BM_JsonParseOnly);

void BM_BoxDecorationDecode(benchmark::State& state)
{
    // Each iteration decodes the same control and the same attribute text.
    auto control = controlWithAttribute("decoration", kDecorationJson);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBoxDecoration(nullptr, *control, "decoration", nullptr));
}
BENCHMARK(BM_BoxDecorationDecode);

void BM_TextStyleDecode(benchmark::State& state)
{
    // As above: one control, built once, holding the "style" attribute.
    auto control = controlWithAttribute("style", kTextStyleJson);
    for (auto _ : state)
        benchmark::DoNotOptimize(parseTextStyle(nullptr, *control, "style"));
}
BENCHMARK(BM_TextStyleDecode);

} // namespace
} // namespace kelvane
