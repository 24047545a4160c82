/*
 * These tests pin down the JSON grammar and defaults of the geometry decoders: insets, alignments,
 * border sides and radii, outlined shapes, gradients, box decorations and shadows, constraints,
 * sizes and transforms. Most decoders take a parsed json::Element and return an optional, which is
 * empty for null or unknown kinds, and throw DecodeError when a value has the wrong JSON kind. The
 * parse* forms read a named attribute from a control built by controlWith.
 */
#include "core/decode/borders.h"
#include "core/decode/box.h"
#include "core/decode/geometry.h"
#include "core/decode/gradient.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kelvane {
namespace {

using testing::controlWith;

TEST(Insets, NumberFillsEverySideAndObjectDefaultsMissingSidesToZero)
{
    // A bare number fills all four sides; in an object, each missing side becomes 0.
    EXPECT_EQ(edgeInsetsFromJson(json::parse("8")), EdgeInsets::all(8));
    EXPECT_EQ(edgeInsetsFromJson(json::parse(R"({"l": 4})")), (EdgeInsets{4, 0, 0, 0}));
    // Inside an object a side can be a numeric string, and null counts as 0. A top-level string,
    // however, is refused with an error.
    EXPECT_EQ(edgeInsetsFromJson(json::parse(R"({"l": 1, "t": "2", "r": 3.5, "b": null})")), (EdgeInsets{1, 2, 3.5, 0}));
    EXPECT_FALSE(edgeInsetsFromJson(json::parse("null")));
    EXPECT_THROW((void)edgeInsetsFromJson(json::parse(R"("8")")), DecodeError);

    auto control = controlWith({{"padding", R"({"l": 1, "r": 2})"}, {"margin", "{"}});
    // With no attribute name given, the directional form read the padding attribute here: l = 1
    // and r = 2 land in the first and third fields.
    EXPECT_EQ(parseEdgeInsetsDirectional(*control), (EdgeInsetsDirectional{1, 0, 2, 0}));
    EXPECT_EQ(parseEdgeInsets(*control, "padding"), (EdgeInsets{1, 0, 2, 0}));
    EXPECT_FALSE(parseEdgeInsets(*control, "absent"));
    // The margin text "{" is not valid JSON. The attribute form gives an empty result instead of
    // throwing.
    EXPECT_FALSE(parseEdgeInsets(*control, "margin").has_value()); // malformed: the default
}

TEST(Alignments, ObjectsOnlyWithCentreDefaults)
{
    EXPECT_EQ(alignmentFromJson(json::parse(R"({"x": -1})")), (Alignment{-1, 0}));
    // An empty object yields the centre, so each missing axis is 0.
    EXPECT_EQ(alignmentFromJson(json::parse("{}")), Alignment::center());
    // Strings, numbers and arrays all throw, so alignments are accepted only as objects.
    for (const char* wrongKind : {R"("center")", "1", "[0, 1]"})
        EXPECT_THROW((void)alignmentFromJson(json::parse(wrongKind)), DecodeError) << wrongKind;
}

TEST(Borders, SideDefaultsToBlackInsideWithWidthOne)
{
    auto side = borderSideFromJson(nullptr, json::parse("{}"));
    // An empty object gives black, width 1 and -1 for the third field.
    EXPECT_EQ(side, (BorderSide{Color::fromArgb(0xFF000000u), 1.0, -1.0}));
    auto red = Color::fromArgb(0xFFFF0000u);
    // An unknown colour name falls back to the default passed as the third argument, not to black.
    EXPECT_EQ(borderSideFromJson(nullptr, json::parse(R"({"c": "nosuch"})"), red)->color, red);
    EXPECT_EQ(borderSideFromJson(nullptr, json::parse(R"({"c": "#00FF00", "w": 2, "sa": 0})")),
              (BorderSide{Color::fromArgb(0xFF00FF00u), 2.0, 0.0}));

    // Only the sides named in the object are set. The empty "l" object still produces a side with
    // its defaults.
    auto border = borderFromJson(nullptr, json::parse(R"({"t": {"w": 3}, "l": {}})"));
    ASSERT_TRUE(border);
    EXPECT_EQ(border->top->width, 3);
    EXPECT_TRUE(border->left);
    EXPECT_FALSE(border->right);
    EXPECT_FALSE(border->bottom);
}

TEST(Borders, RadiusAndOutlinedShapes)
{
    // A number gives the same circular radius at every corner; in an object, unnamed corners keep
    // the default Radius.
    EXPECT_EQ(borderRadiusFromJson(json::parse("6")), BorderRadius::circular(6));
    EXPECT_EQ(borderRadiusFromJson(json::parse(R"({"tl": 2, "br": 4})")),
              (BorderRadius{Radius::circular(2), {}, {}, Radius::circular(4)}));
    using Kind = OutlinedBorderShape::Kind;
    EXPECT_EQ(outlinedBorderFromJson(json::parse(R"({"type": "roundedRectangle", "radius": 8})")),
              (OutlinedBorderShape{Kind::roundedRectangle, BorderRadius::circular(8)}));
    EXPECT_EQ(outlinedBorderFromJson(json::parse(R"({"type": "stadium"})"))->kind, Kind::stadium);
    // The type is compared exactly.
    EXPECT_FALSE(outlinedBorderFromJson(json::parse(R"({"type": "Stadium"})")));
    // Without a type there is no shape, even when a radius is present.
    EXPECT_FALSE(outlinedBorderFromJson(json::parse(R"({"radius": 8})")));
}

TEST(Gradients, DefaultsPerKind)
{
    // The colour list mixes a palette name and hex, and both resolve without a theme.
    auto linear = gradientFromJson(nullptr, json::parse(R"({"type": "linear", "colors": ["red", "#0000FF"]})"));
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->begin, Alignment::centerLeft());
    EXPECT_EQ(linear->end, Alignment::centerRight());
    EXPECT_EQ(linear->colors.size(), 2u);
    EXPECT_EQ(linear->tileMode, TileMode::clamp);
    EXPECT_FALSE(linear->stops);
    EXPECT_FALSE(linear->rotation);

    auto radial = gradientFromJson(nullptr, json::parse(
        R"({"type": "radial", "colors": ["red"], "stops": [], "tile_mode": "MIRROR", "rotation": 1.5})"));
    EXPECT_EQ(radial->center, Alignment::center());
    EXPECT_EQ(radial->radius, 0.5);
    EXPECT_FALSE(radial->focal);
    EXPECT_FALSE(radial->stops); // an empty list spaces the colours evenly
    EXPECT_EQ(radial->tileMode, TileMode::mirror);
    EXPECT_EQ(radial->rotation, 1.5);

    // A sweep gradient is accepted with an empty colour list.
    auto sweep = gradientFromJson(nullptr, json::parse(R"({"type": "sweep", "colors": [], "stops": [0, 1], "end_angle": 3})"));
    EXPECT_EQ(sweep->kind, Gradient::Kind::sweep);
    EXPECT_EQ(sweep->endAngle, 3);
    EXPECT_EQ(sweep->stops, (std::vector<double>{0, 1}));

    // An unknown type gives no gradient instead of an error.
    EXPECT_FALSE(gradientFromJson(nullptr, json::parse(R"({"type": "conic"})")));
    // An unresolvable colour inside the list throws. A border side's colour falls back to a
    // default instead.
    EXPECT_THROW((void)gradientFromJson(nullptr, json::parse(R"({"type": "linear", "colors": ["red", "nosuch"]})")),
                 DecodeError);
    EXPECT_THROW((void)gradientFromJson(nullptr, json::parse(R"({"type": "linear", "colors": ["primary"]})")),
                 DecodeError); // a role without a theme does not resolve
}

TEST(BoxDecorations, CircleDropsRadiusAndBlendModeNeedsAFill)
{
    // The shape name is read case-insensitively. A circle discards any border_radius given with
    // it.
    auto circle = boxDecorationFromJson(nullptr, json::parse(R"({"shape": "CIRCLE", "border_radius": 8, "color": "red"})"), nullptr);
    EXPECT_EQ(circle->shape, BoxShape::circle);
    EXPECT_FALSE(circle->borderRadius);

    // Without a colour fill, blend_mode is dropped, but the radius is kept.
    auto noFill = boxDecorationFromJson(nullptr, json::parse(R"({"blend_mode": "multiply", "border_radius": 4})"), nullptr);
    EXPECT_FALSE(noFill->blendMode);
    EXPECT_EQ(noFill->borderRadius, BorderRadius::circular(4));

    // A single shadow object, not a list, is read as a one-element shadow list.
    auto filled = boxDecorationFromJson(nullptr, json::parse(R"({"blend_mode": "multiply", "color": "red",
        "shadow": {"blur_radius": 3, "blur_style": "OUTER"}})"), nullptr);
    EXPECT_EQ(filled->blendMode, BlendMode::multiply);
    ASSERT_EQ(filled->shadows.size(), 1u);
    EXPECT_EQ(filled->shadows[0].blurRadius, 3);
    EXPECT_EQ(filled->shadows[0].blurStyle, BlurStyle::normal); // compared as given: "OUTER" is no style

    // Empty details give no decoration.
    EXPECT_FALSE(boxDecorationFromDetails({}));
    // The details form applies the same two rules as the JSON form: a circle drops the radius, and
    // a blend mode without a fill is dropped.
    auto fromDetails = boxDecorationFromDetails({.blendMode = BlendMode::screen, .borderRadius = BorderRadius::circular(2),
                                                 .shape = BoxShape::circle});
    ASSERT_TRUE(fromDetails);
    EXPECT_FALSE(fromDetails->borderRadius);
    EXPECT_FALSE(fromDetails->blendMode);
}

TEST(BoxShadows, ListOrSingleObject)
{
    auto shadows = boxShadowsFromJson(nullptr, json::parse(
        R"([{"offset": [2, 3], "color": "blue", "spread_radius": 1}, {"blur_style": "inner"}])"));
    ASSERT_EQ(shadows->size(), 2u);
    EXPECT_EQ((*shadows)[0].offset, (Offset{2, 3}));
    EXPECT_EQ((*shadows)[0].spreadRadius, 1);
    EXPECT_EQ((*shadows)[1].color, Color::fromArgb(0xFF000000u));
    // Lower-case "inner" matches here, while "OUTER" above did not.
    EXPECT_EQ((*shadows)[1].blurStyle, BlurStyle::inner);
    // A single object also yields one shadow.
    EXPECT_EQ(boxShadowsFromJson(nullptr, json::parse(R"({"blur_radius": 5})"))->size(), 1u);
}

TEST(Constraints, UnboundedMaximaByDefault)
{
    auto c = boxConstraintsFromJson(json::parse(R"({"min_width": 10, "max_height": 50})"));
    // Unset maxima become kUnbounded and unset minima become 0.
    EXPECT_EQ(c, (BoxConstraints{10, BoxConstraints::kUnbounded, 0, 50}));
    EXPECT_EQ(sizeFromJson(json::parse(R"({"width": 3, "height": 4})")), (Size{3, 4}));
    // A size needs both fields as numbers; a missing field or a numeric string gives none.
    EXPECT_FALSE(sizeFromJson(json::parse(R"({"width": 3})")));
    EXPECT_FALSE(sizeFromJson(json::parse(R"({"width": "3", "height": 4})")));
}

TEST(Transforms, RotateScaleAndOffset)
{
    auto quarter = parseRotate(*controlWith({{"rotate", "1.5708"}}));
    // The attribute is in radians. 1.5708 differs from pi/2 = 1.570796... by about 4e-6, which is
    // within the 1e-4 tolerance.
    EXPECT_NEAR(quarter->angle, std::numbers::pi / 2, 1e-4);
    EXPECT_EQ(quarter->alignment, Alignment::center());
    EXPECT_EQ(rotateFromJson(json::parse(R"({"angle": 2, "alignment": {"x": -1, "y": -1}})")),
              (RotationDetails{2, {-1, -1}}));

    // A bare number sets the uniform scale and leaves the per-axis fields empty. The object form
    // sets only scale_x and scale_y.
    EXPECT_EQ(scaleFromJson(json::parse("2")), (ScaleDetails{2.0, {}, {}, Alignment::center()}));
    EXPECT_EQ(scaleFromJson(json::parse(R"({"scale_x": 2, "scale_y": 0.5})")),
              (ScaleDetails{{}, 2.0, 0.5, Alignment::center()}));

    EXPECT_EQ(offsetFromJson(json::parse("[0.5, 0]")), (Offset{0.5, 0}));
    // A missing coordinate in the object form becomes 0.
    EXPECT_EQ(offsetFromJson(json::parse(R"({"y": 2})")), (Offset{0, 2}));
    EXPECT_THROW((void)offsetFromJson(json::parse("[1]")), DecodeError); // one coordinate is no offset
    // A list may mix array and object points.
    EXPECT_EQ(parseOffsetList(*controlWith({{"points", R"([[1, 2], {"x": 3}])"}})),
              (std::vector<Offset>{{1, 2}, {3, 0}}));
}

} // namespace
} // namespace kelvane
