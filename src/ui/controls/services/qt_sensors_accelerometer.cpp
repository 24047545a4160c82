// The machine's accelerometer through Qt Sensors: built only where Qt Sensors is installed.
#include "core/util/log.h"
#include "ui/controls/services/accelerometer.h"

#include <QAccelerometer>
#include <QElapsedTimer>

namespace kelvane::ui {
namespace {

// Qt Sensors' own stand-in ("dummy.accelerometer") reports gravity alone a hundred times a second
// on machines without a sensor: it is no sensor, and reading it would only keep the UI thread busy.
constexpr char kStandInPrefix[] = "dummy.";

class QtSensorsAccelerometer final : public AccelerometerSource {
public:
    QtSensorsAccelerometer(const QByteArray& identifier, Listener listener) : m_listener(std::move(listener))
    {
        m_clock.start();
        m_sensor.setIdentifier(identifier);
        // Readings with gravity in them, as the detector's threshold expects.
        m_sensor.setAccelerationMode(QAccelerometer::Combined);
        QObject::connect(&m_sensor, &QAccelerometer::readingChanged, &m_sensor, [this] {
            if (const QAccelerometerReading* r = m_sensor.reading())
                m_listener({r->x(), r->y(), r->z(), nowMs()});
        });
        if (!m_sensor.start())
            log::error("The accelerometer " + identifier.toStdString() + " did not start");
    }
    ~QtSensorsAccelerometer() override { m_sensor.stop(); }

    [[nodiscard]] std::int64_t nowMs() const override { return m_clock.elapsed(); }

private:
    Listener m_listener;
    QElapsedTimer m_clock;
    QAccelerometer m_sensor;
};

} // namespace

std::unique_ptr<AccelerometerSource> openQtSensorsAccelerometer(AccelerometerSource::Listener listener)
{
    for (const QByteArray& identifier : QSensor::sensorsForType(QAccelerometer::sensorType))
        if (!identifier.startsWith(kStandInPrefix))
            return std::make_unique<QtSensorsAccelerometer>(identifier, std::move(listener));
    return nullptr;
}

} // namespace kelvane::ui
