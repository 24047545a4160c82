// Text spans: the value followed by the spans in their styles, taps and hovering with their
// events and cursors, disabled spans, and rebuilds when a nested span changes.
#include "display_fixture.h"
#include "ui/controls/text/text_control.h"

#include <QQuickItem>
#include <QTextCursor>
#include <QTextDocument>

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

class TextSpans : public testing::DisplayFixture {
protected:
    TextSpans()
    {
        EffectContext effects;
        effects.urlLauncher = &launcher;
        store.setEffectContext(effects);
    }

    [[nodiscard]] TextControl* text(const std::string& id) const { return dynamic_cast<TextControl*>(find(id)); }

    // A scene point over the text of span `spanId` inside text `textId`, found through the item's
    // own hit test (linkAt); non-interactive spans are found by their text.
    [[nodiscard]] QPointF pointOnLink(const std::string& textId, const std::string& spanId) const
    {
        TextControl* control = text(textId);
        QQuickItem* item = control->textItem();
        for (qreal y = 1; y < item->height(); y += 2)
            for (qreal x = 1; x < item->width(); x += 2) {
                QString link;
                QMetaObject::invokeMethod(item, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (link.startsWith("span:")) {
                    const auto index = link.mid(5).toInt();
                    if (spanIdOfLink(control, index) == spanId)
                        return item->mapToScene(QPointF(x, y));
                }
            }
        ADD_FAILURE() << "no link of span " << spanId;
        return {};
    }
    [[nodiscard]] static std::string spanIdOfLink(TextControl* control, int index)
    {
        int next = 0;
        std::string found;
        std::function<void(const std::vector<InlineSpan>&)> walk = [&](const std::vector<InlineSpan>& spans) {
            for (const InlineSpan& s : spans) {
                if (s.text && !s.text->empty() && (s.tap || s.sendsEnter || s.sendsExit) && next++ == index)
                    found = s.id;
                walk(s.children);
            }
        };
        walk(control->spans());
        return found;
    }
    void click(QPointF scenePoint)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, scenePoint.toPoint());
        settle();
    }
    void hover(QPointF scenePoint)
    {
        QTest::mouseMove(&window, scenePoint.toPoint());
        settle();
    }
    [[nodiscard]] std::vector<testing::SentEvent> takeEvents()
    {
        auto events = std::move(backend.events);
        backend.events.clear();
        return events;
    }

    testing::RecordingLauncher launcher;
};

using testing::SentEvent;

TEST_F(TextSpans, TheValueComesFirstAndSpansInheritTheTextColour)
{
    showInView(R"("t")", R"("t":{"i":"t","p":"v","t":"text","c":["a","b","x"],"value":"Hello ","size":"20"},
        "a":{"i":"a","p":"t","t":"textspan","c":[],"text":"brave ","style":"{\"weight\":\"bold\"}"},
        "b":{"i":"b","p":"t","t":"textspan","c":["b1"],"text":"new ","style":"{\"color\":\"#ff0000\"}"},
        "b1":{"i":"b1","p":"b","t":"textspan","c":[],"text":"world","style":"{\"italic\":true}"},
        "x":{"i":"x","p":"t","t":"icon","c":[],"name":"home"})");
    QQuickItem* label = text("t")->textItem();
    // The other kind of child is left out.
    ASSERT_EQ(text("t")->spans().size(), 2u);
    QString plain;
    QTextDocument doc;
    doc.setHtml(label->property("text").toString());
    EXPECT_EQ(doc.toPlainText(), "Hello brave new world");
    // Each run draws in its merged style: the text's colour and size where the span sets none.
    const QColor textColour = label->property("color").value<QColor>();
    auto formatAt = [&](int position) {
        QTextCursor cursor(&doc);
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    EXPECT_EQ(formatAt(6).foreground().color(), textColour);                  // "brave"
    EXPECT_EQ(formatAt(6).fontWeight(), 700);
    EXPECT_EQ(formatAt(12).foreground().color(), QColor(255, 0, 0));          // "new"
    EXPECT_EQ(formatAt(16).foreground().color(), QColor(255, 0, 0));          // "world" inherits red
    EXPECT_TRUE(formatAt(16).fontItalic());
    EXPECT_FALSE(formatAt(12).fontItalic());
    EXPECT_EQ(formatAt(16).font().pixelSize(), 20);
    EXPECT_FALSE(formatAt(16).fontUnderline()); // no link look

    // A nested span's change rebuilds the text.
    update("b1", R"("text":"there")");
    doc.setHtml(label->property("text").toString());
    EXPECT_EQ(doc.toPlainText(), "Hello brave new there");
}

// Rich text laid out before (wrapped at whatever width the item had) must not stay one word wide.
TEST_F(TextSpans, TextsWithSpansAndSelectableTextsAreAsWideAsTheirLines)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t","s"],"padding":"16"},
        "t":{"i":"t","p":"v","t":"text","c":["a"],"value":"Text with ","theme_style":"titleMedium"},
        "a":{"i":"a","p":"t","t":"textspan","c":[],"text":"a span","style":"{\"weight\":\"bold\"}"},
        "s":{"i":"s","p":"v","t":"text","c":[],"value":"Selectable text on one line","selectable":"true","showselectioncursor":"true"})");
    for (const char* id : {"t", "s"}) {
        QQuickItem* item = find(id)->item();
        EXPECT_GT(item->width(), 100) << id;
        EXPECT_LT(item->height(), 30) << id; // one line, not a word per line
    }
}

TEST_F(TextSpans, TapsAndHoveringSendTheSpansEventsWithTheClickingHand)
{
    showInView(R"("t")", R"("t":{"i":"t","p":"v","t":"text","c":["click","link","hov","off"],"value":"Plain text here ","size":"24"},
        "click":{"i":"click","p":"t","t":"textspan","c":[],"text":"Click ","onclick":"true"},
        "link":{"i":"link","p":"t","t":"textspan","c":[],"text":"Link ","url":"https://example.com/doc","urltarget":"_blank"},
        "hov":{"i":"hov","p":"t","t":"textspan","c":[],"text":"Hover ","onenter":"true","onexit":"true"},
        "off":{"i":"off","p":"t","t":"textspan","c":["inner"],"text":"Off ","onclick":"true","onenter":"true","disabled":"true"},
        "inner":{"i":"inner","p":"off","t":"textspan","c":[],"text":"Inner","onclick":"true"})");
    QQuickItem* label = text("t")->textItem();

    click(pointOnLink("t", "click"));
    EXPECT_EQ(takeEvents(), (std::vector<SentEvent>{{"click", "click", ""}}));
    EXPECT_TRUE(launcher.opened.empty());

    // A link opens its address and sends nothing unless it also asks for "click".
    click(pointOnLink("t", "link"));
    EXPECT_TRUE(takeEvents().empty());
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].first, "https://example.com/doc");
    EXPECT_EQ(launcher.opened[0].second, std::optional<std::string>("_blank"));

    hover(pointOnLink("t", "click"));
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    hover(pointOnLink("t", "hov"));
    EXPECT_EQ(takeEvents(), (std::vector<SentEvent>{{"hov", "enter", ""}}));
    EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor); // hover only: no hand
    hover(label->mapToScene(QPointF(3, label->height() / 2))); // over the plain value
    EXPECT_EQ(takeEvents(), (std::vector<SentEvent>{{"hov", "exit", ""}}));

    // The disabled span reacts to nothing; its child still does.
    const std::vector<InlineSpan>& spans = text("t")->spans();
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_FALSE(spans[3].tap);
    EXPECT_FALSE(spans[3].sendsEnter);
    EXPECT_EQ(spans[3].cursor, SpanCursor::defer);
    click(pointOnLink("t", "inner"));
    EXPECT_EQ(takeEvents(), (std::vector<SentEvent>{{"inner", "click", ""}}));
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);

    // A disabled text disables every span.
    update("t", R"("disabled":"true")");
    for (const InlineSpan& span : text("t")->spans()) {
        EXPECT_FALSE(span.tap) << span.id;
        for (const InlineSpan& child : span.children)
            EXPECT_FALSE(child.tap) << child.id;
    }
}

TEST_F(TextSpans, SelectableTextReportsDragsAndTaps)
{
    showInView(R"("t")", R"("t":{"i":"t","p":"v","t":"text","c":[],"value":"Select some of this text","size":"24",
        "selectable":"true","nowrap":"true","overflow":"ellipsis","width":"120","showselectioncursor":"true","selectioncursorwidth":"3"})");
    TextControl* control = text("t");
    QQuickItem* edit = control->textItem();
    ASSERT_NE(edit, control->item());
    EXPECT_EQ(edit->property("caretWidth").toDouble(), 3.0);
    // Wrapping and overflow do not apply to selectable text: it wraps onto more lines.
    EXPECT_GT(control->item()->height(), 40);
    EXPECT_EQ(edit->height(), control->item()->height());

    // A tap sends the event without data.
    const QPointF start = edit->mapToScene(QPointF(4, 12));
    click(start);
    auto events = takeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const SentEvent& e) {
        return e.target == "t" && e.name == "selection_change" && !e.data;
    }));

    // A drag selects and reports the selection.
    const QPointF end = edit->mapToScene(QPointF(100, 12));
    QTest::mousePress(&window, Qt::LeftButton, {}, start.toPoint());
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(&window, (start + (end - start) * i / 5).toPoint());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, end.toPoint());
    settle();
    events = takeEvents();
    ASSERT_FALSE(events.empty());
    const SentEvent& last = events.back();
    EXPECT_EQ(last.name, "selection_change");
    ASSERT_TRUE(last.data);
    const auto json = nlohmann::json::parse(*last.data);
    EXPECT_EQ(json["text"], "Select some of this text");
    EXPECT_EQ(json["collapsed"], false);
    EXPECT_EQ(json["valid"], true);
    EXPECT_EQ(json["cause"], "drag");
    EXPECT_EQ(json["base_offset"], 0);
    EXPECT_GT(json["end"].get<int>(), 3);
    EXPECT_EQ(edit->property("selectedText").toString().size(), json["end"].get<int>());

    // Not selectable any more: no second item, nothing reported.
    update("t", R"("selectable":"false")");
    EXPECT_EQ(control->textItem(), control->item());
}

} // namespace
} // namespace kelvane::ui
