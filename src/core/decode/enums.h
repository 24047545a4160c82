/*
 * Each enumeration gets one of two header shapes. One is an optional-returning parser with an
 * inline overload that takes a caller's default. The other is a single parser whose default is
 * fixed inside its definition. Callers pass an absent attribute as std::nullopt through
 * OptionalText. With the optional form, they can tell a missing or unknown name apart from a real
 * one. With the fixed form, they cannot.
 */
#pragma once
// Parsers of the named enumerations: the text is compared with each value name ignoring case;
// no text, or no match, gives the default (the caller's, or the one the value family fixes).
// Each is O(number of names).

#include "core/value/decoration.h"
#include "core/value/enums.h"
#include "core/value/image.h"

#include <optional>
#include <string_view>

namespace kelvane {

using OptionalText = std::optional<std::string_view>;

[[nodiscard]] std::optional<MainAxisAlignment> parseMainAxisAlignment(OptionalText text);
// The inline overload relies on value_or, so absent text and unmatched text both fall back to
// defaultValue. For example, parseMainAxisAlignment(std::nullopt, d) returns d without consulting
// any name. The other defaulted pairs in this header follow the same pattern.
[[nodiscard]] inline MainAxisAlignment parseMainAxisAlignment(OptionalText text, MainAxisAlignment defaultValue) { return parseMainAxisAlignment(text).value_or(defaultValue); }
[[nodiscard]] std::optional<CrossAxisAlignment> parseCrossAxisAlignment(OptionalText text);
[[nodiscard]] inline CrossAxisAlignment parseCrossAxisAlignment(OptionalText text, CrossAxisAlignment defaultValue) { return parseCrossAxisAlignment(text).value_or(defaultValue); }
// This is a fixed-default form with no optional overload. Text that matches no name gives the same
// result as the default's own name, and callers have no way to tell the two apart.
[[nodiscard]] WrapAlignment parseWrapAlignment(OptionalText text); // default start
[[nodiscard]] std::optional<WrapCrossAlignment> parseWrapCrossAlignment(OptionalText text);
[[nodiscard]] inline WrapCrossAlignment parseWrapCrossAlignment(OptionalText text, WrapCrossAlignment defaultValue) { return parseWrapCrossAlignment(text).value_or(defaultValue); }
[[nodiscard]] std::optional<TabAlignment> parseTabAlignment(OptionalText text);
[[nodiscard]] inline TabAlignment parseTabAlignment(OptionalText text, TabAlignment defaultValue) { return parseTabAlignment(text).value_or(defaultValue); }
[[nodiscard]] std::optional<Clip> parseClip(OptionalText text);
[[nodiscard]] inline Clip parseClip(OptionalText text, Clip defaultValue) { return parseClip(text).value_or(defaultValue); }
[[nodiscard]] std::optional<BoxShape> parseBoxShape(OptionalText text);
[[nodiscard]] inline BoxShape parseBoxShape(OptionalText text, BoxShape defaultValue) { return parseBoxShape(text).value_or(defaultValue); }
[[nodiscard]] std::optional<StrokeCap> parseStrokeCap(OptionalText text);
[[nodiscard]] inline StrokeCap parseStrokeCap(OptionalText text, StrokeCap defaultValue) { return parseStrokeCap(text).value_or(defaultValue); }
[[nodiscard]] StrokeJoin parseStrokeJoin(OptionalText text); // default miter
[[nodiscard]] std::optional<Axis> parseAxis(OptionalText text);
[[nodiscard]] inline Axis parseAxis(OptionalText text, Axis defaultValue) { return parseAxis(text).value_or(defaultValue); }
[[nodiscard]] StackFit parseStackFit(OptionalText text); // default loose
[[nodiscard]] ScrollMode parseScrollMode(OptionalText text); // default none
// This has only the optional form and no defaulted overload, so every caller must choose its own
// fallback when the result is nullopt. The other optional-only parsers below work the same way.
[[nodiscard]] std::optional<Orientation> parseOrientation(OptionalText text);
[[nodiscard]] LabelPosition parseLabelPosition(OptionalText text); // default right
[[nodiscard]] std::optional<ListTileStyle> parseListTileStyle(OptionalText text);
[[nodiscard]] std::optional<ListTileTitleAlignment> parseListTileTitleAlignment(OptionalText text);
[[nodiscard]] ListTileControlAffinity parseListTileControlAffinity(OptionalText text); // default platform
[[nodiscard]] std::optional<PopupMenuPosition> parsePopupMenuPosition(OptionalText text);
[[nodiscard]] std::optional<SnackBarBehavior> parseSnackBarBehavior(OptionalText text);
[[nodiscard]] std::optional<SliderInteraction> parseSliderInteraction(OptionalText text);
[[nodiscard]] CardVariant parseCardVariant(OptionalText text); // default elevated
[[nodiscard]] Assertiveness parseAssertiveness(OptionalText text); // default polite
[[nodiscard]] std::optional<PointerDeviceKind> parsePointerDeviceKind(OptionalText text);
[[nodiscard]] std::optional<NavigationDestinationLabelBehavior> parseNavigationDestinationLabelBehavior(OptionalText text);
[[nodiscard]] DatePickerMode parseDatePickerMode(OptionalText text); // default day
[[nodiscard]] DatePickerEntryMode parseDatePickerEntryMode(OptionalText text); // default calendar
[[nodiscard]] std::optional<DatePickerDateOrder> parseDatePickerDateOrder(OptionalText text);
[[nodiscard]] TimePickerEntryMode parseTimePickerEntryMode(OptionalText text); // default dial
[[nodiscard]] CupertinoDatePickerMode parseCupertinoDatePickerMode(OptionalText text); // default dateAndTime
[[nodiscard]] CupertinoTimerPickerMode parseCupertinoTimerPickerMode(OptionalText text); // default hms
// Gradient decoding uses the defaulted overload with clamp. Blur decoding keeps the optional form,
// so an unknown or absent tile mode there stays unset.
[[nodiscard]] std::optional<TileMode> parseTileMode(OptionalText text);
[[nodiscard]] inline TileMode parseTileMode(OptionalText text, TileMode defaultValue) { return parseTileMode(text).value_or(defaultValue); }
[[nodiscard]] std::optional<BoxFit> parseBoxFit(OptionalText text);
[[nodiscard]] ImageRepeat parseImageRepeat(OptionalText text); // default noRepeat
[[nodiscard]] FilterQuality parseFilterQuality(OptionalText text); // default medium
// Colour-filter decoding uses the optional form, and there a missing or unknown blend mode makes
// the whole filter nullopt.
[[nodiscard]] std::optional<BlendMode> parseBlendMode(OptionalText text);
[[nodiscard]] inline BlendMode parseBlendMode(OptionalText text, BlendMode defaultValue) { return parseBlendMode(text).value_or(defaultValue); }

// Compared exactly: "circular" or "auto"; anything else gives none.
[[nodiscard]] std::optional<NotchedShape> parseNotchedShape(OptionalText text);

} // namespace kelvane
