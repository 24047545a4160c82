#pragma once
// The scrolling shared by columns, rows, lists and grids: the "scroll" mode, auto-scroll to the
// end, "scroll_to" requests through the "method" attribute, and "onScroll" events throttled per
// kind of notification. One per scrolling element; survives its rebuilds.

#include "core/value/theme_lookup.h"
#include "ui/element/element_context.h"
#include "ui/layout/scrolling_item.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kelvane::ui {

enum class ScrollMode { none, autoMode, adaptive, always, hidden };
[[nodiscard]] ScrollMode parseScrollMode(const Control& control);

// Drops a notification when one of the same kind went out within the interval. O(1).
class ScrollEventThrottle {
public:
    void setInterval(std::int64_t ms) { m_intervalMs = ms; }
    // Whether a notification of `kind` at `nowMs` goes out; if so it is remembered.
    [[nodiscard]] bool admit(ScrollNotification::Kind kind, std::int64_t nowMs);

    static constexpr std::int64_t kDefaultIntervalMs = 10;

private:
    std::int64_t m_intervalMs = kDefaultIntervalMs;
    std::array<std::optional<std::int64_t>, 5> m_lastSent{}; // per ScrollNotification::Kind
};

class Scrollable {
public:
    Scrollable(ElementContext& context, std::string id) : m_context(context), m_id(std::move(id)) {}

    // Where the control with a key starts in the scrolled content, for a scroller whose children
    // may have no items yet; nullopt: the control is looked for among the items on screen.
    using KeyTarget = std::function<std::optional<double>(const std::string& key)>;
    void setKeyTarget(KeyTarget target) { m_keyTarget = std::move(target); }

    // Applies the scroll attributes of `c` to `item` (call on every build). `forceScroll` keeps
    // a list or grid scrollable even without a "scroll" mode: it is its own scroller, with a
    // scroll bar that shows while it scrolls.
    void apply(const Control& c, const ThemeLookup& theme, ScrollingItem& item, bool forceScroll = false);

    // The scroll JSON of one notification ("t", "p", "minse", "maxse", "vd" and the kind's own keys).
    [[nodiscard]] static std::string eventData(const ScrollNotification& n);

    static constexpr int kAutoScrollMs = 1000;
    static constexpr double kThumbOpacity = 0.4; // of the theme's onSurface colour

private:
    void runMethod(const std::string& text, ScrollingItem& item);

    ElementContext& m_context;
    std::string m_id;
    std::string m_lastMethod;
    ScrollEventThrottle m_throttle;
    KeyTarget m_keyTarget;
    bool m_reportScroll = false;
};

} // namespace kelvane::ui
