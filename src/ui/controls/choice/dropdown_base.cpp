/*
 * The shared dropdown behaviour. createItems builds a box holding the input decoration with the
 * "Dropdown" editor skin inside it, and routes presses, close requests, text changes and focus
 * changes to the menu and the decoration. apply rebuilds the options from the children, settles
 * the selection from the record's "value", places slot children and the hint, then sets the
 * field's text, look and kind settings, refilling the menu if it is open. openMenu fills the
 * "DropdownMenu" skin from m_shown and opens it in the overlay layer; chosen reads its
 * chosenIndex, closes it and writes the option back. A nonzero m_menuHandle means the menu is
 * open, and it counts as the field having focus.
 */
#include "ui/controls/choice/dropdown_base.h"

#include "core/decode/attribute.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/text_style.h"
#include "core/util/text.h"
#include "ui/controls/choice/choice_support.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/interaction/interaction_tokens.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/theme_object.h"

namespace kelvane::ui {
namespace {
constexpr double kOutlineWidth = 1;        // outlined-text-field.outline-width
constexpr double kFocusOutlineWidth = 2;   // outlined-text-field.focus-outline-width
constexpr double kCornerRadius = 4;        // corner-extra-small
constexpr double kDisabledOutlineOpacity = 0.12;
constexpr double kHoverWashOpacity = 0.08;
} // namespace

DropdownBase::~DropdownBase()
{
    // Closes an open menu through the overlay before the focus tracker and the relays go, then
    // deletes the menu skin, which openMenu created with a null parent.
    closeMenu();
    m_focus.reset();
    // Deletes the relays directly under the skin, so none of the lambdas capturing this can fire
    // after destruction.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
    delete m_menu.data();
}

QQuickItem* DropdownBase::createItems(QQuickItem* parentItem)
{
    // If the decoration or the skin cannot be made, the box is returned early and m_skin stays
    // null; apply and the other methods check for that.
    m_box = new BoxLayoutItem(parentItem);
    m_decoration = std::make_unique<InputDecorationView>(context(), m_box);
    QQuickItem* piece = m_decoration->item();
    if (!piece)
        return m_box;
    m_box->setChild(piece);
    // A hidden holder under the decoration: apply builds slot children here, and placeSlot then
    // moves them into the decoration.
    m_slotStash = new QQuickItem(piece);
    m_slotStash->setVisible(false);
    m_skin = context().createStyleItem(QStringLiteral("Dropdown"), piece);
    if (!m_skin)
        return m_box;
    m_decoration->setEditor(m_skin);
    // One handler serves three sources: the skin's openRequested, a press on the container, and a
    // click on the drop arrow. Focus comes first so the field keeps it, and fieldPressed runs
    // before openMenu, so the classic kind's "click" goes out before the menu opens.
    auto pressed = [this] {
        if (!control() || isDisabled())
            return;
        if (!m_skin->hasActiveFocus())
            m_skin->forceActiveFocus(Qt::MouseFocusReason);
        fieldPressed();
        openMenu();
    };
    SignalRelay::connect(m_skin, "openRequested()", pressed);
    m_decoration->onContainerPressed(pressed);
    m_decoration->onOwnSuffixIconClicked(pressed);
    SignalRelay::connect(m_skin, "closeRequested()", [this] { closeMenu(); });
    SignalRelay::connect(m_skin, "textChanged()", [this] { showDecoration(); });
    // Each focus change may send "focus" or "blur" and redraws the decoration's focused state.
    m_focus = std::make_unique<ControlFocus>(m_skin, [this](bool) {
        reportFocus();
        showDecoration();
    });
    return m_box;
}

// The passes must run in this order. Options must exist before the selection is checked, and the
// selection decides whether a hint is built. applyText sets the skin's font before applyKind,
// which measures the labels with that font.
void DropdownBase::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    // Pass 1: the options, in order.
    m_options.clear();
    for (const ControlPtr& child : viewModel.children) {
        // Named children are the decoration's slots, so they are never options; hidden children
        // are skipped too.
        if (!child->isVisible() || child->name || !isOption(*child))
            continue;
        Option o;
        o.record = child;
        const auto key = child->attrString("key");
        const auto text = child->attrString("text");
        // Example: key "r" and text "Red" give value "r" and label "Red"; with text "Red" and no
        // key, both are "Red".
        o.value = key ? *key : text ? *text : child->id;
        o.label = text ? *text : key ? *key : child->id;
        // A disabled dropdown disables every option.
        o.enabled = !child->isDisabled() && !isDisabled();
        o.leading = iconAttribute(*child, "leadingIcon");
        o.trailing = iconAttribute(*child, "trailingIcon");
        m_options.push_back(std::move(o));
    }
    // Pass 2: the wanted value follows the record when the record's value changed; it is the
    // selection while an option has it.
    const std::optional<std::string> recordValue = c.attrString("value");
    // The record is followed on the first apply, and later only when its "value" differs from the
    // one last followed. chosen sets m_recordValue, so a record that comes back with the chosen
    // value does not reset the selection.
    if (!m_followed || recordValue != m_recordValue) {
        m_followed = true;
        m_recordValue = recordValue;
        m_wanted = recordValue;
    }
    const bool known = m_wanted && std::any_of(m_options.begin(), m_options.end(),
                                               [&](const Option& o) { return o.value == *m_wanted; });
    // m_wanted keeps an unknown value, so it becomes the selection as soon as an option with that
    // value appears.
    if (m_wanted && !known)
        reportMalformedAttribute(c, "value", "names no option");
    m_selected = known ? m_wanted : std::nullopt;
    // Pass 3: the children — the decoration's slots, and the kind's hint in the editor.
    const auto slotChildren = decorationSlotChildren(viewModel.children);
    std::vector<ControlPtr> records;
    for (const auto& [name, record] : slotChildren)
        records.push_back(record);
    // The hint is only built while nothing is selected.
    const ControlPtr hint = m_selected ? nullptr : hintChild(viewModel);
    if (hint)
        records.push_back(hint);
    // Elements come back in the order of records, with slot children first and the hint last. So
    // index i matches slotChildren[i], and elements.back() is the hint.
    const auto& elements = reconcileChildren(records, m_slotStash);
    m_filledSlots.clear();
    for (std::string_view slot : kDecorationSlots) {
        QQuickItem* child = nullptr;
        // If two children name the same slot, the later one wins.
        for (std::size_t i = 0; i < slotChildren.size() && i < elements.size(); ++i)
            if (slotChildren[i].first == slot)
                child = elements[i]->item();
        m_decoration->placeSlot(slot, child);
        if (child)
            m_filledSlots.push_back(slot);
    }
    // The hint leaves the stash and goes into the skin's "holder" item.
    if (hint && !elements.empty())
        elements.back()->item()->setParentItem(m_skin->property("holder").value<QQuickItem*>());
    // Pass 4: the field and the kind's own settings.
    m_skin->setEnabled(!isDisabled());
    applyText(c);
    // The accessible name is "label", else "hintText", else empty.
    setSkinProperty(m_skin, "accessibleName", QString::fromStdString(c.attrString("label", c.attrString("hintText", ""))));
    applyKind(viewModel);
    showSelection();
    showDecoration();
    m_focus->apply(c);
    // An open menu is refreshed at once, so changed options or a changed selection show without
    // reopening it.
    if (menu()) {
        filter();
        fillMenu();
    }
}

void DropdownBase::reportFocus()
{
    // The field keeps the focus, for the Python side, while its menu has it.
    const bool focused = (m_skin && m_skin->hasActiveFocus()) || m_menuHandle || m_opening;
    // Only changes are sent, so repeated calls with the same state send nothing.
    if (focused == m_reportedFocus)
        return;
    m_reportedFocus = focused;
    sendEvent(focused ? "focus" : "blur");
}

void DropdownBase::showSelection()
{
    std::string label;
    // Takes the label of the matching option; it stays empty when nothing is selected.
    for (const Option& o : m_options)
        if (m_selected && o.value == *m_selected)
            label = o.label;
    // The field's text changes only with the selection's label: what the user typed stays.
    if (m_shownLabel == label)
        return;
    m_shownLabel = label;
    setSkinProperty(m_skin, "text", QString::fromStdString(label));
}

QColor DropdownBase::role(ColorRole r) const
{
    return toQColor(themeRole(*this, r));
}

void DropdownBase::applyText(const Control& c)
{
    const Theme& t = theme();
    // The base font is bodyLarge, merged with any "textStyle".
    const auto style = parseTextStyle(&t, c, "textStyle");
    QFont font = fontWith(themeObject()->textStyle(TextStyleRole::bodyLarge)->font(), style);
    if (auto size = c.attrDouble("textSize"))
        font.setPixelSize(std::max(1, int(*size)));
    setSkinProperty(m_skin, "font", font);
    QColor colour = role(ColorRole::onSurface);
    // Colour precedence is "color", then the text style's colour, then onSurface; being disabled
    // overrides all three.
    if (auto given = parseColor(&t, c, "color"))
        colour = toQColor(*given);
    else if (style && style->color)
        colour = toQColor(*style->color);
    if (isDisabled())
        colour = withOpacity(role(ColorRole::onSurface), m3::kDisabledContentOpacity);
    setSkinProperty(m_skin, "textColor", colour);
}

void DropdownBase::showDecoration()
{
    const Control* c = control().get();
    if (!c || !m_decoration || !m_decoration->item() || !m_skin)
        return;
    InputDecorationState state;
    state.disabled = isDisabled();
    // The field counts as focused while its menu is open or opening, matching reportFocus.
    state.focused = m_skin->hasActiveFocus() || m_menuHandle != 0 || m_opening;
    state.textLength = int(m_skin->property("text").toString().size());
    state.filledSlots = m_filledSlots;
    state.ownSuffixIcon = trailingIcon(m_menuHandle != 0 || m_opening);
    InputDecoration decoration = readInputDecoration(*c, *this, state);
    // The kind may change what was read (the leading icon, the arrow's colour) before the view
    // draws it.
    adjustDecoration(decoration);
    m_decoration->show(decoration, *themeObject());
}

void DropdownBase::showAll()
{
    m_shown.clear();
    // Lists every option, in order.
    for (std::size_t i = 0; i < m_options.size(); ++i)
        m_shown.push_back(i);
    // The highlight is the selected option's position in m_shown, or -1 when nothing is selected.
    m_highlight = -1;
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        if (m_selected && m_options[m_shown[i]].value == *m_selected)
            m_highlight = int(i);
}

void DropdownBase::fillMenu()
{
    QVariantList entries;
    // Entries follow m_shown, so the menu's indices are indices into m_shown, which is what chosen
    // relies on.
    for (std::size_t index : m_shown) {
        const Option& o = m_options[index];
        QVariantMap e;
        e["text"] = QString::fromStdString(o.label);
        e["leadingText"] = o.leading ? o.leading->text : QString();
        e["leadingFamily"] = o.leading ? o.leading->family : QString();
        e["trailingText"] = o.trailing ? o.trailing->text : QString();
        e["trailingFamily"] = o.trailing ? o.trailing->family : QString();
        e["enabled"] = o.enabled;
        e["selected"] = m_selected && *m_selected == o.value;
        entries.push_back(e);
    }
    setSkinProperty(m_menu, "items", entries);
    setSkinProperty(m_menu, "currentIndex", m_highlight);
}

void DropdownBase::openMenu()
{
    // Does nothing if the menu is already open, the skin is missing, or the dropdown is disabled.
    if (m_menuHandle || !m_skin || isDisabled())
        return;
    m_layer = OverlayLayer::of(*this);
    if (!m_layer)
        return;
    // The menu skin is created and connected only once, then reused on every opening.
    if (!m_menu) {
        m_menu = context().createStyleItem(QStringLiteral("DropdownMenu"), nullptr);
        if (!m_menu)
            return;
        SignalRelay::connect(m_menu, "chosen()", [this] { chosen(); });
    }
    filter();
    fillMenu();
    // Clears any index left from the previous opening; chosen ignores negative indices.
    setSkinProperty(m_menu, "chosenIndex", -1);
    setSkinProperty(m_menu, "keyboardNavigation", false);
    styleMenu(m_menu);
    // The popup anchors to the decoration's "container" item if it has one, else the whole frame,
    // in scene coordinates.
    QQuickItem* container = frame()->property("container").value<QQuickItem*>();
    if (!container)
        container = frame();
    OverlayLayer::Popup popup;
    popup.content = m_menu;
    popup.anchor = container->mapRectToScene(QRectF(0, 0, container->width(), container->height()));
    popup.placement.overlap = false;
    // Runs however the menu closes. The focus report is queued so it reads focus after the close
    // has settled.
    popup.closed = [this](OverlayLayer::CloseReason, QQuickItem*) {
        m_menuHandle = 0;
        if (m_skin)
            setSkinProperty(m_skin, "menu", QVariant::fromValue<QQuickItem*>(nullptr));
        // Focus went back to the field, or (a press elsewhere) on to another control.
        QMetaObject::invokeMethod(m_skin, [this] {
            reportFocus();
            showDecoration();
        }, Qt::QueuedConnection);
    };
    // Marked as opening while open() runs, so any focus change during opening still counts as the
    // field's own.
    m_opening = true;
    m_menuHandle = m_layer->open(std::move(popup));
    m_opening = false;
    showDecoration();
    setSkinProperty(m_skin, "menu", QVariant::fromValue<QQuickItem*>(m_menu));
    // Typing goes on in an editable field while its menu is open.
    if (m_skin->property("editable").toBool())
        m_skin->forceActiveFocus(Qt::OtherFocusReason);
}

void DropdownBase::closeMenu()
{
    // The handle is cleared even without a layer, so menu() reads closed afterwards.
    if (m_layer && m_menuHandle)
        m_layer->close(m_menuHandle, OverlayLayer::CloseReason::closedByOwner);
    m_menuHandle = 0;
}

void DropdownBase::chosen()
{
    // chosenIndex indexes m_shown; anything out of range is ignored.
    const int index = m_menu->property("chosenIndex").toInt();
    if (index < 0 || index >= int(m_shown.size()))
        return;
    // The option is copied before the menu closes.
    const Option option = m_options[m_shown[std::size_t(index)]];
    if (m_layer && m_menuHandle)
        m_layer->close(m_menuHandle, OverlayLayer::CloseReason::chosen);
    // A disabled option closes the menu but changes nothing.
    if (!option.enabled)
        return;
    m_selected = option.value;
    m_wanted = option.value;
    // Updating m_recordValue stops the next apply from treating the written-back value as a change
    // in the record.
    m_recordValue = option.value;
    m_shownLabel = option.label;
    setSkinProperty(m_skin, "text", QString::fromStdString(option.label));
    // The state is written before "change" goes to the dropdown and "click" goes to the option's
    // own record.
    backend().updateControlState(id(), {{"value", option.value}});
    sendEvent("change", option.value);
    backend().triggerControlEvent(option.record->id, "click", std::nullopt);
}

} // namespace kelvane::ui
