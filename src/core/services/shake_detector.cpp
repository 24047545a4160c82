#include "core/services/shake_detector.h"

#include <cmath>

namespace kelvane {
namespace {
constexpr double kStandardGravity = 9.80665; // m/s² in one g
} // namespace

void ShakeDetector::autoStart(const ShakeSettings& settings, std::int64_t nowMs)
{
    m_count = 0;
    m_lastShakeMs = nowMs;
    m_settings = settings;
    startListening();
}

void ShakeDetector::onReading(double x, double y, double z, std::int64_t nowMs)
{
    if (!m_listening)
        return;
    // Pass 1: the force in g; a reading at or under the threshold is ordinary movement.
    const double gx = x / kStandardGravity, gy = y / kStandardGravity, gz = z / kStandardGravity;
    const double force = std::sqrt(gx * gx + gy * gy + gz * gz);
    if (!(force > m_settings.thresholdGravity))
        return;
    // Pass 2: one physical shake gives many strong readings; only the first within the slop time counts.
    if (nowMs < m_lastShakeMs + m_settings.slopTimeMs)
        return;
    // Pass 3: shakes too far apart do not add up.
    if (m_lastShakeMs + m_settings.countResetTimeMs < nowMs)
        m_count = 0;
    m_lastShakeMs = nowMs;
    ++m_count;
    if (m_count >= m_settings.minimumShakeCount && m_onShake)
        m_onShake();
}

} // namespace kelvane
