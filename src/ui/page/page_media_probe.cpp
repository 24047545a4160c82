/*
 * Turns changes in the page item's size, the platform brightness and reported insets into store
 * actions, and sends only values that differ from the store's state. Size changes go through
 * checkSize. Before the client is registered it dispatches at once. After registration it restarts
 * a single-shot timer whose timeout runs sendSize, which reads the size again and adds the window
 * reader's data. Brightness is checked on application palette changes, and both checks run again
 * after each change the store binding sees. Inset reports are throttled by a replaceable
 * millisecond clock.
 */
#include "ui/page/page_media_probe.h"

#include "core/util/log.h"
#include "core/util/text.h"

#include <QGuiApplication>
#include <QPalette>

#include <memory>

namespace kelvane::ui {

// Compares the lightness of the window colour with that of the window text. For example, window 30
// against text 220 gives dark, and equal lightness gives light.
Brightness platformBrightness()
{
    // A dark scheme paints windows darker than their text.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
               ? Brightness::dark
               : Brightness::light;
}

PageMediaProbe::PageMediaProbe(Store& store, QQuickItem* page, WindowReader readWindow)
    : m_store(store), m_page(page), m_readWindow(std::move(readWindow)),
      m_nowMs([timer = std::make_shared<QElapsedTimer>()] {
          if (!timer->isValid())
              timer->start();
          return timer->elapsed();
      })
{
    // Single-shot, so only the last restart within the interval leads to one sendSize.
    m_sizeDebounce.setSingleShot(true);
    m_sizeDebounce.setInterval(kSizeDebounceMs);
    connect(&m_sizeDebounce, &QTimer::timeout, this, &PageMediaProbe::sendSize);
    // The callback queues the checks rather than running them, so they read the state left once
    // the dispatch has finished.
    m_binding = std::make_unique<StateBinding<PageMediaViewModel>>(
        store, [](const AppState& s) { return PageMediaViewModel::fromState(s); },
        [this](const PageMediaViewModel&) {
            // Re-checked after the dispatch that changed the store has finished.
            QMetaObject::invokeMethod(this, [this] { checkSize(); checkBrightness(); }, Qt::QueuedConnection);
        });
    // Without a page there are no size signals, and checkSize and sendSize return early; m_page is
    // a QPointer, so they also return once the page is deleted.
    if (page) {
        connect(page, &QQuickItem::widthChanged, this, &PageMediaProbe::checkSize);
        connect(page, &QQuickItem::heightChanged, this, &PageMediaProbe::checkSize);
    }
    // Installed on the application so palette changes reach eventFilter; the destructor removes it
    // again.
    qApp->installEventFilter(this);
    checkSize();
    checkBrightness();
}

PageMediaProbe::~PageMediaProbe()
{
    m_sizeDebounce.stop();
    qApp->removeEventFilter(this);
}

bool PageMediaProbe::eventFilter(QObject* watched, QEvent* event)
{
    // Only the application's own palette change matters; the base result is returned, so the event
    // is never swallowed here.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        checkBrightness();
    return QObject::eventFilter(watched, event);
}

void PageMediaProbe::checkSize()
{
    if (!m_page)
        return;
    const SizeF size{m_page->width(), m_page->height()};
    const AppState& state = m_store.state();
    // A size that returns to the stored one cancels a pending report.
    if (size == state.size) {
        m_sizeDebounce.stop(); // back where the store is: nothing to report
        log::debug("Page size did not change.");
        return;
    }
    // For example, three width changes 100 ms apart each restart the 250 ms wait, so sendSize runs
    // once, 250 ms after the last change.
    if (state.isRegistered) {
        m_sizeDebounce.start(); // a newer size cancels the pending report
        return;
    }
    // Before registration there is no wait and no window data.
    m_store.dispatch(PageSizeChangeAction{size, std::nullopt});
}

void PageMediaProbe::sendSize()
{
    if (!m_page)
        return;
    const SizeF size{m_page->width(), m_page->height()};
    // The size may have gone back to the stored one during the wait.
    if (size == m_store.state().size)
        return;
    log::debug("Send current size to reducer: " + text::formatDouble(size.width) + " x " +
               text::formatDouble(size.height));
    // An empty reader sends no window data.
    m_store.dispatch(PageSizeChangeAction{size, m_readWindow ? m_readWindow() : std::nullopt});
}

void PageMediaProbe::checkBrightness()
{
    const Brightness brightness = platformBrightness();
    if (brightness == m_store.state().displayBrightness) {
        log::debug("Page brightness did not change.");
        return;
    }
    log::debug("Send new brightness to reducer: " + std::string(brightnessName(brightness)));
    m_store.dispatch(PageBrightnessChangeAction{brightness});
}

void PageMediaProbe::reportInsets(const PageMediaData& media)
{
    if (media == m_store.state().media) {
        log::debug("Page media data did not change.");
        return;
    }
    const qint64 now = m_nowMs();
    // For example, with the last report sent at 1000 ms, a report at 1050 is dropped (50 <= 50)
    // and one at 1051 is sent. A dropped report is not sent later.
    if (m_lastInsetsMs && now - *m_lastInsetsMs <= kInsetsThrottleMs)
        return;
    // Stamped only when a report is actually sent.
    m_lastInsetsMs = now;
    log::debug("Send new page media data to reducer: " + pageMediaToJson(media));
    m_store.dispatch(PageMediaChangeAction{media});
}

} // namespace kelvane::ui
