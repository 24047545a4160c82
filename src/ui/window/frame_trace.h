#pragma once
// The frames of a window in the timeline trace: for every frame, "frame" from the update request to
// the swap, with "layout" (the polish pass, where items lay out), "sync" (items to the scene graph)
// and "render" (painting and the swap) inside it. Made only while a trace is recorded.

#include <QObject>

#include <cstdint>

class QQuickWindow;

namespace kelvane::ui {

class FrameTrace : public QObject {
public:
    // Watches `window`, which must outlive it.
    explicit FrameTrace(QQuickWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onAfterAnimating();
    void onBeforeSynchronizing();
    void onAfterSynchronizing();
    void onFrameSwapped();

    static constexpr std::int64_t kNone = -1;
    std::int64_t m_frameStartNs = kNone;
    std::int64_t m_syncStartNs = kNone;
    std::int64_t m_syncEndNs = kNone;
    std::int64_t m_frames = 0;
    bool m_laidOut = false; // the current frame's polish pass is over
};

} // namespace kelvane::ui
