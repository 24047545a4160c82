// Text styles: theme style names, JSON styles and their merge, the single attributes over them,
// alignment, line limit and overflow.
#include "display_fixture.h"
#include "ui/items/qt_values.h"

#include <QFont>

namespace kelvane::ui {
namespace {

// Reads the rendered font and colour from the item's properties, so each test checks what is drawn
// rather than the attributes that were sent.
class TextStyles : public testing::DisplayFixture {
protected:
    [[nodiscard]] QFont font(const std::string& id) const { return find(id)->item()->property("font").value<QFont>(); }
    [[nodiscard]] QColor color(const std::string& id) const
    {
        return find(id)->item()->property("color").value<QColor>();
    }
};

TEST_F(TextStyles, ThemeNamesJsonStylesAndTheirMerge)
{
    // Six texts, each giving a style a different way: a theme name, a name in capitals, a JSON
    // object, a name plus JSON, a name plus single attributes, and text that is neither a name nor
    // valid JSON.
    showInView(R"("named","caps","json","both","over","bad")",
               R"("named":{"i":"named","p":"v","t":"text","c":[],"value":"a","style":"titleLarge"},
        "caps":{"i":"caps","p":"v","t":"text","c":[],"value":"a","theme_style":"BODYSMALL"},
        "json":{"i":"json","p":"v","t":"text","c":[],"value":"a","style":"{\"size\":30,\"weight\":\"w300\",\"italic\":true,\"decoration\":5}"},
        "both":{"i":"both","p":"v","t":"text","c":[],"value":"a","theme_style":"titleLarge","style":"{\"color\":\"red\"}"},
        "over":{"i":"over","p":"v","t":"text","c":[],"value":"a","theme_style":"titleLarge","size":"40","weight":"bold","color":"blue"},
        "bad":{"i":"bad","p":"v","t":"text","c":[],"value":"a","style":"{not json"})");
    // The expected sizes come from the view's own theme, so the test holds whatever sizes that
    // theme gives the two roles.
    const Theme& theme = find("v")->theme();
    const TextStyle titleLarge = *theme.textStyle(TextStyleRole::titleLarge);
    const TextStyle bodySmall = *theme.textStyle(TextStyleRole::bodySmall);
    EXPECT_EQ(font("named").pixelSize(), int(*titleLarge.fontSize));
    // The upper-case "BODYSMALL" resolves to the same role as "bodySmall" would, so name matching
    // ignores case.
    EXPECT_EQ(font("caps").pixelSize(), int(*bodySmall.fontSize));

    // Every key of the JSON object takes effect. "w300" maps to QFont::Light, and the three
    // line-decoration checks below fix which lines the numeric decoration turns on.
    EXPECT_EQ(font("json").pixelSize(), 30);
    EXPECT_EQ(font("json").weight(), QFont::Light);
    EXPECT_TRUE(font("json").italic());
    EXPECT_TRUE(font("json").underline());
    EXPECT_TRUE(font("json").strikeOut());
    EXPECT_FALSE(font("json").overline());

    // The theme style gives the size, the JSON style the colour.
    EXPECT_EQ(font("both").pixelSize(), int(*titleLarge.fontSize));
    EXPECT_EQ(color("both"), QColor(0xF4, 0x43, 0x36));
    // Single attributes win over the styles.
    EXPECT_EQ(font("over").pixelSize(), 40);
    EXPECT_EQ(font("over").weight(), QFont::Bold);
    // The named colour "blue" resolves to this fixed RGB value, just as "red" did above.
    EXPECT_EQ(color("over"), QColor(0x21, 0x96, 0xF3));
    // Neither a name nor JSON: no style, the defaults.
    EXPECT_EQ(font("bad").pixelSize(), 14);
    // Without a style the colour falls back to the theme's onSurface role, not to the item's
    // built-in default.
    EXPECT_EQ(color("bad"), toQColor(*theme.color(ColorRole::onSurface)));
    EXPECT_EQ(font("bad").family(), "Roboto");
}

TEST_F(TextStyles, AlignmentLineLimitAndOverflow)
{
    const std::string longText = "word word word word word word word word word word word word word word word";
    // The long value is spliced between two raw strings. A width of 100 forces wrapping, and
    // maxlines 2 with ellipsis must cut it to exactly two lines and mark it truncated.
    showInView(R"("t")", R"("t":{"i":"t","p":"v","t":"text","c":[],"value":")" + longText +
                             R"(","width":"100","maxlines":"2","overflow":"ellipsis","textalign":"center"})");
    QQuickItem* text = find("t")->item();
    EXPECT_EQ(text->property("lineCount").toInt(), 2);
    EXPECT_TRUE(text->property("truncated").toBool());
    EXPECT_EQ(text->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    // Sending null removes an attribute, so the line limit and overflow return to their defaults
    // and the text runs past two lines. "end" comes out as right alignment here.
    update("t", R"("maxlines":null,"overflow":null,"textalign":"end")");
    EXPECT_GT(text->property("lineCount").toInt(), 2);
    EXPECT_EQ(text->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
}

// Ellipsis keeps the start of the text and ends it with "…"; clip keeps the start and cuts. So the
// two draw the same start and differ only at the end.
TEST_F(TextStyles, EllipsisAndClipBothKeepTheStartOfTheText)
{
    const std::string longText = "Begin here and go on for much longer than the box is wide at all";
    // Closes the value string and adds the attributes both controls share. The closing brace lets
    // the second control follow after a comma. nowrap with maxlines 1 keeps a single line, so only
    // the overflow mode decides how the 150-pixel box ends.
    const std::string common = R"(","width":"150","height":"20","nowrap":"true","maxlines":"1","size":"14"})";
    showInView(R"("clip","ellipsis")", R"("clip":{"i":"clip","p":"v","t":"text","c":[],"overflow":"clip","value":")" +
                                           longText + common + R"(,"ellipsis":{"i":"ellipsis","p":"v","t":"text","c":[],"overflow":"ellipsis","value":")" +
                                           longText + common);
    // One grabbed frame feeds both comparisons, so the two texts are compared as drawn at the same
    // moment.
    const QImage image = frame();
    const QRectF clip = sceneRect("clip");
    const QRectF ellipsis = sceneRect("ellipsis");
    // Compares the two boxes pixel by pixel at the same offsets from their top-left corners, over
    // rows 2 to 17 of the 20-pixel height. It returns true at the first differing pixel in the
    // given column range.
    auto rowDiffers = [&](double fromX, double toX) {
        for (double x = fromX; x < toX; ++x)
            for (double y = 2; y < 18; ++y)
                if (image.pixelColor(QPoint(int(clip.left() + x), int(clip.top() + y))) !=
                    image.pixelColor(QPoint(int(ellipsis.left() + x), int(ellipsis.top() + y))))
                    return true;
        return false;
    };
    EXPECT_FALSE(rowDiffers(0, 60)) << "both begin with the text's start";
    EXPECT_TRUE(rowDiffers(100, 150)) << "the ellipsis ends it differently from the cut";
    EXPECT_TRUE(find("ellipsis")->item()->property("truncated").toBool());
}

} // namespace
} // namespace kelvane::ui
