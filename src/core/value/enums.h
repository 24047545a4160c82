/*
 * Scoped enumerations for layout alignment, wrapping, clipping, stroke ends and joins, scrolling,
 * list tiles, menus, snack bars, sliders, cards, navigation labels, pointer kinds, and the date
 * and time pickers. Being enum class, none converts to int without an explicit cast. Their
 * underlying values follow declaration order from zero, so inserting an enumerator renumbers every
 * later one.
 */
#pragma once
// The named enumerations that control attributes use, with their value names as the Python
// side writes them (matched case-insensitively by the decoders).

namespace kelvane {

// MainAxisAlignment and WrapAlignment share enumerator names but are distinct types, so a value of
// one cannot be passed where the other is expected.
enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch, baseline };
enum class WrapAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class WrapCrossAlignment { start, end, center };
enum class TabAlignment { start, startOffset, fill, center };
enum class Clip { none, hardEdge, antiAlias, antiAliasWithSaveLayer };
enum class StrokeCap { butt, round, square };
enum class StrokeJoin { miter, round, bevel };
enum class Axis { horizontal, vertical };
enum class StackFit { loose, expand, passthrough };
// auto is a C++ keyword, hence the trailing underscore on that enumerator.
enum class ScrollMode { none, auto_, adaptive, always, hidden };
enum class Orientation { portrait, landscape };
enum class LabelPosition { right, left };
enum class ListTileStyle { list, drawer };
enum class ListTileTitleAlignment { threeLine, titleHeight, top, center, bottom };
enum class ListTileControlAffinity { leading, trailing, platform };
enum class PopupMenuPosition { over, under };
enum class SnackBarBehavior { fixed, floating };
enum class SliderInteraction { tapAndSlide, tapOnly, slideOnly, slideThumb };
enum class CardVariant { elevated, filled, outlined };
enum class Assertiveness { polite, assertive };
// unknown is declared last, so the kinds before it keep their values if it is ever moved.
enum class PointerDeviceKind { touch, mouse, stylus, invertedStylus, trackpad, unknown };
enum class NavigationDestinationLabelBehavior { alwaysShow, alwaysHide, onlyShowSelected };
enum class DatePickerMode { day, year };
enum class DatePickerEntryMode { calendar, input, calendarOnly, inputOnly };
enum class DatePickerDateOrder { dmy, mdy, ymd, ydm };
enum class TimePickerEntryMode { dial, input, dialOnly, inputOnly };
enum class CupertinoDatePickerMode { time, date, dateAndTime, monthYear };
enum class CupertinoTimerPickerMode { hm, ms, hms };

// The notch that a bottom app bar cuts for a floating button.
enum class NotchedShape { circular, automatic };

} // namespace kelvane
