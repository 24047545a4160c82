/*
 * Turns an attribute into a map from breakpoint name to number, and picks the number that applies
 * at a given page width. parseResponsiveNumber reads the attribute once. It spreads a JSON object
 * over its keys or puts a plain value under "", and it always leaves a "" entry.
 * getBreakpointNumber then scans the map and matches each key against the fixed breakpoint table.
 */
#include "core/decode/responsive.h"

#include "core/control.h"
#include "core/decode/json.h"
#include "core/util/text.h"

#include <optional>

namespace kelvane {
namespace {

struct Breakpoint {
    std::string_view name;
    double minWidth;
};
// Names are compared exactly, so "MD" is not a breakpoint and makes getBreakpointNumber throw.
constexpr Breakpoint kBreakpoints[] = {{"xs", 0}, {"sm", 576}, {"md", 768}, {"lg", 992}, {"xl", 1200}, {"xxl", 1400}};

std::optional<double> breakpointWidth(std::string_view name)
{
    for (const Breakpoint& b : kBreakpoints)
        if (b.name == name)
            return b.minWidth;
    return std::nullopt;
}

std::string describe(const ResponsiveNumber& number)
{
    std::string out = "{";
    for (const auto& [key, value] : number) {
        if (out.size() > 1)
            out += ", ";
        out += key + ": " + text::formatDouble(value);
    }
    return out + "}";
}

} // namespace

ResponsiveNumber parseResponsiveNumber(const Control& control, std::string_view attribute, double defaultNumber)
{
    ResponsiveNumber number;
    const auto value = readAttributeIsolated(control, attribute, [&] { return json::parseAttribute(control, attribute); });
    if (value) {
        json::Object o;
        if (value->get(o) == simdjson::SUCCESS) {
            for (auto field : o)
                number[std::string(field.key)] = json::toDouble(field.value, 0);
        } else {
            // A value that is not an object, such as 12, becomes {"": 12}.
            number[""] = json::toDouble(*value, 0);
        }
    }
    // try_emplace keeps a "" already read from the attribute and adds the default only when it is
    // missing.
    number.try_emplace("", defaultNumber);
    return number;
}

double getBreakpointNumber(const ResponsiveNumber& number, double width)
{
    std::optional<double> result;
    double best = 0;
    if (auto it = number.find(""); it != number.end())
        result = it->second;
    for (const auto& [key, value] : number) {
        if (key.empty())
            continue;
        auto minWidth = breakpointWidth(key);
        if (!minWidth)
            throw DecodeError("Unknown breakpoint: " + key);
        // Example: {"": 1, "sm": 2, "lg": 3} at width 800 gives 2, because sm (576) applies and lg
        // (992) does not. The >= lets "xs" (0) replace "" even though best starts at 0.
        if (*minWidth <= width && *minWidth >= best) {
            result = value;
            best = *minWidth;
        }
    }
    // A map from parseResponsiveNumber always has "", so only other maps with no key at or below
    // the width get here.
    if (!result)
        throw DecodeError("Responsive number not found for width=" + text::formatDouble(width) + ": " + describe(number));
    return *result;
}

} // namespace kelvane
