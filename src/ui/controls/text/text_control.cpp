#include "ui/controls/text/text_control.h"

#include "ui/items/selection_group.h"

#include "core/decode/colors.h"
#include "core/decode/text_style.h"
#include "core/store/effects.h"
#include "ui/controls/text/selection_reporter.h"
#include "ui/controls/text/span_link_relay.h"
#include "ui/controls/text/text_overflow.h"
#include "ui/element/child_look.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/qt_values.h"
#include "ui/style/default_text_style.h"
#include "ui/style/fonts.h"
#include "ui/style/theme_object.h"

#include <QCursor>
#include <QFont>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QQuickItem>
#include <QTextDocument>

#include <cmath>
#include <limits>

namespace kelvane::ui {
namespace {

constexpr double kDefaultFontSize = 14;     // the body-medium size, when no style sets one
constexpr double kDefaultCaretWidth = 2.0;  // "selectionCursorWidth" when absent

// Qt's Text.TextFormat, Text.WrapMode and Text.TextElideMode values, as the QML items take them.
constexpr int kPlainText = 0;
constexpr int kRichText = 1;
constexpr int kNoWrap = 0;
constexpr int kWordWrap = 1;
constexpr int kElideNone = Qt::ElideNone;
constexpr int kElideRight = Qt::ElideRight;

// "style" is a theme style name or a JSON text style; "theme_style" a theme style name. With
// both, the theme style is the base and "style" wins where both set a member.
TextStyle baseStyle(const Theme& theme, const Control& c)
{
    std::optional<TextStyle> own;
    if (const std::string* style = c.attr("style"); style && !style->empty()) {
        own = getTextStyle(&theme, *style);
        if (!own) {
            try {
                own = parseTextStyle(&theme, c, "style");
            } catch (const std::exception&) {
                own.reset(); // neither a name nor JSON: no style
            }
        }
    }
    std::optional<TextStyle> named;
    if (const std::string* name = c.attr("theme_style"))
        named = getTextStyle(&theme, *name);
    if (named && own)
        return named->mergedWith(*own);
    return named ? *named : own.value_or(TextStyle{});
}

// The design's default text style, the base style over it and the single attributes over both.
TextStyle finalStyle(const Theme& theme, const Control& c, bool cupertino, const TextStyle* parentLook = nullptr)
{
    TextStyle style = defaultTextStyle(theme, cupertino);
    if (parentLook)
        style = style.mergedWith(*parentLook);
    style = style.mergedWith(baseStyle(theme, c));
    if (auto size = c.attrDouble("size"))
        style.fontSize = size;
    if (auto weight = getFontWeight(c.attrString("weight", "")))
        style.fontWeight = weight;
    if (c.attrBool("italic", false))
        style.italic = true;
    if (auto family = c.attrString("fontFamily"))
        style.fontFamily = family;
    if (auto color = parseColor(&theme, c, "color"))
        style.color = color;
    if (auto background = parseColor(&theme, c, "bgcolor"))
        style.backgroundColor = background;
    // Spans start from one colour: the text's own, else the design's default (always set).
    return style;
}

QFont fontOf(const TextStyle& style, const Theme& theme, QFont font)
{
    font.setFamilies({QString::fromStdString(
        style.fontFamily.value_or(theme.fontFamily.value_or(defaultFontFamily().toStdString())))});
    font.setPixelSize(std::max(1, int(style.fontSize.value_or(kDefaultFontSize))));
    font.setItalic(style.italic.value_or(false));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing.value_or(0));
    font.setWordSpacing(style.wordSpacing.value_or(0));
    const std::uint8_t decoration = style.decoration.value_or(TextDecoration::none);
    font.setUnderline(decoration & TextDecoration::underline);
    font.setOverline(decoration & TextDecoration::overline);
    font.setStrikeOut(decoration & TextDecoration::lineThrough);
    return font;
}

int horizontalAlignment(TextAlign align)
{
    // Start and end for left-to-right text.
    switch (align) {
    case TextAlign::right:
    case TextAlign::end: return Qt::AlignRight;
    case TextAlign::center: return Qt::AlignHCenter;
    case TextAlign::justify: return Qt::AlignJustify;
    case TextAlign::left:
    case TextAlign::start: return Qt::AlignLeft;
    }
    return Qt::AlignLeft;
}

} // namespace

// Rebuilds the text when a span below its direct children changes (the element's own binding
// sees only the direct children).
class TextControl::DescendantObserver final : public StoreObserver {
public:
    DescendantObserver(Store& store, std::string id, TextControl& owner)
        : StoreObserver(store, std::move(id)), m_owner(owner)
    {
    }

protected:
    void reevaluate(const ObserverCause&) override { m_owner.context().scheduleApply(&m_owner); }

private:
    TextControl& m_owner;
};

TextControl::TextControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

TextControl::~TextControl() = default;

QQuickItem* TextControl::createItems(QQuickItem* parentItem)
{
    m_label = context().createStyleItem(QStringLiteral("TextSkin"), parentItem);
    if (m_label)
        new SpanLinkRelay(m_label, *this);
    return m_label;
}

QQuickItem* TextControl::textItem() const { return m_selectable ? m_selectable.data() : m_label; }

void TextControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    if (!m_label)
        return;

    // The spans: the "textspan" children, as a tree (only texts with children pay for it).
    m_hovered = nullptr;
    if (viewModel.children.empty()) {
        m_spans.clear();
        m_nestedObservers.clear();
    } else {
        const ControlTreeViewModel tree = ControlTreeViewModel::fromState(context().store().state(), viewModel.control);
        m_spans = parseTextSpans(&t, tree, isDisabled(), true);
        m_nestedObservers.clear();
        observeNestedSpans(tree);
    }

    TextStyle style = finalStyle(t, c, context().rootThemeObject()->cupertino());
    // A parent that gives its texts a look (a list tile's title) stands between the design's
    // default and the text's own settings.
    if (auto look = childLookOf(*this); look && look->text)
        style = finalStyle(t, c, context().rootThemeObject()->cupertino(), &*look->text);
    const QString value = QString::fromStdString(c.attrString("value", ""));
    // Text under a selection area is selectable there, and selects with the area's other texts.
    SelectionGroup* group = SelectionGroup::enclosing(m_label);
    const bool ownSelectable = c.attrBool("selectable", false);
    const bool selectable = ownSelectable || group;
    const bool rich = !m_spans.empty();
    m_markup = rich ? buildSpanMarkup(value, m_spans, style) : SpanMarkup{};
    setSelectable(selectable);

    const QFont font = fontOf(style, t, m_label->property("font").value<QFont>());
    const QColor color = toQColor(*style.color);
    const int alignment = horizontalAlignment(parseTextAlign(c.attrString("textAlign"), TextAlign::start));
    const auto maxLines = c.attrInt("maxLines");
    setSkinProperty(m_label, "maximumLineCount",
                         maxLines && *maxLines > 0 ? int(*maxLines) : std::numeric_limits<int>::max());
    setSkinProperty(m_label, "font", font);
    setSkinProperty(m_label, "horizontalAlignment", alignment);
    setSkinProperty(m_label, "textFormat", rich || selectable ? kRichText : kPlainText);
    if (!selectable) {
        setSkinProperty(m_label, "text", rich ? m_markup.html : value);
        setSkinProperty(m_label, "color", color);
        const bool noWrap = c.attrBool("noWrap", false);
        setSkinProperty(m_label, "wrapMode", noWrap ? kNoWrap : kWordWrap);
        const TextOverflow overflow =
            parseTextOverflow(c.attrString("overflow"), style.overflow.value_or(TextOverflow::clip));
        setSkinProperty(m_label, "elide", overflow == TextOverflow::ellipsis ? kElideRight : kElideNone);
        const int lineLimit = maxLines && *maxLines > 0 ? int(*maxLines) : 0;
        // Lines past the limit are never shown, also where overflow is "visible" (Qt's Text lays
        // out every line of rich text; the overflow view holds its height to the limit).
        setSkinProperty(m_label, "clip", overflow == TextOverflow::clip || overflow == TextOverflow::fade ||
                                             (rich && lineLimit > 0 && !noWrap));
        if (overflow == TextOverflow::fade || (rich && (overflow == TextOverflow::ellipsis || lineLimit > 0)) ||
            m_overflow) {
            if (!m_overflow)
                m_overflow = std::make_unique<TextOverflowView>(context(), m_label);
            TextOverflowView::Settings settings;
            settings.overflow = overflow;
            settings.maxLines = maxLines && *maxLines > 0 ? int(*maxLines) : 0;
            settings.noWrap = noWrap;
            if (rich) {
                settings.richHtml = m_markup.html;
                settings.invisibleHtml = buildSpanMarkup(value, m_spans, style, true).html;
            }
            settings.font = font;
            settings.color = color;
            settings.horizontalAlignment = alignment;
            m_overflow->apply(settings);
        }
    } else {
        // The Text below only measures: the same runs, drawn transparent. Wrapping and overflow
        // settings do not apply to selectable text.
        setSkinProperty(m_label, "text", buildSpanMarkup(value, m_spans, style, true).html);
        setSkinProperty(m_label, "color", QColor(Qt::transparent));
        setSkinProperty(m_label, "wrapMode", kWordWrap);
        setSkinProperty(m_label, "elide", kElideNone);
        setSkinProperty(m_label, "clip", true);
        if (m_overflow)
            m_overflow->clear();

        m_reporter->setEnabled(false); // the program's own changes are not the user's selection
        setSkinProperty(m_selectable, "font", font);
        setSkinProperty(m_selectable, "color", color);
        setSkinProperty(m_selectable, "horizontalAlignment", alignment);
        setSkinProperty(m_selectable, "textFormat", kRichText);
        if (const QString html = rich ? m_markup.html : buildSpanMarkup(value, {}, style).html;
            m_selectable->property("text").toString() != html)
            setSkinProperty(m_selectable, "text", html);
        setSkinProperty(m_selectable, "selectByMouse", c.attrBool("enableInteractiveSelection", true));
        setSkinProperty(m_selectable, "showCaret", c.attrBool("showSelectionCursor", false));
        setSkinProperty(m_selectable, "caretWidth", c.attrDouble("selectionCursorWidth", kDefaultCaretWidth));
        setSkinProperty(m_selectable, "caretHeight", c.attrDouble("selectionCursorHeight", 0.0));
        const auto caretColor = parseColor(&t, c, "selectionCursorColor");
        setSkinProperty(m_selectable, "caretColor", caretColor ? toQColor(*caretColor) : toQColor(*t.color(ColorRole::primary)));
        m_reporter->resync();
        m_reporter->setEnabled(ownSelectable);
        if (group)
            group->join(m_selectable);
    }

    if (rich || selectable) {
        // A Text measures wrapped rich text at the width it was last given, so a first layout at
        // a small width would stick: give it the unwrapped width of the content to start from.
        QTextDocument measure;
        measure.setDefaultFont(font);
        measure.setDocumentMargin(0);
        measure.setHtml(m_label->property("text").toString());
        m_label->setImplicitWidth(std::ceil(measure.idealWidth()));
    }

    // What assistive technology reads: the label when there is one, else the words without markup.
    const auto label = c.attrString("semanticsLabel");
    const QString shown = textItem()->property("text").toString();
    const QString spoken = label ? QString::fromStdString(*label)
                           : rich || selectable ? QQuickAccessibleAttached::stripHtml(shown).simplified()
                                                : shown;
    if (QQuickAccessibleAttached* node = accessibleOf(textItem()); node && node->name() != spoken)
        node->setName(spoken);
    if (m_selectable) // the selectable copy speaks; the label below it only keeps its place
        hideAccessible(m_label);
    textItem()->unsetCursor(); // a span under the pointer sets it again
}

void TextControl::setSelectable(bool selectable)
{
    if (selectable == bool(m_selectable))
        return;
    if (!selectable) {
        delete m_selectable.data();
        m_reporter = nullptr;
        return;
    }
    m_selectable = context().createStyleItem(QStringLiteral("SelectableText"), m_label);
    if (!m_selectable)
        return;
    new SpanLinkRelay(m_selectable, *this);
    m_reporter = new SelectionReporter(
        m_selectable, [this] { return control() ? control()->attrString("value", "") : std::string(); },
        [this](std::optional<std::string> data) { sendEvent("selection_change", data); });
    QObject::connect(m_selectable, SIGNAL(tapped()), m_reporter, SLOT(tapped()));
}

void TextControl::observeNestedSpans(const ControlTreeViewModel& tree)
{
    for (const ControlTreeViewModel& child : tree.children) {
        if (child.children.empty())
            continue;
        m_nestedObservers.push_back(std::make_unique<DescendantObserver>(context().store(), child.control->id, *this));
        observeNestedSpans(child);
    }
}

void TextControl::linkActivated(const QString& link)
{
    const InlineSpan* span = spanOfLink(m_markup, link);
    if (!span)
        return;
    tapSpan(
        *span,
        [this](std::string_view id, std::string_view event, std::string_view data) {
            backend().triggerControlEvent(std::string(id), std::string(event), std::string(data));
        },
        [this](std::string_view url, const std::optional<std::string>& target) {
            openWebBrowser(context().store().effectContext(), std::string(url), target);
        });
}

void TextControl::linkHovered(const QString& link) { setHoveredSpan(spanOfLink(m_markup, link)); }

void TextControl::setHoveredSpan(const InlineSpan* span)
{
    if (span == m_hovered)
        return;
    auto send = [this](std::string_view id, std::string_view event, std::string_view data) {
        backend().triggerControlEvent(std::string(id), std::string(event), std::string(data));
    };
    if (m_hovered)
        exitSpan(*m_hovered, send);
    m_hovered = span;
    if (span)
        enterSpan(*span, send);
    // The clicking hand over spans that react to taps; elsewhere whatever lies below decides.
    if (span && span->cursor == SpanCursor::click)
        textItem()->setCursor(QCursor(Qt::PointingHandCursor));
    else
        textItem()->unsetCursor();
}

} // namespace kelvane::ui
