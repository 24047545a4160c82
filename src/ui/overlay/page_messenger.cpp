/*
 * Queues snack bars and keeps one banner for a page, showing each as a toast in the page's overlay
 * layer. Snack bars show one at a time: showSnackBar appends to the queue, showNext opens the
 * front one and starts a timer of its duration, and the timer or hideSnackBar closes it and moves
 * on to the next. A new banner first removes the one before it. Each bar's `hidden` runs when it
 * goes, unless cancel cleared it first.
 */
#include "ui/overlay/page_messenger.h"

#include "ui/element/control_element.h"

#include <QTimer>

namespace kelvane::ui {

PageMessenger* PageMessenger::of(const ControlElement& element)
{
    OverlayLayer* layer = OverlayLayer::of(element);
    if (!layer)
        return nullptr;
    // One messenger per layer, found among the layer's direct children, so repeated calls share
    // one queue and one ticket counter.
    if (auto* messenger = layer->findChild<PageMessenger*>(QString(), Qt::FindDirectChildrenOnly))
        return messenger;
    return new PageMessenger(layer);
}

PageMessenger::PageMessenger(OverlayLayer* layer) : QObject(layer), m_layer(layer)
{
    // The returned canceller deletes the timer, so `done` never runs; the QPointer turns it into a
    // no-op once the timer has deleted itself.
    m_startTimer = [this](int ms, std::function<void()> done) -> std::function<void()> {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [timer, done = std::move(done)] {
            timer->deleteLater();
            done();
        });
        timer->start(ms);
        return [timer = QPointer<QTimer>(timer)] { delete timer.data(); };
    };
}

PageMessenger::~PageMessenger() = default;

int PageMessenger::showSnackBar(Bar bar)
{
    const int ticket = m_nextTicket++;
    m_queue.push_back({ticket, std::move(bar), 0});
    if (!m_current)
        showNext();
    return ticket;
}

void PageMessenger::showNext()
{
    if (m_current || m_queue.empty())
        return;
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    open(*m_current);
    // A canceller left over from an earlier bar runs first, so a stale timeout cannot hide the new
    // bar.
    if (m_cancelTimer)
        std::exchange(m_cancelTimer, nullptr)();
    // A negative duration is clamped: -5 ms becomes 0, and the bar is hidden on the next event
    // loop pass.
    m_cancelTimer = m_startTimer(std::max(0, m_current->bar.durationMs),
                                 [this, ticket = m_current->ticket] {
                                     // Cleared before hideSnackBar, so removeCurrentSnackBar does
                                     // not cancel the timer that is already running.
                                     m_cancelTimer = nullptr; // it has run
                                     hideSnackBar(ticket);
                                 });
}

int PageMessenger::open(Shown& shown)
{
    // Without a layer or content the handle stays 0; the bar still holds its slot until it is
    // hidden or times out.
    if (!m_layer || !shown.bar.content)
        return 0;
    OverlayLayer::Popup popup;
    popup.content = shown.bar.content;
    popup.toast = true;
    popup.frameRect = shown.bar.frameRect;
    shown.handle = m_layer->open(std::move(popup));
    // Visible once the pass that showed it is over (its owner has written back what it had to).
    if (shown.bar.visible)
        QTimer::singleShot(0, this, [this, ticket = shown.ticket] {
            // Runs only while the same ticket still holds a slot and cancel has not cleared
            // `visible`.
            for (auto* slot : {&m_current, &m_banner})
                if (*slot && (*slot)->ticket == ticket && (*slot)->bar.visible)
                    (*slot)->bar.visible();
        });
    return shown.handle;
}

void PageMessenger::close(std::optional<Shown>& slot)
{
    if (!slot)
        return;
    // The slot is emptied before the layer close and `hidden`, so a callback that shows another
    // bar finds it free.
    Shown shown = std::move(*slot);
    slot.reset();
    if (m_layer && shown.handle)
        m_layer->close(shown.handle);
    if (shown.bar.hidden)
        shown.bar.hidden(shown.bar.content);
}

void PageMessenger::removeCurrentSnackBar()
{
    if (!m_current)
        return;
    if (m_cancelTimer)
        std::exchange(m_cancelTimer, nullptr)();
    close(m_current);
    showNext();
}

void PageMessenger::hideSnackBar(int ticket)
{
    if (m_current && m_current->ticket == ticket) {
        removeCurrentSnackBar();
        return;
    }
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if (it->ticket == ticket) {
            Shown shown = std::move(*it);
            m_queue.erase(it);
            if (shown.bar.hidden)
                shown.bar.hidden(shown.bar.content);
            return;
        }
}

int PageMessenger::showBanner(Bar bar)
{
    removeCurrentBanner();
    const int ticket = m_nextTicket++;
    m_banner = Shown{ticket, std::move(bar), 0};
    open(*m_banner);
    return ticket;
}

void PageMessenger::removeCurrentBanner() { close(m_banner); }

void PageMessenger::hideBanner(int ticket)
{
    if (m_banner && m_banner->ticket == ticket)
        removeCurrentBanner();
}

void PageMessenger::cancel(int ticket)
{
    auto drop = [this, ticket](std::optional<Shown>& slot) {
        // Clearing the callbacks first makes the close below silent; a queued bar is simply
        // erased.
        if (!slot || slot->ticket != ticket)
            return false;
        slot->bar.hidden = nullptr;
        slot->bar.visible = nullptr;
        return true;
    };
    if (drop(m_current)) {
        removeCurrentSnackBar();
        return;
    }
    if (drop(m_banner)) {
        removeCurrentBanner();
        return;
    }
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if (it->ticket == ticket) {
            m_queue.erase(it);
            return;
        }
}

} // namespace kelvane::ui
