#include "ui/overlay/dialog_route.h"

#include "core/decode/attribute.h"
#include "core/util/text.h"
#include "ui/element/control_element.h"

#include <QTimer>

#include <any>

namespace kelvane::ui {
namespace {
constexpr const char* kOpen = "open";
} // namespace

DialogRoute::DialogRoute(ControlElement& owner, Hooks hooks)
    : m_owner(owner), m_hooks(std::move(hooks)), m_guard(std::make_unique<QObject>())
{
}

DialogRoute::~DialogRoute()
{
    m_guard.reset(); // a showing still pending does not happen
    if (m_layer && m_handle) {
        m_closingQuietly = true;
        m_layer->close(std::exchange(m_handle, 0));
    }
    // The control may be built again (another kind on another platform): it opens afresh then.
    if (const auto record = m_owner.elementContext().store().state().get(m_owner.id()))
        record->state[kOpen] = false;
}

bool DialogRoute::readOpen(const Control& record)
{
    const std::string* value = record.attr(kOpen);
    if (!value)
        return false;
    if (text::equalsIgnoreCase(*value, "true"))
        return true;
    if (!text::equalsIgnoreCase(*value, "false"))
        reportMalformedAttribute(record, kOpen, "not a boolean");
    return false;
}

bool DialogRoute::lastSeen(const Control& record)
{
    const auto it = record.state.find(kOpen);
    if (it == record.state.end())
        return false;
    const bool* value = std::any_cast<bool>(&it->second);
    return value && *value;
}

std::optional<std::string> DialogRoute::apply(const Control& record)
{
    const bool seen = lastSeen(record);
    const bool open = readOpen(record);
    if (open && !seen) {
        if (m_hooks.check)
            if (auto failure = m_hooks.check())
                return failure;
        m_layer = OverlayLayer::of(m_owner);
        // Another route on top (another dialog, a menu) goes first: this one opens over the page
        // or over the route that holds this control.
        if (m_layer) {
            const int top = m_layer->topmost();
            if (top && top != m_layer->routeOf(m_owner.item()))
                m_layer->close(top, OverlayLayer::CloseReason::popped);
        }
        record.state[kOpen] = true;
        m_pendingShow = true;
        QTimer::singleShot(0, m_guard.get(), [this] { show(); });
    } else if (!open && seen && !m_hooks.userEndsOnly) {
        if (m_pendingShow) {
            // Asked and taken back within one pass: it never showed, but it completes all the same.
            m_pendingShow = false;
            completed();
        } else if (m_layer && m_handle) {
            m_layer->close(m_handle, OverlayLayer::CloseReason::closedByOwner);
        } else {
            completed();
        }
    }
    return std::nullopt;
}

void DialogRoute::show()
{
    if (!m_pendingShow)
        return;
    m_pendingShow = false;
    if (!m_layer)
        m_layer = OverlayLayer::of(m_owner);
    if (!m_layer || !m_hooks.popup) {
        completed();
        return;
    }
    OverlayLayer::Popup popup = m_hooks.popup();
    popup.closed = [this](OverlayLayer::CloseReason, QQuickItem* content) {
        m_handle = 0;
        if (m_closingQuietly)
            return;
        if (m_hooks.closed)
            m_hooks.closed(content);
        completed();
    };
    m_handle = m_layer->open(std::move(popup));
}

void DialogRoute::dismiss()
{
    if (m_layer && m_handle)
        m_layer->close(m_handle, OverlayLayer::CloseReason::outside);
}

void DialogRoute::completed()
{
    // The state is read again now: the record may have been replaced since the opening.
    const auto record = m_owner.elementContext().store().state().get(m_owner.id());
    if (!record)
        return;
    const bool wasOpen = lastSeen(*record);
    record->state[kOpen] = false;
    if (!wasOpen)
        return;
    if (m_hooks.completed) {
        m_hooks.completed();
        return;
    }
    auto& backend = m_owner.elementContext().backend();
    const std::string id = m_owner.id(); // the write-back may rebuild the owner
    backend.updateControlState(id, {{kOpen, "false"}});
    backend.triggerControlEvent(id, "dismiss");
}

} // namespace kelvane::ui
