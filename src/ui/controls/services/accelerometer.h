#pragma once
// The machine's accelerometer as a stream of readings (m/s², gravity included) on the UI thread.
// Desktops have none: nothing produces readings unless a sensor backend or a test feeds them.

#include <QObject>

namespace kelvane::ui {

class AccelerometerFeed final : public QObject {
    Q_OBJECT
public:
    // The one feed of the process.
    static AccelerometerFeed& instance();

    // Hands a reading to every listener; `timestampMs` in milliseconds since the epoch
    // (the clock the detectors start on).
    void publish(double x, double y, double z, qint64 timestampMs) { emit reading(x, y, z, timestampMs); }

signals:
    void reading(double x, double y, double z, qint64 timestampMs);
};

} // namespace kelvane::ui
