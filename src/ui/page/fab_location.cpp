/*
 * Turns a control attribute into a FabLocation, and a FabLocation into the button's top-left
 * corner. Parsing tries an offset first and falls back to a case-blind name lookup; a name that is
 * not known keeps the default place. fabPosition uses an offset directly, measured from the
 * bottom-right corner. Otherwise placementOf splits a named place into a column, a row and a mini
 * flag: the column gives x, mirrored for right-to-left, and the row gives y against the app bar
 * and the bottom bar.
 */
#include "ui/page/fab_location.h"

#include "core/decode/geometry.h"
#include "core/util/log.h"
#include "core/util/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kelvane::ui {
namespace {

// Lowercase names matched exactly against the lowercased value; the lookup is a linear scan, so
// the order of entries does not matter.
constexpr std::array<std::pair<std::string_view, FabPlace>, 18> kPlaces = {{
    {"centerdocked", FabPlace::centerDocked},         {"centerfloat", FabPlace::centerFloat},
    {"centertop", FabPlace::centerTop},               {"endcontained", FabPlace::endContained},
    {"enddocked", FabPlace::endDocked},               {"endfloat", FabPlace::endFloat},
    {"endtop", FabPlace::endTop},                     {"minicenterdocked", FabPlace::miniCenterDocked},
    {"minicenterfloat", FabPlace::miniCenterFloat},   {"minicentertop", FabPlace::miniCenterTop},
    {"miniendfloat", FabPlace::miniEndFloat},         {"miniendtop", FabPlace::miniEndTop},
    {"ministartdocked", FabPlace::miniStartDocked},   {"ministartfloat", FabPlace::miniStartFloat},
    {"ministarttop", FabPlace::miniStartTop},         {"startdocked", FabPlace::startDocked},
    {"startfloat", FabPlace::startFloat},             {"starttop", FabPlace::startTop},
}};

enum class Column { start, center, end };
enum class Row { top, floating, docked, contained };

struct Placement {
    Column column;
    Row row;
    bool mini;
};

Placement placementOf(FabPlace place)
{
    switch (place) {
    case FabPlace::centerDocked: return {Column::center, Row::docked, false};
    case FabPlace::centerFloat: return {Column::center, Row::floating, false};
    case FabPlace::centerTop: return {Column::center, Row::top, false};
    case FabPlace::endContained: return {Column::end, Row::contained, false};
    case FabPlace::endDocked: return {Column::end, Row::docked, false};
    case FabPlace::endFloat: return {Column::end, Row::floating, false};
    case FabPlace::endTop: return {Column::end, Row::top, false};
    case FabPlace::miniCenterDocked: return {Column::center, Row::docked, true};
    case FabPlace::miniCenterFloat: return {Column::center, Row::floating, true};
    case FabPlace::miniCenterTop: return {Column::center, Row::top, true};
    case FabPlace::miniEndFloat: return {Column::end, Row::floating, true};
    case FabPlace::miniEndTop: return {Column::end, Row::top, true};
    case FabPlace::miniStartDocked: return {Column::start, Row::docked, true};
    case FabPlace::miniStartFloat: return {Column::start, Row::floating, true};
    case FabPlace::miniStartTop: return {Column::start, Row::top, true};
    case FabPlace::startDocked: return {Column::start, Row::docked, false};
    case FabPlace::startFloat: return {Column::start, Row::floating, false};
    case FabPlace::startTop: return {Column::start, Row::top, false};
    }
    // Reached only for a value outside the enumeration; it gives endFloat's placement.
    return {Column::end, Row::floating, false};
}

} // namespace

FabLocation parseFloatingActionButtonLocation(const Control& control, std::string_view attribute, FabPlace defaultPlace)
{
    // Returned unchanged when the attribute is absent.
    FabLocation location{defaultPlace, std::nullopt};
    const auto* value = control.attr(attribute);
    if (!value)
        return location;
    // parseOffset may throw on text that is not JSON, and may return nothing for JSON that is not
    // an offset; both cases fall through to the name lookup.
    try {
        if (auto offset = parseOffset(control, attribute)) {
            location.offset = QPointF(offset->x, offset->y);
            return location;
        }
    } catch (const std::exception&) {
        // Not JSON: a position name.
    }
    // "EndDocked" becomes "enddocked" and matches; an unmatched name leaves defaultPlace in place.
    const std::string name = text::toLower(*value);
    for (const auto& [key, place] : kPlaces)
        if (key == name)
            location.place = place;
    return location;
}

QPointF fabPosition(const FabLocation& location, const ScaffoldGeometry& scaffold, QSizeF fab)
{
    const double width = scaffold.size.width(), height = scaffold.size.height();
    // The button's size is ignored here: a 400×800 scaffold with offset (72, 72) gives (328, 728).
    if (location.offset)
        return {width - location.offset->x(), height - location.offset->y()};

    const Placement p = placementOf(location.place);
    // The side margin is 16, or 12 for a mini button.
    const double sideMargin = kFabMargin - (p.mini ? kMiniFabAdjustment : 0);
    double x = 0;
    switch (p.column) {
    case Column::start: x = sideMargin; break;
    case Column::center: x = (width - fab.width()) / 2; break;
    case Column::end: x = width - sideMargin - fab.width(); break;
    }
    // Mirrors the start and end columns: start on a 400-wide scaffold with a 56-wide button gives
    // 16, which mirrors to 400 − 16 − 56 = 328. The centre column is already symmetric.
    if (scaffold.rightToLeft && p.column != Column::center)
        x = width - x - fab.width();

    // The bottom of the content area, above any bottom bar.
    const double contentBottom = height - scaffold.bottomBarHeight;
    double y = 0;
    switch (p.row) {
    // Centres the button on the app bar's bottom edge: a bar 56 high and a 56-high button give y =
    // 28.
    case Row::top: y = scaffold.appBarHeight - fab.height() / 2; break;
    // Height 800, no bottom bar and a 56-high button give 800 − 16 − 56 = 728.
    case Row::floating: y = contentBottom - kFabMargin - fab.height(); break;
    // Centred on the content bottom but never past the scaffold's bottom. With no bar, min(772,
    // 744) = 744; with an 80-high bar, min(692, 744) = 692.
    case Row::docked: y = std::min(contentBottom - fab.height() / 2, height - fab.height()); break;
    // Centred inside the bottom bar: with an 80-high bar on height 800 and a 56-high button, y =
    // 720 + 12 = 732.
    case Row::contained: y = contentBottom + (scaffold.bottomBarHeight - fab.height()) / 2; break;
    }
    return {x, y};
}

} // namespace kelvane::ui
