/*
 * Builds a circular progress indicator: a "ProgressRing" style item inside a BoxLayoutItem that
 * supplies its padding. createItems must run first, because apply writes to both m_ring and m_box.
 * Each apply pushes colours, stroke settings, value and an implicit size onto the ring, and then
 * sets the box's padding. If the style item could not be made, apply returns at once and the box
 * is left as it was.
 */
#include "ui/controls/display/progress_ring_control.h"

#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"

#include <QQuickItem>

#include <algorithm>

namespace kelvane::ui {
namespace {
constexpr double kDefaultStrokeWidth = 4;
constexpr double kNewDesignTrackGap = 4; // year2023 false
constexpr double kNaturalSize = 36;
} // namespace

QQuickItem* ProgressRingControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_ring = context().createStyleItem(QStringLiteral("ProgressRing"), m_box);
    m_box->setChild(m_ring);
    return m_box;
}

void ProgressRingControl::apply(const ControlViewModel& viewModel)
{
    if (!m_ring)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const bool newDesign = !c.attrBool("year2023", true);
    const Color primary = t.color(ColorRole::primary).value_or(Color::fromArgb(0xFF6750A4));
    // In the 2023 design (year2023 absent or true) the track is ARGB 0 with zero alpha, so no
    // track shows. The newer design uses the theme's secondaryContainer role, and ARGB 0 if the
    // theme lacks it.
    const Color track = newDesign ? t.color(ColorRole::secondaryContainer).value_or(Color::fromArgb(0))
                                  : Color::fromArgb(0);
    setSkinProperty(m_ring, "indicatorColor", toQColor(parseColor(&t, c.attrString("color", ""), primary)));
    setSkinProperty(m_ring, "trackColor", toQColor(parseColor(&t, c.attrString("bgColor", ""), track)));
    setSkinProperty(m_ring, "strokeWidth", c.attrDouble("strokeWidth", kDefaultStrokeWidth));
    setSkinProperty(m_ring, "strokeAlign", c.attrDouble("strokeAlign", 0));
    // An absent or unrecognised strokeCap falls back to round in the newer design and to butt
    // otherwise. The parsed enum is then turned back into the name the skin receives.
    const StrokeCap cap = parseStrokeCap(c.attrString("strokeCap"), newDesign ? StrokeCap::round : StrokeCap::butt);
    setSkinProperty(m_ring, "strokeCap", cap == StrokeCap::round    ? QStringLiteral("round")
                                     : cap == StrokeCap::square ? QStringLiteral("square")
                                                                : QStringLiteral("butt"));
    setSkinProperty(m_ring, "trackGap", c.attrDouble("trackGap", newDesign ? kNewDesignTrackGap : 0));
    setSkinProperty(m_ring, "semanticsLabel", QString::fromStdString(c.attrString("semanticsLabel", "")));
    const auto semanticsValue = c.attrDouble("semanticsValue");
    setSkinProperty(m_ring, "semanticsValue", semanticsValue ? QString::number(*semanticsValue) : QString());
    const auto value = c.attrDouble("value");
    setSkinProperty(m_ring, "indeterminate", !value.has_value());
    setSkinProperty(m_ring, "value", std::clamp(value.value_or(0), 0.0, 1.0));

    // The ring keeps Material's 36 × 36 unless the size constraints say otherwise.
    double width = kNaturalSize, height = kNaturalSize;
    // The 36-pixel default is clamped into the constraints. The upper bound is first raised to the
    // lower one, so an inverted pair still gives a valid range. Example: minWidth 48 and maxWidth
    // 40 give the range 48..48 and a width of 48; minWidth 0 and maxWidth 24 give 24.
    if (auto constraints = parseBoxConstraints(c, "sizeConstraints")) {
        width = std::clamp(width, constraints->minWidth, std::max(constraints->minWidth, constraints->maxWidth));
        height = std::clamp(height, constraints->minHeight, std::max(constraints->minHeight, constraints->maxHeight));
    }
    setSkinProperty(m_ring, "implicitWidth", width);
    setSkinProperty(m_ring, "implicitHeight", height);
    // Without a padding attribute, a default-constructed Padding is set. Padding removed between
    // builds therefore goes back to Padding's defaults.
    BoxLayoutItem::Padding padding;
    if (auto insets = parseEdgeInsets(c, "padding"))
        padding = {insets->left, insets->top, insets->right, insets->bottom};
    m_box->setPadding(padding);
}

} // namespace kelvane::ui
