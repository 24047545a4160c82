#pragma once
// Plain geometry values decoded from attributes: offsets, insets, alignments, radii, constraints.
// All lengths are logical pixels.

#include <limits>
#include <optional>

namespace kelvane {

struct Offset {
    double x = 0;
    double y = 0;
    friend bool operator==(const Offset&, const Offset&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

} // namespace kelvane
