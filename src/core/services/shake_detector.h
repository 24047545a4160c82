#pragma once
// Shake detection over a stream of accelerometer readings: a reading whose force (in g, gravity
// included) exceeds the threshold counts as a shake, unless it comes within the slop time of the
// last counted one; a pause longer than the count reset time starts the count again. The time is
// given with each reading, so the detector runs the same on a sensor and on a synthetic stream.

#include <cstdint>
#include <functional>

namespace kelvane {

struct ShakeSettings {
    int minimumShakeCount = 1;
    std::int64_t slopTimeMs = 500;
    std::int64_t countResetTimeMs = 3000;
    double thresholdGravity = 2.7;
    friend bool operator==(const ShakeSettings&, const ShakeSettings&) = default;
};

class ShakeDetector {
public:
    using Callback = std::function<void()>;

    explicit ShakeDetector(Callback onShake) : m_onShake(std::move(onShake)) {}

    // Takes `settings`, sets the count to 0 and the last shake time to `nowMs`, and listens. O(1).
    void autoStart(const ShakeSettings& settings, std::int64_t nowMs);
    void startListening() { m_listening = true; }
    void stopListening() { m_listening = false; }
    [[nodiscard]] bool isListening() const { return m_listening; }
    [[nodiscard]] const ShakeSettings& settings() const { return m_settings; }
    [[nodiscard]] int shakeCount() const { return m_count; }

    // One reading in m/s² (gravity included) taken at `nowMs`; calls the callback when it completes
    // a shake. Ignored while not listening. O(1).
    void onReading(double x, double y, double z, std::int64_t nowMs);

private:
    Callback m_onShake;
    ShakeSettings m_settings;
    std::int64_t m_lastShakeMs = 0;
    int m_count = 0;
    bool m_listening = false;
};

} // namespace kelvane
