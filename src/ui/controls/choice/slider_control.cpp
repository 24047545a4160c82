/*
 * Drives a one-thumb slider skin from a control record, and provides the helpers that the range
 * slider also uses: reading the range and divisions, clamping, and formatting labels. apply()
 * pushes the range, the steps, the value and the colours into the skin. The skin's moved,
 * pressedChanged and keyStepped signals lead to moved(), which updates m_value and schedules both
 * a zero-interval local write and a debounced write followed by "change". m_recordValue remembers
 * the record's value text last followed, so apply() replaces the user's value only when that text
 * or the range changed. Subclasses change the skin name, colours and focus/label behaviour through
 * the virtual hooks.
 */
#include "ui/controls/choice/slider_control.h"

#include "core/decode/attribute.h"
#include "core/decode/colors.h"
#include "core/style/state_parsers.h"
#include "core/util/text.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/theme_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvane::ui {
namespace {
constexpr int kDebounceMs = 10;           // the Python side hears of a burst of moves once, this long after it
constexpr double kContinuousArrowStep = 0.01; // of the range, per arrow key
constexpr double kPageStep = 0.1;             // of the range, per Page Up / Page Down
constexpr double kDisabledInactiveTrackOpacity = 0.12; // slider.disabled-inactive-track-opacity
constexpr double kTickOpacity = 0.38;                  // slider.with-tick-marks-*-container-opacity
constexpr double kSecondaryTrackOpacity = 0.54;
} // namespace

SliderRange readSliderRange(const Control& control)
{
    // A non-finite min reads as 0 and a non-finite max as max(min, 1), neither reported. For
    // example, min 5 with max NaN gives 5..5, and min NaN with max 3 gives 0..3.
    SliderRange r{control.attrDouble("min", 0), control.attrDouble("max", 1)};
    if (!std::isfinite(r.min))
        r.min = 0;
    if (!std::isfinite(r.max))
        r.max = std::max(r.min, 1.0);
    // Once collapsed, the span is 0, every value clamps to min and the step sizes become 0.
    if (r.max < r.min) {
        reportMalformedAttribute(control, "max", "less than min");
        r.max = r.min;
    }
    return r;
}

std::optional<long long> readDivisions(const Control& control)
{
    const auto divisions = control.attrInt("divisions");
    if (!divisions)
        return std::nullopt;
    // A count of 0 or below cannot divide the range, so it is reported and the slider stays
    // continuous.
    if (*divisions <= 0) {
        reportMalformedAttribute(control, "divisions", "not a positive count");
        return std::nullopt;
    }
    return divisions;
}

double clampToRange(double value, SliderRange range)
{
    // std::clamp would pass a NaN through, since every comparison with it is false, so NaN is
    // mapped to min first. std::clamp also needs min <= max, which readSliderRange guarantees.
    if (std::isnan(value))
        return range.min;
    return std::clamp(value, range.min, range.max);
}

std::string sliderLabel(const std::string& label, double value, long long round)
{
    // Halves round away from zero (0.5 with no decimals shows 1), as people round.
    const int decimals = int(std::clamp(round, 0LL, 15LL));
    // With round 1 and value 2.25: scaled to 22.5, std::round gives 23, which becomes 2.3, printed
    // "2.3". round is held to 0..15 decimals, and if value*scale is not finite the value is
    // printed unrounded.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::isfinite(value * scale) ? std::round(value * scale) / scale : value;
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", decimals, rounded);
    std::string out;
    std::size_t from = 0;
    // Each 7-character "{value}" in the label is replaced and the search resumes past it; a label
    // without one comes back unchanged.
    for (std::size_t at; (at = label.find("{value}", from)) != std::string::npos; from = at + 7)
        out.append(label, from, at - from).append(number);
    out.append(label, from);
    return out;
}

SliderControl::SliderControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent), m_debouncer(kDebounceMs)
{
    // Single-shot with interval 0: starting it runs writeLocal on the next event-loop pass, and
    // moved() starts it only if it is not already pending.
    m_localWrite.setSingleShot(true);
    m_localWrite.setInterval(0);
    QObject::connect(&m_localWrite, &QTimer::timeout, [this] { writeLocal(); });
}

SliderControl::~SliderControl()
{
    // A change made in the last moments before removal is not sent.
    m_debouncer.cancel();
    m_focus.reset();
    // Only relays that are direct children of the skin are deleted.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* SliderControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(skinName(), m_box);
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    SignalRelay::connect(m_skin, "moved()", [this] { moved(); });
    SignalRelay::connect(m_skin, "pressedChanged()", [this] { pressedChanged(); });
    SignalRelay::connect(m_skin, "keyStepped()", [this] { keyStepped(); });
    // A state change (hover, press, focus) changes both the overlay and whether the label shows,
    // so both are refreshed.
    watchStates(m_skin, [this] {
        updateLook();
        updateLabel();
    });
    // Only material kinds get a focus helper, so m_focus may be null and apply() checks for it.
    if (material())
        m_focus = std::make_unique<ControlFocus>(m_skin, [this](bool focused) { sendEvent(focused ? "focus" : "blur"); });
    return m_box;
}

void SliderControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const SliderRange range = readSliderRange(c);
    const auto divisions = readDivisions(c);
    // Worked out before m_min and m_max are overwritten. A range change forces the value to be
    // re-read from the record even when its text is the same.
    const bool rangeChanged = range.min != m_min || range.max != m_max;
    m_min = range.min;
    m_max = range.max;
    setSkinProperty(m_skin, "from", m_min);
    setSkinProperty(m_skin, "to", m_max);
    const double span = m_max - m_min;
    const double division = divisions ? span / double(*divisions) : 0;
    setSkinProperty(m_skin, "stepSize", division);
    setSkinProperty(m_skin, "divisions", divisions ? int(std::min<long long>(*divisions, 1000)) : 0);
    setSkinProperty(m_skin, "arrowStep", division > 0 ? division : span * kContinuousArrowStep);
    setSkinProperty(m_skin, "pageStep", std::max(division, span * kPageStep));
    // The record's value is followed when it changed; the current value stays in the range.
    const std::optional<std::string> recordValue = c.attrString("value");
    // Example: record "5" on 0..10 gives 5. A drag to 7 makes writeLocal store "7", so the next
    // apply() keeps 7. If the range then becomes 0..4, rangeChanged re-reads 7 and clamps it to 4.
    // A missing value reads as min.
    if (recordValue != m_recordValue || rangeChanged) {
        m_recordValue = recordValue;
        m_value = clampToRange(c.attrDouble("value", m_min), range);
    }
    m_value = clampToRange(m_value, range);
    setSkinProperty(m_skin, "value", m_value);
    m_skin->setEnabled(!isDisabled());
    if (material()) {
        // The secondary value becomes a 0..1 fraction of the track: 2.5 on 0..10 gives 0.25. A
        // zero span gives 0, which avoids dividing by zero.
        const auto secondary = c.attrDouble("secondaryTrackValue");
        setSkinProperty(m_skin, "secondaryPosition",
                        secondary && span > 0 ? (clampToRange(*secondary, range) - m_min) / span : 0.0);
    }
    updateLabel();
    updateLook();
    if (m_focus)
        m_focus->apply(c);
}

QString SliderControl::labelText() const
{
    const Control* c = control().get();
    // Kinds that are not material show no label.
    if (!c || !material())
        return {};
    const auto label = c->attrString("label");
    if (!label)
        return {};
    return QString::fromStdString(sliderLabel(*label, m_value, c->attrInt("round", 0)));
}

void SliderControl::updateLabel()
{
    if (material())
        setSkinProperty(m_skin, "labelText", labelText());
}

ControlStates SliderControl::skinStates() const
{
    ControlStates states;
    if (m_skin->property("hovered").toBool())
        states = states.with(ControlState::hovered);
    // A press counts as a drag as well, so state colours keyed on either apply.
    if (m_skin->property("pressed").toBool())
        states = states.with(ControlState::dragged).with(ControlState::pressed);
    if (m_skin->property("visualFocus").toBool())
        states = states.with(ControlState::focused);
    if (isDisabled())
        states = states.with(ControlState::disabled);
    return states;
}

void SliderControl::updateLook()
{
    const Control* c = control().get();
    if (!m_skin || !c)
        return;
    const Theme& t = theme();
    const ControlStates states = skinStates();
    // Disabled comes from isDisabled() through skinStates, not from the skin.
    const bool disabled = states.has(ControlState::disabled);
    auto role = [this](ColorRole r) { return toQColor(themeRole(*this, r)); };
    auto color = [&](const char* name, QColor fallback) {
        auto parsed = parseColor(&t, *c, name);
        return parsed ? toQColor(*parsed) : fallback;
    };
    const QColor onSurface = role(ColorRole::onSurface);
    const QColor active = color("activeColor", role(ColorRole::primary));
    const QColor inactive = color("inactiveColor", role(ColorRole::surfaceContainerHighest));
    setSkinProperty(m_skin, "activeTrackColor",
                    disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : active);
    setSkinProperty(m_skin, "inactiveTrackColor",
                    disabled ? withOpacity(onSurface, kDisabledInactiveTrackOpacity) : inactive);
    setSkinProperty(m_skin, "secondaryTrackColor",
                    disabled ? withOpacity(onSurface, kDisabledInactiveTrackOpacity)
                             : color("secondaryActiveColor", withOpacity(active, kSecondaryTrackOpacity)));
    setSkinProperty(m_skin, "thumbColor",
                    disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : color("thumbColor", active));
    setSkinProperty(m_skin, "activeTickColor", withOpacity(role(ColorRole::onPrimary), kTickOpacity));
    setSkinProperty(m_skin, "inactiveTickColor", withOpacity(role(ColorRole::onSurfaceVariant), kTickOpacity));
    setSkinProperty(m_skin, "labelFillColor", active);
    setSkinProperty(m_skin, "labelTextColor", role(ColorRole::onPrimary));
    double opacity = 0;
    // Pressed outranks focused, which outranks hovered; disabled leaves the overlay transparent.
    if (!disabled) {
        if (states.has(ControlState::pressed))
            opacity = m3::kPressedStateLayerOpacity;
        else if (states.has(ControlState::focused))
            opacity = m3::kFocusStateLayerOpacity;
        else if (states.has(ControlState::hovered))
            opacity = m3::kHoverStateLayerOpacity;
    }
    QColor overlay = opacity > 0 ? withOpacity(active, opacity) : QColor(Qt::transparent);
    // A custom overlayColor is tried only when a layer shows. If it resolves nothing for the
    // states, the active-colour overlay stays.
    if (opacity > 0)
        if (auto own = parseStateColor(&t, *c, "overlayColor"))
            if (auto resolved = own->resolve(states))
                overlay = toQColor(*resolved);
    setSkinProperty(m_skin, "overlayColor", overlay);
}

void SliderControl::moved()
{
    if (!control() || isDisabled())
        return;
    // The skin's value is clamped again, so m_value stays within min..max whatever the skin
    // reports.
    const double next = clampToRange(m_skin->property("value").toDouble(), {m_min, m_max});
    if (next == m_value)
        return;
    m_value = next;
    updateLabel();
    // The local store follows at once (once per pass); the Python side after the pause.
    if (!m_localWrite.isActive())
        m_localWrite.start();
    // The debounced write sends the value itself, so it stops any local write still pending before
    // sending "change".
    m_debouncer.run([this] {
        m_localWrite.stop();
        backend().updateControlState(id(), {{"value", text::formatDouble(m_value)}});
        sendEvent("change");
    });
}

void SliderControl::writeLocal()
{
    // Recording the written text lets the next apply() see it as unchanged, so the user's value is
    // not replaced.
    m_recordValue = text::formatDouble(m_value);
    backend().updateControlState(id(), {{"value", *m_recordValue}}, true, false);
}

void SliderControl::pressedChanged()
{
    if (!control() || isDisabled())
        return;
    const bool pressed = m_skin->property("pressed").toBool();
    // The skin may report the same press state more than once; m_dragging makes sure start and end
    // are each sent once per drag.
    if (pressed == m_dragging)
        return;
    m_dragging = pressed;
    // The press itself may have moved the thumb (a tap on the track): the start value is what it
    // was before.
    sendEvent(pressed ? "change_start" : "change_end", text::formatDouble(m_value));
}

void SliderControl::keyStepped()
{
    if (!control() || isDisabled())
        return;
    // The skin works out keyValue from the key. Unlike a drag, this code sets the skin's value
    // itself, sends change_start with the old value, runs moved() for the same writes, then sends
    // change_end with the new value.
    const double target = clampToRange(m_skin->property("keyValue").toDouble(), {m_min, m_max});
    if (target == m_value)
        return;
    sendEvent("change_start", text::formatDouble(m_value));
    setSkinProperty(m_skin, "value", target);
    moved();
    sendEvent("change_end", text::formatDouble(m_value));
}

} // namespace kelvane::ui
