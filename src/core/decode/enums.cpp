/*
 * Maps attribute text to layout and widget enumerations. Each kind has a constant table of name
 * and value pairs searched by enumFromName, which ignores case, so "spacebetween" and
 * "SPACEBETWEEN" both match "spaceBetween" and a table entry is matched only by its whole name.
 * Parsers that return optional give nullopt for absent or unknown text and leave the default to
 * their caller. The others fold both cases into one fixed value written in their own line.
 * parseNotchedShape alone uses no table and compares exactly.
 */
#include "core/decode/enums.h"

#include "core/decode/enum_table.h"

#include <utility>

namespace kelvane {
namespace {

// Names keep their camelCase spelling for reading only; matching ignores case. A name appears at
// most once per table, so at most one entry can match.
constexpr std::pair<std::string_view, MainAxisAlignment> kMainAxisAlignmentNames[] = {
    {"start", MainAxisAlignment::start}, {"end", MainAxisAlignment::end}, {"center", MainAxisAlignment::center}, {"spaceBetween", MainAxisAlignment::spaceBetween}, {"spaceAround", MainAxisAlignment::spaceAround}, {"spaceEvenly", MainAxisAlignment::spaceEvenly},
};
// "stretch" and "baseline" exist only here, not in the wrap cross table below.
constexpr std::pair<std::string_view, CrossAxisAlignment> kCrossAxisAlignmentNames[] = {
    {"start", CrossAxisAlignment::start}, {"end", CrossAxisAlignment::end}, {"center", CrossAxisAlignment::center}, {"stretch", CrossAxisAlignment::stretch}, {"baseline", CrossAxisAlignment::baseline},
};
// The same six names as the main-axis table, but a distinct enumeration, so it needs its own
// table.
constexpr std::pair<std::string_view, WrapAlignment> kWrapAlignmentNames[] = {
    {"start", WrapAlignment::start}, {"end", WrapAlignment::end}, {"center", WrapAlignment::center}, {"spaceBetween", WrapAlignment::spaceBetween}, {"spaceAround", WrapAlignment::spaceAround}, {"spaceEvenly", WrapAlignment::spaceEvenly},
};
// Only three names: "spaceBetween" and the like are unknown here and give nullopt.
constexpr std::pair<std::string_view, WrapCrossAlignment> kWrapCrossAlignmentNames[] = {
    {"start", WrapCrossAlignment::start}, {"end", WrapCrossAlignment::end}, {"center", WrapCrossAlignment::center},
};
// "start" and "startOffset" are separate entries; whole-name matching keeps "start" from matching
// the longer name.
constexpr std::pair<std::string_view, TabAlignment> kTabAlignmentNames[] = {
    {"start", TabAlignment::start}, {"startOffset", TabAlignment::startOffset}, {"fill", TabAlignment::fill}, {"center", TabAlignment::center},
};
// "none" recurs in several tables, but each parser searches only its own table, so the same word
// yields a different enumeration per parser.
constexpr std::pair<std::string_view, Clip> kClipNames[] = {
    {"none", Clip::none}, {"hardEdge", Clip::hardEdge}, {"antiAlias", Clip::antiAlias}, {"antiAliasWithSaveLayer", Clip::antiAliasWithSaveLayer},
};
constexpr std::pair<std::string_view, BoxShape> kBoxShapeNames[] = {
    {"rectangle", BoxShape::rectangle}, {"circle", BoxShape::circle},
};
// "round" also appears in the join table below; the two are unrelated values.
constexpr std::pair<std::string_view, StrokeCap> kStrokeCapNames[] = {
    {"butt", StrokeCap::butt}, {"round", StrokeCap::round}, {"square", StrokeCap::square},
};
constexpr std::pair<std::string_view, StrokeJoin> kStrokeJoinNames[] = {
    {"miter", StrokeJoin::miter}, {"round", StrokeJoin::round}, {"bevel", StrokeJoin::bevel},
};
// Two entries; any other text, such as "x", gives nullopt.
constexpr std::pair<std::string_view, Axis> kAxisNames[] = {
    {"horizontal", Axis::horizontal}, {"vertical", Axis::vertical},
};
constexpr std::pair<std::string_view, StackFit> kStackFitNames[] = {
    {"loose", StackFit::loose}, {"expand", StackFit::expand}, {"passthrough", StackFit::passthrough},
};
// auto_ carries an underscore because auto is a C++ keyword; the name users write is still "auto".
constexpr std::pair<std::string_view, ScrollMode> kScrollModeNames[] = {
    {"none", ScrollMode::none}, {"auto", ScrollMode::auto_}, {"adaptive", ScrollMode::adaptive}, {"always", ScrollMode::always}, {"hidden", ScrollMode::hidden},
};
constexpr std::pair<std::string_view, Orientation> kOrientationNames[] = {
    {"portrait", Orientation::portrait}, {"landscape", Orientation::landscape},
};
constexpr std::pair<std::string_view, LabelPosition> kLabelPositionNames[] = {
    {"right", LabelPosition::right}, {"left", LabelPosition::left},
};
constexpr std::pair<std::string_view, ListTileStyle> kListTileStyleNames[] = {
    {"list", ListTileStyle::list}, {"drawer", ListTileStyle::drawer},
};
// Five entries; "center" here is a ListTileTitleAlignment, not an alignment from the tables above.
constexpr std::pair<std::string_view, ListTileTitleAlignment> kListTileTitleAlignmentNames[] = {
    {"threeLine", ListTileTitleAlignment::threeLine}, {"titleHeight", ListTileTitleAlignment::titleHeight}, {"top", ListTileTitleAlignment::top}, {"center", ListTileTitleAlignment::center}, {"bottom", ListTileTitleAlignment::bottom},
};
constexpr std::pair<std::string_view, ListTileControlAffinity> kListTileControlAffinityNames[] = {
    {"leading", ListTileControlAffinity::leading}, {"trailing", ListTileControlAffinity::trailing}, {"platform", ListTileControlAffinity::platform},
};
constexpr std::pair<std::string_view, PopupMenuPosition> kPopupMenuPositionNames[] = {
    {"over", PopupMenuPosition::over}, {"under", PopupMenuPosition::under},
};
constexpr std::pair<std::string_view, SnackBarBehavior> kSnackBarBehaviorNames[] = {
    {"fixed", SnackBarBehavior::fixed}, {"floating", SnackBarBehavior::floating},
};
constexpr std::pair<std::string_view, SliderInteraction> kSliderInteractionNames[] = {
    {"tapAndSlide", SliderInteraction::tapAndSlide}, {"tapOnly", SliderInteraction::tapOnly}, {"slideOnly", SliderInteraction::slideOnly}, {"slideThumb", SliderInteraction::slideThumb},
};
constexpr std::pair<std::string_view, CardVariant> kCardVariantNames[] = {
    {"elevated", CardVariant::elevated}, {"filled", CardVariant::filled}, {"outlined", CardVariant::outlined},
};
constexpr std::pair<std::string_view, Assertiveness> kAssertivenessNames[] = {
    {"polite", Assertiveness::polite}, {"assertive", Assertiveness::assertive},
};
// "unknown" is a real entry, so that text gives PointerDeviceKind::unknown, while other unmatched
// text gives nullopt.
constexpr std::pair<std::string_view, PointerDeviceKind> kPointerDeviceKindNames[] = {
    {"touch", PointerDeviceKind::touch}, {"mouse", PointerDeviceKind::mouse}, {"stylus", PointerDeviceKind::stylus}, {"invertedStylus", PointerDeviceKind::invertedStylus}, {"trackpad", PointerDeviceKind::trackpad}, {"unknown", PointerDeviceKind::unknown},
};
constexpr std::pair<std::string_view, NavigationDestinationLabelBehavior> kNavigationDestinationLabelBehaviorNames[] = {
    {"alwaysShow", NavigationDestinationLabelBehavior::alwaysShow}, {"alwaysHide", NavigationDestinationLabelBehavior::alwaysHide}, {"onlyShowSelected", NavigationDestinationLabelBehavior::onlyShowSelected},
};
constexpr std::pair<std::string_view, DatePickerMode> kDatePickerModeNames[] = {
    {"day", DatePickerMode::day}, {"year", DatePickerMode::year},
};
// "input" and "inputOnly" also appear in the time-picker table; each parser reads only its own.
constexpr std::pair<std::string_view, DatePickerEntryMode> kDatePickerEntryModeNames[] = {
    {"calendar", DatePickerEntryMode::calendar}, {"input", DatePickerEntryMode::input}, {"calendarOnly", DatePickerEntryMode::calendarOnly}, {"inputOnly", DatePickerEntryMode::inputOnly},
};
// Three-letter codes matched ignoring case, so "DMY" gives dmy.
constexpr std::pair<std::string_view, DatePickerDateOrder> kDatePickerDateOrderNames[] = {
    {"dmy", DatePickerDateOrder::dmy}, {"mdy", DatePickerDateOrder::mdy}, {"ymd", DatePickerDateOrder::ymd}, {"ydm", DatePickerDateOrder::ydm},
};
constexpr std::pair<std::string_view, TimePickerEntryMode> kTimePickerEntryModeNames[] = {
    {"dial", TimePickerEntryMode::dial}, {"input", TimePickerEntryMode::input}, {"dialOnly", TimePickerEntryMode::dialOnly}, {"inputOnly", TimePickerEntryMode::inputOnly},
};
constexpr std::pair<std::string_view, CupertinoDatePickerMode> kCupertinoDatePickerModeNames[] = {
    {"time", CupertinoDatePickerMode::time}, {"date", CupertinoDatePickerMode::date}, {"dateAndTime", CupertinoDatePickerMode::dateAndTime}, {"monthYear", CupertinoDatePickerMode::monthYear},
};
// Whole names only: "h" or "hmss" match nothing, even though "hm" and "hms" are present.
constexpr std::pair<std::string_view, CupertinoTimerPickerMode> kCupertinoTimerPickerModeNames[] = {
    {"hm", CupertinoTimerPickerMode::hm}, {"ms", CupertinoTimerPickerMode::ms}, {"hms", CupertinoTimerPickerMode::hms},
};
constexpr std::pair<std::string_view, TileMode> kTileModeNames[] = {
    {"clamp", TileMode::clamp}, {"repeated", TileMode::repeated}, {"mirror", TileMode::mirror}, {"decal", TileMode::decal},
};
constexpr std::pair<std::string_view, BoxFit> kBoxFitNames[] = {
    {"fill", BoxFit::fill}, {"contain", BoxFit::contain}, {"cover", BoxFit::cover}, {"fitWidth", BoxFit::fitWidth}, {"fitHeight", BoxFit::fitHeight}, {"none", BoxFit::none}, {"scaleDown", BoxFit::scaleDown},
};
// "repeat", "repeatX" and "repeatY" are distinct whole names; none is a prefix match of another.
constexpr std::pair<std::string_view, ImageRepeat> kImageRepeatNames[] = {
    {"repeat", ImageRepeat::repeat}, {"repeatX", ImageRepeat::repeatX}, {"repeatY", ImageRepeat::repeatY}, {"noRepeat", ImageRepeat::noRepeat},
};
constexpr std::pair<std::string_view, FilterQuality> kFilterQualityNames[] = {
    {"none", FilterQuality::none}, {"low", FilterQuality::low}, {"medium", FilterQuality::medium}, {"high", FilterQuality::high},
};
// xor_ avoids xor, which C++ reserves as an alternative token for ^. All 29 modes are searched
// linearly on each call.
constexpr std::pair<std::string_view, BlendMode> kBlendModeNames[] = {
    {"clear", BlendMode::clear}, {"src", BlendMode::src}, {"dst", BlendMode::dst}, {"srcOver", BlendMode::srcOver}, {"dstOver", BlendMode::dstOver}, {"srcIn", BlendMode::srcIn}, {"dstIn", BlendMode::dstIn}, {"srcOut", BlendMode::srcOut}, {"dstOut", BlendMode::dstOut}, {"srcATop", BlendMode::srcATop}, {"dstATop", BlendMode::dstATop}, {"xor", BlendMode::xor_}, {"plus", BlendMode::plus}, {"modulate", BlendMode::modulate}, {"screen", BlendMode::screen}, {"overlay", BlendMode::overlay}, {"darken", BlendMode::darken}, {"lighten", BlendMode::lighten}, {"colorDodge", BlendMode::colorDodge}, {"colorBurn", BlendMode::colorBurn}, {"hardLight", BlendMode::hardLight}, {"softLight", BlendMode::softLight}, {"difference", BlendMode::difference}, {"exclusion", BlendMode::exclusion}, {"multiply", BlendMode::multiply}, {"hue", BlendMode::hue}, {"saturation", BlendMode::saturation}, {"color", BlendMode::color}, {"luminosity", BlendMode::luminosity},
};

} // namespace

// nullopt for absent or unknown text, so the caller keeps its own default.
std::optional<MainAxisAlignment> parseMainAxisAlignment(OptionalText text) { return enumFromName<MainAxisAlignment>(kMainAxisAlignmentNames, text); }
std::optional<CrossAxisAlignment> parseCrossAxisAlignment(OptionalText text) { return enumFromName<CrossAxisAlignment>(kCrossAxisAlignmentNames, text); }
// Absent and unknown text both become start, so a caller cannot tell them apart.
WrapAlignment parseWrapAlignment(OptionalText text) { return enumFromName<WrapAlignment>(kWrapAlignmentNames, text).value_or(WrapAlignment::start); }
std::optional<WrapCrossAlignment> parseWrapCrossAlignment(OptionalText text) { return enumFromName<WrapCrossAlignment>(kWrapCrossAlignmentNames, text); }
// Returns optional; the caller decides what no tab alignment means.
std::optional<TabAlignment> parseTabAlignment(OptionalText text) { return enumFromName<TabAlignment>(kTabAlignmentNames, text); }
std::optional<Clip> parseClip(OptionalText text) { return enumFromName<Clip>(kClipNames, text); }
std::optional<BoxShape> parseBoxShape(OptionalText text) { return enumFromName<BoxShape>(kBoxShapeNames, text); }
std::optional<StrokeCap> parseStrokeCap(OptionalText text) { return enumFromName<StrokeCap>(kStrokeCapNames, text); }
// Absent or unknown text gives miter.
StrokeJoin parseStrokeJoin(OptionalText text) { return enumFromName<StrokeJoin>(kStrokeJoinNames, text).value_or(StrokeJoin::miter); }
std::optional<Axis> parseAxis(OptionalText text) { return enumFromName<Axis>(kAxisNames, text); }
// Absent or unknown text gives loose.
StackFit parseStackFit(OptionalText text) { return enumFromName<StackFit>(kStackFitNames, text).value_or(StackFit::loose); }
// Absent or unknown text gives none, so an unrecognised word turns scrolling off rather than
// failing.
ScrollMode parseScrollMode(OptionalText text) { return enumFromName<ScrollMode>(kScrollModeNames, text).value_or(ScrollMode::none); }
std::optional<Orientation> parseOrientation(OptionalText text) { return enumFromName<Orientation>(kOrientationNames, text); }
// Absent or unknown text gives right.
LabelPosition parseLabelPosition(OptionalText text) { return enumFromName<LabelPosition>(kLabelPositionNames, text).value_or(LabelPosition::right); }
std::optional<ListTileStyle> parseListTileStyle(OptionalText text) { return enumFromName<ListTileStyle>(kListTileStyleNames, text); }
std::optional<ListTileTitleAlignment> parseListTileTitleAlignment(OptionalText text) { return enumFromName<ListTileTitleAlignment>(kListTileTitleAlignmentNames, text); }
// Absent or unknown text gives platform.
ListTileControlAffinity parseListTileControlAffinity(OptionalText text) { return enumFromName<ListTileControlAffinity>(kListTileControlAffinityNames, text).value_or(ListTileControlAffinity::platform); }
std::optional<PopupMenuPosition> parsePopupMenuPosition(OptionalText text) { return enumFromName<PopupMenuPosition>(kPopupMenuPositionNames, text); }
std::optional<SnackBarBehavior> parseSnackBarBehavior(OptionalText text) { return enumFromName<SnackBarBehavior>(kSnackBarBehaviorNames, text); }
std::optional<SliderInteraction> parseSliderInteraction(OptionalText text) { return enumFromName<SliderInteraction>(kSliderInteractionNames, text); }
// Absent or unknown text gives elevated.
CardVariant parseCardVariant(OptionalText text) { return enumFromName<CardVariant>(kCardVariantNames, text).value_or(CardVariant::elevated); }
// Absent or unknown text gives polite.
Assertiveness parseAssertiveness(OptionalText text) { return enumFromName<Assertiveness>(kAssertivenessNames, text).value_or(Assertiveness::polite); }
// Only the literal "unknown" gives the unknown kind; other unmatched text is nullopt.
std::optional<PointerDeviceKind> parsePointerDeviceKind(OptionalText text) { return enumFromName<PointerDeviceKind>(kPointerDeviceKindNames, text); }
std::optional<NavigationDestinationLabelBehavior> parseNavigationDestinationLabelBehavior(OptionalText text) { return enumFromName<NavigationDestinationLabelBehavior>(kNavigationDestinationLabelBehaviorNames, text); }
// Absent or unknown text gives day.
DatePickerMode parseDatePickerMode(OptionalText text) { return enumFromName<DatePickerMode>(kDatePickerModeNames, text).value_or(DatePickerMode::day); }
// Absent or unknown text gives calendar.
DatePickerEntryMode parseDatePickerEntryMode(OptionalText text) { return enumFromName<DatePickerEntryMode>(kDatePickerEntryModeNames, text).value_or(DatePickerEntryMode::calendar); }
std::optional<DatePickerDateOrder> parseDatePickerDateOrder(OptionalText text) { return enumFromName<DatePickerDateOrder>(kDatePickerDateOrderNames, text); }
// Absent or unknown text gives dial.
TimePickerEntryMode parseTimePickerEntryMode(OptionalText text) { return enumFromName<TimePickerEntryMode>(kTimePickerEntryModeNames, text).value_or(TimePickerEntryMode::dial); }
// Absent or unknown text gives dateAndTime.
CupertinoDatePickerMode parseCupertinoDatePickerMode(OptionalText text) { return enumFromName<CupertinoDatePickerMode>(kCupertinoDatePickerModeNames, text).value_or(CupertinoDatePickerMode::dateAndTime); }
// Absent or unknown text gives hms.
CupertinoTimerPickerMode parseCupertinoTimerPickerMode(OptionalText text) { return enumFromName<CupertinoTimerPickerMode>(kCupertinoTimerPickerModeNames, text).value_or(CupertinoTimerPickerMode::hms); }
std::optional<TileMode> parseTileMode(OptionalText text) { return enumFromName<TileMode>(kTileModeNames, text); }
std::optional<BoxFit> parseBoxFit(OptionalText text) { return enumFromName<BoxFit>(kBoxFitNames, text); }
// Absent or unknown text gives noRepeat.
ImageRepeat parseImageRepeat(OptionalText text) { return enumFromName<ImageRepeat>(kImageRepeatNames, text).value_or(ImageRepeat::noRepeat); }
// Absent or unknown text gives medium.
FilterQuality parseFilterQuality(OptionalText text) { return enumFromName<FilterQuality>(kFilterQualityNames, text).value_or(FilterQuality::medium); }
// Returns optional, so an unknown mode name leaves blending to the caller's default.
std::optional<BlendMode> parseBlendMode(OptionalText text) { return enumFromName<BlendMode>(kBlendModeNames, text); }

// Compared exactly and case-sensitively, unlike the table-based parsers, so "Circular" gives
// nullopt. An absent text compares unequal to both words. The text "auto" maps to the value
// automatic.
std::optional<NotchedShape> parseNotchedShape(OptionalText text)
{
    if (text == "circular")
        return NotchedShape::circular;
    if (text == "auto")
        return NotchedShape::automatic;
    return std::nullopt;
}

} // namespace kelvane
