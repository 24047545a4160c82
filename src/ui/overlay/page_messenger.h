#pragma once
// The page's messenger: the snack bars and the banner of one page, shown as toasts of its overlay
// layer (ui/overlay/overlay_layer.h) — snack bars at the bottom edge, the banner at the top.
//   - Snack bars show one at a time: a bar asked for while another shows waits in the queue and
//     shows when that one hides. Each stays for its duration (setTimer: tests count it by hand),
//     then hides; removeCurrentSnackBar hides the current one at once.
//   - One banner at a time: showing one replaces the one shown.
// The owner of a bar hears when it becomes visible (after the pass that showed it) and when it
// hides; an owner that goes takes its bars with it (cancel).

#include "ui/overlay/overlay_layer.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>

namespace kelvane::ui {

class ControlElement;

class PageMessenger final : public QObject {
    Q_OBJECT
public:
    struct Bar {
        QQuickItem* content = nullptr;
        int durationMs = 4000; // snack bars only
        std::function<QRectF(const QSizeF& natural, const QSizeF& layer)> frameRect;
        std::function<void()> visible;
        std::function<void(QQuickItem* content)> hidden; // the content is the owner's again
    };

    // The messenger of the element's page, made on first use. O(depth).
    static PageMessenger* of(const ControlElement& element);
    explicit PageMessenger(OverlayLayer* layer);
    ~PageMessenger() override;

    // Queues a snack bar; returns its ticket (never 0).
    int showSnackBar(Bar bar);
    void removeCurrentSnackBar();
    // Hides (or unqueues) the bar `ticket`; nothing when it is gone already.
    void hideSnackBar(int ticket);
    [[nodiscard]] int currentSnackBar() const { return m_current ? m_current->ticket : 0; }
    [[nodiscard]] std::size_t queuedSnackBars() const { return m_queue.size(); }

    int showBanner(Bar bar); // replaces the current banner
    void removeCurrentBanner();
    void hideBanner(int ticket);
    [[nodiscard]] int currentBanner() const { return m_banner ? m_banner->ticket : 0; }

    // Drops every bar of an owner that goes without calling it back.
    void cancel(int ticket);

    // How a snack bar's time is counted: `start(ms, done)` calls `done` once after `ms` and
    // returns what cancels it. By default a single-shot timer; tests count the time by hand.
    using Timer = std::function<std::function<void()>(int ms, std::function<void()> done)>;
    void setTimer(Timer timer) { m_startTimer = std::move(timer); }

private:
    struct Shown {
        int ticket = 0;
        Bar bar;
        int handle = 0; // in the layer
    };
    void showNext();
    int open(Shown& shown);
    void close(std::optional<Shown>& slot);

    QPointer<OverlayLayer> m_layer;
    std::deque<Shown> m_queue;
    std::optional<Shown> m_current;
    std::optional<Shown> m_banner;
    Timer m_startTimer;
    std::function<void()> m_cancelTimer;
    int m_nextTicket = 1;
};

} // namespace kelvane::ui
