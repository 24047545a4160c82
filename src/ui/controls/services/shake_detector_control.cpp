/*
 * Turns the control's four shake attributes into ShakeSettings and feeds accelerometer readings to
 * a ShakeDetector, which sends "shake" when it fires. apply rebuilds the detector and the
 * accelerometer only when a setting changed. stop drops the accelerometer and then tells the
 * detector to stop listening, and the destructor runs stop.
 */
#include "ui/controls/services/shake_detector_control.h"

#include "core/util/log.h"

#include <chrono>

namespace kelvane::ui {

ShakeDetectorControl::~ShakeDetectorControl() { stop(); }

QQuickItem* ShakeDetectorControl::createItems(QQuickItem* parentItem) { return new QQuickItem(parentItem); }

void ShakeDetectorControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    ShakeSettings settings;
    settings.minimumShakeCount = int(c.attrInt("minimumShakeCount", settings.minimumShakeCount));
    settings.slopTimeMs = c.attrInt("shakeSlopTimeMs", settings.slopTimeMs);
    settings.countResetTimeMs = c.attrInt("shakeCountResetTimeMs", settings.countResetTimeMs);
    settings.thresholdGravity = c.attrDouble("shakeThresholdGravity", settings.thresholdGravity);
    // A re-apply with the same four values keeps the running detector and its shake count.
    if (m_detector && m_detector->settings() == settings)
        return;
    // A changed setting starts a new detector, which also starts the count again.
    stop();
    m_detector = std::make_unique<ShakeDetector>([this] { sendEvent("shake"); });
    m_source = openAccelerometer([this](const AccelerometerReading& r) {
        if (m_detector)
            m_detector->onReading(r.x, r.y, r.z, r.timestampMs);
    });
    if (!m_source)
        log::debug("ShakeDetector " + id() + ": this machine has no accelerometer");
    // The start time comes from the readings' own clock when there is an accelerometer, and
    // otherwise from the steady clock in milliseconds.
    const auto now = m_source ? m_source->nowMs()
                              : std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
    m_detector->autoStart(settings, now);
}

void ShakeDetectorControl::stop()
{
    // The source goes first, so no reading reaches the detector after it stops listening.
    m_source.reset();
    if (m_detector)
        m_detector->stopListening();
}

} // namespace kelvane::ui
