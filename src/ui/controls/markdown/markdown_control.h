#pragma once
// "markdown": a Markdown document (CommonMark, optionally with GitHub's extensions) in the
// style sheet's look, with links that send "tap_link" (and open when asked), images from the
// page's assets or address, code blocks highlighted in the code theme, and selectable documents.

#include "ui/element/control_element.h"

#include <QString>

namespace kelvane::ui {

class SelectionReporter;

class MarkdownControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~MarkdownControl() override;

    // The rich text the document is drawn from, and the item that draws it (for tests).
    [[nodiscard]] const QString& html() const { return m_html; }
    [[nodiscard]] QQuickItem* textItem() const;
    // Code blocks still waiting for the highlighter.
    [[nodiscard]] int pendingHighlights() const { return m_pendingHighlights; }

    void linkActivated(const QString& link);
    void tapped(const QString& link);

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    QString imageHtml(const QString& src, const QString& alt) const;
    void connectSelection();

    QQuickItem* m_view = nullptr;
    QString m_html;
    int m_pendingHighlights = 0;
    bool m_listeningForHighlights = false;
    SelectionReporter* m_reporter = nullptr;
    QObject* m_reporterItem = nullptr;
};

} // namespace kelvane::ui
