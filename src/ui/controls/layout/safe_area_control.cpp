/*
 * Insets its content by the page's media padding. The constructor binds the store's media so each
 * change schedules a new apply. apply turns the per-side switches and the minimum into the box's
 * padding, then places the content.
 */
#include "ui/controls/layout/safe_area_control.h"

#include "core/decode/geometry.h"

#include <algorithm>

namespace kelvane::ui {

SafeAreaControl::SafeAreaControl(ElementContext& context, std::string id, ControlElement* parent)
    : ContentControl(context, std::move(id), parent)
{
    m_media = std::make_unique<StateBinding<PageMediaData>>(
        context.store(), [](const AppState& s) { return s.media; },
        [this](const PageMediaData&) { this->context().scheduleApply(this); });
}

SafeAreaControl::~SafeAreaControl() = default;

QQuickItem* SafeAreaControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    return m_box;
}

void SafeAreaControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const PageMediaData& media = m_media->viewModel();
    auto minimum = parseEdgeInsets(c, "minimumPadding");
    if (!minimum)
        minimum = parseEdgeInsets(c, "minimum");
    const EdgeInsets least = minimum.value_or(EdgeInsets{});
    // The bottom may keep the view padding a keyboard would otherwise take away.
    const double bottom = c.attrBool("maintainBottomViewPadding", false) ? media.viewPadding.bottom : media.padding.bottom;
    auto side = [&](const char* name, double intrusion, double floor) {
        // Each side takes the larger of its intrusion (or zero when that side is switched off) and
        // its minimum. A top intrusion of 24 with a minimum of 8 gives 24; with "top" false it
        // gives 8.
        return std::max(c.attrBool(name, true) ? intrusion : 0.0, floor);
    };
    m_box->setPadding({side("left", media.padding.left, least.left), side("top", media.padding.top, least.top),
                       side("right", media.padding.right, least.right), side("bottom", bottom, least.bottom)});
    placeContent(viewModel, *m_box, kMissingContent);
}

} // namespace kelvane::ui
