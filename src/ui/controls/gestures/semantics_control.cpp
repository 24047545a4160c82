/*
 * Gives a content box a node for assistive technology and lets the keyboard reach the node's
 * actions. SemanticsControl places its content in a SemanticsItem, turns the attributes into a
 * role, a name, a description, states and actions through setAccessible, and makes the box a tab
 * stop when it is focusable. SemanticsItem hands key presses and focus changes back to key and
 * focusChanged, which send the events. MergeSemanticsControl joins the visible names and texts
 * below its box into one grouping node and marks the nodes below it ignored. Both repeat this work
 * on the next event loop turn, because the content builds its items later in the same pass.
 */
#include "ui/controls/gestures/semantics_control.h"

#include "ui/controls/gestures/gesture_support.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/qt_values.h"

#include <QKeyEvent>
#include <QTimer>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace kelvane::ui {

// The node's item: it takes the keys of the actions while it has the focus.
class SemanticsItem final : public BoxLayoutItem {
public:
    SemanticsItem(QQuickItem* parent, SemanticsControl& owner) : BoxLayoutItem(parent), m_owner(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Auto-repeats never fire, so a held key sends one event; a key with no action stays
        // unaccepted and goes on to the parent.
        event->setAccepted(!event->isAutoRepeat() && m_owner.key(event->key(), event->modifiers()));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        BoxLayoutItem::focusInEvent(event);
        m_owner.focusChanged(true);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        BoxLayoutItem::focusOutEvent(event);
        m_owner.focusChanged(false);
    }

private:
    SemanticsControl& m_owner;
};

namespace {
// Marks every item below `root` as no node of its own (or undoes it).
void ignoreSubtree(QQuickItem* root, bool ignored)
{
    // Walks every descendant but leaves the root alone. Ignoring makes a node where there was
    // none, while un-ignoring touches only items that already have one.
    for (QQuickItem* child : root->childItems()) {
        if (ignored)
            accessibleOf(child)->setIgnored(true);
        else if (auto* node = QQuickAccessibleAttached::attachedProperties(child))
            node->setIgnored(false);
        ignoreSubtree(child, ignored);
    }
}

// What an item says: its node's name, else a text's text.
QString spokenText(const QQuickItem* item)
{
    if (const auto* node = QQuickAccessibleAttached::attachedProperties(item); node && !node->name().isEmpty())
        return node->name();
    // simplified collapses whitespace, so "  a\n b " is spoken as "a b".
    if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput"))
        return item->property("text").toString().simplified();
    return {};
}

void collectTexts(const QQuickItem* item, QStringList& out)
{
    // Depth-first in child order; an invisible item hides its whole subtree.
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (const QString text = spokenText(child); !text.isEmpty()) {
            out << text;
            continue; // a named node speaks for what is inside it
        }
        collectTexts(child, out);
    }
}
} // namespace

SemanticsControl::SemanticsControl(ElementContext& context, std::string id, ControlElement* parent)
    : ContentControl(context, std::move(id), parent)
{
}

SemanticsControl::~SemanticsControl() = default;

QQuickItem* SemanticsControl::createItems(QQuickItem* parentItem)
{
    m_box = new SemanticsItem(parentItem, *this);
    return m_box;
}

void SemanticsControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    placeContent(viewModel, *m_box, nullptr);
    childHintsChanged();
    // The lambda yields an optional bool that is empty when the attribute is absent: value_or
    // supplies the default, and has_value tells an attribute given as false from one left out.
    auto flag = [&](const char* name) { return c.attrBool(name); };
    m_click = c.attrBool("onclick", false);
    m_increase = c.attrBool("onIncrease", false);
    m_decrease = c.attrBool("onDecrease", false);
    m_dismiss = c.attrBool("onDismiss", false);
    m_scrollLeft = c.attrBool("onScrollLeft", false);
    m_scrollRight = c.attrBool("onScrollRight", false);
    m_scrollUp = c.attrBool("onScrollUp", false);
    m_scrollDown = c.attrBool("onScrollDown", false);
    m_copy = c.attrBool("onCopy", false);
    m_cut = c.attrBool("onCut", false);
    m_paste = c.attrBool("onPaste", false);
    m_gainFocus = c.attrBool("onDidGainAccessibilityFocus", false);
    m_loseFocus = c.attrBool("onDidLoseAccessibilityFocus", false);
    // Reported by assistive technology through the platform only; no desktop key stands for them.
    (void)c.attrBool("onMoveCursorForwardByCharacter", false);
    (void)c.attrBool("onMoveCursorBackwardByCharacter", false);
    (void)c.attrBool("onSetText", false);

    // The role: the most specific flag set.
    QAccessible::Role role = QAccessible::StaticText;
    // The first match wins, so button and slider both set give Button. checked, mixed and toggled
    // are tested as optionals, so any of them present, even as false, gives CheckBox.
    if (flag("button").value_or(false))
        role = QAccessible::Button;
    else if (flag("link").value_or(false))
        role = QAccessible::Link;
    else if (flag("slider").value_or(false))
        role = QAccessible::Slider;
    else if (flag("textField").value_or(false))
        role = QAccessible::EditableText;
    else if (flag("image").value_or(false))
        role = QAccessible::Graphic;
    else if (flag("header").value_or(false))
        role = QAccessible::Heading;
    else if (flag("checked") || flag("mixed"))
        role = QAccessible::CheckBox;
    else if (flag("toggled"))
        role = QAccessible::CheckBox;
    else if (flag("container").value_or(false))
        role = QAccessible::Grouping;
    else if (flag("liveRegion").value_or(false))
        role = QAccessible::Notification;

    // The name is the label (the tooltip when there is none); the description says the rest.
    const QString label = QString::fromStdString(c.attrString("label", ""));
    // The name is the label, or the tooltip when the label is empty. The description is joined
    // with ", " in this order: value, hints, the tooltip (only when a label exists), increased and
    // decreased values, level, length and expanded state. For example, label "Volume", tooltip
    // "Sound", value "5" and hint "drag" give the name "Volume" and the description "5, drag,
    // Sound".
    const QString tooltip = QString::fromStdString(c.attrString("tooltip", ""));
    QStringList described;
    for (const char* name : {"value", "hint", "onTapHint", "onLongPressHint"})
        if (const auto text = c.attrString(name); text && !text->empty())
            described << QString::fromStdString(*text);
    if (!label.isEmpty() && !tooltip.isEmpty())
        described << tooltip;
    for (const char* name : {"increasedValue", "decreasedValue"})
        if (const auto text = c.attrString(name); text && !text->empty())
            described << QString::fromStdString(*text);
    if (const auto level = c.attrInt("headingLevel"))
        described << QStringLiteral("level %1").arg(*level);
    if (const auto max = c.attrInt("maxValueLength")) {
        const auto current = c.attrInt("currentValueLength");
        // A missing current length counts as 0, so maxValueLength 10 alone reads "0 of 10
        // characters".
        described << QStringLiteral("%1 of %2 characters").arg(current.value_or(0)).arg(*max);
    }
    if (const auto expanded = flag("expanded"))
        described << (*expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed"));

    AccessibleActions actions;
    // A disabled control connects no actions and is never focusable.
    const bool enabled = !isDisabled();
    if (enabled && m_click)
        actions.press = [this] { sendEvent("click"); };
    // Toggling sends the same click event, and is offered only when a check state is given at all.
    if (enabled && (m_click && (flag("checked") || flag("toggled"))))
        actions.toggle = [this] { sendEvent("click"); };
    if (enabled && m_increase)
        actions.increase = [this] { sendEvent("increase"); };
    if (enabled && m_decrease)
        actions.decrease = [this] { sendEvent("decrease"); };
    if (enabled && m_scrollUp)
        actions.scrollUp = [this] { sendEvent("scrollUp"); };
    if (enabled && m_scrollDown)
        actions.scrollDown = [this] { sendEvent("scrollDown"); };
    if (enabled && m_scrollLeft)
        actions.scrollLeft = [this] { sendEvent("scrollLeft"); };
    if (enabled && m_scrollRight)
        actions.scrollRight = [this] { sendEvent("scrollRight"); };
    // Without a node the states below are skipped.
    auto* node = setAccessible(m_box, role, label.isEmpty() ? tooltip : label, described.join(QStringLiteral(", ")),
                                         std::move(actions));
    if (!node)
        return;
    // Checkable when any check attribute is present; checked when checked or toggled is true.
    node->set_checkable(flag("checked").has_value() || flag("mixed").has_value() || flag("toggled").has_value());
    node->set_checked(flag("checked").value_or(false) || flag("toggled").value_or(false));
    node->set_checkStateMixed(flag("mixed").value_or(false));
    node->set_selected(flag("selected").value_or(false));
    node->set_selectable(flag("selected").has_value());
    node->set_focused(flag("focused").value_or(false));
    node->set_readOnly(flag("readOnly").value_or(false));
    node->set_multiLine(flag("multiline").value_or(false));
    node->set_passwordEdit(flag("obscured").value_or(false));
    // Editable only as a text field that is not read-only.
    node->set_editable(flag("textField").value_or(false) && !flag("readOnly").value_or(false));
    node->setIgnored(flag("hidden").value_or(false));

    // Focusable when asked, or when it has an action for the keyboard.
    const bool keyed = m_click || m_increase || m_decrease || m_dismiss || m_copy || m_cut || m_paste || m_gainFocus ||
                       m_loseFocus;
    const bool focusable = enabled && flag("focusable").value_or(keyed);
    node->set_focusable(focusable);
    gestures::setTabStop(m_box, focusable);
    // The outline is made once and kept when the node stops being focusable; its color is set
    // again on each apply, so a theme change reaches it.
    if (focusable && !m_focusOutline)
        m_focusOutline = std::make_unique<gestures::FocusOutlineItem>(m_box);
    if (m_focusOutline)
        m_focusOutline->setColor(toQColor(theme().color(ColorRole::secondary).value_or(Color::fromArgb(0xFF625B71u))));
    const bool exclude = c.attrBool("excludeSemantics", false);
    // Runs both ways, so turning excludeSemantics off gives existing child nodes back.
    ignoreSubtree(m_box, exclude);
    // The content builds its items later in the same pass: hide those too once they are there.
    if (exclude)
        QTimer::singleShot(0, m_box, [this] {
            // The timer is tied to the box, so it is dropped with it; the attribute is read again
            // in case it changed before the timer fired.
            if (control() && control()->attrBool("excludeSemantics", false))
                ignoreSubtree(m_box, true);
        });
    // While an assistive tool is active, a live region announces a name change on every apply, so
    // each rebuild is read out.
    if (flag("liveRegion").value_or(false) && QAccessible::isActive()) {
        QAccessibleEvent changed(m_box, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

bool SemanticsControl::key(int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers & Qt::ControlModifier;
    // fire returns whether the action exists, so a key counts as handled only when an event was
    // sent.
    auto fire = [this](bool on, const char* event) {
        if (on)
            sendEvent(event);
        return on;
    };
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return fire(m_click, "click");
    case Qt::Key_Up:
    // Up and Right both increase, and Down and Left both decrease, whatever the layout direction.
    case Qt::Key_Right: return fire(m_increase, "increase");
    case Qt::Key_Down:
    case Qt::Key_Left: return fire(m_decrease, "decrease");
    case Qt::Key_Escape: return fire(m_dismiss, "dismiss");
    // Without Control the short-circuit sends nothing, so a plain C is left for others.
    case Qt::Key_C: return control && fire(m_copy, "copy");
    case Qt::Key_X: return control && fire(m_cut, "cut");
    case Qt::Key_V: return control && fire(m_paste, "paste");
    default: return false;
    }
}

void SemanticsControl::focusChanged(bool focused)
{
    // On the desktop, assistive technology follows the keyboard focus.
    if (focused && m_gainFocus)
        sendEvent("did_gain_accessibility_focus");
    else if (!focused && m_loseFocus)
        sendEvent("did_lose_accessibility_focus");
}

QQuickItem* MergeSemanticsControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    return m_box;
}

void MergeSemanticsControl::apply(const ControlViewModel& viewModel)
{
    placeContent(viewModel, *m_box, nullptr);
    childHintsChanged();
    merge();
    // The parts below build their texts in the same pass: look again once they have.
    QTimer::singleShot(0, m_box, [this] { merge(); });
}

void MergeSemanticsControl::merge()
{
    // Read the parts with their own nodes still counting, then hide them behind the merged one.
    ignoreSubtree(m_box, false);
    QStringList texts;
    collectTexts(m_box, texts);
    // The parts' texts are joined with spaces, for example "Price" and "5" as "Price 5". Passing
    // no actions also drops any connected earlier.
    setAccessible(m_box, QAccessible::Grouping, texts.join(QStringLiteral(" ")), {}, {});
    // This runs after the read, so the parts are silent only behind the merged node.
    ignoreSubtree(m_box, true);
}


// Follows the first child's size, or none when there are no children.
void SemanticsControl::childHintsChanged() { gestures::followContentSize(*m_box, children().empty() ? nullptr : children().front().get()); }

void MergeSemanticsControl::childHintsChanged() { gestures::followContentSize(*m_box, children().empty() ? nullptr : children().front().get()); }

} // namespace kelvane::ui
