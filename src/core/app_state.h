#pragma once
// The single application state record and the small media records it carries.

#include "core/control.h"
#include "core/value/brightness.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvane {

struct SizeF {
    double width = 0;
    double height = 0;
    friend bool operator==(const SizeF&, const SizeF&) = default;
};

// Brightness comes from value/brightness.h.
[[nodiscard]] std::string_view brightnessName(Brightness b);

struct PaddingData {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
    friend bool operator==(const PaddingData&, const PaddingData&) = default;
};

struct PageMediaData {
    PaddingData padding;
    PaddingData viewPadding;
    PaddingData viewInsets;
    friend bool operator==(const PageMediaData&, const PageMediaData&) = default;
};
// {"padding": …, "view_padding": …, "view_insets": …} with each inset a JSON number ("800.0" style).
[[nodiscard]] std::string pageMediaToJson(const PageMediaData& media);

// Window geometry and state as the window manager reports it; every field may be unknown.
struct WindowMediaData {
    std::optional<bool> maximized;
    std::optional<bool> minimized;
    std::optional<bool> fullScreen;
    std::optional<bool> focused;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> top;
    std::optional<double> left;
    friend bool operator==(const WindowMediaData&, const WindowMediaData&) = default;
};

// Responsive breakpoints, in this order: xs 0, sm 576, md 768, lg 992, xl 1200, xxl 1400.
struct Breakpoint {
    std::string_view name;
    double minWidth;
};
inline constexpr std::array<Breakpoint, 6> kSizeBreakpoints{
    {{"xs", 0}, {"sm", 576}, {"md", 768}, {"lg", 992}, {"xl", 1200}, {"xxl", 1400}}};

// The whole tree, keyed by id. Mutated only by the reducer through a ControlsEdit,
// which records what it replaced so that a failed action can be rolled back.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using ControlMap = std::unordered_map<std::string, ControlPtr, StringHash, std::equal_to<>>;

struct AppState {
    std::optional<std::string> pageUri;
    std::string assetsDir;
    std::string route;
    std::string deepLinkingRoute;
    std::string sessionId;
    bool isLoading = true;
    bool isRegistered = false;
    long long reconnectDelayMs = 0;
    std::string error;
    SizeF size;
    Brightness displayBrightness = Brightness::light;
    PageMediaData media;
    ControlMap controls{{"page", makeRootControl()}};

    // O(1) lookup; nullptr when absent.
    [[nodiscard]] const ControlPtr* find(std::string_view id) const;
    [[nodiscard]] ControlPtr get(std::string_view id) const;
};

} // namespace kelvane
