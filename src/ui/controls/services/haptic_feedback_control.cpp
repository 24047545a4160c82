/*
 * Answers every method sent to this control's id with an empty reply, and writes a debug line only
 * for the four haptic method names, since nothing here makes the machine vibrate.
 */
#include "ui/controls/services/haptic_feedback_control.h"

#include "core/util/log.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kelvane::ui {
namespace {
constexpr std::array<std::string_view, 4> kHapticMethods = {"heavy_impact", "light_impact", "medium_impact", "vibrate"};
} // namespace

HapticFeedbackControl::~HapticFeedbackControl() { backend().unsubscribeMethods(id()); }

QQuickItem* HapticFeedbackControl::createItems(QQuickItem* parentItem) { return new QQuickItem(parentItem); }

void HapticFeedbackControl::apply(const ControlViewModel&)
{
    // The handler captures a copy of the id rather than this; the destructor unsubscribes that
    // same id.
    backend().subscribeMethods(id(), [id = id()](const std::string& name, const MethodArguments&, MethodReply reply) {
        if (std::find(kHapticMethods.begin(), kHapticMethods.end(), name) != kHapticMethods.end())
            log::debug("HapticFeedback " + id + ": " + name + " (no haptic engine on this machine)");
        // Each method gets an empty reply, so each call is answered.
        reply({});
    });
}

} // namespace kelvane::ui
