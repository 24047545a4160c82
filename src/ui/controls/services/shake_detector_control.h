#pragma once
// "shakedetector": sends "shake" when the machine is shaken, by the detector's settings
// ("minimumShakeCount", "shakeSlopTimeMs", "shakeCountResetTimeMs", "shakeThresholdGravity"),
// listening to the accelerometer feed from its first build until it goes away.

#include "core/services/shake_detector.h"
#include "ui/element/control_element.h"

#include <QMetaObject>

#include <memory>

namespace kelvane::ui {

class ShakeDetectorControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~ShakeDetectorControl() override;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

private:
    std::unique_ptr<ShakeDetector> m_detector;
    QMetaObject::Connection m_subscription;
};

} // namespace kelvane::ui
