/*
 * Tests decoding of text styles and inline spans. styleOf parses JSON and passes it to
 * textStyleFromJson with an optional theme. FakeTheme supplies colors and named styles, so theme
 * references can resolve. The TextSpans fixture builds a text control with textspan children.
 * parseTextSpans turns that tree into InlineSpan values, and tapSpan, enterSpan and exitSpan then
 * run against recording callbacks, which shows which spans react and in what order.
 */
#include "core/decode/text_spans.h"
#include "core/decode/text_style.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::controlWith;
using testing::FakeTheme;

// The optional result is dereferenced directly, so callers must pass JSON that decodes to a style.
// null JSON gives no style, as a later check shows.
TextStyle styleOf(std::string_view json, const ThemeLookup* theme = nullptr)
{
    return *textStyleFromJson(theme, json::parse(json));
}

// Only wNNN names also set the wght font variation. Named weights such as BOLD map to a number
// with no variation, and a weight given as a JSON number rather than text is a decode error.
TEST(TextStyles, WeightsSetTheWeightAxisOnlyForNumericNames)
{
    auto medium = styleOf(R"({"weight": "w500"})");
    EXPECT_EQ(medium.fontWeight, 500);
    EXPECT_EQ(medium.fontVariations, (std::vector<FontVariation>{{"wght", 500}}));
    auto bold = styleOf(R"({"weight": "BOLD"})");
    EXPECT_EQ(bold.fontWeight, 700);
    EXPECT_FALSE(bold.fontVariations);
    EXPECT_FALSE(styleOf(R"({"weight": "heavy"})").fontWeight);
    EXPECT_THROW((void)styleOf(R"({"weight": 500})"), DecodeError);

    for (auto [name, weight] : {std::pair{"normal", 400}, {"w100", 100}, {"W900", 900}})
        EXPECT_EQ(getFontWeight(name), weight) << name;
    // Accepted wNNN names are multiples of 100 from 100 to 900, in any case. w150 is not a
    // multiple of 100, w000 and w1000 fall outside the range, and a bare w or semibold is no
    // weight at all.
    for (const char* name : {"w000", "w1000", "w150", "w", "semibold"})
        EXPECT_FALSE(getFontWeight(name)) << name;
}

// One style sets every key, then each member is checked. "primary" resolves through the theme's
// color, while hex and named colors decode directly. The decoration value 5 reads as the
// combination of underline and lineThrough.
TEST(TextStyles, EveryKeyIsReadAndMissingKeysStayUnset)
{
    FakeTheme theme;
    theme.colors[ColorRole::primary] = Color::fromArgb(0xFF6750A4u);
    auto style = styleOf(R"({"size": 14, "italic": true, "font_family": "Roboto", "height": 1.5,
        "color": "primary", "bgcolor": "#00FF00", "decoration": 5, "decoration_style": "WAVY",
        "decoration_color": "red", "decoration_thickness": 2, "letter_spacing": 0.5, "word_spacing": 3,
        "text_baseline": "ideographic", "overflow": "Ellipsis",
        "shadow": [{"color": "black", "offset": [1, 2], "blur_radius": 3, "spread_radius": 9}],
        "foreground": {"color": "blue", "style": "stroke"}})", &theme);
    EXPECT_EQ(style.fontSize, 14);
    EXPECT_EQ(style.italic, true);
    EXPECT_EQ(style.fontFamily, "Roboto");
    EXPECT_EQ(style.height, 1.5);
    EXPECT_EQ(style.color, Color::fromArgb(0xFF6750A4u));
    EXPECT_EQ(style.backgroundColor, Color::fromArgb(0xFF00FF00u));
    EXPECT_EQ(style.decoration, TextDecoration::underline | TextDecoration::lineThrough);
    EXPECT_EQ(style.decorationStyle, TextDecorationStyle::wavy);
    EXPECT_EQ(style.decorationThickness, 2);
    EXPECT_EQ(style.letterSpacing, 0.5);
    EXPECT_EQ(style.wordSpacing, 3);
    EXPECT_EQ(style.baseline, TextBaseline::ideographic);
    EXPECT_EQ(style.overflow, TextOverflow::ellipsis);
    // spread_radius 9 has no counterpart in the expected shadow, which holds only a color, an
    // offset and a blur radius.
    EXPECT_EQ(style.shadows, (std::vector<TextShadow>{{Color::fromArgb(0xFF000000u), {1, 2}, 3}}));
    // foreground is not decoded. It is kept as compact re-serialized JSON, so a foreground that is
    // not an object throws.
    EXPECT_EQ(style.foregroundPaintJson, R"({"color":"blue","style":"stroke"})");

    // Unset members are inherited: italic false and decoration 0 leave them unset.
    EXPECT_EQ(styleOf(R"({"italic": false, "decoration": 0})"), TextStyle{});
    EXPECT_THROW((void)styleOf(R"({"foreground": "red"})"), DecodeError);
    EXPECT_FALSE(textStyleFromJson(nullptr, json::parse("null")));
    // The attribute text has an unquoted key, so it is not valid JSON, and parseTextStyle gives no
    // style instead of throwing.
    EXPECT_FALSE(parseTextStyle(nullptr, *controlWith({{"style", "{size: 3}"}}), "style").has_value());
}

// Role names match case-insensitively. A known role the theme lacks, an unknown name and a null
// theme all give no style.
TEST(TextStyles, ThemeStylesByNameInAnyCase)
{
    FakeTheme theme;
    TextStyle small;
    small.fontSize = 12;
    theme.styles[TextStyleRole::bodySmall] = small;
    EXPECT_EQ(getTextStyle(&theme, "BODYSMALL"), small);
    EXPECT_EQ(getTextStyle(&theme, "bodySmall"), small);
    EXPECT_FALSE(getTextStyle(&theme, "bodyLarge"));   // the theme has none
    EXPECT_FALSE(getTextStyle(&theme, "bodyTiny"));    // no such name
    EXPECT_FALSE(getTextStyle(nullptr, "bodySmall"));
}

// An unknown name falls back to the given default. parseTextBaseline has no default, so it returns
// empty, and a missing capitalization gives none.
TEST(TextStyles, EnumerationsWithTheirDefaults)
{
    EXPECT_EQ(parseTextAlign("CENTER", TextAlign::start), TextAlign::center);
    EXPECT_EQ(parseTextAlign("middle", TextAlign::start), TextAlign::start);
    EXPECT_EQ(parseTextOverflow("fade", TextOverflow::clip), TextOverflow::fade);
    EXPECT_FALSE(parseTextBaseline("hanging"));
    EXPECT_EQ(parseTextCapitalization("Words"), TextCapitalization::words);
    EXPECT_EQ(parseTextCapitalization(std::nullopt), TextCapitalization::none);
}

// mergedWith lets the set members of the argument win, and keeps the base's value wherever the
// argument is unset: here the size becomes 20, italic is added and the color stays.
TEST(TextStyles, MergingKeepsUnsetMembersOfTheBase)
{
    TextStyle base;
    base.fontSize = 14;
    base.color = Color::fromArgb(0xFF111111u);
    auto merged = base.mergedWith(styleOf(R"({"size": 20, "italic": true})"));
    EXPECT_EQ(merged.fontSize, 20);
    EXPECT_EQ(merged.italic, true);
    EXPECT_EQ(merged.color, base.color);
}

// A text control with spans: a plain one, a link, a disabled clickable one with a clickable child,
// and a child of another type.
class TextSpans : public ::testing::Test {
protected:
    static ControlTreeViewModel node(ControlPtr control, std::vector<ControlTreeViewModel> children = {})
    {
        return {std::move(control), std::move(children)};
    }
    // controlWith returns a pointer to a const control, so the id is written through
    // const_pointer_cast before the control is placed in any tree.
    static ControlPtr span(std::string id, std::vector<AttributeMap::Entry> attrs)
    {
        auto c = controlWith(std::move(attrs), "textspan");
        std::const_pointer_cast<Control>(c)->id = std::move(id);
        return c;
    }

    ControlTreeViewModel tree = node(controlWith({}, "text"), {
        node(span("plain", {{"text", "Hello "}, {"style", R"({"weight": "bold"})"}, {"spellout", "true"}})),
        node(span("link", {{"text", "docs"}, {"url", "https://example.com"}, {"urltarget", "_blank"}})),
        node(span("off", {{"text", "off"}, {"disabled", "true"}, {"onclick", "true"}, {"onenter", "true"}}),
             {node(span("inner", {{"text", "inner"}, {"onclick", "true"}, {"onexit", "true"}})),
              node(controlWith({{"text", "not a span"}}, "text"))}),
        node(controlWith({{"value", "x"}}, "icon")),
    });
};

TEST_F(TextSpans, DescribesTextStylesAndWhichSpansReact)
{
    // The arguments are the theme, the tree, whether the parent text is disabled, and whether
    // events can be sent. Here the parent is enabled and sending is possible.
    auto spans = parseTextSpans(nullptr, tree, false, true);
    ASSERT_EQ(spans.size(), 3u); // the icon is dropped
    EXPECT_EQ(spans[0].text, "Hello ");
    EXPECT_EQ(spans[0].style->fontWeight, 700);
    EXPECT_EQ(spans[0].spellOut, true);
    EXPECT_FALSE(spans[0].tap);
    // A span with no tap keeps the defer cursor, and the link gets the click cursor.
    EXPECT_EQ(spans[0].cursor, SpanCursor::defer);

    EXPECT_EQ(spans[1].tap, (SpanTap{"https://example.com", "_blank", false}));
    EXPECT_EQ(spans[1].cursor, SpanCursor::click);

    // Disabled: no tap, no hover, ordinary cursor; its own child still reacts.
    const InlineSpan& off = spans[2];
    EXPECT_FALSE(off.tap);
    EXPECT_FALSE(off.sendsEnter);
    EXPECT_EQ(off.cursor, SpanCursor::defer);
    // Only the textspan child survives: the plain text child of the disabled span is dropped.
    ASSERT_EQ(off.children.size(), 1u);
    EXPECT_TRUE(off.children[0].tap);
    EXPECT_TRUE(off.children[0].sendsExit);
}

TEST_F(TextSpans, ADisabledTextOrNoSenderSilencesEverySpan)
{
    // Either a disabled parent or no sender is enough to turn off tap and exit on nested spans as
    // well as top-level ones.
    for (auto [parentDisabled, canSend] : {std::pair{true, true}, {false, false}}) {
        auto spans = parseTextSpans(nullptr, tree, parentDisabled, canSend);
        EXPECT_FALSE(spans[1].tap);
        EXPECT_FALSE(spans[2].children[0].tap);
        EXPECT_FALSE(spans[2].children[0].sendsExit);
    }
}

TEST_F(TextSpans, ActionsOpenTheLinkThenSendEmptyTextEvents)
{
    auto spans = parseTextSpans(nullptr, tree, false, true);
    std::vector<std::string> log;
    // Each sent event is logged as id:event:data, so the expected entries show that span events
    // carry empty data.
    SpanEventSender send = [&](std::string_view id, std::string_view event, std::string_view data) {
        log.push_back(std::string(id) + ":" + std::string(event) + ":" + std::string(data));
    };
    UrlOpener open = [&](std::string_view url, const std::optional<std::string>& target) {
        log.push_back("open " + std::string(url) + " " + target.value_or("-"));
    };
    // The link only opens its url with its target. No click event for the link appears in the log.
    tapSpan(spans[1], send, open);
    tapSpan(spans[2].children[0], send, open);
    exitSpan(spans[2].children[0], send);
    enterSpan(spans[2].children[0], send); // not asked for
    tapSpan(spans[2], send, open);         // disabled
    // The log keeps call order: the open first, then inner's click and exit. The unrequested enter
    // and the disabled tap add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"open https://example.com _blank", "inner:click:", "inner:exit:"}));
}

} // namespace
} // namespace kelvane
