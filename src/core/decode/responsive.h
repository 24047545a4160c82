#pragma once
// Numbers that depend on the page width through the breakpoints xs 0, sm 576, md 768, lg 992,
// xl 1200 and xxl 1400 (logical pixels).

#include <map>
#include <string>
#include <string_view>

namespace kelvane {

class Control;

using ResponsiveNumber = std::map<std::string, double>;

// An object maps each breakpoint name to a number; any other value v is {"": v}; an absent
// attribute an empty map. `defaultNumber` is entered under "" unless the map has it.
[[nodiscard]] ResponsiveNumber parseResponsiveNumber(const Control& control, std::string_view attribute,
                                                     double defaultNumber);

// The value of the largest breakpoint at most `width` ("" counts as below "xs"). Raises DecodeError
// "Unknown breakpoint: …" for a key that is no breakpoint and "Responsive number not found for
// width=…" when nothing applies. O(entries).
[[nodiscard]] double getBreakpointNumber(const ResponsiveNumber& number, double width);

} // namespace kelvane
