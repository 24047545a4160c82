/*
 * Keeps a process-wide map from each area item to its group, which the constructor fills and the
 * destructor empties, so enclosing() can find a text's group by walking up its parents. A joined
 * text's selectedTextChanged() reaches selectionChanged(), which clears the other texts'
 * selections and passes the selected text to the callback only when it differs from the last one
 * reported.
 */
#include "ui/items/selection_group.h"

#include "ui/element/signal_relay.h"

#include <algorithm>
#include <unordered_map>

namespace kelvane::ui {
namespace {
// Area item → its group; items are made and destroyed on the UI thread only.
std::unordered_map<const QQuickItem*, SelectionGroup*>& groupsByArea()
{
    static std::unordered_map<const QQuickItem*, SelectionGroup*> groups;
    return groups;
}
} // namespace

SelectionGroup::SelectionGroup(QQuickItem* area, Changed changed)
    : QObject(area), m_area(area), m_changed(std::move(changed))
{
    groupsByArea()[area] = this;
}

SelectionGroup::~SelectionGroup()
{
    // A later group made for the same area replaces this entry, so a group only removes the entry
    // while it still holds it.
    if (auto it = groupsByArea().find(m_area); it != groupsByArea().end() && it->second == this)
        groupsByArea().erase(it);
}

SelectionGroup* SelectionGroup::enclosing(const QQuickItem* item)
{
    if (groupsByArea().empty())
        return nullptr;
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (auto it = groupsByArea().find(at); it != groupsByArea().end())
            return it->second;
    return nullptr;
}

void SelectionGroup::join(QQuickItem* text)
{
    if (!text || std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end())
        return;
    // Texts already destroyed are dropped on each join, so the list only grows with live texts.
    std::erase_if(m_texts, [](const QPointer<QQuickItem>& t) { return t.isNull(); });
    m_texts.emplace_back(text);
    // The TextEdit's notify signal, by name: the type is QML's.
    SignalRelay::connect(text, "selectedTextChanged()", [this, t = QPointer<QQuickItem>(text)] {
        if (t)
            selectionChanged(t);
    });
}

void SelectionGroup::selectionChanged(QQuickItem* text)
{
    // While the others are being deselected, their own change notifications are ignored, so they
    // neither clear again nor report an empty selection.
    if (m_clearing)
        return;
    QString selected = text->property("selectedText").toString();
    if (!selected.isEmpty()) {
        // One selection at a time.
        m_clearing = true;
        for (const auto& other : m_texts)
            if (other && other != text)
                QMetaObject::invokeMethod(other, "deselect");
        m_clearing = false;
    }
    // Qt reports breaks in selectedText as paragraph and line separators, so they become plain
    // newlines before comparing and reporting.
    selected.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    const std::optional<std::string> now =
        selected.isEmpty() ? std::nullopt : std::optional<std::string>(selected.toStdString());
    // Repeated notifications with the same text, or with no selection twice, are not reported
    // again.
    if (now == m_last)
        return;
    m_last = now;
    m_changed(now);
}

} // namespace kelvane::ui
