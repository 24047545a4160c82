#include "ui/window/frame_trace.h"

#include "core/util/trace.h"

#include <QEvent>
#include <QQuickWindow>

namespace kelvane::ui {

FrameTrace::FrameTrace(QQuickWindow& window) : QObject(&window)
{
    window.installEventFilter(this);
    // The render loop may emit these on its own thread: record where they happen, without queueing.
    connect(&window, &QQuickWindow::afterAnimating, this, &FrameTrace::onAfterAnimating, Qt::DirectConnection);
    connect(&window, &QQuickWindow::beforeSynchronizing, this, &FrameTrace::onBeforeSynchronizing,
            Qt::DirectConnection);
    connect(&window, &QQuickWindow::afterSynchronizing, this, &FrameTrace::onAfterSynchronizing,
            Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, &FrameTrace::onFrameSwapped, Qt::DirectConnection);
}

bool FrameTrace::eventFilter(QObject* watched, QEvent* event)
{
    // The update request starts a frame: the render loop polishes, syncs and renders in answer. A
    // frame that drew nothing never swaps; the next request starts afresh.
    if (event->type() == QEvent::UpdateRequest) {
        m_frameStartNs = trace::nowNs();
        m_laidOut = false;
    }
    return QObject::eventFilter(watched, event);
}

void FrameTrace::onAfterAnimating()
{
    const std::int64_t now = trace::nowNs();
    if (m_frameStartNs == kNone || m_laidOut)
        m_frameStartNs = now; // a frame the render loop started by itself (an expose, say)
    m_laidOut = true;
    trace::complete("layout", "frame", m_frameStartNs, now);
}

void FrameTrace::onBeforeSynchronizing() { m_syncStartNs = trace::nowNs(); }

void FrameTrace::onAfterSynchronizing()
{
    m_syncEndNs = trace::nowNs();
    if (m_syncStartNs != kNone)
        trace::complete("sync", "frame", m_syncStartNs, m_syncEndNs);
}

void FrameTrace::onFrameSwapped()
{
    const std::int64_t now = trace::nowNs();
    if (m_syncEndNs != kNone)
        trace::complete("render", "frame", m_syncEndNs, now);
    if (m_frameStartNs != kNone)
        trace::complete("frame", "frame", m_frameStartNs, now, {{{"frame", ++m_frames}}});
}

} // namespace kelvane::ui
