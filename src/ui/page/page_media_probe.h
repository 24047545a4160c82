#pragma once
// Reports the page's size, the platform brightness and the insets to the store. Size reports wait
// for 250 ms of quiet once the client is registered (the first one goes at once); inset reports
// go out at most once per 50 ms, and a change within 50 ms of the last report is dropped.

#include "core/app_state.h"
#include "core/models/bindings.h"
#include "core/store/store.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <functional>
#include <memory>

namespace kelvane::ui {

class PageMediaProbe : public QObject {
    Q_OBJECT
public:
    // Window state read with a size report (the window's geometry and state).
    using WindowReader = std::function<std::optional<WindowMediaData>()>;

    PageMediaProbe(Store& store, QQuickItem* page, WindowReader readWindow);
    ~PageMediaProbe() override;

    // The platform's safe-area and keyboard insets (zero on the desktop unless told otherwise).
    // A report within kInsetsThrottleMs of the last one sent is dropped.
    void reportInsets(const PageMediaData& media);

    // The monotonic clock of the insets throttle, in milliseconds; tests drive it by hand.
    void setClock(std::function<qint64()> nowMs) { m_nowMs = std::move(nowMs); }

    static constexpr int kSizeDebounceMs = 250;
    static constexpr qint64 kInsetsThrottleMs = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkSize();
    void checkBrightness();
    void sendSize();

    Store& m_store;
    QPointer<QQuickItem> m_page;
    WindowReader m_readWindow;
    QTimer m_sizeDebounce;
    std::function<qint64()> m_nowMs;
    std::optional<qint64> m_lastInsetsMs; // none until the first report
    std::unique_ptr<StateBinding<PageMediaViewModel>> m_binding;
};

// The brightness of the desktop's colour scheme, from the application palette.
[[nodiscard]] Brightness platformBrightness();

} // namespace kelvane::ui
