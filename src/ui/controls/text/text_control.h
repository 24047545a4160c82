#pragma once
// "text": a run of text in the theme's styles, followed by its "textspan" children, each with a
// style of its own and, when asked, taps (open a link, send "click") and hovering ("enter",
// "exit") with the clicking hand. Selectable text lets the user select and copy and reports the
// selection with "selection_change".
//
// The outer item is always a Text: it sizes the control. Selectable text draws through a TextEdit
// laid over it with the same content; the Text below then lays out the same runs in a transparent
// colour, so both measure alike and only selectable texts pay for the second item.

#include "ui/controls/text/span_markup.h"
#include "ui/element/control_element.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace kelvane::ui {

class SelectionReporter;
class SpanLinkRelay;
class TextOverflowView;

class TextControl final : public ControlElement {
public:
    TextControl(ElementContext& context, std::string id, ControlElement* parent);
    ~TextControl() override;

    // The item that shows and hit-tests the text: the selectable TextEdit when there is one.
    [[nodiscard]] QQuickItem* textItem() const;
    [[nodiscard]] const std::vector<InlineSpan>& spans() const { return m_spans; }
    // What draws the overflow Qt's Text cannot (nullptr until an overflow needs it).
    [[nodiscard]] const TextOverflowView* overflowView() const { return m_overflow.get(); }

    // Reactions to the pointer over a span's link (the relay calls them).
    void linkActivated(const QString& link);
    void linkHovered(const QString& link);

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    class DescendantObserver;
    void observeNestedSpans(const ControlTreeViewModel& tree);
    void setSelectable(bool selectable);
    void setHoveredSpan(const InlineSpan* span);

    QQuickItem* m_label = nullptr;
    std::unique_ptr<TextOverflowView> m_overflow; // the rich ellipsis and the fade
    QPointer<QQuickItem> m_selectable;
    SelectionReporter* m_reporter = nullptr;
    std::vector<InlineSpan> m_spans;
    SpanMarkup m_markup;
    const InlineSpan* m_hovered = nullptr;
    // Spans below the direct children: their changes rebuild the text too.
    std::vector<std::unique_ptr<DescendantObserver>> m_nestedObservers;
};

} // namespace kelvane::ui
