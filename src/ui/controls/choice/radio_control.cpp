/*
 * A radio toggle whose choice is stored on its group. The group's "value" attribute holds the
 * value of the chosen radio. createItems watches the control ancestor given by withControlAncestor
 * and re-applies on each change, so every radio follows the group's value. choose writes this
 * radio's value (or clears it) on the group and sends "change" to it. The skin's next and previous
 * requests move focus and the choice through the group's radios, taken from the element tree,
 * skipping disabled ones.
 */
#include "ui/controls/choice/radio_control.h"

#include "ui/controls/choice/choice_support.h"
#include "ui/element/signal_relay.h"
#include "ui/interaction/interaction_tokens.h"

#include <functional>

namespace kelvane::ui {
namespace {

// The group element `radio` belongs to: its nearest "radiogroup" ancestor element.
ControlElement* groupElementOf(const ControlElement& radio)
{
    // Walks up the element tree and returns the first "radiogroup"; returns null if there is none.
    for (ControlElement* e = radio.parentElement(); e; e = e->parentElement())
        if (e->control() && e->type() == "radiogroup")
            return e;
    return nullptr;
}

// The radios under `group` that belong to it (not to a group nested inside), in the tree's order.
void collectRadios(ControlElement& from, const std::string& groupId, std::vector<RadioControl*>& out)
{
    // Does not descend into nested "radiogroup" elements or into children without a control, so
    // only this group's radios are collected.
    for (const auto& child : from.children()) {
        if (auto* radio = dynamic_cast<RadioControl*>(child.get()); radio && radio->groupId() == groupId)
            out.push_back(radio);
        if (child->control() && child->type() != "radiogroup")
            collectRadios(*child, groupId, out);
    }
}

} // namespace

QQuickItem* RadioControl::createItems(QQuickItem* parentItem)
{
    QQuickItem* box = ToggleControl::createItems(parentItem);
    // The group's value lives on the group's record: a change there shows here at once.
    m_group = withControlAncestor(context().store(), id(), [this](const ControlAncestorViewModel&) {
        if (control())
            context().scheduleApply(this);
    });
    if (QQuickItem* skin = skinItem()) {
        SignalRelay::connect(skin, "nextRequested()", [this] { moveInGroup(1); });
        SignalRelay::connect(skin, "previousRequested()", [this] { moveInGroup(-1); });
    }
    return box;
}

std::string RadioControl::groupId() const
{
    // Empty when there is no ancestor, which stops choose.
    return m_group && m_group->viewModel().ancestor ? m_group->viewModel().ancestor->id : std::string();
}

std::optional<std::string> RadioControl::applyKind(const ControlViewModel& viewModel)
{
    const ControlPtr& group = m_group ? m_group->viewModel().ancestor : nullptr;
    // Without a group, the message is returned instead of showing a value.
    if (!group)
        return noGroupMessage();
    const std::string own = viewModel.control->attrString("value", "");
    const std::optional<std::string> chosen = group->attrString("value");
    // Example: the group's value "b" and own value "b" show on; an unset group value shows off.
    showValue(chosen && *chosen == own ? 1 : 0);
    return std::nullopt;
}

ToggleLook RadioControl::lookFor(ControlStates states) const
{
    const bool on = shownValue() == 1;
    const bool disabled = states.has(ControlState::disabled);
    const QColor onSurface = role(ColorRole::onSurface);
    ToggleLook look;
    // The ring is faded onSurface when disabled, "activeColor" (default primary) when on, and
    // onSurfaceVariant when off. A per-state "fillColor" overrides it for both ring and dot.
    const QColor ring = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity)
                        : on     ? colorAttr("activeColor", role(ColorRole::primary))
                                 : role(ColorRole::onSurfaceVariant);
    look.border = stateColorAttr("fillColor", states, ring);
    look.mark = look.border;
    look.fill = Qt::transparent;
    look.borderWidth = 2;
    look.overlay = overlayFor(states, on ? role(ColorRole::primary) : onSurface);
    look.label = disabled ? withOpacity(onSurface, m3::kDisabledContentOpacity) : onSurface;
    return look;
}

void RadioControl::choose()
{
    const Control* c = control().get();
    const std::string group = groupId();
    if (!c || group.empty() || isDisabled())
        return;
    std::string next = c->attrString("value", "");
    // Choosing the selected radio again clears the group only if it is "toggleable"; otherwise
    // nothing happens.
    if (selected()) {
        // Chosen again: only a toggleable radio clears the group.
        if (!c->attrBool("toggleable", false))
            return;
        next.clear();
    }
    // An empty value shows off, including a radio whose own value is empty.
    showValue(next.empty() ? 0 : 1);
    backend().updateControlState(group, {{"value", next}});
    backend().triggerControlEvent(group, "change", next);
}

void RadioControl::moveInGroup(int step)
{
    ControlElement* group = groupElementOf(*this);
    if (!group)
        return;
    std::vector<RadioControl*> radios;
    collectRadios(*group, group->id(), radios);
    const auto self = std::find(radios.begin(), radios.end(), this);
    if (self == radios.end())
        return;
    const auto n = std::ptrdiff_t(radios.size());
    // The next enabled one, round the group's end.
    for (std::ptrdiff_t i = 1; i < n; ++i) {
        // Adding n*n keeps the sum non-negative for a step of ±1. Example: n = 3, self at 0, step
        // -1, i = 1 gives (0 - 1 + 9) % 3 = 2, the last radio.
        RadioControl* target = radios[std::size_t((self - radios.begin() + step * i + n * n) % n)];
        if (target->isDisabled() || !target->skin())
            continue;
        target->skin()->forceActiveFocus(Qt::TabFocusReason);
        if (!target->selected())
            target->choose();
        return;
    }
}

} // namespace kelvane::ui
