/*
 * Opens the accelerometer through a replaceable factory: a non-empty factory set by
 * setAccelerometerFactory wins; otherwise Qt Sensors' source where it is built in, else nullptr.
 */
#include "ui/controls/services/accelerometer.h"

namespace kelvane::ui {
namespace {

AccelerometerFactory& factoryOverride()
{
    // A function-local static, so the empty factory exists on first use.
    static AccelerometerFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<AccelerometerSource> openAccelerometer(AccelerometerSource::Listener listener)
{
    if (const auto& factory = factoryOverride())
        return factory(std::move(listener));
#ifdef KELVANE_HAVE_QT_SENSORS
    return openQtSensorsAccelerometer(std::move(listener));
#else
    return nullptr;
#endif
}

void setAccelerometerFactory(AccelerometerFactory factory) { factoryOverride() = std::move(factory); }

} // namespace kelvane::ui
