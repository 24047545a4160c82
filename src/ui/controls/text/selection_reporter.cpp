/*
 * Watches a text edit's selection and cursor and hands each change to a report callback as a JSON
 * selection record, or as no data for a tap. selectionMoved reads the edit through current. It
 * skips a selection whose two offsets equal the last one, and otherwise reports selectionJson of
 * the text and selection. resync only records the current selection, so the next identical one is
 * not reported.
 */
#include "ui/controls/text/selection_reporter.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <nlohmann/json.hpp>

namespace kelvane::ui {

std::string selectionJson(const std::string& text, const TextSelection& s)
{
    // The offsets are ordered here. For example, base 7 and extent 3 give start 3 and end 7, with
    // normalized false.
    const int start = std::min(s.baseOffset, s.extentOffset);
    const int end = std::max(s.baseOffset, s.extentOffset);
    const nlohmann::json data = {
        {"text", text},
        {"start", start},
        {"end", end},
        {"base_offset", s.baseOffset},
        {"extent_offset", s.extentOffset},
        {"affinity", "downstream"},
        {"directional", false},
        {"collapsed", start == end},
        {"valid", start >= 0 && end >= 0},
        {"normalized", s.baseOffset <= s.extentOffset},
        {"cause", s.cause},
    };
    return data.dump();
}

SelectionReporter::SelectionReporter(QQuickItem* textEdit, std::function<std::string()> textOf, Report report)
    : QObject(textEdit), m_edit(textEdit), m_textOf(std::move(textOf)), m_report(std::move(report))
{
    connect(textEdit, SIGNAL(selectionStartChanged()), this, SLOT(selectionMoved()));
    connect(textEdit, SIGNAL(selectionEndChanged()), this, SLOT(selectionMoved()));
    connect(textEdit, SIGNAL(cursorPositionChanged()), this, SLOT(selectionMoved()));
}

TextSelection SelectionReporter::current() const
{
    const int start = m_edit->property("selectionStart").toInt();
    const int end = m_edit->property("selectionEnd").toInt();
    const int cursor = m_edit->property("cursorPosition").toInt();
    TextSelection selection;
    // The caret sits at the moving end; the other end is where the selection began.
    selection.extentOffset = cursor;
    // With cursor 3, start 3 and end 7, the base is 7. With nothing selected, all three are equal
    // and the base equals the cursor.
    selection.baseOffset = cursor == start ? end : start;
    // A held mouse button means drag, and otherwise active focus means keyboard. With neither, the
    // cause keeps TextSelection's default.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        selection.cause = "drag";
    else if (m_edit->hasActiveFocus())
        selection.cause = "keyboard";
    return selection;
}

void SelectionReporter::resync()
{
    if (m_edit)
        m_last = current();
}

void SelectionReporter::selectionMoved()
{
    if (!m_edit || !m_enabled)
        return;
    const TextSelection selection = current();
    // Only the offsets are compared, so a change of cause alone reports nothing.
    if (m_last && m_last->baseOffset == selection.baseOffset && m_last->extentOffset == selection.extentOffset)
        return;
    m_last = selection;
    if (m_report)
        m_report(selectionJson(m_textOf ? m_textOf() : std::string(), selection));
}

void SelectionReporter::tapped()
{
    // A tap reports no data, whether or not the selection moved.
    if (m_enabled && m_report)
        m_report(std::nullopt);
}

} // namespace kelvane::ui
