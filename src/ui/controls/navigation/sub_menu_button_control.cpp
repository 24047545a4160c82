/*
 * A menu entry that keeps its sub-menu entries in a vertical flex column inside a "MenuPanel" skin
 * item, and shows that panel through the page's overlay layer while it is open. extraRecords picks
 * the entries, placeExtra puts their items into the column, and childHintsChanged passes their
 * layout hints to the flex. The entry counts as open exactly while m_handle is nonzero: openMenu
 * stores the handle from OverlayLayer::open, and the popup's closed callback sets it back to zero.
 * Before opening, any open sibling menu is closed.
 */
#include "ui/controls/navigation/sub_menu_button_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/controls/navigation/navigation_support.h"
#include "ui/element/skin_property.h"
#include "ui/layout/flex_layout.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/icon_glyph.h"

namespace kelvane::ui {

SubMenuButtonControl::~SubMenuButtonControl()
{
    // This is set before the popup is closed, so the closed callback sends no "close" while the
    // entry is being destroyed; std::exchange also zeroes the handle.
    m_going = true;
    if (m_layer && m_handle)
        m_layer->close(std::exchange(m_handle, 0));
    // The entries' items belong to their elements, which go with the base: the panel only shows them.
    m_entries.clear();
    // The panel was created with no parent item, so it is deleted here. The QPointer reads null if
    // the panel is already gone, and deleting null does nothing.
    delete m_panel.data();
}

std::vector<ControlPtr> SubMenuButtonControl::extraRecords(const ControlViewModel& viewModel) const
{
    // The entries are named "controls", or sent as a list (without a name).
    std::vector<ControlPtr> out;
    // Visible children only, in record order; a child with no name or an empty name counts as an
    // entry.
    for (const auto& child : viewModel.children)
        if (child->isVisible() && (child->name == "controls" || !child->name || child->name->empty()))
            out.push_back(child);
    return out;
}

void SubMenuButtonControl::placeExtra(const std::vector<ControlElement*>& entries)
{
    if (!m_panel) {
        // The panel is made on the first placement. If the style cannot make it, the entries stay
        // unplaced, and openMenu refuses to open because m_panel is null.
        m_panel = context().createStyleItem(QStringLiteral("MenuPanel"), nullptr);
        if (!m_panel)
            return;
        auto* holder = m_panel->property("holder").value<QQuickItem*>();
        m_column = new FlexLayoutItem(holder);
        m_column->setAxis(FlexLayoutItem::Axis::vertical);
        m_column->setSpacing(0);
        m_column->setFillsMainAxis(false);
        m_column->setCrossAlignment(CrossAxisAlignment::stretch);
        // The column takes the holder's width and its own implicit height, so the panel's height
        // follows its entries.
        QObject::connect(holder, &QQuickItem::widthChanged, m_column, [this, holder] { m_column->setWidth(holder->width()); });
        QObject::connect(m_column, &QQuickItem::implicitHeightChanged, m_column,
                         [this] { m_column->setHeight(m_column->implicitHeight()); });
    }
    // The entries are kept for hint updates and for key focus; their items still belong to their
    // elements.
    m_entries = entries;
    for (ControlElement* entry : entries)
        entry->item()->setParentItem(m_column);
    // The column is relaid out at once for the new entries.
    childHintsChanged();
}

void SubMenuButtonControl::childHintsChanged()
{
    // There is no column to lay out before the panel exists.
    if (!m_column)
        return;
    std::vector<FlexLayoutItem::Entry> entries;
    for (ControlElement* entry : m_entries)
        entries.push_back({entry->item(), entry->layoutHints()});
    m_column->setEntries(std::move(entries));
}

void SubMenuButtonControl::applyKind(const Control& c)
{
    const Theme& t = theme();
    // In a menu the entry shows the arrow to its sub-menu.
    const auto arrow = glyphOf("arrow_right");
    // Inside a menu bar the arrow text is empty, which hides the arrow; the font family is set
    // either way.
    setSkinProperty(skin(), "submenuIconText", !inMenuBar() && arrow ? arrow->text : QString());
    setSkinProperty(skin(), "submenuIconFamily", arrow ? arrow->family : QString());
    if (m_panel)
        setSkinProperty(m_panel, "bgColor", optionalColor(parseColor(&t, c, "bgColor")));
}

// In a bar a press toggles the menu; in a menu the entry's sub-menu stays open (hovering opened it).
void SubMenuButtonControl::pressed()
{
    if (isOpen() && !inMenuBar())
        return;
    if (isOpen())
        closeMenu();
    else
        openMenu();
}

void SubMenuButtonControl::hovered(bool in)
{
    // Nothing happens when the pointer leaves, the menu is already open, or the entry is disabled.
    if (!in || isOpen() || isDisabled())
        return;
    // In a menu hovering opens at once; in a bar only once another menu of the bar is open.
    if (closeOpenSiblings() || !inMenuBar())
        openMenu();
}

bool SubMenuButtonControl::openByKey()
{
    openMenu();
    // openMenu can refuse (no panel, skin or layer, or disabled); false tells the caller that
    // nothing opened.
    if (!isOpen())
        return false;
    // Focus goes to the first enabled entry that is a menu button; any other kind of entry is
    // skipped.
    for (ControlElement* entry : m_entries)
        if (auto* button = dynamic_cast<MenuButtonBase*>(entry); button && !button->isDisabled()) {
            button->takeFocus();
            break;
        }
    return true;
}

bool SubMenuButtonControl::closeOpenSiblings()
{
    bool closed = false;
    for (MenuButtonBase* sibling : siblings())
        if (auto* menu = dynamic_cast<SubMenuButtonControl*>(sibling); menu && menu != this && menu->isOpen()) {
            menu->closeMenu();
            closed = true;
        }
    return closed;
}

void SubMenuButtonControl::openMenu()
{
    // An already open menu is left as it is, so a second popup never opens over the first.
    if (isOpen() || !m_panel || !skin() || isDisabled())
        return;
    closeOpenSiblings();
    m_layer = OverlayLayer::of(*this);
    if (!m_layer)
        return;
    const Control& c = *control();
    OverlayLayer::Popup popup;
    popup.content = m_panel;
    QQuickItem* face = skin();
    // The anchor is the face's rectangle in scene coordinates. "alignmentOffset" shifts it: an
    // offset of (4, -2) moves it 4 to the right and 2 up.
    popup.anchor = face->mapRectToScene(QRectF(0, 0, face->width(), face->height()));
    popup.placement.side = inMenuBar() ? PopupPlacement::Side::below : PopupPlacement::Side::right;
    if (auto offset = parseOffset(c, "alignmentOffset"))
        popup.anchor.translate(offset->x, offset->y);
    // The layer calls this however the popup closes; clearing the handle makes isOpen false.
    popup.closed = [this](OverlayLayer::CloseReason, QQuickItem*) {
        m_handle = 0;
        if (skin())
            setSkinProperty(skin(), "open", false);
        // control() is checked because the record may be gone by the time the popup closes.
        if (!m_going && control() && control()->attrBool("onClose", false))
            sendEvent("close");
    };
    m_handle = m_layer->open(std::move(popup));
    setSkinProperty(skin(), "open", true);
    if (c.attrBool("onOpen", false))
        sendEvent("open");
}

void SubMenuButtonControl::closeMenu()
{
    // Does nothing when the menu was never opened or is already closed.
    if (m_layer && m_handle)
        m_layer->close(m_handle);
}

void SubMenuButtonControl::closeAll()
{
    SubMenuButtonControl* outermost = this;
    // Walks up owningMenu until there is no outer menu; closeMenu is then called on that outermost
    // entry.
    while (SubMenuButtonControl* above = outermost->owningMenu())
        outermost = above;
    outermost->closeMenu();
}

} // namespace kelvane::ui
