/*
 * Provides the shared machinery for tiles with named slots. createItems builds an outer box, a
 * hidden stash and the style skin, adds one box per slot holder, and wires the button's clicks to
 * tapped. apply runs in two passes: it first asks the subclass for each slot's look and notes any
 * change. It then reconciles one visible child per slot, plus the subclass's other children,
 * inside the stash, moves each into its slot box and hands the rest to placeOtherChildren, and
 * ends with applyKind. Child controls read their look through childLook, keyed by child id.
 */
#include "ui/controls/lists/tile_control_base.h"

#include "core/store/effects.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

namespace kelvane::ui {
namespace {
// Compares only colour, size, weight, family, letter spacing and italic of the text styles, plus
// icon colour and size. Two absent styles count as equal; one absent and one present count as
// different.
bool sameLook(const ChildLook& a, const ChildLook& b)
{
    auto sameStyle = [](const std::optional<TextStyle>& x, const std::optional<TextStyle>& y) {
        if (!x || !y)
            return x.has_value() == y.has_value();
        return x->color == y->color && x->fontSize == y->fontSize && x->fontWeight == y->fontWeight &&
               x->fontFamily == y->fontFamily && x->letterSpacing == y->letterSpacing && x->italic == y->italic;
    };
    return sameStyle(a.text, b.text) && a.iconColor == b.iconColor && a.iconSize == b.iconSize;
}
} // namespace

TileControlBase::TileControlBase(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

TileControlBase::~TileControlBase()
{
    // Deletes the relays that are direct children of the skin, so their callbacks, which capture
    // this, cannot run after the tile is gone.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
    delete m_clicks;
}

// Only the inputs of a tile with toggleInputs set get a notifier.
ListTileClickNotifier* TileControlBase::carriedClicks() const
{
    // A disabled tile sends nothing, and its inputs do not react to its taps.
    return m_toggleInputs && !isDisabled() ? m_clicks : nullptr;
}

std::optional<ChildLook> TileControlBase::childLook(const ControlElement& child) const
{
    // A child in no slot, such as an expansion tile's controls, gets no look.
    auto slot = m_slotByChild.find(child.id());
    if (slot == m_slotByChild.end())
        return std::nullopt;
    auto look = m_looks.find(slot->second);
    return look == m_looks.end() ? std::nullopt : std::optional<ChildLook>(look->second);
}

QQuickItem* TileControlBase::createItems(QQuickItem* parentItem)
{
    m_clicks = new ListTileClickNotifier();
    m_box = new BoxLayoutItem(parentItem);
    // Hidden parent for reconciled children until they are moved into slot boxes, so controls that
    // are not placed never show.
    m_stash = new QQuickItem(m_box);
    m_stash->setVisible(false);
    m_skin = context().createStyleItem(skinName(), m_box);
    // Without a skin, only the empty box comes back and apply returns early on every call.
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    // A skin with a "button" property takes presses there; otherwise the skin itself is the
    // button.
    m_button = skinHasProperty(m_skin, "button") ? m_skin->property("button").value<QQuickItem*>() : m_skin;
    for (const Slot& slot : tileSlots()) {
        auto* holder = m_skin->property(slot.holder).value<QQuickItem*>();
        // A slot whose holder is missing gets no box, and apply then never places that slot's
        // child.
        if (!holder)
            continue;
        auto* box = new BoxLayoutItem(holder);
        // The box fills its holder, which the skin lays out.
        QObject::connect(holder, &QQuickItem::widthChanged, box, [box, holder] { box->setWidth(holder->width()); });
        QObject::connect(holder, &QQuickItem::heightChanged, box, [box, holder] { box->setHeight(holder->height()); });
        m_slotBoxes[slot.name] = box;
    }
    SignalRelay::connect(m_button, "clicked()", [this] {
        if (m_tappable && !isDisabled())
            tapped();
    });
    // Runs last, so subclasses find m_button and the slot boxes ready.
    skinCreated();
    return m_box;
}

void TileControlBase::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    // Read before reactsToTaps, which checks m_toggleInputs.
    m_toggleInputs = c.attrBool("toggleInputs", false);
    m_tappable = !isDisabled() && reactsToTaps(c);

    // Pass 1: the looks the slots' controls take, so that they apply with them.
    std::map<std::string, ChildLook> looks = slotLooks(viewModel);
    // A slot that is added or removed changes the count; any slot that is new or looks different
    // also counts as a change.
    bool looksChanged = looks.size() != m_looks.size();
    for (const auto& [slot, look] : looks)
        if (auto old = m_looks.find(slot); old == m_looks.end() || !sameLook(old->second, look))
            looksChanged = true;
    m_looks = std::move(looks);

    // Pass 2: one control per slot, reconciled together in the stash, then placed.
    std::vector<ControlPtr> records;
    std::map<std::string, std::string> slotOf;
    for (const Slot& slot : tileSlots())
        if (ControlPtr child = visibleChildNamed(viewModel.children, slot.name)) {
            records.push_back(child);
            slotOf[slot.name] = child->id;
        }
    m_slotOf = slotOf;
    m_slotByChild.clear();
    for (const auto& [slot, childId] : slotOf)
        m_slotByChild[childId] = slot;
    const std::vector<ControlPtr> others = otherChildren(viewModel);
    records.insert(records.end(), others.begin(), others.end());
    // Slot children come first in tileSlots order, then the other children; the reconcile parents
    // them under the stash.
    const auto& elements = reconcileChildren(records, m_stash);
    for (const Slot& slot : tileSlots()) {
        auto box = m_slotBoxes.find(slot.name);
        if (box == m_slotBoxes.end())
            continue;
        QQuickItem* shown = nullptr;
        if (auto id = slotOf.find(slot.name); id != slotOf.end())
            for (const auto& e : elements)
                if (e->id() == id->second)
                    shown = e->item();
        if (shown) {
            shown->setParentItem(box->second);
            // Sizes the box to its holder now, because the width and height signals fire only on
            // later changes.
            box->second->setSize(box->second->parentItem()->size());
        }
        // A null child empties a slot whose control is gone.
        box->second->setChild(shown);
    }
    std::vector<ControlElement*> placedOthers;
    // Every element with no slot goes to placeOtherChildren, in reconcile order.
    for (const auto& e : elements)
        if (!m_slotByChild.count(e->id()))
            placedOthers.push_back(e.get());
    placeOtherChildren(placedOthers);
    // Controls that were already there draw again with the new look.
    if (looksChanged)
        for (const auto& e : elements)
            e->applyPending();

    setSkinProperty(m_button, "interactive", m_tappable);
    m_button->setEnabled(!isDisabled());
    // A tile that does nothing with a press lets it through to what lies below (a panel's header).
    m_button->setAcceptedMouseButtons(m_tappable || takesLongPress(c) ? Qt::LeftButton : Qt::NoButton);
    // Runs last, after the slots are filled and m_slotOf is set for this apply.
    applyKind(viewModel);
}

// Clearing is a no-op unless an error is showing. Showing an error empties both slot maps and
// reconciles to no children first. The error box is created once and reused.
void TileControlBase::showError(const std::optional<std::string>& message)
{
    if (!message) {
        if (!m_showingError)
            return;
        m_showingError = false;
        m_errorBox->setVisible(false);
        m_skin->setVisible(true);
        m_box->setChild(m_skin);
        return;
    }
    m_showingError = true;
    m_slotOf.clear();
    m_slotByChild.clear();
    reconcileChildren({}, m_stash);
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (!m_errorBox)
        return;
    setSkinProperty(m_errorBox, "message", QString::fromStdString(*message));
    m_errorBox->setVisible(true);
    m_skin->setVisible(false);
    m_box->setChild(m_errorBox);
}

// A tile reacts to taps when it sends clicks, hands taps to its inputs, or has a non-empty "url".
bool TileControlBase::reactsToTaps(const Control& c) const
{
    return c.attrBool("onclick", false) || m_toggleInputs || !c.attrString("url", "").empty();
}

void TileControlBase::notifyInputs()
{
    if (m_toggleInputs)
        m_clicks->notify();
}

void TileControlBase::tapped()
{
    const Control* c = control().get();
    // With no control record, a tap does nothing.
    if (!c)
        return;
    // In this order: the inputs inside take the tap, the address opens, the Python side hears of it.
    notifyInputs();
    if (const std::string url = c->attrString("url", ""); !url.empty())
        openWebBrowser(context().store().effectContext(), url, c->attrString("urlTarget"));
    if (c->attrBool("onclick", false))
        sendEvent("click");
}

} // namespace kelvane::ui
