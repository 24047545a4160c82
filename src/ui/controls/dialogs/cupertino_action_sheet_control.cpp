/*
 * Lays out the iOS action sheet in two SectionsLayoutItems that createItems places in the
 * "CupertinoActionSheet" skin: "body" holds the title, the message and the column of actions, and
 * "cancelBody" holds the cancel button alone. apply reconciles all visible named children into the
 * body, then moves the cancel item into the second layout. Both layouts are capped at kMaxWidth.
 */
#include "ui/controls/dialogs/cupertino_action_sheet_control.h"

#include "ui/controls/dialogs/sections_layout.h"
#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

namespace kelvane::ui {
namespace {
constexpr double kHeaderPadding = 16;
constexpr double kTitleMessageGap = 4;
} // namespace

QQuickItem* CupertinoActionSheetControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(QStringLiteral("CupertinoActionSheet"), m_box);
    // Without a skin the box stays empty, and apply does nothing.
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    m_body = new SectionsLayoutItem(m_skin);
    m_cancel = new SectionsLayoutItem(m_skin);
    setSkinProperty(m_skin, "body", QVariant::fromValue(static_cast<QQuickItem*>(m_body)));
    setSkinProperty(m_skin, "cancelBody", QVariant::fromValue(static_cast<QQuickItem*>(m_cancel)));
    return m_box;
}

void CupertinoActionSheetControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const ControlPtr title = visibleChildNamed(viewModel.children, "title");
    const ControlPtr message = visibleChildNamed(viewModel.children, "message");
    const ControlPtr cancel = visibleChildNamed(viewModel.children, "cancel");
    const auto actions = visibleChildrenNamed(viewModel.children, "action");
    std::vector<ControlPtr> records;
    for (const auto& r : {title, message})
        if (r)
            records.push_back(r);
    records.insert(records.end(), actions.begin(), actions.end());
    if (cancel)
        records.push_back(cancel);
    // Children stand in the body first; the cancel button moves to its own group below.
    reconcileChildren(records, m_body);
    auto itemOf = [this](const ControlPtr& record) -> QQuickItem* {
        if (record)
            for (const auto& child : children())
                if (child->id() == record->id)
                    return child->item();
        return nullptr;
    };
    std::vector<SectionsLayoutItem::Section> sections;
    const bool both = title && message;
    // The title gets 16 at the sides and 14 on top; below it gets 4 when a message follows, else
    // 16.
    if (title)
        sections.push_back({itemOf(title), {kHeaderPadding, kHeaderPadding - 2, kHeaderPadding, both ? kTitleMessageGap : kHeaderPadding}, 0.0});
    // The message drops its top padding under a title, so the two stand 4 apart.
    if (message)
        sections.push_back({itemOf(message), {kHeaderPadding, both ? 0 : kHeaderPadding, kHeaderPadding, kHeaderPadding}, 0.0});
    m_body->setSections(std::move(sections));
    SectionsLayoutItem::Actions column;
    for (const auto& a : actions)
        column.items.emplace_back(itemOf(a));
    column.column = true;
    column.stretchColumn = true;
    m_body->setActions(std::move(column));
    m_body->setMaxNaturalWidth(kMaxWidth);
    QQuickItem* cancelItem = itemOf(cancel);
    // Reparented only when needed, after reconcileChildren has placed it in the body.
    if (cancelItem && cancelItem->parentItem() != m_cancel)
        cancelItem->setParentItem(m_cancel);
    SectionsLayoutItem::Actions cancelColumn;
    // With no cancel child, the cancel group gets an empty column.
    if (cancelItem)
        cancelColumn.items.emplace_back(cancelItem);
    cancelColumn.column = true;
    cancelColumn.stretchColumn = true;
    m_cancel->setActions(std::move(cancelColumn));
    m_cancel->setMaxNaturalWidth(kMaxWidth);
}

} // namespace kelvane::ui
