/*
 * Handles the overflow of rich text that Qt's Text cannot draw on its own: an ellipsis, a line
 * limit, and a fade. For the ellipsis, the HTML is laid out in a QTextDocument and cut back until
 * the text plus "…" fits. The result is drawn by a second TextSkin item over the label, while the
 * label keeps the whole text, transparent, so it still measures the full content. The line limit
 * caps the label's implicit height at the bottom of the last allowed line. The fade is a gradient
 * overlay on a LayerBlendEffect. apply and clear store settings, and update recomputes everything
 * whenever the label's size, content size or implicit height changes.
 */
#include "ui/controls/text/text_overflow.h"

#include "ui/element/element_context.h"
#include "ui/element/skin_property.h"
#include "ui/items/layer_blend_effect.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtQuick/private/qquicktext_p.h>
#include <QtQuick/private/qquicktext_p_p.h>

#include <cmath>
#include <memory>

namespace kelvane::ui {

namespace {
constexpr int kRichText = 1; // Text.RichText
constexpr int kNoWrap = 0;   // Text.NoWrap
constexpr int kWordWrap = 1; // Text.WordWrap
const QString kEllipsis = QStringLiteral("\u2026");

// The default font and wrap mode are set before setHtml is called on the document, so the HTML is
// laid out with them. A width of -1 means no width limit.
void prepare(QTextDocument& doc, const QFont& font, double width, bool noWrap)
{
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(noWrap ? QTextOption::NoWrap : QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setTextWidth(width);
}

// Whether the laid-out document shows whole within the limits.
bool fits(QTextDocument& doc, double width, int maxLines, bool noWrap)
{
    (void)doc.size(); // lays the document out; its blocks have no lines before
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            // Without wrapping, a line more than half a pixel wider than the item means the text
            // does not fit.
            if (noWrap && layout->lineAt(i).naturalTextWidth() > width + 0.5)
                return false;
            ++lines;
        }
    }
    // A maxLines of zero or less means no line limit; with a limit of 2, three laid-out lines do
    // not fit.
    return maxLines <= 0 || lines <= maxLines;
}

// Where the shown text ends: the end of the last allowed line, or, without wrapping, where the
// first line too wide for `width` leaves it. -1 when nothing is cut.
int cutPosition(QTextDocument& doc, double width, int maxLines, bool noWrap)
{
    (void)doc.size();
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            ++lines;
            // This returns the position of the character under x = width, the first character that
            // sticks out past the item.
            if (noWrap && line.naturalTextWidth() > width + 0.5)
                return block.position() + line.xToCursor(width);
            // The cut goes at the end of the last allowed line only if more text follows, either a
            // further line in this block or another block.
            if (maxLines > 0 && lines == maxLines && (i + 1 < layout->lineCount() || block.next().isValid()))
                return block.position() + line.textStart() + line.textLength();
        }
    }
    return -1;
}
} // namespace

std::optional<QString> TextOverflowView::elideRichText(const QString& html, const QFont& font, double width,
                                                       int maxLines, bool noWrap)
{
    QTextDocument doc;
    prepare(doc, font, width, noWrap);
    doc.setHtml(html);
    if (fits(doc, width, maxLines, noWrap))
        return std::nullopt;
    const int cut = cutPosition(doc, width, maxLines, noWrap);
    // Step back a character at a time until the text and the ellipsis fit; a space is not
    // left before the ellipsis.
    QTextCursor walker(&doc);
    // If no cut was found (-1), the walk starts at position 0.
    walker.setPosition(std::max(0, cut));
    for (;;) {
        const int end = walker.position();
        // A position right after whitespace is skipped, so the result never reads "word …".
        if (end == 0 || !doc.characterAt(end - 1).isSpace()) {
            // Each attempt works on a clone, so the full document stays intact for the next step
            // back; the clone is prepared again so it lays out at the same width and wrap mode.
            std::unique_ptr<QTextDocument> trial(doc.clone());
            prepare(*trial, font, width, noWrap);
            QTextCursor rest(trial.get());
            rest.setPosition(end);
            rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            rest.removeSelectedText();
            QTextCursor tail(trial.get());
            tail.setPosition(end);
            tail.insertText(kEllipsis, tail.charFormat()); // in the style of the last character shown
            // At position 0 the trial is accepted even if it does not fit: the ellipsis alone is
            // the shortest result possible.
            if (end == 0 || fits(*trial, width, maxLines, noWrap))
                return trial->toHtml();
        }
        if (!walker.movePosition(QTextCursor::PreviousCharacter))
            return QString(kEllipsis);
    }
}

// The label is the context object of each connection, so the lambdas are dropped if the label is
// destroyed first.
TextOverflowView::TextOverflowView(ElementContext& context, QQuickItem* label) : m_context(context), m_label(label)
{
    auto changed = [this] { update(); };
    m_watchWidth = QObject::connect(label, &QQuickItem::widthChanged, label, changed);
    m_watchHeight = QObject::connect(label, &QQuickItem::heightChanged, label, changed);
    // A text that starts or stops being cut (its lines or its natural width changed).
    if (auto* text = qobject_cast<QQuickText*>(label))
        m_watchTruncated = QObject::connect(text, &QQuickText::contentSizeChanged, label, changed);
    // The Text sets its own height again whenever it lays its text out.
    m_watchImplicitHeight = QObject::connect(label, &QQuickItem::implicitHeightChanged, label, [this] {
        // limitRichLines sets this implicit height itself; the comparison stops that change from
        // triggering update again.
        if (m_label && m_label->implicitHeight() != m_limitedHeight)
            update();
    });
}

TextOverflowView::~TextOverflowView()
{
    // The connections capture `this` and can outlive the view while the label lives on, so they
    // are cut here explicitly.
    QObject::disconnect(m_watchWidth);
    QObject::disconnect(m_watchHeight);
    QObject::disconnect(m_watchTruncated);
    QObject::disconnect(m_watchImplicitHeight);
    delete m_elided.data();
}

void TextOverflowView::apply(const Settings& settings)
{
    m_settings = settings;
    // Clearing the last HTML forces the elided item to take its text again under the new settings;
    // the item stays hidden until update decides otherwise.
    m_shownHtml.clear();
    if (m_elided)
        m_elided->setVisible(false);
    update();
}

void TextOverflowView::clear()
{
    m_settings = Settings{};
    // Default settings carry no rich HTML, so the rerun of update can turn off the rich ellipsis
    // and the line cap.
    update();
}

void TextOverflowView::update()
{
    if (!m_label)
        return;
    // The line cap runs first, so the label's implicit height is already limited before its size
    // is read below.
    limitRichLines();
    const Settings& s = m_settings;
    const double width = m_label->width(), height = m_label->height();
    // Plain text relies on the label's own elide property; only rich HTML is elided here.
    const bool richEllipsis = s.overflow == TextOverflow::ellipsis && !s.richHtml.isEmpty();

    std::optional<QString> elided;
    // At width 0 (not yet laid out) nothing is elided, so the label draws the full rich text.
    if (richEllipsis && width > 0)
        elided = elideRichText(s.richHtml, s.font, width, s.maxLines, s.noWrap);
    if (richEllipsis) {
        // The label keeps the whole text to measure; it draws it only while nothing is cut.
        const QString labelText = elided ? s.invisibleHtml : s.richHtml;
        if (m_label->property("text").toString() != labelText)
            setSkinProperty(m_label, "text", labelText);
        setSkinProperty(m_label, "color", elided ? QColor(Qt::transparent) : s.color);
    }
    if (elided) {
        if (!m_elided) {
            m_elided = m_context.createStyleItem(QStringLiteral("TextSkin"), m_label);
            if (m_elided)
                setSkinProperty(m_elided, "textFormat", kRichText);
        }
        if (m_elided) {
            setSkinProperty(m_elided, "font", s.font);
            setSkinProperty(m_elided, "color", s.color);
            setSkinProperty(m_elided, "horizontalAlignment", s.horizontalAlignment);
            setSkinProperty(m_elided, "wrapMode", s.noWrap ? kNoWrap : kWordWrap);
            m_elided->setSize(QSizeF(width, height));
            // The HTML is set only when it changed, which avoids a relayout on every size signal.
            if (*elided != m_shownHtml) {
                m_shownHtml = *elided;
                setSkinProperty(m_elided, "text", m_shownHtml);
            }
            m_elided->setVisible(true);
        }
    } else if (m_elided) {
        m_elided->setVisible(false);
    }

    const bool fade = s.overflow == TextOverflow::fade && width > 0 && height > 0;
    const double contentWidth = m_label->property("contentWidth").toDouble();
    const double contentHeight = m_label->property("contentHeight").toDouble();
    const bool overflowsWidth = fade && contentWidth > width + 0.5;
    // "truncated" covers lines the label dropped under its line limit; the height test allows half
    // a pixel of tolerance.
    const bool overflowsHeight =
        fade && (m_label->property("truncated").toBool() || contentHeight > height + 0.5);
    updateFade(overflowsWidth, overflowsHeight);
}

void TextOverflowView::limitRichLines()
{
    const Settings& s = m_settings;
    const double width = m_label->width();
    if (s.richHtml.isEmpty() || s.maxLines <= 0 || width <= 0) {
        // -1 matches no real implicit height, so every implicit-height change of the label then
        // reruns update.
        m_limitedHeight = -1;
        return;
    }
    QTextDocument doc;
    // Without wrapping, the document is laid out at no fixed width, the way the label lays out the
    // text.
    prepare(doc, s.font, s.noWrap ? -1 : width, s.noWrap);
    doc.setHtml(s.richHtml);
    (void)doc.size(); // lays the document out
    // The bottom of the last allowed line.
    double bottom = 0;
    int lines = 0;
    // bottom holds the lower edge of the last allowed line in document coordinates. With a limit
    // of 2 and two one-line blocks each 20px tall, bottom is 40.
    for (QTextBlock block = doc.begin(); block.isValid() && lines < s.maxLines; block = block.next()) {
        const QTextLayout* layout = block.layout();
        const double top = layout->position().y();
        for (int i = 0; i < layout->lineCount() && lines < s.maxLines; ++i, ++lines)
            bottom = top + layout->lineAt(i).rect().bottom();
    }
    const double whole = m_label->property("contentHeight").toDouble();
    // A bottom of 0 means nothing was laid out; a bottom at or below the whole content height
    // means nothing is cut.
    if (bottom <= 0 || bottom >= whole - 0.5) {
        m_limitedHeight = -1;
        return; // the whole text is within the limit
    }
    // The height is rounded up to whole pixels, so 39.2 becomes 40.
    m_limitedHeight = std::ceil(bottom);
    if (m_label->implicitHeight() != m_limitedHeight)
        m_label->setImplicitHeight(m_limitedHeight);
}

bool TextOverflowView::fading() const { return m_fade && m_fade->item(); }

// Reads the single line of Qt's private elide layout; empty when the label is not a QQuickText or
// Qt did not elide.
QString TextOverflowView::elidedLine(const QQuickItem* label)
{
    auto* text = qobject_cast<QQuickText*>(const_cast<QQuickItem*>(label)); // get() takes no const item
    const QTextLayout* elided = text ? QQuickTextPrivate::get(text)->elideLayout : nullptr;
    return elided ? elided->text() : QString();
}

void TextOverflowView::updateFade(bool overflowsWidth, bool overflowsHeight)
{
    if (!overflowsWidth && !overflowsHeight) {
        // The effect object is kept and only its overlay removed, so a later fade can reuse it.
        if (m_fade)
            m_fade->setOverlay(std::nullopt);
        return;
    }
    if (!m_fade)
        m_fade = std::make_unique<LayerBlendEffect>(m_context.engine(), m_label);
    // Over the width of an ellipsis at the end of a line too long, else over the last line.
    const QFontMetricsF metrics(m_settings.font);
    const double width = m_label->width(), height = m_label->height();
    Gradient g;
    // The gradient runs from opaque white at `begin` to transparent white at `end`.
    g.colors = {Color::fromArgb(0xFFFFFFFFu), Color::fromArgb(0x00FFFFFFu)};
    if (overflowsWidth) {
        const double start = std::max(0.0, width - metrics.horizontalAdvance(kEllipsis));
        // Alignment runs from -1 to 1 across the item. For width 200 and an ellipsis 10px wide,
        // start is 190 and begin.x is 2*190/200-1 = 0.9.
        g.begin = Alignment{2 * start / width - 1, 0};
        g.end = Alignment{1, 0};
    } else {
        const double start = std::max(0.0, height - metrics.height());
        // For height 60 and a 20px line, start is 40 and begin.y is 2*40/60-1 ≈ 0.33, so the fade
        // covers only the last line.
        g.begin = Alignment{0, 2 * start / height - 1};
        g.end = Alignment{0, 1};
    }
    BlendOverlay overlay;
    overlay.gradient = g;
    overlay.mode = BlendMode::modulate;
    m_fade->setOverlay(overlay);
}

} // namespace kelvane::ui
