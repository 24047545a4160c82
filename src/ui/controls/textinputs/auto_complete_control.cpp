/*
 * Drives an autocomplete field's suggestion list. apply and each user edit call offer, which
 * filters the parsed suggestions by the typed text, fills a "SuggestionList" style item created on
 * first need, and opens it below the field as a popup in the overlay layer or moves the one
 * already open. m_popup holds the layer's popup id, 0 while closed; close and the popup's closed
 * callback both reset it and clear m_offered, so nothing is offered while nothing shows. Arrow
 * keys move the list's "current" entry, and choose fills the field with the key, writes its index
 * and sends "select".
 */
#include "ui/controls/textinputs/auto_complete_control.h"

#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/theme_object.h"

#include <QKeyEvent>

#include <algorithm>

namespace kelvane::ui {
namespace {
constexpr double kDefaultMaxHeight = 200;
} // namespace

AutoCompleteControl::~AutoCompleteControl()
{
    // The popup is closed before the list it shows is deleted; the list was created without a
    // parent item.
    close();
    delete m_list.data();
}

void AutoCompleteControl::apply(const ControlViewModel& viewModel)
{
    TextFieldControl::apply(viewModel);
    m_all = parseSuggestions(*viewModel.control);
    // Only an open list is refreshed, so new suggestions alone never open one.
    if (m_popup)
        offer(text());
}

void AutoCompleteControl::textEdited(const QString& typed)
{
    // choose sets m_choosing while it writes the chosen key, so that write does not reopen the
    // list.
    if (!m_choosing)
        offer(typed);
}

void AutoCompleteControl::focusMoved(bool focused)
{
    if (!focused)
        close();
}

void AutoCompleteControl::offer(const QString& typed)
{
    // Without focus nothing is offered, which closes the list.
    m_offered = hasFocus() ? matchingSuggestions(m_all, typed.toStdString()) : std::vector<AutoCompleteSuggestion>{};
    if (m_offered.empty()) {
        close();
        return;
    }
    if (!m_list) {
        m_list = context().createStyleItem(QStringLiteral("SuggestionList"), nullptr);
        // If the style item cannot be created nothing opens; the next offer tries again.
        if (!m_list)
            return;
        SignalRelay::connect(m_list, "chosen()", [this] { choose(m_list->property("current").toInt()); });
    }
    QStringList entries;
    for (const auto& s : m_offered)
        entries << QString::fromStdString(s.key);
    setSkinProperty(m_list, "entries", entries);
    // The highlight starts at none, so Enter then picks the first entry.
    setSkinProperty(m_list, "current", -1);
    // Defaults to 200; a negative height is held to 0.
    const double maxHeight = control() ? control()->attrDouble("suggestionsMaxHeight", kDefaultMaxHeight) : kDefaultMaxHeight;
    setSkinProperty(m_list, "maxHeight", std::max(0.0, maxHeight));
    setSkinProperty(m_list, "listWidth", item()->width());
    setSkinProperty(m_list, "entryFont", themeObject()->textStyle(TextStyleRole::bodyLarge)->font());
    OverlayLayer* layer = OverlayLayer::of(*this);
    if (!layer)
        return;
    QQuickItem* anchorItem = item();
    const QRectF anchor = anchorItem->mapRectToScene(QRectF(0, 0, anchorItem->width(), anchorItem->height()));
    // An open popup is only moved to the new anchor and keeps its id.
    if (m_popup) {
        layer->reposition(m_popup, anchor);
        return;
    }
    OverlayLayer::Popup popup;
    popup.content = m_list;
    popup.anchor = anchor;
    popup.placement.side = PopupPlacement::Side::below;
    // Focus stays in the field, whose loss of focus closes the list.
    popup.takeFocus = false;
    // Runs when the layer closes the popup itself, so the state matches close().
    popup.closed = [this](OverlayLayer::CloseReason, QQuickItem*) {
        m_popup = 0;
        m_offered.clear();
    };
    m_popup = layer->open(std::move(popup));
}

void AutoCompleteControl::close()
{
    if (!m_popup)
        return;
    if (OverlayLayer* layer = OverlayLayer::of(*this))
        layer->close(m_popup);
    m_popup = 0;
    m_offered.clear();
}

void AutoCompleteControl::moveCurrent(int step)
{
    const int count = int(m_offered.size());
    const int now = m_list->property("current").toInt();
    // From no highlight, Down gives 0 and Up the last; otherwise it wraps: count 3, now 2, step 1
    // gives (2+1+3)%3 = 0, and now 0, step -1 gives 2. Adding count keeps the left operand
    // non-negative.
    const int next = now < 0 ? (step > 0 ? 0 : count - 1) : (now + step + count) % count;
    setSkinProperty(m_list, "current", next);
}

bool AutoCompleteControl::editorKey(QKeyEvent* event)
{
    // While no list is open, every key goes on to the editor.
    if (!m_popup || !m_list)
        return false;
    switch (event->key()) {
    case Qt::Key_Down:
        moveCurrent(1);
        return true;
    case Qt::Key_Up:
        moveCurrent(-1);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter chooses the current entry, else the first.
        choose(std::max(0, m_list->property("current").toInt()));
        return true;
    default:
        return false;
    }
}

void AutoCompleteControl::choose(int offeredIndex)
{
    if (offeredIndex < 0 || offeredIndex >= int(m_offered.size()))
        return;
    // A copy is taken because close() clears m_offered.
    const AutoCompleteSuggestion chosen = m_offered[std::size_t(offeredIndex)];
    close();
    m_choosing = true;
    replaceTextAsUser(QString::fromStdString(chosen.key));
    m_choosing = false;
    // The position is written before "select" leaves.
    backend().updateControlState(id(), {{"selectedIndex", std::to_string(chosen.index)}});
    sendEvent("select", suggestionJson(chosen));
}

} // namespace kelvane::ui
