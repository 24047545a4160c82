#pragma once
// The machine's accelerometer as the shake detector sees it: readings in m/s² (gravity included)
// on the UI thread, each with its time on the source's clock. The real source is Qt Sensors'
// accelerometer when the machine has one (desktops rarely do: then there is no source and nothing
// is read); tests put a double in its place.

#include <cstdint>
#include <functional>
#include <memory>

namespace kelvane::ui {

struct AccelerometerReading {
    double x = 0, y = 0, z = 0; // m/s²
    std::int64_t timestampMs = 0; // on the source's clock
};

class AccelerometerSource {
public:
    using Listener = std::function<void(const AccelerometerReading&)>;
    // Readings stop when the source goes.
    virtual ~AccelerometerSource() = default;
    // The time now on the clock the readings' timestamps use, in ms.
    [[nodiscard]] virtual std::int64_t nowMs() const = 0;
};

// Starts the machine's accelerometer, readings to `listener`; nullptr when it has none.
using AccelerometerFactory = std::function<std::unique_ptr<AccelerometerSource>(AccelerometerSource::Listener)>;
[[nodiscard]] std::unique_ptr<AccelerometerSource> openAccelerometer(AccelerometerSource::Listener listener);
// Replaces the machine's accelerometer for the detectors started from now on (tests); an empty
// factory restores it.
void setAccelerometerFactory(AccelerometerFactory factory);

// Qt Sensors' accelerometer, where Qt Sensors is built in and the machine has a real one; else nullptr.
[[nodiscard]] std::unique_ptr<AccelerometerSource> openQtSensorsAccelerometer(AccelerometerSource::Listener listener);

} // namespace kelvane::ui
