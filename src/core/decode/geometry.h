#pragma once
// Insets, alignments, offsets, sizes, constraints and transforms. Each value has a JSON form
// (`…FromJson`: JSON null gives nullopt) and an attribute form (`parse…`: an absent attribute gives
// nullopt, otherwise the text is parsed as JSON). Malformed JSON and a wrong JSON kind raise DecodeError.
// All are O(size of the value).

#include "core/decode/json.h"
#include "core/value/geometry.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

class Control;

// A number gives that value on all four sides; an object gives "l", "t", "r", "b" (default 0).
[[nodiscard]] std::optional<EdgeInsets> edgeInsetsFromJson(json::Element value);
[[nodiscard]] std::optional<EdgeInsets> parseEdgeInsets(const Control& control, std::string_view attribute);
// The same shapes with "l" as start and "r" as end; the attribute form always reads "padding".
[[nodiscard]] std::optional<EdgeInsetsDirectional> edgeInsetsDirectionalFromJson(json::Element value);
[[nodiscard]] std::optional<EdgeInsetsDirectional> parseEdgeInsetsDirectional(const Control& control);

// An object with "x" and "y" (default 0).
[[nodiscard]] std::optional<Alignment> alignmentFromJson(json::Element value);
[[nodiscard]] std::optional<Alignment> parseAlignment(const Control& control, std::string_view attribute);

// A list [x, y, …] or an object with "x" and "y"; missing coordinates are 0.
[[nodiscard]] std::optional<Offset> offsetFromJson(json::Element value);
[[nodiscard]] std::optional<Offset> parseOffset(const Control& control, std::string_view attribute);
// "points": a JSON list of offsets.
[[nodiscard]] std::optional<std::vector<Offset>> parseOffsetList(const Control& control);

// An object with numeric "width" and "height"; nullopt unless both are numbers.
[[nodiscard]] std::optional<Size> sizeFromJson(json::Element value);

// "min_width", "min_height" (default 0), "max_width", "max_height" (default unbounded).
[[nodiscard]] std::optional<BoxConstraints> boxConstraintsFromJson(json::Element value);
[[nodiscard]] std::optional<BoxConstraints> parseBoxConstraints(const Control& control, std::string_view attribute);

// "cursorRadius" as a number: a circular radius.
[[nodiscard]] std::optional<Radius> parseRadius(const Control& control);

// A number is the angle (about the centre); an object gives "angle" and "alignment".
[[nodiscard]] std::optional<RotationDetails> rotateFromJson(json::Element value);
[[nodiscard]] std::optional<RotationDetails> parseRotate(const Control& control); // "rotate"
// A number is the uniform factor; an object gives "scale", "scale_x", "scale_y" and "alignment".
[[nodiscard]] std::optional<ScaleDetails> scaleFromJson(json::Element value);
[[nodiscard]] std::optional<ScaleDetails> parseScale(const Control& control); // "scale"

} // namespace kelvane
