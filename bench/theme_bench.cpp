// What themes cost: generating a Material 3 scheme from a seed, building whole themes from
// theme JSON, and resolving a state-dependent value.

#include "core/decode/json.h"
#include "core/style/button_style.h"
#include "core/theme/material/dynamic_color.h"
#include "core/theme/theme_json.h"

#include <benchmark/benchmark.h>

namespace kelvane {
namespace {

void BM_HctSolveOneTone(benchmark::State& state)
{
    // The tone steps 0, 1, … 100 and then wraps to 0, so successive calls solve 101 different
    // tones at one fixed hue and chroma.
    double tone = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(material::solveHct(253.7, 36.0, tone));
        tone = tone >= 100 ? 0 : tone + 1;
    }
}
BENCHMARK(BM_HctSolveOneTone);

void BM_TonalSpotSchemeAllRoles(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration builds the scheme from a fixed seed and takes every role colour from it.
        const auto scheme = material::DynamicScheme::tonalSpot(Color::fromArgb(0xFF6750A4u), false);
        benchmark::DoNotOptimize(material::allColors(scheme));
    }
}
BENCHMARK(BM_TonalSpotSchemeAllRoles);

void BM_DefaultTheme(benchmark::State& state)
{
    // No theme JSON is given: only the defaults for the light brightness.
    for (auto _ : state)
        benchmark::DoNotOptimize(themeFromJson(std::nullopt, Brightness::light));
}
BENCHMARK(BM_DefaultTheme);

constexpr const char* kRichThemeJson = R"({
    "color_scheme_seed": "teal", "visual_density": "compact",
    "color_scheme": {"primary": "#6750A4", "surface_variant": "grey100"},
    "text_theme": {"body_medium": {"size": 15, "weight": "w500"}, "title_large": {"size": 24, "color": "primary"}},
    "page_transitions": {"macos": "none"},
    "appbar_theme": {"bgcolor": "surface", "elevation": 2, "center_title": true, "title_text_style": {"size": 20}},
    "card_theme": {"elevation": 1, "margin": 8, "shape": {"type": "roundedRectangle", "radius": 12}},
    "checkbox_theme": {"fill_color": {"selected": "primary", "": "transparent"}},
    "elevated_button_theme": {"foreground_color": "onPrimary", "bgcolor": "primary", "padding": {"l": 24, "r": 24}},
    "tabs_theme": {"indicator_color": "primary", "indicator_padding": 4},
    "system_overlay_style": {"status_bar_color": "transparent"}})";

void BM_RichThemeFromJson(benchmark::State& state)
{
    // The default theme is built once, outside the loop. Arg(1) passes it as the parent and Arg(0)
    // passes none.
    const ThemePtr parent = themeFromJson(std::nullopt, Brightness::light);
    const bool withParent = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(themeFromJson(json::parse(kRichThemeJson), Brightness::light, withParent ? parent.get() : nullptr));
    state.SetLabel(withParent ? "on a parent theme" : "generated from the seed");
}
BENCHMARK(BM_RichThemeFromJson)->Arg(0)->Arg(1);

void BM_ResolveButtonBackground(benchmark::State& state)
{
    // The style is decoded once. The state set holds hovered and focused but not pressed, and the
    // map has entries for pressed, hovered and "".
    const auto style = buttonStyleFromJson(nullptr, json::parse(R"({"bgcolor": {"pressed": "green", "hovered": "red", "": "blue"}})"));
    const ControlStates states{ControlState::focused, ControlState::hovered};
    for (auto _ : state)
        benchmark::DoNotOptimize(style->backgroundColor->resolve(states));
}
BENCHMARK(BM_ResolveButtonBackground);

} // namespace
} // namespace kelvane
