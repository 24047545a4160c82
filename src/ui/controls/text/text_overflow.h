#pragma once
// What a text's "overflow" and "maxLines" ask for beyond Qt's own eliding and line limit, which
// cover plain text only: the line limit of rich text (text with spans: Qt's Text lays out every
// line of rich text, so its height is held to the first lines here), the ellipsis at the end of
// the last shown line of rich text, and the fade of text that does not fit (across the end of a
// line that runs out of width, else down the last line).
//
// A rich ellipsis needs the laid-out text, so it is worked out at the label's width: the label
// keeps the whole text, drawn transparent, and goes on sizing the control; an item laid over it
// shows the shortened text. The fade is a layer over the label, blended with a gradient.

#include "core/value/text_style.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <optional>

namespace kelvane::ui {

class ElementContext;
class LayerBlendEffect;

class TextOverflowView final {
public:
    TextOverflowView(ElementContext& context, QQuickItem* label);
    ~TextOverflowView();
    TextOverflowView(const TextOverflowView&) = delete;
    TextOverflowView& operator=(const TextOverflowView&) = delete;

    struct Settings {
        TextOverflow overflow = TextOverflow::clip;
        int maxLines = 0; // none
        bool noWrap = false;
        QString richHtml;      // empty for plain text
        QString invisibleHtml; // the same runs drawn transparent
        QFont font;
        QColor color; // of the runs without a colour of their own
        int horizontalAlignment = Qt::AlignLeft;
    };
    // Call after the label was given its text and style; sets the label's text for rich text.
    void apply(const Settings& settings);
    // Stops everything (the text became selectable, which draws by other means).
    void clear();

    // The rich text `html` shortened so that it fits in `maxLines` lines of `width` (one line when
    // `noWrap`) with "…" at the end; nullopt when the whole text fits. O(text × characters removed).
    [[nodiscard]] static std::optional<QString> elideRichText(const QString& html, const QFont& font, double width,
                                                              int maxLines, bool noWrap);

    [[nodiscard]] QQuickItem* elidedItem() const { return m_elided; }
    // Whether the end of the text fades out now.
    [[nodiscard]] bool fading() const;
    // The last line as Qt's Text item shows it when it elided it (with its "…"); empty when the
    // item elided nothing. O(1).
    [[nodiscard]] static QString elidedLine(const QQuickItem* label);

private:
    void update();
    // Holds a rich text's height to its first `maxLines` lines at the label's width.
    void limitRichLines();
    void updateFade(bool overflowsWidth, bool overflowsHeight);

    ElementContext& m_context;
    QPointer<QQuickItem> m_label;
    QPointer<QQuickItem> m_elided;
    std::unique_ptr<LayerBlendEffect> m_fade;
    Settings m_settings;
    QString m_shownHtml; // what the overlay shows
    QMetaObject::Connection m_watchWidth, m_watchHeight, m_watchTruncated, m_watchImplicitHeight;
    double m_limitedHeight = -1; // the height the line limit gave the label, while it holds it
};

} // namespace kelvane::ui
