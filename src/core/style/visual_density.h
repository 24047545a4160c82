#pragma once
// How compact controls are laid out: offsets of -4 px per unit from the standard size.

#include <optional>
#include <string_view>

namespace kelvane {

struct VisualDensity {
    double horizontal = 0; // -4 … 4
    double vertical = 0;

    [[nodiscard]] static constexpr VisualDensity standard() { return {0, 0}; }
    [[nodiscard]] static constexpr VisualDensity comfortable() { return {-1, -1}; }
    [[nodiscard]] static constexpr VisualDensity compact() { return {-2, -2}; }
    // Desktop platforms (pointer input) are compact; touch platforms standard.
    [[nodiscard]] static constexpr VisualDensity adaptivePlatformDensity() { return compact(); }

    friend constexpr bool operator==(const VisualDensity&, const VisualDensity&) = default;
};

// "adaptiveplatformdensity", "comfortable", "compact", "standard" in any case; otherwise `defaultDensity`.
[[nodiscard]] std::optional<VisualDensity> parseVisualDensity(std::optional<std::string_view> name,
                                                              std::optional<VisualDensity> defaultDensity = std::nullopt);

} // namespace kelvane
