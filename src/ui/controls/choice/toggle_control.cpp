/*
 * Builds and drives the element shared by the toggle kinds. createItems puts one style skin inside
 * a box layout, forwards its clicks to the kind's activated() and its state changes to
 * updateLook(), and sets up focus. apply() lets the kind read its attributes first: a failure puts
 * the error box in place of the skin, and a later success swaps the skin back, then sets the
 * label, semantics label, look and focus. showValue records the shown value, mirrors it into the
 * template's own check state and resolves the look again. Taps on a list tile above count as
 * presses too.
 */
#include "ui/controls/choice/toggle_control.h"

#include "core/decode/colors.h"
#include "core/decode/text_style.h"
#include "core/style/state_parsers.h"
#include "ui/controls/choice/choice_support.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/interaction/list_tile_clicks.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {

ToggleControl::~ToggleControl()
{
    // The skin outlives this part of the element (the base deletes it, and a focused skin reports
    // losing focus as it goes): what it reports from now on has nowhere to go.
    m_focus.reset();
    // Only the skin's direct SignalRelay children are deleted here; the skin itself is left for
    // the base to delete.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* ToggleControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(skinName(), m_box);
    // Without a skin the bare box is returned and m_skin stays null, so apply and updateLook
    // return early and nothing is shown.
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    // Clicks are dropped while disabled, while the error box shows, or once the control record is
    // gone; what a press does is decided by the kind alone.
    SignalRelay::connect(m_skin, "clicked()", [this] {
        if (control() && !isDisabled() && !m_showingError)
            activated();
    });
    watchStates(m_skin, [this] { updateLook(); });
    // m_focus exists only when the skin does; apply dereferences it only after its own m_skin
    // check.
    m_focus = std::make_unique<ControlFocus>(m_skin, [this](bool focused) { focusChanged(focused); });
    return m_box;
}

void ToggleControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    // The kind's check runs first, so a failing kind changes only what the error box shows and
    // leaves label, colours and focus as they were.
    if (auto failure = applyKind(viewModel)) {
        showError(*failure);
        return;
    }
    // Leaving the error state reverses showError: hide the error box, show the skin and make it
    // the box's child again.
    if (m_showingError) {
        m_showingError = false;
        m_errorBox->setVisible(false);
        m_skin->setVisible(true);
        m_box->setChild(m_skin);
    }
    m_skin->setEnabled(!isDisabled());
    applyLabel(viewModel);
    setSkinProperty(m_skin, "semanticsLabel", QString::fromStdString(c.attrString("semanticsLabel", "")));
    updateLook();
    m_focus->apply(c);
    // Looked up on every apply; an unchanged notifier returns early, so repeated applies never
    // connect twice.
    listenToTileAbove();
}

void ToggleControl::listenToTileAbove()
{
    ListTileClickNotifier* clicks = listTileClicksAbove(*this);
    if (clicks == m_tileClicks)
        return;
    // Null sender-side arguments remove every connection from the old notifier to the skin.
    if (m_tileClicks)
        QObject::disconnect(m_tileClicks, nullptr, m_skin, nullptr);
    m_tileClicks = clicks;
    if (clicks)
        QObject::connect(clicks, &ListTileClickNotifier::clicked, m_skin, [this] {
            if (!isDisabled() && !m_showingError)
                activated();
        });
}

void ToggleControl::applyLabel(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    ControlPtr child;
    // Only the first visible child becomes the label; when the kind takes no label child the
    // vector stays empty, and reconcileChildren removes any label child placed earlier.
    if (takesLabelChild())
        for (const ControlPtr& candidate : viewModel.children)
            if (candidate->isVisible()) {
                child = candidate;
                break;
            }
    auto* holder = m_skin->property("holder").value<QQuickItem*>();
    reconcileChildren(child ? std::vector<ControlPtr>{child} : std::vector<ControlPtr>{}, holder);
    setSkinProperty(m_skin, "hasLabelChild", child != nullptr);
    // A label child wins over the "label" text, which is cleared so the two never show together.
    setSkinProperty(m_skin, "text", child ? QString() : QString::fromStdString(c.attrString("label", "")));
    setSkinProperty(m_skin, "labelLeft", labelIsLeft(attributeText(c, "labelPosition")));
    const auto style = parseTextStyle(&theme(), c, "labelStyle");
    // The label font starts from the theme's bodyMedium font and takes what "labelStyle" gives.
    setSkinProperty(m_skin, "labelFont", fontWith(themeObject()->textStyle(TextStyleRole::bodyMedium)->font(), style));
    // labelStyleColor is written only when the style has a colour; hasLabelColor tells the skin
    // whether it applies.
    setSkinProperty(m_skin, "hasLabelColor", style && style->color);
    if (style && style->color)
        setSkinProperty(m_skin, "labelStyleColor", toQColor(*style->color));
}

void ToggleControl::showValue(int value)
{
    // m_shown must be set before updateLook, which derives the selected state from it.
    m_shown = value;
    setSkinProperty(m_skin, "value", value);
    // The template's own state (what screen readers read) follows: a press toggled it already.
    if (skinHasProperty(m_skin, "checkState"))
        setSkinProperty(m_skin, "checkState", int(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
    else
        setSkinProperty(m_skin, "checked", value == 1);
    updateLook();
}

void ToggleControl::updateLook()
{
    if (!m_skin || !control())
        return;
    ControlStates states;
    if (m_skin->property("hovered").toBool())
        states = states.with(ControlState::hovered);
    if (m_skin->property("down").toBool())
        states = states.with(ControlState::pressed);
    if (m_skin->property("visualFocus").toBool())
        states = states.with(ControlState::focused);
    // Only value 1 counts as selected; the third state (2) looks like off.
    if (m_shown == 1)
        states = states.with(ControlState::selected);
    if (isDisabled())
        states = states.with(ControlState::disabled);
    if (inError())
        states = states.with(ControlState::error);
    const ToggleLook look = lookFor(states);
    setSkinProperty(m_skin, "fillColor", look.fill);
    setSkinProperty(m_skin, "borderColor", look.border);
    setSkinProperty(m_skin, "borderWidth", look.borderWidth);
    setSkinProperty(m_skin, "markColor", look.mark);
    setSkinProperty(m_skin, "iconColor", look.icon);
    setSkinProperty(m_skin, "overlayColor", look.overlay);
    setSkinProperty(m_skin, "labelColor", look.label);
}

QColor ToggleControl::role(ColorRole r) const
{
    return toQColor(themeRole(*this, r));
}

QColor ToggleControl::namedColor(std::string_view name) const
{
    // An unknown name falls back to ARGB 0, so it reads as transparent.
    return toQColor(parseColor(&theme(), name).value_or(Color::fromArgb(0)));
}

QColor ToggleControl::colorAttr(const char* name, QColor fallback) const
{
    if (!control())
        return fallback;
    if (auto c = parseColor(&theme(), *control(), name))
        return toQColor(*c);
    return fallback;
}

QColor ToggleControl::stateColorAttr(const char* name, ControlStates states, QColor fallback) const
{
    if (!control())
        return fallback;
    if (auto value = parseStateColor(&theme(), *control(), name))
        if (auto c = value->resolve(states))
            return toQColor(*c);
    return fallback;
}

QColor ToggleControl::overlayFor(ControlStates states, QColor base) const
{
    const Control* c = control().get();
    if (!c || states.has(ControlState::disabled))
        return Qt::transparent;
    // The kind's own colour for the state wins; then "overlayColor" for the states; then the
    // base colour at the state's opacity.
    std::optional<Color> own;
    double opacity = 0;
    // Pressed outranks focused, which outranks hovered; a press has no colour attribute of its
    // own, so it goes straight to "overlayColor" or the base colour.
    if (states.has(ControlState::pressed)) {
        opacity = m3::kPressedStateLayerOpacity;
    } else if (states.has(ControlState::focused)) {
        opacity = m3::kFocusStateLayerOpacity;
        own = parseColor(&theme(), *c, "focusColor");
    } else if (states.has(ControlState::hovered)) {
        opacity = m3::kHoverStateLayerOpacity;
        own = parseColor(&theme(), *c, "hoverColor");
    }
    // With none of the three states set, the layer is transparent and "overlayColor" is not read.
    if (opacity == 0)
        return Qt::transparent;
    // The kind's own colour is returned as given, not scaled to the state's opacity.
    if (own)
        return toQColor(*own);
    return stateColorAttr("overlayColor", states, withOpacity(base, opacity));
}

void ToggleControl::showError(const std::string& message)
{
    m_showingError = true;
    // The label child is removed before the skin is hidden, so none stays behind the error box.
    reconcileChildren({}, m_skin->property("holder").value<QQuickItem*>());
    // The error box is created once, on the first error, and reused afterwards.
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (!m_errorBox)
        return;
    setSkinProperty(m_errorBox, "message", QString::fromStdString(message));
    setSkinProperty(m_errorBox, "description", QString());
    m_errorBox->setVisible(true);
    m_skin->setVisible(false);
    m_box->setChild(m_errorBox);
}

} // namespace kelvane::ui
