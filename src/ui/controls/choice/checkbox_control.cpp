/*
 * Reads a check box's value, shape and error flag, picks its colours for each interaction state,
 * and advances its value on activation. applyKind stores the tristate, error and value settings
 * and passes the corner radius to the skin. lookFor builds colours from shownValue and the states.
 * activated advances the value, shows it, writes it back to the backend and sends a change event.
 */
#include "ui/controls/choice/checkbox_control.h"

#include "core/decode/attribute.h"
#include "core/decode/borders.h"
#include "core/style/state_parsers.h"
#include "core/util/text.h"
#include "ui/controls/choice/choice_support.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {
constexpr double kCornerRadius = 2;   // checkbox.container-shape
constexpr double kOutlineWidth = 2;   // checkbox.unselected-outline-width
} // namespace

int readCheckValue(const Control& control, bool tristate)
{
    // Without a value, a tristate box starts in the third state (2) and a two-state box starts
    // unchecked (0).
    const int fallback = tristate ? 2 : 0;
    const auto text = attributeText(control, "value");
    if (!text)
        return fallback;
    if (text::equalsIgnoreCase(*text, "true"))
        return 1;
    if (text::equalsIgnoreCase(*text, "false"))
        return 0;
    // Only tristate boxes accept empty text or "null"; on a two-state box these fall through to
    // the malformed report.
    if (tristate && (text->empty() || text::equalsIgnoreCase(*text, "null")))
        return 2;
    reportMalformedAttribute(control, "value", tristate ? "not true, false or null" : "not true or false");
    return fallback;
}

std::optional<std::string> CheckboxControl::applyKind(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    m_tristate = c.attrBool("tristate", false);
    m_error = c.attrBool("isError", false);
    m_value = readCheckValue(c, m_tristate);
    double radius = kCornerRadius;
    if (auto shape = parseOutlinedBorder(c, "shape"))
        radius = radiusOf(*shape) < 0 ? 9 : radiusOf(*shape);
    setSkinProperty(skinItem(), "shapeRadius", radius);
    showValue(m_value);
    return std::nullopt;
}

ToggleLook CheckboxControl::lookFor(ControlStates states) const
{
    // The third state (2) counts as on, so it draws the filled box just like true.
    const bool on = shownValue() != 0;
    const bool disabled = states.has(ControlState::disabled);
    const bool error = states.has(ControlState::error);
    ToggleLook look;
    const QColor onSurface = role(ColorRole::onSurface);
    if (on) {
        // The filled box: primary (or error), the mark on it.
        look.fill = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity)
                    : error  ? role(ColorRole::error)
                             : colorAttr("activeColor", role(ColorRole::primary));
        look.mark = disabled ? role(ColorRole::surface)
                    : error  ? role(ColorRole::onError)
                             : colorAttr("checkColor", role(ColorRole::onPrimary));
        look.border = Qt::transparent;
        look.borderWidth = 0;
    } else {
        look.fill = Qt::transparent;
        look.border = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity)
                      : error  ? role(ColorRole::error)
                               : role(ColorRole::onSurfaceVariant);
        look.borderWidth = kOutlineWidth;
    }
    // Per-state fillColor, then per-state borderSide, override the defaults above; a borderSide
    // entry replaces both colour and width, even on a checked box.
    look.fill = stateColorAttr("fillColor", states, look.fill);
    if (const Control* c = control().get())
        if (auto side = parseStateBorderSide(&theme(), *c, "borderSide"))
            if (auto s = side->resolve(states)) {
                look.border = toQColor(s->color);
                look.borderWidth = s->width;
            }
    // The overlay's base colour follows error first, then checked, then onSurface.
    look.overlay = overlayFor(states, error ? role(ColorRole::error) : on ? role(ColorRole::primary) : onSurface);
    look.label = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : onSurface;
    return look;
}

void CheckboxControl::activated()
{
    // The toggle order: false → true, true → the third state (tristate) or false, the third → false.
    int next = 0;
    // For example, a tristate box goes 0 → 1 → 2 → 0, and a two-state box goes 0 → 1 → 0.
    if (m_value == 0)
        next = 1;
    else if (m_value == 1)
        next = m_tristate ? 2 : 0;
    m_value = next;
    showValue(next);
    const std::string text = toggleText(next);
    // The backend record is updated before the event is sent, both with the same text from
    // toggleText.
    backend().updateControlState(id(), {{"value", text}});
    sendEvent("change", text);
}

} // namespace kelvane::ui
