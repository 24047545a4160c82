// Every member of every component theme, and the top-level keys, given values of every JSON kind:
// a theme either builds or raises DecodeError, nothing else, and never crashes.

#include "core/decode/decode_error.h"
#include "core/theme/theme_json.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

// One value of each JSON kind: null, a boolean, an extreme number, an empty and a non-empty
// string, a string that is not valid hex, arrays, and objects with empty keys and wrongly typed
// nested members.
constexpr const char* kHostileValues[] = {
    "null", "true", "-1e308", "1e400", "\"\"", "\"x\"", "\"#GG\"", "[]", "[1, {}]", "{}",
    R"({"hovered": [], "": {"w": "wide"}})", R"({"type": 5, "radius": "r"})", R"({"": null})",
};

// Passes when the theme builds or when a DecodeError is thrown. Any other std::exception is
// recorded with its type name. Exceptions not derived from std::exception are not caught here and
// reach gtest, and a crash ends the whole run.
void expectBuildsOrDecodeError(const std::string& jsonText)
{
    try {
        (void)themeFromJson(json::parse(jsonText), Brightness::dark);
    } catch (const DecodeError&) {
        // refused with a message: fine
    } catch (const std::exception& e) {
        // ADD_FAILURE records the failure and continues, so every failing key and value
        // combination is reported in one run.
        ADD_FAILURE() << jsonText << " raised " << typeid(e).name() << ": " << e.what();
    }
}

// For each component theme, first replaces the whole component value and then each of its members
// in turn with every hostile value.
TEST(ThemeHostileInput, EveryComponentMemberTakesAnyJsonWithoutCrashing)
{
    for (const ComponentThemeSpec& spec : componentThemeSpecs()) {
        for (const char* value : kHostileValues) {
            // For component key K and value [] this builds {"K": []}.
            expectBuildsOrDecodeError(std::string(R"({")") + std::string(spec.key) + R"(": )" + value + "}");
            // For member M this builds {"K": {"M": value}}, reaching the decoder for that member's
            // kind.
            for (const ThemeMemberSpec& member : spec.members)
                expectBuildsOrDecodeError(std::string(R"({")") + std::string(spec.key) + R"(": {")" +
                                          std::string(member.key) + R"(": )" + value + "}}");
        }
    }
}

TEST(ThemeHostileInput, TopLevelKeysTakeAnyJsonWithoutCrashing)
{
    const char* keys[] = {"color_scheme_seed", "primary_swatch", "font_family", "use_material3", "visual_density",
                          "page_transitions", "color_scheme", "text_theme", "primary_text_theme", "splash_color",
                          "scaffold_bgcolor", "system_overlay_style"};
    for (const char* key : keys)
        for (const char* value : kHostileValues)
            expectBuildsOrDecodeError(std::string(R"({")") + key + R"(": )" + value + "}");
    // The same value goes under four member keys at once, so each nested object meets its own
    // relevant key among keys it does not use.
    for (const char* nested : {"color_scheme", "text_theme", "page_transitions", "system_overlay_style"})
        for (const char* value : kHostileValues)
            expectBuildsOrDecodeError(std::string(R"({")") + nested + R"(": {"primary": )" + value +
                                      R"(, "body_medium": )" + value + R"(, "macos": )" + value +
                                      R"(, "status_bar_color": )" + value + "}}");
}

} // namespace
} // namespace kelvane
