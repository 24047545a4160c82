#pragma once
// "shakedetector": sends "shake" when the machine is shaken, by the detector's settings
// ("minimumShakeCount", "shakeSlopTimeMs", "shakeCountResetTimeMs", "shakeThresholdGravity"),
// listening to the machine's accelerometer (when it has one) from its first build until it goes away.

#include "core/services/shake_detector.h"
#include "ui/controls/services/accelerometer.h"
#include "ui/element/control_element.h"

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
    // The detector stops listening: the accelerometer goes.
    void stop();

    std::unique_ptr<ShakeDetector> m_detector;
    std::unique_ptr<AccelerometerSource> m_source;
};

} // namespace kelvane::ui
