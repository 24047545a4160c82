/*
 * Shows the "content" child in place inside the skin's "holder" item and, when the skin emits
 * menuRequested, opens a popup above the page that previews the content and lists the "action"
 * children. apply checks that a visible content child and at least one visible action exist; if
 * not, it closes any open menu, drops the children and puts an error box in the skin's place.
 * placeChildren always builds the content into m_contentBox, but builds the actions only while
 * m_handle marks an open menu, laying them out in the popup's SectionsLayoutItem body. The popup's
 * closed callback clears m_handle and rebuilds on a zero timer owned by m_guard, so the actions go
 * once the current event has finished.
 */
#include "ui/controls/dialogs/cupertino_context_menu_control.h"

#include "ui/controls/dialogs/sections_layout.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/overlay/overlay_layer.h"

#include <QTimer>

namespace kelvane::ui {
namespace {
// Alpha applied over the theme's scrim colour for the barrier behind the open menu.
constexpr double kBarrierAlpha = 0.2;
} // namespace

CupertinoContextMenuControl::~CupertinoContextMenuControl()
{
    // Dropping the guard first cancels any rebuild still queued by the closed callback, so none
    // runs on a half-destroyed element; the handle is zeroed before the layer closes it.
    m_guard.reset();
    if (m_layer && m_handle)
        m_layer->close(std::exchange(m_handle, 0));
    // The actions' items stand in the menu: they go before it.
    if (m_contentBox)
        reconcileChildren({}, m_contentBox);
    // The popup skin was made with no parent item, so it is deleted here; if it is already gone
    // the QPointer yields nullptr and the delete does nothing.
    delete m_menu.data();
}

// If the skin cannot be made, only the bare box is returned and m_skin stays null, so apply and
// everything after it do nothing.
QQuickItem* CupertinoContextMenuControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(QStringLiteral("CupertinoContextMenu"), m_box);
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    auto* holder = m_skin->property("holder").value<QQuickItem*>();
    m_contentBox = new BoxLayoutItem(holder);
    // The content keeps its natural size at the start: the place is as large as it is.
    m_contentBox->setAlignment(BoxLayoutItem::Align{-1, -1});
    // The content box always takes the holder's size, and the holder's implicit size follows the
    // content box's, so the skin is sized around the content.
    auto fit = [box = m_contentBox, holder] { box->setSize(holder->size()); };
    QObject::connect(holder, &QQuickItem::widthChanged, m_contentBox, fit);
    QObject::connect(holder, &QQuickItem::heightChanged, m_contentBox, fit);
    QObject::connect(m_contentBox, &QQuickItem::implicitWidthChanged, holder,
                     [box = m_contentBox, holder] { holder->setImplicitWidth(box->implicitWidth()); });
    QObject::connect(m_contentBox, &QQuickItem::implicitHeightChanged, holder,
                     [box = m_contentBox, holder] { holder->setImplicitHeight(box->implicitHeight()); });
    SignalRelay::connect(m_skin, "menuRequested()", [this] { openMenu(); });
    return m_box;
}

// The error box is made once and kept; m_showingError is set even when it cannot be made, so
// openMenu still refuses to open.
void CupertinoContextMenuControl::showError(const char* message)
{
    m_showingError = true;
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (!m_errorBox)
        return;
    setSkinProperty(m_errorBox, "message", QString::fromLatin1(message));
    setSkinProperty(m_errorBox, "description", QString());
    m_errorBox->setVisible(true);
    m_skin->setVisible(false);
    m_box->setChild(m_errorBox);
}

void CupertinoContextMenuControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    // The copy is kept for openMenu and for the deferred rebuild after a close.
    m_viewModel = viewModel;
    const auto actions = visibleChildrenNamed(viewModel.children, "action");
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    // The actions are checked first, so a record with neither children gets the actions message.
    if (actions.empty() || !content) {
        if (m_layer && m_handle)
            m_layer->close(m_handle);
        reconcileChildren({}, m_contentBox);
        m_contentBox->setChild(nullptr);
        showError(actions.empty() ? "CupertinoContextMenu.actions must be provided and at least one action must be visible"
                                  : "CupertinoContextMenu.content must be provided and visible");
        return;
    }
    // Coming back from an error puts the skin back as the box's child and shows it again.
    if (m_showingError) {
        m_showingError = false;
        m_errorBox->setVisible(false);
        m_skin->setVisible(true);
        m_box->setChild(m_skin);
    }
    setSkinProperty(m_skin, "interactive", !isDisabled());
    // A desktop has no haptic engine: "enableHapticFeedback" has nothing to drive here.
    (void)viewModel.control->attrBool("enableHapticFeedback", false);
    placeChildren(viewModel);
}

// The content is always the first record, so the loop below takes element 0 as the content and
// every later element as an action.
void CupertinoContextMenuControl::placeChildren(const ControlViewModel& viewModel)
{
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    std::vector<ControlPtr> records{content};
    // The actions exist while the menu is open, in its list.
    const auto actions = visibleChildrenNamed(viewModel.children, "action");
    // With the menu closed the actions are left out, so a rebuild after a close removes them.
    if (m_handle)
        records.insert(records.end(), actions.begin(), actions.end());
    const auto& elements = reconcileChildren(records, m_contentBox);
    m_contentBox->setChild(elements.empty() ? nullptr : elements.front()->item());
    if (!m_handle || !m_body)
        return;
    SectionsLayoutItem::Actions column;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        QQuickItem* item = elements[i]->item();
        // Action items are moved into the popup's body, and only when they are not already there.
        if (item->parentItem() != m_body)
            item->setParentItem(m_body);
        column.items.emplace_back(item);
    }
    // A column is forced whatever the width, and every action is stretched to the body's full
    // inner width.
    column.column = true;
    column.stretchColumn = true;
    m_body->setActions(std::move(column));
}

void CupertinoContextMenuControl::openMenu()
{
    // Opens at most once at a time, and never while the error box shows, before any apply, or
    // while disabled.
    if (m_handle || m_showingError || !m_viewModel || isDisabled())
        return;
    m_layer = OverlayLayer::of(*this);
    if (!m_layer)
        return;
    // The popup skin and its body are made once and reused for every later opening.
    if (!m_menu) {
        m_menu = context().createStyleItem(QStringLiteral("CupertinoContextMenuPopup"), nullptr);
        if (!m_menu)
            return;
        m_body = new SectionsLayoutItem(m_menu);
        setSkinProperty(m_menu, "body", QVariant::fromValue(static_cast<QQuickItem*>(m_body)));
    }
    // The preview's source is the content box, with its size as it is when the menu opens.
    QQuickItem* content = m_contentBox;
    setSkinProperty(m_menu, "source", QVariant::fromValue(content));
    setSkinProperty(m_menu, "sourceWidth", content->width());
    setSkinProperty(m_menu, "sourceHeight", content->height());
    setSkinProperty(m_menu, "fillColor", toQColor(themeRole(*this, ColorRole::surfaceContainerHigh)));
    setSkinProperty(m_menu, "shown", true);
    OverlayLayer::Popup popup;
    popup.content = m_menu;
    // The anchor is the content box's rectangle in scene coordinates.
    popup.anchor = content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
    popup.placement.overlap = true; // the preview lies over the content
    QColor barrier = toQColor(themeRole(*this, ColorRole::scrim));
    barrier.setAlphaF(float(kBarrierAlpha));
    popup.barrierColor = barrier;
    popup.trapFocus = true;
    popup.closed = [this](OverlayLayer::CloseReason, QQuickItem* menu) {
        m_handle = 0;
        setSkinProperty(menu, "shown", false);
        // The actions go after this pass: the close may come from one of them.
        QTimer::singleShot(0, m_guard.get(), [this] {
            if (!m_handle && m_viewModel && !m_showingError)
                placeChildren(*m_viewModel);
        });
    };
    // m_handle must be set before placeChildren runs, because placeChildren builds the actions
    // only while a handle is held.
    m_handle = m_layer->open(std::move(popup));
    placeChildren(*m_viewModel);
}

} // namespace kelvane::ui
