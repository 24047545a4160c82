/*
 * Runs a dialog-like control through a DialogRoute by way of three hooks: check runs the kind's
 * checkContent on the last view model, popup builds the surface if needed, fills it and lets the
 * kind configure the route, and closed hides the surface and clears the children on a deferred
 * pass. apply stores the view model, shows or hides the error box according to the route's result
 * and, while the route is shown, fills the surface again and repositions it. The surface is a skin
 * with no parent item whose SectionsLayoutItem body holds the reconciled children, and textItem
 * keeps one reusable text item for each slot.
 */
#include "ui/controls/dialogs/dialog_control.h"

#include "ui/controls/dialogs/sections_layout.h"
#include "ui/element/named_children.h"
#include "ui/element/error_box_slot.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

#include <QTimer>

namespace kelvane::ui {

ControlPtr slotChild(const ControlViewModel& viewModel, std::string_view name)
{
    return visibleChildNamed(viewModel.children, name);
}

std::vector<ControlPtr> slotChildren(const ControlViewModel& viewModel, std::string_view name)
{
    return visibleChildrenNamed(viewModel.children, name);
}

// m_guard exists before the hooks are made, and the hooks use it as the context of their deferred
// work.
DialogControl::DialogControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent), m_guard(std::make_unique<QObject>())
{
    DialogRoute::Hooks hooks;
    // With no view model yet, the check passes.
    hooks.check = [this]() -> std::optional<std::string> {
        return m_viewModel ? checkContent(*m_viewModel) : std::nullopt;
    };
    // The kind's fill runs before configure, and the surface is marked shown last.
    hooks.popup = [this] {
        OverlayLayer::Popup popup;
        ensureSurface();
        if (m_viewModel)
            fill(*m_viewModel);
        popup.content = m_surface;
        if (control())
            configure(popup, *control());
        setSkinProperty(m_surface, "shown", true);
        return popup;
    };
    hooks.closed = [this](QQuickItem* content) {
        if (content)
            setSkinProperty(content, "shown", false);
        // The children go after this pass: the close may come from one of them (an action
        // pressed), whose handler is still running.
        QTimer::singleShot(0, m_guard.get(), [this] {
            // Children are cleared only if the route has not been shown or started opening again
            // by the time the timer fires, so a reopen in the same pass keeps them.
            if (!m_route->isShown() && !m_route->isOpening() && m_body)
                placeChildren({});
        });
    };
    m_route = std::make_unique<DialogRoute>(*this, std::move(hooks));
}

DialogControl::~DialogControl()
{
    // Dropping the guard cancels any queued clearing; the route is then closed before the body's
    // children and the surface go.
    m_guard.reset();
    m_route.reset(); // the route closes first, quietly
    // The children's items stand in the surface: the children go before it.
    if (m_body)
        reconcileChildren({}, m_body);
    delete m_surface.data();
}

QQuickItem* DialogControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    return m_box;
}

QQuickItem* DialogControl::errorBox() const
{
    return m_errorBox && m_errorBox->isVisible() ? m_errorBox.data() : nullptr;
}

void DialogControl::apply(const ControlViewModel& viewModel)
{
    m_viewModel = viewModel;
    // The route's check result, or nullopt, is passed to the error box, which shows or hides to
    // match.
    showError(m_route->apply(*viewModel.control));
    if (m_route->isShown()) {
        fill(viewModel);
        if (OverlayLayer* layer = m_route->layer())
            layer->reposition(m_route->handle(), {});
    }
}

void DialogControl::showError(const std::optional<std::string>& failure)
{
    showFailureIn(context(), m_box, m_errorBox, failure);
}

// The surface is made once; if its skin cannot be made, m_body stays null and placeChildren
// returns nothing.
void DialogControl::ensureSurface()
{
    if (m_surface)
        return;
    m_surface = context().createStyleItem(skinName(), nullptr);
    if (!m_surface)
        return;
    m_body = new SectionsLayoutItem(m_surface);
    setSkinProperty(m_surface, "body", QVariant::fromValue(static_cast<QQuickItem*>(m_body)));
    surfaceCreated(m_surface);
}

// Items are returned by the records' positions; itemOf gives nullptr for a record that has no
// built child.
std::vector<QQuickItem*> DialogControl::placeChildren(const std::vector<ControlPtr>& records)
{
    std::vector<QQuickItem*> items;
    if (!m_body)
        return items;
    reconcileChildren(records, m_body);
    for (const auto& record : records)
        items.push_back(itemOf(record));
    return items;
}

// Searches the built children for one whose id matches the record's id.
QQuickItem* DialogControl::itemOf(const ControlPtr& record) const
{
    if (!record)
        return nullptr;
    for (const auto& child : children())
        if (child->id() == record->id)
            return child->item();
    return nullptr;
}

// m_texts grows to fit the slot, so slot 3 on an empty cache makes it four long; empty text hides
// an existing item but keeps it for reuse, and returns nullptr.
QQuickItem* DialogControl::textItem(int slot, const std::string& text, const char* style, const QColor& color,
                                    int alignment)
{
    if (std::size_t(slot) >= m_texts.size())
        m_texts.resize(std::size_t(slot) + 1);
    auto& item = m_texts[std::size_t(slot)];
    if (text.empty()) {
        if (item)
            item->setVisible(false);
        return nullptr;
    }
    if (!item)
        item = context().createStyleItem(QStringLiteral("DialogText"), m_body);
    if (!item)
        return nullptr;
    item->setVisible(true);
    setSkinProperty(item, "text", QString::fromStdString(text));
    setSkinProperty(item, "textStyle", QString::fromLatin1(style));
    setSkinProperty(item, "color", color);
    setSkinProperty(item, "horizontalAlignment", alignment);
    return item;
}

} // namespace kelvane::ui
