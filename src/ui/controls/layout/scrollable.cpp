/*
 * Scroll behaviour for one element. apply runs on each build and sets the mode, the bar's
 * visibility and colour, the throttled "onScroll" handler, auto-scroll, and any new "method"
 * command, which runs after the next layout. The throttle timestamps and the last method text live
 * in the Scrollable, so they outlast rebuilds. runMethod parses a "scroll_to" command and scrolls
 * to a key, an offset or a delta.
 */
#include "ui/controls/layout/scrollable.h"

#include "core/decode/animation.h"
#include "core/decode/json.h"
#include "core/util/log.h"
#include "core/util/text.h"
#include "ui/element/control_element.h"
#include "ui/element/implicit_animator.h"
#include "ui/items/qt_values.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace kelvane::ui {

ScrollMode parseScrollMode(const Control& control)
{
    const std::string v = text::toLower(control.attrString("scroll", ""));
    if (v == "auto")
        return ScrollMode::autoMode;
    if (v == "adaptive")
        return ScrollMode::adaptive;
    if (v == "always")
        return ScrollMode::always;
    if (v == "hidden")
        return ScrollMode::hidden;
    // An empty, missing or unknown "scroll" value gives no scrolling mode.
    return ScrollMode::none;
}

bool ScrollEventThrottle::admit(ScrollNotification::Kind kind, std::int64_t nowMs)
{
    auto& last = m_lastSent[std::size_t(kind)];
    // The check is inclusive: with a 10 ms interval, a notification 10 ms after the last of its
    // kind is dropped and one 11 ms after goes out. A dropped notification does not move the
    // timestamp.
    if (last && m_intervalMs >= nowMs - *last)
        return false;
    last = nowMs;
    return true;
}

std::string Scrollable::eventData(const ScrollNotification& n)
{
    static constexpr const char* kKinds[] = {"start", "update", "end", "user", "over"};
    static constexpr const char* kDirections[] = {"idle", "forward", "reverse"};
    // The minimum scroll extent is sent as 0 in every notification.
    nlohmann::json data = {{"t", kKinds[int(n.kind)]}, {"p", n.pixels}, {"minse", 0.0}, {"maxse", n.maxExtent},
                           {"vd", n.viewport}};
    if (n.kind == ScrollNotification::Kind::update)
        data["sd"] = n.delta;
    if (n.kind == ScrollNotification::Kind::user)
        data["dir"] = kDirections[int(n.direction)];
    if (n.kind == ScrollNotification::Kind::over) {
        data["os"] = n.overscroll;
        data["v"] = n.velocity;
    }
    return data.dump();
}

void Scrollable::apply(const Control& c, const ThemeLookup& theme, ScrollingItem& item, bool forceScroll)
{
    const ScrollMode mode = parseScrollMode(c);
    item.setScrollEnabled(forceScroll || mode != ScrollMode::none);
    // The thumb always shows for "always" and, on the desktop, "adaptive"; "hidden" has none.
    std::optional<ScrollBarItem::Visibility> bar;
    // Plain "none" on a control that is not forced to scroll also gets no bar.
    if (mode == ScrollMode::always || mode == ScrollMode::adaptive)
        bar = ScrollBarItem::Visibility::always;
    else if (mode == ScrollMode::autoMode || (mode == ScrollMode::none && forceScroll))
        bar = ScrollBarItem::Visibility::whileScrolling;
    QColor thumb = toQColor(theme.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000u)));
    thumb.setAlphaF(kThumbOpacity);
    item.setScrollBar(bar, thumb);

    // Scroll events: the interval is re-read on every build, the timestamps kept.
    m_throttle.setInterval(c.attrInt("onScrollInterval").value_or(ScrollEventThrottle::kDefaultIntervalMs));
    const bool report = c.attrBool("onScroll", false);
    // The handler is replaced only when "onScroll" flips, so rebuilds keep the same handler.
    if (report != m_reportScroll) {
        m_reportScroll = report;
        if (!report) {
            item.setNotificationHandler({});
        } else {
            item.setNotificationHandler([this](const ScrollNotification& n) {
                if (!m_throttle.admit(n.kind, QDateTime::currentMSecsSinceEpoch()))
                    return;
                m_context.backend().triggerControlEvent(m_id, "onScroll", eventData(n));
            });
        }
    }

    // Auto-scroll runs after every build, once the new layout is known, and shadows "method".
    QPointer<ScrollingItem> target(&item);
    const bool autoScroll = c.attrBool("autoScroll", false);
    item.setAutoScroll(autoScroll, kAutoScrollMs, toEasingCurve(Curve::ease));
    // With auto-scroll on, m_lastMethod is left as it is, so a pending method text is looked at
    // again once auto-scroll is turned off.
    if (autoScroll)
        return;
    const std::string method = c.attrString("method", "");
    if (method.empty() || method == m_lastMethod)
        return;
    m_lastMethod = method;
    // The request is cleared locally and on the Python side; the same text again does nothing.
    m_context.backend().updateControlState(m_id, {{"method", ""}});
    // The callback runs later; the QPointer lets it skip the command if the item is gone by then.
    item.runAfterLayout([this, target, method] {
        if (target)
            runMethod(method, *target);
    });
}

void Scrollable::runMethod(const std::string& text, ScrollingItem& item)
{
    try {
        const auto command = json::requireObject(json::parse(text), "method");
        // Any command other than "scroll_to", or one without "p", is ignored without a log entry.
        if (json::stringAt(command, "n").value_or("") != "scroll_to")
            return;
        const auto params = json::member(command, "p");
        if (!params)
            return;
        const auto p = json::requireObject(*params, "method parameters");
        const int duration = int(json::intAt(p, "duration", 0));
        const auto curveName = json::stringAt(p, "curve");
        const QEasingCurve curve = toEasingCurve(parseCurve(curveName ? std::optional<std::string_view>(*curveName)
                                                                      : std::nullopt,
                                                            Curve::ease));
        // A key wins over "offset", and "offset" over "delta". With a maximum extent of 900, an
        // offset of -1 goes to 900 and -101 to 800.
        if (const auto key = json::stringAt(p, "key")) {
            // A key the target cannot place falls back to the global key lookup.
            if (const auto at = m_keyTarget ? m_keyTarget(*key) : std::nullopt) {
                item.scrollTo(*at, duration, curve);
                return;
            }
            // Only a keyed control shown inside this scroller can be scrolled to.
            const auto it = m_context.globalKeys.find(*key);
            QQuickItem* keyed = it != m_context.globalKeys.end() ? it->second->item() : nullptr;
            if (!keyed || !item.isAncestorOf(keyed))
                return;
            const QPointF at = keyed->mapToItem(&item, QPointF(0, 0));
            // The keyed item's position relative to the scroller, on the scroll axis, is added to
            // the current offset: at y 300 with offset 200 it scrolls to 500.
            item.scrollTo(item.scrollOffset() + (item.scrollsVertically() ? at.y() : at.x()), duration, curve);
        } else if (const auto offset = json::doubleAt(p, "offset")) {
            // A negative offset counts back from the end.
            item.scrollTo(*offset < 0 ? item.maxScrollExtent() + *offset + 1 : *offset, duration, curve);
        } else if (const auto delta = json::doubleAt(p, "delta")) {
            // A delta moves from the current offset: 150 at offset 200 scrolls to 350.
            item.scrollTo(item.scrollOffset() + *delta, duration, curve);
        }
    } catch (const std::exception& e) {
        // Malformed JSON or wrong types are logged with only the first 80 characters of the
        // command.
        log::error("Control " + m_id + ": bad scroll method " + text.substr(0, 80) + ": " + e.what());
    }
}

} // namespace kelvane::ui
