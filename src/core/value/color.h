#pragma once
// A colour as 32-bit ARGB, the form every decoder produces and the UI converts once.

#include <cstdint>

namespace kelvane {

struct Color {
    std::uint32_t argb = 0xFF000000u;

    [[nodiscard]] static constexpr Color fromArgb(std::uint32_t value) { return {value}; }
    [[nodiscard]] static constexpr Color fromRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        return {(std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b)};
    }
    [[nodiscard]] constexpr std::uint8_t alpha() const { return std::uint8_t(argb >> 24); }
    [[nodiscard]] constexpr std::uint8_t red() const { return std::uint8_t(argb >> 16); }
    [[nodiscard]] constexpr std::uint8_t green() const { return std::uint8_t(argb >> 8); }
    [[nodiscard]] constexpr std::uint8_t blue() const { return std::uint8_t(argb); }
    // Same colour with alpha := opacity × 255, rounded (opacity clamped to 0…1).
    [[nodiscard]] constexpr Color withOpacity(double opacity) const
    {
        const double clamped = opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity);
        return {(argb & 0x00FFFFFFu) | (std::uint32_t(clamped * 255.0 + 0.5) << 24)};
    }
    [[nodiscard]] constexpr Color withAlpha(std::uint8_t a) const { return {(argb & 0x00FFFFFFu) | (std::uint32_t(a) << 24)}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace kelvane
