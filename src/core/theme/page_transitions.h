#pragma once
// The animation a page route uses when it is pushed, per platform.

#include "core/decode/json.h"

#include <optional>
#include <string_view>

namespace kelvane {

enum class PageTransition { fadeUpwards, openUpwards, cupertino, zoom, none, predictive, fadeForwards };

struct PageTransitions {
    PageTransition android = PageTransition::fadeUpwards;
    PageTransition ios = PageTransition::cupertino;
    PageTransition linux = PageTransition::zoom;
    PageTransition macos = PageTransition::zoom;
    PageTransition windows = PageTransition::zoom;

    friend bool operator==(const PageTransitions&, const PageTransitions&) = default;
};

// "fadeupwards", "openupwards", "cupertino", "zoom", "none", "predictive", "fadeforwards" in any
// case; anything else gives `defaultTransition`.
[[nodiscard]] PageTransition parseTransitionsBuilder(std::optional<std::string_view> name, PageTransition defaultTransition);

// An object with "android", "ios", "linux", "macos", "windows"; a missing or unknown name takes
// that platform's default. JSON null gives `defaultTransitions`; another non-object raises DecodeError.
[[nodiscard]] PageTransitions parsePageTransitions(json::Element value, const PageTransitions& defaultTransitions);

} // namespace kelvane
