/*
 * Drives a two-thumb range slider skin from a control record and reports the user's moves back.
 * apply() pushes the range, the step sizes and the record's values into the skin. The thumbs'
 * moved and pressed signals feed moved() and pressedChanged(), which keep m_start and m_end. Each
 * move queues a zero-interval local write, so the local store takes both values once per
 * event-loop pass. It also hands the debouncer a write that sends both values and then "change".
 * m_recordStart and m_recordEnd hold the record texts last followed, so apply() replaces the held
 * values only when the record itself changed.
 */
#include "ui/controls/choice/range_slider_control.h"

#include "core/decode/colors.h"
#include "core/style/state_parsers.h"
#include "core/util/text.h"
#include "ui/controls/choice/slider_control.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"

#include <algorithm>

namespace kelvane::ui {
namespace {
constexpr int kDebounceMs = 10;
constexpr double kContinuousArrowStep = 0.01;
constexpr double kPageStep = 0.1;
constexpr double kDisabledInactiveTrackOpacity = 0.12;
constexpr double kTickOpacity = 0.38;
} // namespace

RangeSliderControl::RangeSliderControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent), m_debouncer(kDebounceMs)
{
    // Single-shot with interval 0: starting it runs writeLocal on the next event-loop pass.
    // moved() starts it only when it is not already pending, so a burst of moves within one pass
    // writes once.
    m_localWrite.setSingleShot(true);
    m_localWrite.setInterval(0);
    QObject::connect(&m_localWrite, &QTimer::timeout, [this] { writeLocal(); });
}

RangeSliderControl::~RangeSliderControl()
{
    // Cancelling the debouncer keeps a pending write and "change" event from running after the
    // control is destroyed.
    m_debouncer.cancel();
    m_focus.reset();
    // findChildren searches recursively by default, so relays anywhere below the skin are deleted.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>());
}

QQuickItem* RangeSliderControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(QStringLiteral("RangeSlider"), m_box);
    // Without a skin the box is returned empty, and apply() then returns at once.
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    // The thumbs are held through QPointer, which becomes null if the template deletes them;
    // moved() and pressedChanged() check for that.
    m_first = m_skin->property("first").value<QObject*>();
    m_second = m_skin->property("second").value<QObject*>();
    for (QObject* node : {m_first.data(), m_second.data()}) {
        SignalRelay::connect(node, "moved()", [this] { moved(); });
        // A press change alters which labels the skin shows and the thumb's state layer, so the
        // look and the labels are refreshed with it.
        SignalRelay::connect(node, "pressedChanged()", [this] {
            pressedChanged();
            updateLook();
            updateLabels();
        });
        SignalRelay::connect(node, "hoveredChanged()", [this] { updateLook(); });
    }
    // A keyboard step is a whole change on its own, so moved() is wrapped in its own change_start
    // and change_end.
    SignalRelay::connect(m_skin, "keyStepped()", [this] {
        if (!control() || isDisabled())
            return;
        sendEvent("change_start");
        moved();
        sendEvent("change_end");
    });
    watchStates(m_skin, [this] { updateLook(); });
    m_focus = std::make_unique<ControlFocus>(m_skin, [this](bool focused) { sendEvent(focused ? "focus" : "blur"); });
    return m_box;
}

void RangeSliderControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const SliderRange range = readSliderRange(c);
    const auto divisions = readDivisions(c);
    const double span = range.max - range.min;
    // With min 0, max 10 and 4 divisions: span 10 and division 2.5, so stepSize 2.5, arrowStep 2.5
    // and pageStep max(2.5, 1) = 2.5. When continuous: stepSize 0, arrowStep 0.1 and pageStep 1.
    const double division = divisions ? span / double(*divisions) : 0;
    setSkinProperty(m_skin, "from", range.min);
    setSkinProperty(m_skin, "to", range.max);
    setSkinProperty(m_skin, "stepSize", division);
    // Only the tick count given to the skin is capped at 1000; the step size still uses the full
    // count.
    setSkinProperty(m_skin, "divisions", divisions ? int(std::min<long long>(*divisions, 1000)) : 0);
    setSkinProperty(m_skin, "arrowStep", division > 0 ? division : span * kContinuousArrowStep);
    setSkinProperty(m_skin, "pageStep", std::max(division, span * kPageStep));
    // The record's values are followed when they change, as sent; the template draws them clamped.
    const auto start = c.attrString("startValue");
    const auto end = c.attrString("endValue");
    // Compared as text, so a record that repeats the text last followed (including what writeLocal
    // stored) leaves user-moved values alone; a missing value reads as 0.
    if (start != m_recordStart || end != m_recordEnd) {
        m_recordStart = start;
        m_recordEnd = end;
        m_start = c.attrDouble("startValue", 0);
        m_end = c.attrDouble("endValue", 0);
    }
    // The held values are not clamped, only what the skin is told to draw, so an out-of-range
    // record value is kept until a thumb is moved.
    QMetaObject::invokeMethod(m_skin, "showValues", Q_ARG(QVariant, clampToRange(m_start, range)),
                              Q_ARG(QVariant, clampToRange(m_end, range)));
    m_skin->setEnabled(!isDisabled());
    updateLabels();
    updateLook();
    // m_focus exists whenever m_skin does, since createItems sets both after the same skin check.
    m_focus->apply(c);
}

void RangeSliderControl::updateLabels()
{
    const Control* c = control().get();
    const auto label = c ? c->attrString("label") : std::nullopt;
    // Both labels use the same template and rounding. Without a "label", the skin gets empty
    // strings for both.
    const long long round = c ? c->attrInt("round", 0) : 0;
    setSkinProperty(m_skin, "firstLabel", label ? QString::fromStdString(sliderLabel(*label, m_start, round)) : QString());
    setSkinProperty(m_skin, "secondLabel", label ? QString::fromStdString(sliderLabel(*label, m_end, round)) : QString());
}

void RangeSliderControl::updateLook()
{
    const Control* c = control().get();
    if (!m_skin || !c)
        return;
    const Theme& t = theme();
    const bool disabled = isDisabled();
    auto role = [this](ColorRole r) { return toQColor(themeRole(*this, r)); };
    const QColor onSurface = role(ColorRole::onSurface);
    // activeColor falls back to primary and inactiveColor to surfaceContainerHighest. When the
    // control is disabled, the tracks and thumbs use onSurface at fixed opacities instead.
    const QColor active = toQColor(parseColor(&t, *c, "activeColor").value_or(themeRole(*this, ColorRole::primary)));
    const QColor inactive =
        toQColor(parseColor(&t, *c, "inactiveColor").value_or(themeRole(*this, ColorRole::surfaceContainerHighest)));
    setSkinProperty(m_skin, "activeTrackColor", disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : active);
    setSkinProperty(m_skin, "inactiveTrackColor",
                    disabled ? withOpacity(onSurface, kDisabledInactiveTrackOpacity) : inactive);
    setSkinProperty(m_skin, "thumbColor", disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : active);
    setSkinProperty(m_skin, "activeTickColor", withOpacity(role(ColorRole::onPrimary), kTickOpacity));
    setSkinProperty(m_skin, "inactiveTickColor", withOpacity(role(ColorRole::onSurfaceVariant), kTickOpacity));
    setSkinProperty(m_skin, "labelFillColor", active);
    setSkinProperty(m_skin, "labelTextColor", role(ColorRole::onPrimary));
    // Each thumb's state layer for its own states.
    auto overlay = [&](QObject* node) {
        // Hover and press come from the thumb but focus comes from the whole skin, so a focused
        // slider gives both thumbs the focused state.
        ControlStates states;
        if (node && node->property("hovered").toBool())
            states = states.with(ControlState::hovered);
        if (node && node->property("pressed").toBool())
            states = states.with(ControlState::pressed).with(ControlState::dragged);
        if (m_skin->property("visualFocus").toBool())
            states = states.with(ControlState::focused);
        double opacity = 0;
        // Pressed outranks focused, which outranks hovered; a disabled slider shows no layer.
        if (!disabled)
            opacity = states.has(ControlState::pressed)   ? m3::kPressedStateLayerOpacity
                      : states.has(ControlState::focused) ? m3::kFocusStateLayerOpacity
                      : states.has(ControlState::hovered) ? m3::kHoverStateLayerOpacity
                                                          : 0;
        if (opacity == 0)
            return QColor(Qt::transparent);
        // A custom overlayColor is consulted only when a layer is showing. If it resolves nothing
        // for these states, the active colour at the layer opacity is used.
        if (auto own = parseStateColor(&t, *c, "overlayColor"))
            if (auto resolved = own->resolve(states))
                return toQColor(*resolved);
        return withOpacity(active, opacity);
    };
    setSkinProperty(m_skin, "firstOverlayColor", overlay(m_first));
    setSkinProperty(m_skin, "secondOverlayColor", overlay(m_second));
}

void RangeSliderControl::moved()
{
    if (!control() || isDisabled() || !m_first || !m_second)
        return;
    const double start = m_first->property("value").toDouble();
    const double end = m_second->property("value").toDouble();
    // Exact comparison with the held values skips moved signals that change nothing, so no write
    // or event follows them.
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    updateLabels();
    if (!m_localWrite.isActive())
        m_localWrite.start();
    // The debounced write sends both values itself, so it stops any local write still pending.
    m_debouncer.run([this] {
        m_localWrite.stop();
        backend().updateControlState(id(), {{"startvalue", text::formatDouble(m_start)},
                                            {"endvalue", text::formatDouble(m_end)}});
        sendEvent("change");
    });
}

void RangeSliderControl::writeLocal()
{
    // Storing the formatted texts as the last-followed record values lets the next apply() see
    // this write as no change, so it does not reset m_start and m_end.
    m_recordStart = text::formatDouble(m_start);
    m_recordEnd = text::formatDouble(m_end);
    backend().updateControlState(id(), {{"startvalue", *m_recordStart}, {"endvalue", *m_recordEnd}}, true, false);
}

void RangeSliderControl::pressedChanged()
{
    if (!control() || isDisabled() || !m_first || !m_second)
        return;
    // Holding either thumb counts as a drag. m_dragging turns the press signals into one
    // change_start/change_end pair, which carry no value here.
    const bool pressed = m_first->property("pressed").toBool() || m_second->property("pressed").toBool();
    if (pressed == m_dragging)
        return;
    m_dragging = pressed;
    sendEvent(pressed ? "change_start" : "change_end");
}

} // namespace kelvane::ui
