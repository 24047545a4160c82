/*
 * Shows the slot's visible content child in a stack and, when a control with a different id takes
 * the slot, animates the new one in while the old one, held in m_outgoing, animates out beneath
 * it. Each shown child sits in its own BoxLayoutItem holder keyed by control id, and the two 0→1
 * QVariantAnimations write opacity, scale or rotation onto those holders through show(). apply
 * reads the transition, durations and curves, decides whether a switch starts, then reconciles the
 * children and rebuilds the holder map and the stack's entries. When the outgoing animation
 * finishes, the old child is dropped and another apply is scheduled to remove its holder.
 * createItems has to run before apply, since holders and the animation connections need m_stack.
 */
#include "ui/controls/layout/animated_switcher_control.h"

#include "core/decode/animation.h"
#include "core/util/text.h"
#include "ui/controls/layout/container_control.h"
#include "ui/element/implicit_animator.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/stack_layout.h"

namespace kelvane::ui {

AnimatedSwitcherControl::AnimatedSwitcherControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
    // Both animations run from 0 to 1; the outgoing handler inverts the value so its holder goes
    // from fully shown down to gone.
    for (auto* animation : {&m_in, &m_out}) {
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
    }
}

AnimatedSwitcherControl::~AnimatedSwitcherControl()
{
    // Stopped here so neither animation keeps ticking while the control is torn down.
    m_in.stop();
    m_out.stop();
}

QQuickItem* AnimatedSwitcherControl::createItems(QQuickItem* parentItem)
{
    m_stack = new StackLayoutItem(parentItem);
    m_stack->setAlignment(0, 0); // both children centred over each other
    QObject::connect(&m_in, &QVariantAnimation::valueChanged, m_stack, [this](const QVariant& v) {
        // The holder is looked up by id on every tick, so holderFor creates one if none exists
        // yet.
        if (m_current)
            show(holderFor(m_current->id), v.toDouble());
    });
    QObject::connect(&m_out, &QVariantAnimation::valueChanged, m_stack, [this](const QVariant& v) {
        if (m_outgoing)
            show(holderFor(m_outgoing->id), 1.0 - v.toDouble());
    });
    // The old content leaves once its reverse animation ends.
    QObject::connect(&m_out, &QVariantAnimation::finished, m_stack, [this] {
        // With m_outgoing cleared, the next apply lists only m_current, so reconcileChildren drops
        // the old element and the holder loop deletes its holder.
        m_outgoing.reset();
        context().scheduleApply(this);
    });
    return m_stack;
}

void AnimatedSwitcherControl::show(QQuickItem* holder, double progress) const
{
    if (!holder)
        return;
    // Only the chosen transition's property follows progress, and the other two are held at 1, 1
    // and 0, so changing the transition between switches leaves nothing behind; e.g. rotation at
    // progress 0.25 gives 90 degrees.
    holder->setOpacity(m_transition == Transition::fade ? progress : 1.0);
    holder->setScale(m_transition == Transition::scale ? progress : 1.0);
    holder->setRotation(m_transition == Transition::rotation ? progress * 360.0 : 0.0);
}

BoxLayoutItem* AnimatedSwitcherControl::holderFor(const std::string& id)
{
    // operator[] inserts a null QPointer for an unknown id, and a holder deleted elsewhere also
    // reads as null; in both cases a fresh holder is created on the stack.
    auto& holder = m_holders[id];
    if (!holder)
        holder = new BoxLayoutItem(m_stack);
    return holder;
}

void AnimatedSwitcherControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    // Any other value, including none, selects fade.
    const std::string transition = text::toLower(c.attrString("transition", ""));
    m_transition = transition == "rotation" ? Transition::rotation
                   : transition == "scale"  ? Transition::scale
                                            : Transition::fade;
    // A missing duration gives 1000 ms, and a negative one is clamped to 0; e.g. -200 runs for 0
    // ms.
    m_in.setDuration(int(std::max<std::int64_t>(0, c.attrInt("duration").value_or(kDefaultDurationMs))));
    m_out.setDuration(int(std::max<std::int64_t>(0, c.attrInt("reverseDuration").value_or(kDefaultDurationMs))));
    auto curve = [&c](const char* name) {
        const auto text = c.attrString(name);
        // A missing curve attribute passes nullopt, with linear as the fallback given to
        // parseCurve.
        return toEasingCurve(parseCurve(text ? std::optional<std::string_view>(*text) : std::nullopt, Curve::linear));
    };
    m_in.setEasingCurve(curve("switchInCurve"));
    m_out.setEasingCurve(curve("switchOutCurve"));

    // The content is known by its id: another control in the slot is a switch.
    ControlPtr content = firstVisibleChild(viewModel.children);
    // A switch needs both a new content and a previous one with another id; the first content, a
    // removed content and an unchanged id all take the else branch and are shown without
    // animating.
    if (content && m_current && content->id != m_current->id) {
        // Three cases: the control that is leaving comes back and stops leaving; nothing was
        // leaving, so the current one starts to; or another control is already leaving, which
        // keeps leaving while the replaced current one is no longer shown.
        if (m_outgoing && m_outgoing->id == content->id)
            m_outgoing.reset(); // switched back while going out: it comes in again
        else if (!m_outgoing)
            m_outgoing = m_current;
        m_current = content;
        // The new holder starts at progress 0 so it is not fully shown before the first tick.
        show(holderFor(m_current->id), 0);
        // stop then start restarts from 0 even in the middle of a run.
        m_in.stop();
        m_in.start();
        if (m_outgoing) {
            m_out.stop();
            m_out.start();
        }
    } else {
        m_current = content;
    }

    // The order sets the stacking: the outgoing child is listed first, so it lies below.
    std::vector<ControlPtr> shown;
    if (m_outgoing)
        shown.push_back(m_outgoing); // below the incoming one
    if (m_current)
        shown.push_back(m_current);
    const auto& elements = reconcileChildren(shown, m_stack);

    // Each child sits in its holder, which carries the transition; holders of gone children go.
    std::vector<StackLayoutItem::Entry> entries;
    std::map<std::string, QPointer<BoxLayoutItem>> kept;
    for (const auto& element : elements) {
        BoxLayoutItem* holder = holderFor(element->id());
        element->item()->setParentItem(holder);
        holder->setChild(element->item());
        holder->setChildSize(element->layoutHints().width, element->layoutHints().height);
        kept[element->id()] = holder;
        entries.push_back({holder, {}});
    }
    // Holders whose ids are no longer shown are deleted later; null pointers, whose items are
    // already gone, are skipped.
    for (auto& [holderId, holder] : m_holders)
        if (!kept.count(holderId) && holder)
            holder->deleteLater();
    m_holders = std::move(kept);

    // The error box is created the first time there is no content and only shown or hidden after
    // that.
    if (!m_current && !m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_stack);
    if (m_errorBox) {
        setSkinProperty(m_errorBox, "message", QString::fromUtf8(kMissingContent));
        m_errorBox->setVisible(!m_current);
        if (!m_current)
            entries.push_back({m_errorBox, {}});
    }
    m_stack->setEntries(std::move(entries));
}

void AnimatedSwitcherControl::childHintsChanged()
{
    // A content's own "width"/"height" is its size in its holder.
    for (const auto& element : children())
        if (auto it = m_holders.find(element->id()); it != m_holders.end() && it->second)
            it->second->setChildSize(element->layoutHints().width, element->layoutHints().height);
}

} // namespace kelvane::ui
