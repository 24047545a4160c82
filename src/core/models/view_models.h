#pragma once
// View models: the small, comparable values that elements derive from the state. Equality
// decides when an element re-applies; records compare by pointer first, so an unchanged
// (shared) record costs one comparison.

#include "core/app_state.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

[[nodiscard]] bool sameControls(const std::vector<ControlPtr>& a, const std::vector<ControlPtr>& b);

struct ControlViewModel {
    ControlPtr control;
    std::vector<ControlPtr> children; // children present in the map, in order

    // nullopt when the id is not in the map. O(number of children).
    [[nodiscard]] static std::optional<ControlViewModel> fromState(const AppState& state, std::string_view id);
    friend bool operator==(const ControlViewModel& a, const ControlViewModel& b)
    {
        return sameControl(a.control, b.control) && sameControls(a.children, b.children);
    }
};

struct ControlTreeViewModel {
    ControlPtr control;
    std::vector<ControlTreeViewModel> children; // visible children only, recursively

    // O(size of the visible subtree).
    [[nodiscard]] static ControlTreeViewModel fromState(const AppState& state, const ControlPtr& control);
    friend bool operator==(const ControlTreeViewModel& a, const ControlTreeViewModel& b)
    {
        return sameControl(a.control, b.control) && a.children == b.children;
    }
};

struct ControlsViewModel {
    std::vector<ControlViewModel> controlViews;
    [[nodiscard]] static ControlsViewModel fromState(const AppState& state, const std::vector<std::string>& ids);
    friend bool operator==(const ControlsViewModel&, const ControlsViewModel&) = default;
};

struct ControlAncestorViewModel {
    ControlPtr ancestor; // the nearest "radiogroup" ancestor, or null
    [[nodiscard]] static ControlAncestorViewModel fromState(const AppState& state, std::string_view id);
    friend bool operator==(const ControlAncestorViewModel& a, const ControlAncestorViewModel& b)
    {
        return sameControl(a.ancestor, b.ancestor);
    }
};

struct PageArgsModel {
    std::optional<std::string> pageUri;
    std::string assetsDir;
    [[nodiscard]] static PageArgsModel fromState(const AppState& state) { return {state.pageUri, state.assetsDir}; }
    friend bool operator==(const PageArgsModel&, const PageArgsModel&) = default;
};

struct PageSizeViewModel {
    SizeF size; // the breakpoints are the constant kSizeBreakpoints
    [[nodiscard]] static PageSizeViewModel fromState(const AppState& state) { return {state.size}; }
    friend bool operator==(const PageSizeViewModel&, const PageSizeViewModel&) = default;
};

struct PageMediaViewModel {
    bool isRegistered = false;
    SizeF size;
    Brightness displayBrightness = Brightness::light;
    PageMediaData media; // carried along, deliberately not compared
    [[nodiscard]] static PageMediaViewModel fromState(const AppState& state)
    {
        return {state.isRegistered, state.size, state.displayBrightness, state.media};
    }
    friend bool operator==(const PageMediaViewModel& a, const PageMediaViewModel& b)
    {
        return a.isRegistered == b.isRegistered && a.size == b.size && a.displayBrightness == b.displayBrightness;
    }
};

struct RoutesViewModel {
    ControlPtr page;
    bool isLoading = true;
    std::string error;
    std::vector<ControlPtr> offstageControls; // visible children of the page's "offstage" child
    std::vector<ControlPtr> views;            // visible page children other than "offstage"

    // Throws std::out_of_range when the page or one of its children is missing.
    [[nodiscard]] static RoutesViewModel fromState(const AppState& state);
    friend bool operator==(const RoutesViewModel& a, const RoutesViewModel& b)
    {
        return sameControl(a.page, b.page) && a.isLoading == b.isLoading && a.error == b.error &&
               sameControls(a.offstageControls, b.offstageControls) && sameControls(a.views, b.views);
    }
};

enum class TargetPlatform { Android, Fuchsia, IOS, Linux, MacOS, Windows };
// The platform the page names in its "platform" attribute; otherwise the platform the client runs on.
[[nodiscard]] TargetPlatform pagePlatform(const AppState& state);
[[nodiscard]] TargetPlatform hostPlatform();

} // namespace kelvane
