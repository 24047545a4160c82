// State-dependent values, button and menu styles, cursors, tooltips and badges, decoded from the
// JSON the Python side sends.

#include "core/control.h"
#include "core/decode/decode_error.h"
#include "core/decode/json.h"
#include "core/style/button_style.h"
#include "core/style/tooltip_badge.h"

#include <gtest/gtest.h>

#include <map>

namespace kelvane {
namespace {

constexpr Color kRed = Color::fromArgb(0xFFF44336u); // the red swatch's primary shade
// kBlue and kGreen are what the decoder must give for "blue" and "green"; kGreen is also the
// caller's fallback in the StateValue cases.
constexpr Color kBlue = Color::fromArgb(0xFF2196F3u);
constexpr Color kGreen = Color::fromArgb(0xFF4CAF50u);
// No JSON here names this value, so seeing it proves that a result came from the kind's defaults.
constexpr Color kKindBackground = Color::fromArgb(0xFF123456u);
// Marks a border colour taken from the theme's outline role.
constexpr Color kOutline = Color::fromArgb(0xFF73777Fu);

// A theme with only the roles a test sets.
struct FakeTheme final : ThemeLookup {
    // Roles left out of this map give nullopt, which the fallback tests rely on.
    std::map<ColorRole, Color> roles;
    bool dark = false;
    std::optional<Color> color(ColorRole role) const override
    {
        const auto it = roles.find(role);
        return it == roles.end() ? std::nullopt : std::optional(it->second);
    }
    // No text styles at all, so decoded text styles get nothing from the theme.
    std::optional<TextStyle> textStyle(TextStyleRole) const override { return std::nullopt; }
    bool isDark() const override { return dark; }
};

// Decodes a state colour without a theme and resolves it for the given states; nullopt when the
// JSON yields no value.
std::optional<Color> colorIn(const char* jsonText, ControlStates states, std::optional<Color> fallback = std::nullopt)
{
    const auto value = stateColorFromJson(nullptr, json::parse(jsonText), fallback);
    return value ? value->resolve(states) : std::nullopt;
}

// The first key, in JSON order, whose state is present wins; otherwise the "" or "default" key;
// otherwise the caller's fallback. Keys match after trimming and with case ignored; unknown keys
// never match.
TEST(StateValue, ResolvesByKeyOrderThenDefaultThenTheCallersFallback)
{
    using S = ControlState;
    struct Case {
        const char* json;
        ControlStates states;
        std::optional<Color> expected;
    };
    // {"pressed": green, "hovered": red} with both states gives green, while the swapped object
    // gives red, so JSON key order decides, not a ranking of states.
    const Case cases[] = {
        {R"("red")", {}, kRed},
        {R"("red")", {S::hovered, S::disabled}, kRed},
        {R"({"hovered": "red", "": "blue"})", {S::hovered}, kRed},
        {R"({"hovered": "red", "": "blue"})", {}, kBlue},
        {R"({"hovered": "red", "default": "blue"})", {S::pressed}, kBlue},
        {R"({"hovered": "red"})", {}, kGreen},  // the fallback
        {R"({"pressed": "green", "hovered": "red"})", {S::hovered, S::pressed}, kGreen},
        {R"({"hovered": "red", "pressed": "green"})", {S::hovered, S::pressed}, kRed},
        {R"({"  Hovered  ": "red", "": "blue"})", {S::hovered}, kRed},
        {R"({"SCROLLEDUNDER": "red", "": "blue"})", {S::scrolledUnder}, kRed},
        {R"({"wobbling": "red", "": "blue"})", {S::hovered}, kBlue}, // unknown keys never match
        {R"({"hovered": "red", "default": null})", {}, kGreen},      // a null default falls through
    };
    // Every case passes kGreen as the fallback, so kGreen as the expected value marks a
    // fall-through.
    for (const Case& c : cases)
        EXPECT_EQ(colorIn(c.json, c.states, kGreen), c.expected) << c.json;
}

// A JSON null gives no state value at all; a number entry that is not a number resolves to the
// missing default passed in, not to the "" entry.
TEST(StateValue, NullIsNoValueAndNumbersKeepTheirMissingDefault)
{
    EXPECT_FALSE(stateColorFromJson(nullptr, json::parse("null")).has_value());
    const auto elevation = stateDoubleFromJson(json::parse(R"({"hovered": "high", "": 3})"), 0.0);
    ASSERT_TRUE(elevation);
    // "high" is not a number, so hovered gives the missing default 0.0 instead of 3.
    EXPECT_EQ(elevation->resolve({ControlState::hovered}), 0.0);
    EXPECT_EQ(elevation->resolve({}), 3.0);
}

// An object of side fields such as w and c is one side for every state; an object keyed by states
// gives a side only for those states.
TEST(StateBorderSide, ASideObjectAppliesToAllStatesAndMapsOnlyToTheirStates)
{
    // Without a theme, an omitted colour comes out as this black.
    const BorderSide blackOf2{.color = Color::fromArgb(0xFF000000u), .width = 2};
    const auto all = stateBorderSideFromJson(nullptr, json::parse(R"({"w": 2})"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->resolve({ControlState::focused}), blackOf2);
    EXPECT_EQ(all->resolve({}), blackOf2);
    // With only c given, every other field of the side keeps the default of BorderSide{}.
    EXPECT_EQ(stateBorderSideFromJson(nullptr, json::parse(R"({"c": "red"})"))->resolve({}), (BorderSide{.color = kRed}));

    const auto focusedOnly = stateBorderSideFromJson(nullptr, json::parse(R"({"focused": {"w": 2, "c": "red"}})"));
    ASSERT_TRUE(focusedOnly);
    EXPECT_EQ(focusedOnly->resolve({ControlState::focused}), (BorderSide{.color = kRed, .width = 2}));
    // A state with no entry gives nullopt, meaning no border, not a default side.
    EXPECT_FALSE(focusedOnly->resolve({ControlState::hovered}).has_value()); // no border
}

// Members missing from the JSON stay unset; state values with no matching key fall back to the
// kind's defaults; sides without a colour take the theme's outline.
TEST(ButtonStyle, MembersFallBackToTheKindsDefaultsAndSidesToTheOutline)
{
    FakeTheme theme;
    theme.roles[ColorRole::outline] = kOutline;
    // The kind supplies a background and an elevation; the JSON bgcolor has only a hovered key, so
    // other states get kind.backgroundColor.
    ButtonStyleDefaults kind;
    kind.backgroundColor = kKindBackground;
    kind.elevation = 1;

    // The JSON mixes forms: single values for all states, state maps with a "" entry, a
    // non-numeric elevation, cursor names in mixed case, and plain scalars.
    const auto style = buttonStyleFromJson(&theme, json::parse(R"({
        "bgcolor": {"hovered": "red"}, "color": "blue", "elevation": {"pressed": "x", "": 4},
        "side": {"w": 3}, "padding": {"pressed": 2, "": {"l": 8}}, "shape": {"": {"type": "stadium"}},
        "text_style": {"hovered": {"size": 18}}, "mouse_cursor": {"disabled": "Forbidden", "": "click"},
        "animation_duration": 250, "enable_feedback": false, "visual_density": "Compact"})"),
                                           kind);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->backgroundColor->resolve({ControlState::hovered}), kRed);
    EXPECT_EQ(style->backgroundColor->resolve({}), kKindBackground);
    EXPECT_EQ(style->foregroundColor->resolve({ControlState::disabled}), kBlue);
    EXPECT_FALSE(style->iconColor.has_value()); // absent: the kind decides
    // "x" for pressed is not a number, so pressed gets 0.0, the missing default, and not the
    // kind's elevation of 1.
    EXPECT_EQ(style->elevation->resolve({ControlState::pressed}), 0.0);
    EXPECT_EQ(style->elevation->resolve({}), 4.0);
    // The side object gives only a width, so its colour comes from the outline role.
    EXPECT_EQ(style->side->resolve({}), (BorderSide{.color = kOutline, .width = 3}));
    // A bare number is padding on all four sides; the object {"l": 8} sets only the left one.
    EXPECT_EQ(style->padding->resolve({ControlState::pressed}), EdgeInsets::all(2));
    EXPECT_EQ(style->padding->resolve({}), (EdgeInsets{.left = 8}));
    EXPECT_EQ(style->shape->resolve({})->kind, OutlinedBorderShape::Kind::stadium);
    EXPECT_EQ(style->textStyle->resolve({ControlState::hovered})->fontSize, 18.0);
    // The text style has no "" entry, so the empty state set resolves to nothing.
    EXPECT_FALSE(style->textStyle->resolve({}).has_value());
    EXPECT_EQ(style->mouseCursor->resolve({ControlState::disabled}), MouseCursor::forbidden);
    EXPECT_EQ(style->mouseCursor->resolve({}), MouseCursor::click);
    EXPECT_EQ(style->animationDurationMs, 250);
    EXPECT_EQ(style->enableFeedback, false);
    EXPECT_EQ(style->visualDensity, VisualDensity::compact());

    // Without an outline role the side takes on-surface; without a theme, black.
    FakeTheme noOutline;
    noOutline.roles[ColorRole::onSurface] = kBlue;
    // Fallback chain for an uncoloured side: outline, then onSurface, then black without a theme.
    // Width 1 must equal BorderSide's default, since the expected value sets only the colour.
    EXPECT_EQ(buttonStyleFromJson(&noOutline, json::parse(R"({"side": {"w": 1}})"))->side->resolve({}),
              BorderSide{.color = kBlue});
    EXPECT_EQ(buttonStyleFromJson(nullptr, json::parse(R"({"side": {"hovered": {"w": 1}}})"))->side->resolve({ControlState::hovered}),
              BorderSide{});
}

// null gives no style; a JSON value of the wrong kind, at the top or for a member, throws
// DecodeError.
TEST(ButtonStyle, WrongKindsAreErrorsAndNullIsNoStyle)
{
    EXPECT_FALSE(buttonStyleFromJson(nullptr, json::parse("null")).has_value());
    EXPECT_THROW((void)buttonStyleFromJson(nullptr, json::parse(R"("red")")), DecodeError);
    EXPECT_THROW((void)buttonStyleFromJson(nullptr, json::parse(R"({"side": "thick"})")), DecodeError);

    auto control = std::make_shared<Control>();
    // The attribute text is not valid JSON because its keys are unquoted, so parseButtonStyle
    // returns nullopt instead of throwing.
    control->attrs = AttributeMap(std::vector<AttributeMap::Entry>{{"style", "{bgcolor: red}"}});
    EXPECT_FALSE(parseButtonStyle(nullptr, *control).has_value()); // malformed: the default
}

// alignment stays nullopt when absent; an x/y object decodes to Alignment{-1, 1}.
TEST(MenuStyle, DecodesItsMembersAndLeavesAlignmentUnsetWhenAbsent)
{
    const auto style = menuStyleFromJson(nullptr, json::parse(R"({"bgcolor": "red", "elevation": {"hovered": 8}})"));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->backgroundColor->resolve({ControlState::hovered}), kRed);
    EXPECT_EQ(style->elevation->resolve({ControlState::hovered}), 8.0);
    EXPECT_FALSE(style->alignment.has_value());
    EXPECT_EQ(menuStyleFromJson(nullptr, json::parse(R"({"alignment": {"x": -1, "y": 1}})"))->alignment,
              (Alignment{-1, 1}));
}

// Names are matched with case ignored: the getters ask for "trackColor" and "labelStyle" yet read
// the lower-case attributes.
TEST(StateAttributes, EachAttributeFormReadsItsAttributeAndTakesTheDefaultForTextThatIsNotJson)
{
    auto c = std::make_shared<Control>();
    // barpadding is a bare number, which applies to every side and every state.
    c->attrs = AttributeMap(std::vector<AttributeMap::Entry>{
        {"barshape", R"({"hovered": {"type": "circle"}})"},
        {"barpadding", "6"},
        {"mousecursor", R"({"disabled": "forbidden", "": "click"})"},
        {"thumbicon", R"({"selected": "check"})"},
        {"trackcolor", R"("red")"},
        {"trackwidth", R"({"hovered": 3})"},
        {"labelstyle", R"({"": {"size": 11}})"},
        {"outline", R"({"focused": {"w": 2}})"},
        {"tooltip", R"("Hint")"},
        {"badge", R"("9")"},
        {"broken", "red"},
    });
    using S = ControlState;
    EXPECT_EQ(parseStateOutlinedBorder(*c)->resolve({S::hovered})->kind, OutlinedBorderShape::Kind::circle);
    EXPECT_EQ(parseStateEdgeInsets(*c)->resolve({}), EdgeInsets::all(6));
    EXPECT_EQ(parseStateMouseCursor(*c)->resolve({S::disabled}), MouseCursor::forbidden);
    EXPECT_EQ(parseStateIcon(*c)->resolve({S::selected})->ligature, "check");
    EXPECT_FALSE(parseStateIcon(*c)->resolve({}).has_value());
    // A plain string colour applies to every state, error included.
    EXPECT_EQ(parseStateColor(nullptr, *c, "trackColor")->resolve({S::error}), kRed);
    EXPECT_EQ(parseStateDouble(*c, "trackWidth")->resolve({S::hovered}), 3.0);
    EXPECT_EQ(parseStateTextStyle(nullptr, *c, "labelStyle")->resolve({})->fontSize, 11.0);
    // No theme and no colour: the side keeps BorderSide's default colour, with width 2.
    EXPECT_EQ(parseStateBorderSide(nullptr, *c, "outline")->resolve({S::focused}), (BorderSide{.width = 2}));
    EXPECT_EQ(parseTooltip(*c, nullptr)->message, "Hint");
    EXPECT_EQ(parseBadge(*c, nullptr)->label, "9");
    EXPECT_FALSE(parseStateColor(nullptr, *c, "absent").has_value());
    // The unquoted "red" is not JSON, so the getter gives nullopt instead of throwing.
    EXPECT_FALSE(parseStateColor(nullptr, *c, "broken").has_value()); // malformed: the default
}

// Names match whatever their case; an unknown name or nullopt gives the second argument.
TEST(MouseCursor, NamesMatchInAnyCaseAndUnknownNamesGiveTheDefault)
{
    EXPECT_EQ(parseMouseCursor("Click"), MouseCursor::click);
    EXPECT_EQ(parseMouseCursor("RESIZEUPLEFTDOWNRIGHT"), MouseCursor::resizeUpLeftDownRight);
    EXPECT_EQ(parseMouseCursor("zoomOut"), MouseCursor::zoomOut);
    EXPECT_EQ(parseMouseCursor("pointer", MouseCursor::basic), MouseCursor::basic);
    EXPECT_EQ(parseMouseCursor(std::nullopt, MouseCursor::text), MouseCursor::text);
}

// A bare string becomes the message with defaults: an 800 ms wait, padding 4 on all sides and no
// decoration. null gives no tooltip, and a number throws.
TEST(Tooltip, APlainStringWaits800MsWithPadding4)
{
    const auto tooltip = tooltipFromJson(json::parse(R"("Save")"), nullptr);
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->message, "Save");
    EXPECT_EQ(tooltip->waitDuration, std::chrono::milliseconds(800));
    EXPECT_EQ(tooltip->padding, EdgeInsets::all(4));
    EXPECT_FALSE(tooltip->decoration.has_value());
    EXPECT_FALSE(tooltipFromJson(json::parse("null"), nullptr).has_value());
    EXPECT_THROW((void)tooltipFromJson(json::parse("12"), nullptr), DecodeError);
}

// An object gets a decoration whose colour depends on isDark(), with a circular radius of 4 and
// tap-to-dismiss on; its own fields override these.
TEST(Tooltip, AnObjectIsDarkGreyInALightThemeAndWhiteInADarkOne)
{
    FakeTheme light;
    FakeTheme dark;
    dark.dark = true;
    // wait_duration is an object of units, so {"seconds": 1} is one second; "LongPress" matches
    // with its case ignored.
    const char* object = R"({"message": "Hi", "trigger_mode": "LongPress", "wait_duration": {"seconds": 1}})";
    const auto inLight = tooltipFromJson(json::parse(object), &light);
    ASSERT_TRUE(inLight && inLight->decoration);
    EXPECT_EQ(inLight->decoration->color, Color::fromArgb(0xFF616161u));
    EXPECT_EQ(inLight->decoration->borderRadius, BorderRadius::circular(4));
    EXPECT_TRUE(inLight->enableTapToDismiss);
    EXPECT_EQ(inLight->triggerMode, TooltipTriggerMode::longPress);
    EXPECT_EQ(inLight->waitDuration, std::chrono::seconds(1));
    // The same object in the dark theme changes the expected decoration colour.
    EXPECT_EQ(tooltipFromJson(json::parse(object), &dark)->decoration->color, Color::fromArgb(0xFFFFFFFFu));
    const auto custom = tooltipFromJson(
        json::parse(R"({"bgcolor": "blue", "border_radius": 0, "enable_tap_to_dismiss": false, "padding": {"t": 2}})"), &dark);
    EXPECT_EQ(custom->decoration->color, kBlue);
    // A border_radius of 0 still gives a circular radius of zero, not a missing one.
    EXPECT_EQ(custom->decoration->borderRadius, BorderRadius::circular(0));
    EXPECT_FALSE(custom->enableTapToDismiss);
    EXPECT_EQ(custom->padding, (EdgeInsets{.top = 2}));
}

// An empty object is a badge with no label that still has labelVisible true; a bare string becomes
// the label.
TEST(Badge, StringsAreLabelsAndAnEmptyObjectIsTheSmallBadge)
{
    const auto small = badgeFromJson(json::parse("{}"), nullptr);
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->label.has_value());
    EXPECT_TRUE(small->labelVisible);
    // text, bgcolor and label_visible map to label, backgroundColor and labelVisible; comparing
    // whole Badges also checks that every other field keeps its default.
    EXPECT_EQ(badgeFromJson(json::parse(R"({"text": "3", "bgcolor": "red", "label_visible": false})"), nullptr),
              (Badge{.label = "3", .labelVisible = false, .backgroundColor = kRed}));
    EXPECT_EQ(badgeFromJson(json::parse(R"("new")"), nullptr)->label, "new");
    EXPECT_FALSE(badgeFromJson(json::parse("null"), nullptr).has_value());
}

} // namespace
} // namespace kelvane
