/*
 * Implements the helpers the choice controls share: font and system-colour lookups, the label-side
 * test, and a single-shot debouncer that keeps only the latest action.
 */
#include "ui/controls/choice/choice_support.h"

#include "core/decode/colors.h"
#include "core/util/text.h"
#include "ui/style/text_font.h"

#include <algorithm>

namespace kelvane::ui {

QFont fontWith(QFont base, const std::optional<TextStyle>& style)
{
    return style ? withTextStyle(std::move(base), *style) : base;
}

QColor systemColor(std::string_view lowerCaseName, bool dark)
{
    const auto adaptive = cupertinoSystemColor(lowerCaseName);
    if (!adaptive)
        return Qt::transparent;
    // The name's light or dark ARGB variant is chosen by the page's darkness.
    return QColor::fromRgba(dark ? adaptive->dark.argb : adaptive->light.argb);
}

bool labelIsLeft(std::optional<std::string_view> text)
{
    return text && text::equalsIgnoreCase(*text, "left");
}

Debouncer::Debouncer(int intervalMs)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    // The timer's timeout runs flush, so the pending action fires once after the interval.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { flush(); });
}

void Debouncer::run(std::function<void()> action)
{
    m_action = std::move(action);
    // start restarts a running timer, so repeated runs push the firing back.
    m_timer.start();
}

void Debouncer::flush()
{
    m_timer.stop();
    // std::exchange empties the slot before the call, so an action that itself calls run schedules
    // a new action rather than having it erased.
    if (auto action = std::exchange(m_action, {}))
        action();
}

void Debouncer::cancel()
{
    m_timer.stop();
    m_action = {};
}

} // namespace kelvane::ui
