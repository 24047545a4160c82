// Markdown documents: the blocks and spans of CommonMark and of GitHub's extensions as drawn,
// links and taps with their events, images, highlighted code blocks and code themes, selection.
#include "core/decode/json.h"
#include "display_fixture.h"
#include "ui/controls/markdown/code_theme.h"
#include "ui/controls/markdown/markdown_control.h"

#include <QBuffer>
#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// Builds on the display fixture and routes URL launches to a recording launcher, so tests can
// check which addresses would have been opened without opening any.
class Markdown : public testing::DisplayFixture {
protected:
    Markdown()
    {
        // The effect context is set in the constructor, before any control is shown, so every
        // markdown control in a test already sees the recording launcher.
        EffectContext effects;
        effects.urlLauncher = &launcher;
        store.setEffectContext(effects);
    }

    // Shows one markdown control "md" with `value` and extra attributes (JSON members).
    void showMarkdown(const std::string& value, const std::string& attributes = "")
    {
        // The value is JSON-encoded before it is spliced into the record text, so quotes,
        // backslashes and newlines in the markdown stay valid JSON. For example, the text a"b
        // becomes "a\"b".
        const std::string encoded = nlohmann::json(value).dump();
        // The record gives the control id md, parent v, type markdown and no children. Any extra
        // attributes must be complete JSON members and are joined on with a comma.
        showInView(R"("md")", R"("md":{"i":"md","p":"v","t":"markdown","c":[],"value":)" + encoded +
                                  (attributes.empty() ? "" : "," + attributes) + "}");
    }
    // Returns null when md is missing or is not a MarkdownControl.
    [[nodiscard]] MarkdownControl* markdown() const { return dynamic_cast<MarkdownControl*>(find("md")); }
    // The document as Qt reads the control's rich text.
    [[nodiscard]] std::unique_ptr<QTextDocument> document() const
    {
        auto doc = std::make_unique<QTextDocument>();
        // Parses the control's HTML back into a QTextDocument, so tests check formats as Qt
        // resolves them rather than matching raw HTML text.
        doc->setHtml(markdown()->html());
        return doc;
    }
    [[nodiscard]] static QTextCharFormat formatOf(QTextDocument& doc, const QString& text)
    {
        // The failure message names the text that was not found; the code after it still runs.
        const QTextCursor found = doc.find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(&doc);
        // QTextCursor::charFormat reports the character just before the cursor, so the cursor is
        // placed one past the match's start to read the format of the match's first character.
        at.setPosition(found.selectionStart() + 1);
        return at.charFormat();
    }
    [[nodiscard]] std::vector<testing::SentEvent> takeEvents()
    {
        auto events = std::move(backend.events);
        // The vector is cleared after the move so the backend starts the next step with a known
        // empty list.
        backend.events.clear();
        return events;
    }
    // A scene point over the link to `href`, found through the text item's own hit test.
    [[nodiscard]] QPointF pointOnLink(const QString& href) const
    {
        QQuickItem* item = markdown()->textItem();
        // Scans the text item on a 2 px grid starting at (1, 1) and asks the item's own linkAt at
        // each point. The first point whose link equals href is mapped to scene coordinates.
        for (qreal y = 1; y < item->height(); y += 2)
            for (qreal x = 1; x < item->width(); x += 2) {
                QString link;
                QMetaObject::invokeMethod(item, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (link == href)
                    return item->mapToScene(QPointF(x, y));
            }
        // When no point matches, the test fails and the scene origin is returned.
        ADD_FAILURE() << "no link to " << href.toStdString();
        return {};
    }
    void click(QPointF scenePoint)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, scenePoint.toPoint());
        // Settles after the click so the queued events reach the backend before the test reads
        // them.
        settle();
    }

    testing::RecordingLauncher launcher;
};

using testing::SentEvent;

TEST_F(Markdown, HeadingsListsTablesTaskListsAndLinks)
{
    // The githubFlavored extension set turns on tables, strikethrough, task lists and bare-address
    // links, which the next test shows staying as plain text without it.
    showMarkdown("# Title\n\n## Section\n\nSome *emphasis*, **strong** and ~~gone~~ text with "
                 "[a link](https://example.com/a) and `code`.\n\n"
                 "- one\n- two\n  1. nested\n\n"
                 "- [x] done\n- [ ] todo\n\n"
                 "| Name | Value |\n|:-----|------:|\n| a | 1 |\n| b | 2 |\n\n"
                 "Visit https://example.org today.\n",
                 R"("extensionset":"githubFlavored")");
    auto doc = document();
    // The Material 3 type scale: headline small is 24 px, title large 22 px.
    EXPECT_EQ(formatOf(*doc, "Title").font().pixelSize(), 24);
    EXPECT_EQ(formatOf(*doc, "Section").font().pixelSize(), 22);
    EXPECT_TRUE(formatOf(*doc, "emphasis").fontItalic());
    EXPECT_EQ(formatOf(*doc, "strong").fontWeight(), 700);
    EXPECT_TRUE(formatOf(*doc, "gone").fontStrikeOut());
    // Inline code is set in a family list that includes monospace.
    EXPECT_TRUE(formatOf(*doc, "code").fontFamilies().toStringList().contains("monospace"));
    const QTextCharFormat link = formatOf(*doc, "a link");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "https://example.com/a");
    // Links are drawn in a fixed colour, not inherited from the text.
    EXPECT_EQ(link.foreground().color(), QColor(0x21, 0x96, 0xF3));
    // The bare address became a link too.
    EXPECT_EQ(formatOf(*doc, "example.org").anchorHref(), "https://example.org");

    // Lists: "one" and "two" in one list, "nested" in a numbered list of its own.
    QTextList* bullets = doc->find("one", 0, QTextDocument::FindWholeWords).block().textList();

    // ASSERT rather than EXPECT, because the next lines use the list.
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets, doc->find("two", 0, QTextDocument::FindWholeWords).block().textList());
    // This search has no whole-word flag, and "nested" appears only once.
    QTextList* numbers = doc->find("nested").block().textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_NE(numbers, bullets);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    // Task items carry their check box.
    EXPECT_TRUE(doc->find(QString::fromUtf8("\u2611 done")).hasSelection());
    EXPECT_TRUE(doc->find(QString::fromUtf8("\u2610 todo")).hasSelection());

    // The table: a header row and two rows, bordered, the columns aligned as the source says.
    QTextTable* table = doc->find("Name").currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_GT(table->format().border(), 0);
    // Header cells are semibold, weight 600, not the 700 used for strong text.
    EXPECT_EQ(formatOf(*doc, "Name").fontWeight(), 600);
    // The ------: marker right-aligns the Value column, so the cell holding 2 is right-aligned.
    EXPECT_TRUE(doc->find("2").block().blockFormat().alignment() & Qt::AlignRight);

    // Something is drawn.
    EXPECT_GT(pixelsDifferingFrom(sceneRect("md"), frame().pixelColor(790, 590)), 200);
}

TEST_F(Markdown, WithoutGithubExtensionsTablesAndStrikethroughStayText)
{
    // Without an extension set the source is read as CommonMark, so the table rows and ~~ markers
    // stay literal text.
    showMarkdown("| a | b |\n|---|---|\n| 1 | 2 |\n\n~~x~~\n");
    auto doc = document();
    EXPECT_EQ(doc->find("a").currentTable(), nullptr);
    EXPECT_TRUE(doc->toPlainText().contains("~~x~~"));
}

TEST_F(Markdown, LinkTapsSendTheirAddressAndOpenOnlyWhenAsked)
{
    // A fixed width of 400 bounds the grid scan in pointOnLink.
    showMarkdown("Read [the docs](https://example.com/docs) first, or nothing at all.", R"("width":"400")");
    // By default a link tap only reports tap_link with the href. The launcher stays untouched.
    click(pointOnLink("https://example.com/docs"));
    auto events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (SentEvent{"md", "tap_link", "https://example.com/docs"}));
    EXPECT_TRUE(launcher.opened.empty());

    // With autofollowlinks set, the same tap both reports the event and hands the address to the
    // launcher.
    update("md", R"("autofollowlinks":"true")");
    click(pointOnLink("https://example.com/docs"));
    EXPECT_EQ(takeEvents(), (std::vector<SentEvent>{{"md", "tap_link", "https://example.com/docs"}}));
    EXPECT_EQ(launcher.urls(), std::vector<std::string>{"https://example.com/docs"});

    // A tap beside the links.
    click(markdown()->textItem()->mapToScene(QPointF(3, 8)));
    EXPECT_EQ(takeEvents(), (std::vector<SentEvent>{{"md", "tap_text", std::nullopt}}));
}

TEST_F(Markdown, CodeBlocksAreHighlightedInTheCodeTheme)
{
    // The Python line holds a tab after name, and the second fence has no language, which tests
    // the plain path.
    const std::string source = "```python\ndef greet(name):\n    return 'hi ' + name\t# greet\n```\n\n```\nplain block\n```\n";
    // The theme attribute is itself a JSON string, hence the escaped quotes.
    showMarkdown(source, R"("codetheme":"\"a11y-dark\"")");
    // Highlighting finishes asynchronously. The test polls up to 20000 ms for the pending count to
    // reach zero before reading colours.
    ASSERT_TRUE(waitFor([&] { return markdown()->pendingHighlights() == 0; }, 20000));
    settle();
    auto doc = document();
    const CodeTheme& theme = namedCodeTheme("a11y-dark");
    ASSERT_TRUE(theme.count("keyword"));
    // Only rgb is compared, so alpha differences between the theme and the drawn text are ignored.
    EXPECT_EQ(formatOf(*doc, "def").foreground().color().rgb(), QColor::fromRgba(theme.at("keyword").color->argb).rgb());
    EXPECT_EQ(formatOf(*doc, "'hi '").foreground().color().rgb(), QColor::fromRgba(theme.at("string").color->argb).rgb());
    // The tab became eight spaces; the block without a language is plain, in the root colour.
    EXPECT_TRUE(doc->toPlainText().contains("name        # greet")) << doc->toPlainText().toStdString();
    const QColor root = QColor::fromRgba(theme.at("root").color->argb);
    EXPECT_EQ(formatOf(*doc, "plain block").foreground().color().rgb(), root.rgb());
    EXPECT_TRUE(formatOf(*doc, "plain block").fontFamilies().toStringList().contains("monospace"));

    // An unknown theme name: the same code, unhighlighted, in the base style.
    update("md", R"("codetheme":"\"no-such-theme\"")");
    doc = document();
    EXPECT_EQ(markdown()->pendingHighlights(), 0);
    // Keyword, identifier and string now share one colour, so no token colouring was applied.
    EXPECT_EQ(formatOf(*doc, "def").foreground().color(), formatOf(*doc, "greet").foreground().color());
    EXPECT_EQ(formatOf(*doc, "def").foreground().color(), formatOf(*doc, "'hi '").foreground().color());
}

TEST_F(Markdown, CodeThemeObjectsRewriteTheirKeys)
{
    // The first argument is null here. Only the shown keys are checked afterwards, and the empty
    // keyword entry is not asserted.
    const auto theme = codeThemeFromJson(
        nullptr, json::parse(R"({"selector_tag":{"color":"#ff0000"},"class_name":{"weight":"bold"},
                                 "built_in":{"italic":"true"},"keyword":{},"meta_keyword":{"color":"#00ff00"}})"));
    // selector_tag, class_name and meta_keyword are renamed to selector-tag, class and
    // meta-keyword, while built_in keeps its underscore. The renaming is per key, not a blanket
    // replacement of underscores.
    EXPECT_TRUE(theme.count("selector-tag"));
    EXPECT_TRUE(theme.count("class"));
    EXPECT_TRUE(theme.count("built_in"));
    EXPECT_TRUE(theme.count("meta-keyword"));
    // A weight of "bold" becomes numeric weight 700.
    EXPECT_EQ(theme.at("class").fontWeight, 700);
    // Theme names are matched regardless of case, so A11Y-LIGHT finds a11y-light.
    EXPECT_TRUE(namedCodeTheme("A11Y-LIGHT").count("root"));
    EXPECT_TRUE(namedCodeTheme("not-a-theme").empty());
    // JSON that is not an object gives an empty theme.
    EXPECT_TRUE(codeThemeFromJson(nullptr, json::parse("12")).empty());
}

TEST_F(Markdown, ImagesComeFromAssetsAddressesOrBase64AndBadAddressesShowTheError)
{
    // A red 8 × 8 picture in the assets directory and the same bytes in Base64.
    QTemporaryDir assets;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(assets.filePath("images")));
    // The same red image is saved as a file under the assets directory and, below, as PNG bytes in
    // memory.
    ASSERT_TRUE(red.save(assets.filePath("images/logo.png")));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // The page load supplies the assets directory, which relative image paths in the markdown
    // resolve against.
    store.dispatch(PageLoadAction{"http://127.0.0.1:8550/app", assets.path().toStdString()});
    // Four images: a relative path, a full data URI, bare Base64, and an address with spaces that
    // cannot be parsed as a URI.
    showMarkdown("![logo](images/logo.png) ![dot](data:image/png;base64," + png.toBase64().toStdString() +
                 ") ![raw](" + png.toBase64().toStdString() + ")\n\n![bad](<a b c?>)\n");
    const QString html = markdown()->html();
    EXPECT_TRUE(html.contains("src=\"" + QUrl::fromLocalFile(assets.filePath("images/logo.png")).toString() + "\""))
        << html.toStdString();
    EXPECT_TRUE(html.contains("src=\"data:image/png;base64," + png.toBase64() + "\""));
    // Both the data URI and the bare Base64 end up as data: sources, so that prefix appears
    // exactly twice.
    EXPECT_EQ(html.count("src=\"data:image/png;base64,"), 2); // bare Base64 gets its data header
    // The unparseable address is shown as error text in place of an image.
    EXPECT_TRUE(document()->toPlainText().contains("Invalid image URI: a b c?"));
    // The pictures are drawn: red pixels in the document.
    const QImage shot = frame();
    int redPixels = 0;
    // Counts pure red pixels in the top-left 200 × 100 area. Three 8 × 8 images give at least 3 ×
    // 64 = 192.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            redPixels += shot.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_GE(redPixels, 3 * 64);
}

TEST_F(Markdown, ASelectableDocumentReportsItsSelection)
{
    // selectable makes the text item a QQuickTextEdit, checked below, so mouse drags select text.
    showMarkdown("Select words in this paragraph please.", R"("selectable":"true","width":"500")");
    QQuickItem* edit = markdown()->textItem();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->inherits("QQuickTextEdit"));
    const QPointF start = edit->mapToScene(QPointF(2, 8));
    const QPointF end = edit->mapToScene(QPointF(120, 8));
    QTest::mousePress(&window, Qt::LeftButton, {}, start.toPoint());
    // The drag runs in five moves so the edit receives intermediate move events and extends the
    // selection step by step.
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(&window, (start + (end - start) * i / 5).toPoint());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, end.toPoint());
    settle();
    auto events = takeEvents();
    ASSERT_FALSE(events.empty());
    // The drag can send several selection_change events, so the search runs from the end to take
    // the last one.
    const auto& last = *std::find_if(events.rbegin(), events.rend(), [](const SentEvent& e) { return e.name == "selection_change"; });
    ASSERT_TRUE(last.data);
    const auto json = nlohmann::json::parse(*last.data);
    // The event's text is the whole paragraph, while end shows the selection reached past index 5.
    EXPECT_EQ(json["text"], "Select words in this paragraph please.");
    EXPECT_EQ(json["collapsed"], false);
    EXPECT_GT(json["end"].get<int>(), 5);
}

} // namespace
} // namespace kelvane::ui
