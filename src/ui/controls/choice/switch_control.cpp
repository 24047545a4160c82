/*
 * Turns a switch's "value" text into on or off, shows it through the toggle base, and works out
 * the thumb icon and the colours for the on and off looks. applyKind() re-reads the record on each
 * update. activated() flips the held value, writes "true" or "false" to the backend and sends
 * "change" with it. The thumb icon is resolved again after both, because it depends on the
 * selected and disabled states.
 */
#include "ui/controls/choice/switch_control.h"

#include "core/decode/attribute.h"
#include "core/decode/icons.h"
#include "core/style/state_parsers.h"
#include "core/util/text.h"
#include "ui/controls/choice/choice_support.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"
#include "ui/style/fonts_on_use.h"
#include "ui/style/icon_glyph.h"

namespace kelvane::ui {
namespace {
constexpr double kTrackOutlineWidth = 2; // switch.track-outline-width
constexpr double kDisabledTrackOpacity = 0.12; // switch.disabled-track-opacity
} // namespace

bool readSwitchValue(const Control& control)
{
    // Only "true" in any letter case is on. A missing value is off without a report, and any other
    // text is reported and reads as off; for example, "TRUE" is on and "yes" is reported and off.
    const auto text = attributeText(control, "value");
    if (!text)
        return false;
    if (text::equalsIgnoreCase(*text, "true"))
        return true;
    if (!text::equalsIgnoreCase(*text, "false"))
        reportMalformedAttribute(control, "value", "not true or false");
    return false;
}

std::optional<std::string> SwitchControl::applyKind(const ControlViewModel& viewModel)
{
    m_value = readSwitchValue(*viewModel.control);
    showValue(m_value ? 1 : 0);
    applyThumbIcon();
    return std::nullopt;
}

void SwitchControl::applyThumbIcon()
{
    const Control* c = control().get();
    std::optional<GlyphText> glyph;
    if (c)
        if (auto icons = parseStateIcon(*c)) {
            ControlStates states;
            if (m_value)
                states = states.with(ControlState::selected);
            if (isDisabled())
                states = states.with(ControlState::disabled);
            if (auto icon = icons->resolve(states)) {
                // A non-zero code point is drawn as that single character; otherwise the icon's
                // ligature text is used, both in the icon's font family.
                const char32_t codePoint = icon->codePoint;
                glyph = GlyphText{iconFamily(icon->font),
                                  codePoint ? QString::fromUcs4(&codePoint, 1)
                                            : QString::fromUtf8(icon->ligature.data(), qsizetype(icon->ligature.size()))};
            }
        }
    // With no control, no icon attribute or nothing resolved for the states, both properties are
    // cleared.
    setSkinProperty(skinItem(), "thumbIconText", glyph ? glyph->text : QString());
    setSkinProperty(skinItem(), "thumbIconFamily", glyph ? glyph->family : QString());
}

ToggleLook SwitchControl::lookFor(ControlStates states) const
{
    // On is read from the value the base shows, so the look follows what is displayed.
    const bool on = shownValue() == 1;
    const bool disabled = states.has(ControlState::disabled);
    const QColor onSurface = role(ColorRole::onSurface);
    ToggleLook look;
    if (on) {
        // activeTrackColor wins over activeColor, which wins over primary.
        const QColor active = colorAttr("activeTrackColor", colorAttr("activeColor", role(ColorRole::primary)));
        look.fill = disabled ? withOpacity(onSurface, kDisabledTrackOpacity) : active;
        look.mark = disabled ? role(ColorRole::surface) : role(ColorRole::onPrimary);
        look.icon = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : role(ColorRole::onPrimaryContainer);
        look.border = Qt::transparent;
        look.borderWidth = 0;
    } else {
        const QColor track = colorAttr("inactiveTrackColor", role(ColorRole::surfaceContainerHighest));
        // When off and disabled, the track colour itself is faded, while the on track switches to
        // onSurface.
        look.fill = disabled ? withOpacity(track, kDisabledTrackOpacity) : track;
        look.mark = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity)
                             : colorAttr("inactiveThumbColor", role(ColorRole::outline));
        look.icon = disabled ? withOpacity(role(ColorRole::surfaceContainerHighest), m3::kDisabledContentOpacity)
                             : role(ColorRole::surfaceContainerHighest);
        look.border = disabled ? withOpacity(onSurface, kDisabledTrackOpacity) : role(ColorRole::outline);
        look.borderWidth = kTrackOutlineWidth;
    }
    // The state-keyed attributes are applied after the on/off defaults, with the look worked out
    // above passed in for each.
    look.fill = stateColorAttr("trackColor", states, look.fill);
    look.mark = stateColorAttr("thumbColor", states, look.mark);
    look.border = stateColorAttr("trackOutlineColor", states, look.border);
    if (const Control* c = control().get())
        if (auto width = parseStateDouble(*c, "trackOutlineWidth"))
            look.borderWidth = width->resolve(states).value_or(look.borderWidth);
    // The state layer is based on primary when on and on onSurface when off.
    look.overlay = overlayFor(states, on ? role(ColorRole::primary) : onSurface);
    look.label = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : onSurface;
    return look;
}

void SwitchControl::activated()
{
    // The flip starts from the held value and is shown and sent at once, without waiting for the
    // record to come back; the next applyKind() reads the record again.
    m_value = !m_value;
    showValue(m_value ? 1 : 0);
    applyThumbIcon();
    const std::string text = m_value ? "true" : "false";
    backend().updateControlState(id(), {{"value", text}});
    sendEvent("change", text);
}

} // namespace kelvane::ui
