/*
 * Renders a Markdown control into a rich-text skin item. apply builds the style sheets and the
 * code theme from the attributes, renders the document to HTML with callbacks for code blocks and
 * images, then pushes the font, the colour and the HTML to the skin. Code blocks go to
 * HighlightService: those still being made are drawn plain and counted, and the service's ready
 * signal schedules another apply while any are pending. linkActivated and tapped turn taps into
 * events, and a selection reporter is attached once per text item when the control is selectable.
 */
#include "ui/controls/markdown/markdown_control.h"

#include "core/decode/image_source.h"
#include "core/decode/json.h"
#include "core/store/effects.h"
#include "core/util/log.h"
#include "ui/controls/markdown/code_highlighter.h"
#include "ui/controls/markdown/code_theme.h"
#include "ui/controls/markdown/highlight_view.h"
#include "ui/controls/markdown/markdown_relay.h"
#include "ui/controls/markdown/markdown_renderer.h"
#include "ui/controls/markdown/markdown_style_sheet.h"
#include "ui/controls/text/selection_reporter.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/qt_values.h"
#include "ui/style/fonts.h"

#include <QFont>
#include <QQuickItem>
#include <QUrl>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace kelvane::ui {
namespace {

// Colours of the inline box drawn in place of an image whose address is neither base64 data nor a
// URL or path.
constexpr auto kInvalidImageColour = QLatin1StringView("#b00020");  // the error box's red
constexpr auto kInvalidImageBackground = QLatin1StringView("#fde7e9");

// An attribute's JSON, or nullopt when absent or not JSON (logged).
template <class Use>
void withJsonAttribute(const Control& c, std::string_view attribute, Use&& use)
{
    // Errors from parsing and from `use` alike are logged with the control id and the attribute is
    // skipped, so the sheet keeps its defaults.
    try {
        if (auto value = json::parseAttribute(c, attribute))
            use(*value);
    } catch (const std::exception& e) {
        log::error("Markdown " + c.id + ": " + std::string(attribute) + ": " + e.what());
    }
}

} // namespace

MarkdownControl::~MarkdownControl() = default;

QQuickItem* MarkdownControl::createItems(QQuickItem* parentItem)
{
    m_view = context().createStyleItem(QStringLiteral("Markdown"), parentItem);
    if (m_view) {
        new MarkdownRelay(m_view, *this);
        // A code block highlighted on the highlighter's thread: draw it again when it is ready.
        QObject::connect(&HighlightService::instance(), &HighlightService::ready, m_view, [this] {
            if (m_pendingHighlights > 0)
                context().scheduleApply(this);
        });
    }
    return m_view;
}

QQuickItem* MarkdownControl::textItem() const
{
    return m_view ? m_view->property("textItem").value<QQuickItem*>() : nullptr;
}

void MarkdownControl::apply(const ControlViewModel& viewModel)
{
    if (!m_view)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();

    MarkdownStyleSheet sheet = defaultMarkdownStyleSheet(t);
    withJsonAttribute(c, "mdStyleSheet", [&](json::Element e) { applyMarkdownStyleSheet(sheet, t, e); });
    // Code blocks take their padding, box and text style from the code style sheet; its code
    // style leaves the colour to the code theme.
    MarkdownStyleSheet codeSheet = defaultMarkdownStyleSheet(t);
    // With the code colour cleared, the code text style that HighlightView merges in leaves the
    // base colour from the theme's root or the scheme in place.
    codeSheet.code.color.reset();
    withJsonAttribute(c, "codeStyleSheet", [&](json::Element e) { applyMarkdownStyleSheet(codeSheet, t, e); });
    CodeTheme codeTheme;
    // Tried as JSON first, so a quoted name or an object works; text that is not JSON, such as a
    // bare theme name, falls back to a catalogue lookup.
    if (const std::string* raw = c.attr("codeTheme"); raw && !raw->empty()) {
        try {
            codeTheme = codeThemeFromJson(&t, json::parse(*raw));
        } catch (const std::exception&) {
            codeTheme = namedCodeTheme(*raw); // a bare name, not JSON
        }
    }

    const bool selectable = c.attrBool("selectable", false);
    MarkdownRenderOptions options;
    options.githubExtensions = extensionSetHasGithubExtensions(c.attrString("extensionSet", ""));
    options.softLineBreak = c.attrBool("softLineBreak", false);
    int pending = 0;
    // Runs for each code block as the document renders. It counts in `pending` the blocks whose
    // highlighting is not ready yet, and m_pendingHighlights takes that count once rendering is
    // done.
    options.codeBlock = [&](const QString& source, const QString& language) {
        HighlightView view({source, language, codeSheet.codeblockPadding, codeSheet.codeblockDecoration, codeSheet.code,
                            selectable, &codeTheme},
                           t);
        // Without a language or a theme there is nothing to colour: no need to ask the highlighter.
        HighlightService::Result result;
        if (!language.isEmpty() && !codeTheme.empty()) {
            // The key uses view.source(), the source with tabs widened, so it matches the text the
            // view shows.
            result = HighlightService::instance().lookup(view.source(), language);
            if (!result)
                ++pending;
        }
        // A null result (still being made) or a stored nullopt (failed) both draw the block plain.
        return view.html(result && *result ? &**result : nullptr);
    };
    options.image = [this](const QString& src, const QString&, const QString& alt) { return imageHtml(src, alt); };
    const QString html = renderMarkdown(QByteArray::fromStdString(c.attrString("value", "")), sheet, options);
    m_pendingHighlights = pending;

    QFont font = m_view->property("font").value<QFont>();
    font.setFamilies({QString::fromStdString(t.fontFamily.value_or(defaultFontFamily().toStdString()))});
    // The pixel size defaults to 14 and is kept at 1 or more.
    font.setPixelSize(std::max(1, int(sheet.p.fontSize.value_or(14))));
    setSkinProperty(m_view, "font", font);
    setSkinProperty(m_view, "color", toQColor(sheet.p.color.value_or(t.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000)))));
    setSkinProperty(m_view, "selectable", selectable);
    // The HTML and the accessible text are pushed only when the document changed, so an apply that
    // alters only the font or colour leaves them as they are.
    if (html != m_html) {
        m_html = html;
        setSkinProperty(m_view, "html", m_html);
        // A screen reader reads the document's words, without its markup.
        setAccessible(m_view, QAccessible::StaticText, QQuickAccessibleAttached::stripHtml(m_html).simplified(), {}, {});
    }
    connectSelection();
}

QString MarkdownControl::imageHtml(const QString& src, const QString& alt) const
{
    const std::string address = src.toStdString();
    QString url;
    if (isBase64ImageString(address)) {
        // Base64 data keeps its own data: prefix when it has one; bare data is given a PNG data
        // URL.
        url = src.startsWith(QLatin1String("data:")) ? src : QStringLiteral("data:image/png;base64,") + src;
    } else if (isUrlOrPath(address)) {
        // Images come from the assets directory, or from the page's address when there is none.
        const PageArgsModel pageArgs = PageArgsModel::fromState(context().store().state());
        const AssetSrc asset = getAssetSrc(address.starts_with("www.") ? "https://" + address : address,
                                           pageArgs.pageUri, pageArgs.assetsDir);
        // A local file becomes a file URL; anything else is used as the resolved address.
        url = asset.isFile ? QUrl::fromLocalFile(QString::fromStdString(asset.path)).toString()
                           : QString::fromStdString(asset.path);
    } else {
        return QStringLiteral("<span style=\"color:%1;background-color:%2\">%3</span>")
            .arg(kInvalidImageColour, kInvalidImageBackground, (QStringLiteral("Invalid image URI: ") + src).toHtmlEscaped());
    }
    // Both the address and the alt text are escaped for use as attributes.
    return QStringLiteral("<img src=\"%1\" alt=\"%2\"/>").arg(url.toHtmlEscaped(), alt.toHtmlEscaped());
}

void MarkdownControl::connectSelection()
{
    QQuickItem* item = textItem();
    const bool selectable = control() && control()->attrBool("selectable", false);
    // A reporter is made only for a selectable control and only once per text item; a new skin
    // item gets a new reporter.
    if (!selectable || !item || item == m_reporterItem)
        return;
    m_reporterItem = item;
    m_reporter = new SelectionReporter(
        item,
        [item] {
            QString text;
            QMetaObject::invokeMethod(item, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                      Q_ARG(int, item->property("length").toInt()));
            return text.toStdString();
        },
        [this](std::optional<std::string> data) {
            // A selection change without data sends no event.
            if (data)
                sendEvent("selection_change", data);
        });
    m_reporter->resync();
}

void MarkdownControl::linkActivated(const QString& link)
{
    const Control* c = control().get();
    if (!c)
        return;
    const std::string address = link.toStdString();
    // Links open in the browser only when autoFollowLinks is on; tap_link is sent either way, an
    // empty link included.
    if (c->attrBool("autoFollowLinks", false) && !address.empty())
        openWebBrowser(context().store().effectContext(), address, c->attrString("autoFollowLinksTarget"));
    sendEvent("tap_link", address);
}

void MarkdownControl::tapped(const QString& link)
{
    // A tap with a link sends nothing here; only a tap with no link becomes tap_text.
    if (link.isEmpty())
        sendEvent("tap_text");
}

} // namespace kelvane::ui
