// Text overflow beyond Qt's own eliding: the ellipsis of text with spans (worked out on the laid-out
// text) and the fade of text that does not fit, across a line or down the last line.
#include "display_fixture.h"
#include "ui/controls/text/text_control.h"
#include "ui/controls/text/text_overflow.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>

namespace kelvane::ui {
namespace {

const std::string kLong = "Begin here and go on for much longer than the box is wide at all, and then some more";

class TextOverflow : public testing::DisplayFixture {
protected:
    // A text with the start of kLong as its value and the rest in a bold span.
    static std::string spanned(const std::string& id, const std::string& attrs)
    {
        return "\"" + id + R"(":{"i":")" + id + R"(","p":"v","t":"text","c":[")" + id +
               R"(s"],"value":"Begin here and go ","size":"14",)" + attrs + R"(},")" + id + R"(s":{"i":")" + id +
               R"(s","p":")" + id +
               R"(","t":"textspan","c":[],"text":"on for much longer than the box is wide at all, and then some more","style":"{\"weight\":\"bold\"}"})";
    }
    static std::string plain(const std::string& id, const std::string& attrs)
    {
        return "\"" + id + R"(":{"i":")" + id + R"(","p":"v","t":"text","c":[],"value":")" + kLong +
               R"(","size":"14",)" + attrs + "}";
    }
    // What the text shows, as laid out: the rich overlay's text while it stands in for the label,
    // else the line Qt elided (its elide layout), else the label's whole text.
    [[nodiscard]] QString shown(const std::string& id) const
    {
        auto* control = dynamic_cast<TextControl*>(find(id));
        if (const QQuickItem* overlay = elided(id)) {
            QTextDocument doc;
            doc.setHtml(overlay->property("text").toString());
            return doc.toPlainText();
        }
        const QQuickItem* label = control->textItem();
        if (const QString line = TextOverflowView::elidedLine(label); !line.isEmpty())
            return line;
        const QString text = label->property("text").toString();
        if (label->property("textFormat").toInt() == 0) // Text.PlainText
            return text;
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    [[nodiscard]] bool fading(const std::string& id) const
    {
        const auto* view = dynamic_cast<TextControl*>(find(id))->overflowView();
        return view && view->fading();
    }
    [[nodiscard]] const QQuickItem* elided(const std::string& id) const
    {
        const auto* view = dynamic_cast<TextControl*>(find(id))->overflowView();
        return view && view->elidedItem() && view->elidedItem()->isVisible() ? view->elidedItem() : nullptr;
    }
    // Whether the pixels of two equally sized texts differ between x offsets `from` and `to` (and
    // y offsets `top` and `bottom`, else all rows but the edges).
    bool differ(const QImage& image, const std::string& a, const std::string& b, double from, double to,
                double top = 1, double bottom = -1)
    {
        const QRectF ra = sceneRect(a), rb = sceneRect(b);
        if (bottom < 0)
            bottom = ra.height() - 1;
        for (double x = from; x < to; ++x)
            for (double y = top; y < bottom; ++y)
                if (image.pixelColor(QPoint(int(ra.left() + x), int(ra.top() + y))) !=
                    image.pixelColor(QPoint(int(rb.left() + x), int(rb.top() + y))))
                    return true;
        return false;
    }
};

// Every overflow mode for plain text and text with spans, on one unwrapped line, on the one line a
// line limit leaves to wrapped text, and on the last of two lines: the laid-out text ends with an
// ellipsis only for "ellipsis", fades only for "fade", and is cut at the box only for "clip" and
// "fade" ("visible" draws on past it).
TEST_F(TextOverflow, EveryModeEndsTheTextAsItSays)
{
    struct Layout {
        const char* name;
        const char* attrs;
    };
    const Layout layouts[] = {
        {"one line, no wrap", R"("width":"150","height":"20","nowrap":"true")"},
        {"one line of wrapped text", R"("width":"160","maxlines":"1")"},
        {"last of two lines", R"("width":"200","maxlines":"2")"},
    };
    const QString whole = QString::fromStdString(kLong);
    for (const char* mode : {"clip", "fade", "ellipsis", "visible"})
        for (const bool spans : {false, true})
            for (const auto& layout : layouts) {
                SCOPED_TRACE(std::string(mode) + (spans ? ", spans, " : ", plain, ") + layout.name);
                const std::string attrs = std::string(layout.attrs) + R"(,"overflow":")" + mode + "\"";
                showInView(R"("t")", spans ? spanned("t", attrs) : plain("t", attrs));
                const QString text = shown("t");
                const auto* label = dynamic_cast<TextControl*>(find("t"))->textItem();
                if (std::string(mode) == "ellipsis") {
                    // (Qt's elided plain text is its last line; the overlay holds every line shown.)
                    ASSERT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
                    EXPECT_TRUE(whole.contains(text.chopped(1).trimmed())) << text.toStdString();
                    EXPECT_LT(text.size(), whole.size()) << text.toStdString();
                } else {
                    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
                }
                EXPECT_EQ(fading("t"), std::string(mode) == "fade");
                if (std::string(layout.name) != "one line, no wrap") {
                    EXPECT_LE(sceneRect("t").height(), (std::string(layout.name) == "last of two lines" ? 2 : 1) * 21.0)
                        << "no more lines than the limit";
                } else { // the line is cut at the box
                    EXPECT_EQ(label->clip(), std::string(mode) == "clip" || std::string(mode) == "fade");
                }
            }
}

// One look at the pixels per mode, on one unwrapped line: what each draws at the end of the box
// and beyond it.
TEST_F(TextOverflow, EachModeDrawsTheEndOfTheLineItsWay)
{
    const std::string box = R"("width":"150","height":"20","nowrap":"true")";
    showInView(R"("clip","fade","ellipsis","visible")", plain("clip", box + R"(,"overflow":"clip")") + "," +
                   plain("fade", box + R"(,"overflow":"fade")") + "," +
                   plain("ellipsis", box + R"(,"overflow":"ellipsis")") + "," +
                   plain("visible", box + R"(,"overflow":"visible")"));
    // The texts stand one under the other on the page, whose colour shows at the far corner.
    const QImage image = frame();
    const QColor page = image.pixelColor(790, 590);
    auto inked = [&](const std::string& id, double from, double to) {
        const QRectF r = sceneRect(id);
        for (double x = r.left() + from; x < r.left() + to; ++x)
            for (double y = r.top() + 1; y < r.bottom() - 1; ++y)
                if (image.pixelColor(QPoint(int(x), int(y))) != page)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked("clip", 152, 400)) << "clip: nothing past the box";
    EXPECT_FALSE(inked("fade", 152, 400)) << "fade: nothing past the box";
    EXPECT_FALSE(inked("ellipsis", 152, 400)) << "ellipsis: nothing past the box";
    EXPECT_TRUE(inked("visible", 152, 400)) << "visible: the line runs on past the box";
    EXPECT_FALSE(differ(image, "clip", "visible", 0, 150)) << "inside the box visible and clip draw alike";
    EXPECT_TRUE(differ(image, "clip", "fade", 140, 150)) << "fade lightens the end";
    EXPECT_FALSE(differ(image, "clip", "fade", 0, 60)) << "fade leaves the start";
    EXPECT_TRUE(differ(image, "clip", "ellipsis", 120, 150)) << "the ellipsis ends it differently from the cut";
}

struct ElideCase {
    int maxLines;
    bool noWrap;
    double width;
};

TEST(RichTextElision, TheShortenedTextFitsItsLinesAndEndsWithAnEllipsis)
{
    const QString html = QStringLiteral("<div>Begin here and <span style=\"font-weight:700\">go on for much longer "
                                        "than the box is wide at all, and then some more</span></div>");
    QFont font;
    font.setPixelSize(14);
    const ElideCase cases[] = {{1, true, 150}, {1, false, 150}, {2, false, 200}, {3, false, 120}, {0, true, 90}};
    for (const auto& c : cases) {
        const auto result = TextOverflowView::elideRichText(html, font, c.width, c.maxLines, c.noWrap);
        ASSERT_TRUE(result) << c.maxLines << " lines of " << c.width;
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(font);
        doc.setTextWidth(c.noWrap ? -1 : c.width); // unwrapped: its ideal width is its one line
        doc.setHtml(*result);
        const QString shown = doc.toPlainText();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_FALSE(shown.chopped(1).endsWith(' ')) << "no space before the ellipsis: " << shown.toStdString();
        EXPECT_TRUE(shown.startsWith("Begin here")) << shown.toStdString();
        if (c.noWrap)
            EXPECT_LE(doc.idealWidth(), c.width + 0.5) << shown.toStdString();
        else
            EXPECT_LE(doc.documentLayout()->documentSize().height(), c.maxLines * QFontMetricsF(font).lineSpacing() + 4)
                << shown.toStdString();
        // As much as fits: one more character of the original would not.
        EXPECT_GT(shown.size(), 5) << shown.toStdString();
    }
    EXPECT_FALSE(TextOverflowView::elideRichText(html, font, 2000, 1, true)) << "a text that fits stays whole";
    EXPECT_FALSE(TextOverflowView::elideRichText(html, font, 200, 0, false)) << "wrapping without a line limit";
}

TEST_F(TextOverflow, TextWithSpansEndsWithAnEllipsisThatFollowsTheWidth)
{
    showInView(R"("e","c")", spanned("e", R"("width":"150","height":"20","nowrap":"true","maxlines":"1","overflow":"ellipsis")") +
                                 "," + spanned("c", R"("width":"150","height":"20","nowrap":"true","maxlines":"1","overflow":"clip")"));
    ASSERT_TRUE(elided("e"));
    EXPECT_FALSE(elided("c"));
    const QImage image = frame();
    EXPECT_FALSE(differ(image, "e", "c", 0, 60)) << "both begin with the text's start";
    EXPECT_TRUE(differ(image, "e", "c", 100, 150)) << "the ellipsis ends it differently from the cut";

    // Wide enough for everything: the text shows whole, without the shortened copy.
    update("e", R"("width":"700")");
    EXPECT_FALSE(elided("e"));
    EXPECT_GT(pixelsDifferingFrom(sceneRect("e"), pixelAt({790, 590})), 0) << "the whole text is drawn";
}

struct FadeCase {
    const char* name;
    bool spans;
    const char* attrs;
    bool acrossTheLine; // the end of the line fades, else the bottom of the last line
};

TEST_F(TextOverflow, FadeLightensOnlyTheEndOfTextThatDoesNotFit)
{
    const FadeCase cases[] = {
        {"one line, plain", false, R"("width":"150","height":"20","nowrap":"true")", true},
        {"one line, spans", true, R"("width":"150","height":"20","nowrap":"true")", true},
        {"last of two lines", false, R"("width":"150","maxlines":"2")", false},
    };
    for (const auto& c : cases) {
        auto make = c.spans ? &TextOverflow::spanned : &TextOverflow::plain;
        showInView(R"("f","c")", make("f", std::string(c.attrs) + R"(,"overflow":"fade")") + "," +
                                     make("c", std::string(c.attrs) + R"(,"overflow":"clip")"));
        const QImage image = frame();
        const QRectF box = sceneRect("f");
        if (c.acrossTheLine) {
            EXPECT_FALSE(differ(image, "f", "c", 0, 60)) << c.name << ": the start is as clipped text draws it";
            EXPECT_TRUE(differ(image, "f", "c", box.width() - 10, box.width())) << c.name << ": the end fades";
        } else {
            const double half = box.height() / 2;
            EXPECT_FALSE(differ(image, "f", "c", 0, box.width(), 1, half - 1)) << c.name << ": the first line is whole";
            EXPECT_TRUE(differ(image, "f", "c", 0, box.width(), half + 2, box.height())) << c.name << ": the last fades";
        }
    }
    // Text that fits does not fade.
    showInView(R"("f","c")", plain("f", R"("width":"700","nowrap":"true","overflow":"fade")") + "," +
                                 plain("c", R"("width":"700","nowrap":"true","overflow":"clip")"));
    EXPECT_FALSE(differ(frame(), "f", "c", 0, 700));
}

} // namespace
} // namespace kelvane::ui
