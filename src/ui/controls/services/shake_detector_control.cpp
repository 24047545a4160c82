#include "ui/controls/services/shake_detector_control.h"

#include "ui/controls/services/accelerometer.h"

#include <QDateTime>

namespace kelvane::ui {

AccelerometerFeed& AccelerometerFeed::instance()
{
    static AccelerometerFeed feed;
    return feed;
}

ShakeDetectorControl::~ShakeDetectorControl()
{
    QObject::disconnect(m_subscription);
    if (m_detector)
        m_detector->stopListening();
}

QQuickItem* ShakeDetectorControl::createItems(QQuickItem* parentItem) { return new QQuickItem(parentItem); }

void ShakeDetectorControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    ShakeSettings settings;
    settings.minimumShakeCount = int(c.attrInt("minimumShakeCount", settings.minimumShakeCount));
    settings.slopTimeMs = c.attrInt("shakeSlopTimeMs", settings.slopTimeMs);
    settings.countResetTimeMs = c.attrInt("shakeCountResetTimeMs", settings.countResetTimeMs);
    settings.thresholdGravity = c.attrDouble("shakeThresholdGravity", settings.thresholdGravity);
    if (m_detector && m_detector->settings() == settings)
        return;
    // A changed setting starts a new detector, which also starts the count again.
    QObject::disconnect(m_subscription);
    if (m_detector)
        m_detector->stopListening();
    m_detector = std::make_unique<ShakeDetector>([this] { sendEvent("shake"); });
    m_detector->autoStart(settings, QDateTime::currentMSecsSinceEpoch());
    m_subscription = QObject::connect(&AccelerometerFeed::instance(), &AccelerometerFeed::reading,
                                      [this](double x, double y, double z, qint64 timestampMs) {
                                          if (m_detector)
                                              m_detector->onReading(x, y, z, timestampMs);
                                      });
}

} // namespace kelvane::ui
