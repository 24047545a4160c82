// A malformed attribute spoils only itself: for every kind built so far, a record whose decodable
// attributes are all malformed still builds its children and applies its other attributes, and
// each bad value is reported once, naming the control and the attribute.
#include "ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane::ui::testing {
namespace {

// How the kind takes the child that the case gives it.
enum class ChildSlot { none, children, content };

// One kind under test: its type name, where its child goes, and what it needs in order to build.
struct MalformedCase {
    // Serves as the record's "t", as the suffix of its id and as the test's name. Every entry in
    // kCases is distinct and uses only lowercase letters, so each of those stays unique and valid.
    const char* type;
    ChildSlot slot;
    // Extra attributes (JSON object members) that the kind needs to build its child at all.
    const char* needs;
    // Every attribute the kind decodes from JSON or reads as a number or enumeration.
    std::vector<const char*> attributes;
};

// Attributes every kind reads through the common wrappers.
const std::vector<const char*> kCommonAttributes = {"tooltip", "badge", "rotate", "scale", "offset",
                                                    "animateOpacity", "animateSize", "aspectRatio", "theme"};

// Each listed attribute gets the malformed value, and every kind also gets kCommonAttributes, so
// kinds with an empty list are still checked through the common ones. needs supplies well-formed
// extras, such as a value, a URL or an open flag, so the malformed values are the only bad input
// the kind sees.
const std::vector<MalformedCase> kCases = {
    {"column", ChildSlot::children, "", {"spacing", "alignment", "horizontalAlignment", "runAlignment", "padding"}},
    {"row", ChildSlot::children, "", {"spacing", "alignment", "verticalAlignment", "runAlignment", "padding"}},
    {"stack", ChildSlot::children, "", {"alignment", "clipBehavior"}},
    {"container", ChildSlot::content, "",
     {"alignment", "padding", "margin", "bgColor", "borderRadius", "border", "shadow", "gradient", "image",
      "foregroundDecoration", "animate", "blendMode", "inkColor", "colorFilter", "blur"}},
    {"card", ChildSlot::content, "", {"color", "margin", "shadowColor", "shape", "surfaceTintColor", "elevation"}},
    {"responsiverow", ChildSlot::children, "", {"columns", "spacing", "runSpacing", "alignment", "verticalAlignment"}},
    {"listview", ChildSlot::children, "", {"padding", "spacing", "itemExtent", "semanticChildCount"}},
    {"gridview", ChildSlot::children, "", {"padding", "spacing", "runsCount", "maxExtent", "childAspectRatio"}},
    {"reorderablelistview", ChildSlot::children, "", {"padding", "autoScrollerVelocityScalar"}},
    {"safearea", ChildSlot::content, "", {"minimumPadding", "minimum"}},
    {"animatedswitcher", ChildSlot::content, "", {"duration", "reverseDuration", "switchInCurve", "transition"}},
    // A shader that does not decode is no shader, which the mask shows as its error box.
    {"shadermask", ChildSlot::content, R"("shader":"{\"type\":\"linear\",\"colors\":[\"red\",\"blue\"]}")",
     {"blendMode", "borderRadius"}},
    {"text", ChildSlot::none, R"("value":"words")", {"style", "color", "bgcolor", "size", "maxLines", "spans", "textAlign"}},
    {"markdown", ChildSlot::none, R"("value":"# Title")", {"mdStyleSheet", "codeTheme", "extensionSet"}},
    {"icon", ChildSlot::none, R"("name":"home")", {"color", "size", "shadows"}},
    {"image", ChildSlot::none, R"("src":"missing.png")", {"borderRadius", "color", "fit", "repeat", "width", "height"}},
    {"circleavatar", ChildSlot::content, "", {"bgColor", "radius", "maxRadius", "minRadius"}},
    {"divider", ChildSlot::none, "", {"color", "thickness", "height", "leadingIndent"}},
    {"verticaldivider", ChildSlot::none, "", {"color", "thickness", "width", "trailingIndent"}},
    {"progressbar", ChildSlot::none, "", {"value", "bgColor", "color", "borderRadius", "minHeight", "trackGap"}},
    {"progressring", ChildSlot::none, "", {"value", "bgColor", "color", "strokeWidth", "strokeCap", "padding",
                                           "sizeConstraints"}},
    {"placeholder", ChildSlot::content, "", {"color", "strokeWidth", "fallbackWidth"}},
    {"elevatedbutton", ChildSlot::none, R"("text":"Go")", {"bgcolor", "color", "style", "elevation"}},
    {"filledbutton", ChildSlot::none, R"("text":"Go")", {"bgcolor", "color", "style"}},
    {"filledtonalbutton", ChildSlot::none, R"("text":"Go")", {"bgcolor", "color", "style"}},
    {"textbutton", ChildSlot::content, "", {"style", "icon"}},
    {"outlinedbutton", ChildSlot::content, "", {"style"}},
    {"iconbutton", ChildSlot::none, R"("icon":"add")", {"style", "iconColor", "bgColor", "hoverColor", "padding", "iconSize", "alignment", "splashRadius"}},
    {"floatingactionbutton", ChildSlot::content, "", {"style", "bgColor", "foregroundColor", "elevation"}},
    {"cupertinobutton", ChildSlot::content, "", {"style", "bgColor", "color", "borderRadius", "padding", "minSize"}},
    {"popupmenubutton", ChildSlot::content, "", {"style", "iconColor", "padding", "iconSize", "menuPadding", "sizeConstraints", "shape"}},
    {"chip", ChildSlot::none, "", {"color", "bgcolor", "borderSide", "padding", "elevation", "labelStyle", "labelPadding", "shape", "visualDensity"}},
    {"segmentedbutton", ChildSlot::none, "", {"selected", "style", "padding"}},
    {"cupertinosegmentedbutton", ChildSlot::none, "", {"selectedIndex", "borderColor", "selectedColor", "disabledTextColor", "padding"}},
    {"cupertinoslidingsegmentedbutton", ChildSlot::none, "", {"selectedIndex", "thumbColor", "bgColor", "padding"}},
    {"canvas", ChildSlot::content, R"("onresize":"true")", {"resizeInterval"}},
    {"linechart", ChildSlot::none, "", {"border", "bgcolor", "horizontalGridLines", "minx", "maxy", "tooltipPadding",
                                        "tooltipBorderSide", "animate"}},
    {"barchart", ChildSlot::none, "", {"groupsSpace", "miny", "verticalGridLines", "tooltipMaxWidth", "animate"}},
    {"piechart", ChildSlot::none, "", {"centerSpaceRadius", "centerSpaceColor", "sectionsSpace", "startDegreeOffset",
                                       "animate"}},
    {"gesturedetector", ChildSlot::content, R"("ontap":"true")", {"dragInterval", "hoverInterval", "multiTapTouches", "allowedDevices"}},
    {"draggable", ChildSlot::content, "", {"axis", "affinity", "maxSimultaneousDrags"}},
    {"dragtarget", ChildSlot::content, "", {}},
    {"dismissible", ChildSlot::content, "", {"dismissDirection", "dismissThresholds", "duration", "resizeDuration",
                                              "crossAxisEndOffset"}},
    {"interactiveviewer", ChildSlot::content, "", {"maxScale", "minScale", "interactionEndFrictionCoefficient",
                                                    "scaleFactor", "alignment", "boundaryMargin", "interactionUpdateInterval"}},
    {"transparentpointer", ChildSlot::content, "", {}},
    {"semantics", ChildSlot::content, "", {"maxValueLength", "currentValueLength", "headingLevel"}},
    {"mergesemantics", ChildSlot::content, "", {}},
    {"filepicker", ChildSlot::none, "", {"upload", "allowedExtensions", "fileType"}},
    {"shakedetector", ChildSlot::none, "", {"minimumShakeCount", "shakeSlopTimeMs", "shakeCountResetTimeMs",
                                            "shakeThresholdGravity"}},
    {"pagelet", ChildSlot::content, "", {"bgcolor", "floatingActionButtonLocation"}},
    {"troskapp", ChildSlot::none, R"("url":"tcp://127.0.0.1:1")", {"width", "height"}},
    {"checkbox", ChildSlot::children, "", {"value", "labelStyle", "shape", "borderSide", "fillColor", "overlayColor",
                                           "activeColor", "checkColor"}},
    {"cupertinocheckbox", ChildSlot::none, "", {"value", "labelStyle", "borderSide", "fillColor", "activeColor"}},
    {"switch", ChildSlot::children, "", {"value", "thumbIcon", "thumbColor", "trackColor", "trackOutlineColor",
                                         "trackOutlineWidth", "activeColor"}},
    {"cupertinoswitch", ChildSlot::none, "", {"value", "thumbColor", "trackColor", "trackOutlineWidth"}},
    {"radiogroup", ChildSlot::content, "", {}},
    {"radio", ChildSlot::none, "", {"fillColor", "overlayColor", "activeColor", "labelStyle"}},
    {"cupertinoradio", ChildSlot::none, "", {"fillColor", "activeColor"}},
    {"slider", ChildSlot::none, "", {"min", "max", "value", "divisions", "round", "activeColor", "overlayColor",
                                     "secondaryTrackValue"}},
    {"cupertinoslider", ChildSlot::none, "", {"min", "max", "value", "divisions", "activeColor", "thumbColor"}},
    {"rangeslider", ChildSlot::none, "", {"min", "max", "startValue", "endValue", "divisions", "round", "activeColor",
                                          "overlayColor"}},
    // The picker dialogs open on a sensible day or time whatever their attributes say.
    {"datepicker", ChildSlot::none, R"("open":"true")", {"value", "currentDate", "firstDate", "lastDate", "datePickerMode",
                                                         "datePickerEntryMode", "keyboardType", "barrierColor"}},
    {"timepicker", ChildSlot::none, R"("open":"true")", {"value", "timePickerEntryMode", "orientation", "barrierColor"}},
    {"cupertinodatepicker", ChildSlot::none, "", {"value", "firstDate", "lastDate", "minimumYear", "maximumYear",
                                                  "minuteInterval", "itemExtent", "dateOrder", "datePickerMode", "bgcolor"}},
    {"cupertinotimerpicker", ChildSlot::none, "", {"value", "mode", "minuteInterval", "secondInterval", "itemExtent",
                                                   "alignment", "bgColor"}},
    {"cupertinopicker", ChildSlot::children, "", {"selectedIndex", "itemExtent", "magnification", "squeeze",
                                                  "diameterRatio", "offAxisFraction", "bgColor",
                                                  "defaultSelectionOverlayBgcolor"}},
};

// A value no decoder accepts: broken JSON that is not a number, a colour name, a bool or an enum name.
constexpr char kMalformed[] = R"({\"oops\":)";

// Each case its own id: a bad value is reported once per control, attribute and text in the process.
std::string idOf(const MalformedCase& c) { return std::string("k-") + c.type; }

// Builds one record in the form show takes: id "k-<type>", parent "page", a good opacity of 0.5,
// then needs, then each listed and common attribute set to kMalformed. For "divider" it begins
// "k-divider":{"i":"k-divider","p":"page","t":"divider","opacity":"0.5","color":"{\"oops\":" and
// ends with ,"c":[]}.
std::string recordOf(const MalformedCase& c)
{
    const std::string id = idOf(c);
    std::string record = "\"" + id + R"(":{"i":")" + id + R"(","p":"page","t":")" + std::string(c.type) + R"(","opacity":"0.5")";
    // needs is appended only when non-empty, because it already holds whole JSON members.
    if (*c.needs)
        record += std::string(",") + c.needs;
    for (const auto* name : c.attributes)
        record += std::string(",\"") + name + "\":\"" + kMalformed + "\"";
    for (const auto* name : kCommonAttributes)
        record += std::string(",\"") + name + "\":\"" + kMalformed + "\"";
    // The record lists "kid" as its child only when the kind takes one.
    record += c.slot != ChildSlot::none ? R"(,"c":["kid"]})" : R"(,"c":[]})";
    // The child is a text record whose parent is the case's id. Only a content slot names itself
    // with "n":"content"; a children slot leaves it unnamed.
    if (c.slot != ChildSlot::none)
        record += std::string(R"(,"kid":{"i":"kid","p":")" + id + R"(","t":"text","c":[],"value":"child")") +
                  (c.slot == ChildSlot::content ? R"(,"n":"content")" : "") + "}";
    return record;
}

class MalformedAttributes : public UiFixture, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedAttributes, SpoilOnlyThemselves)
{
    const MalformedCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    const std::string id = idOf(c);
    show("\"" + id + "\"", recordOf(c));
    // Sending the same opacity again rebuilds the control with the same bad values; any second
    // report would appear as a second match below.
    update(id, R"("opacity":"0.5")"); // a rebuild with the same bad values reports nothing again
    const std::string log = ::testing::internal::GetCapturedStderr();

    ControlElement* element = find(id);
    ASSERT_NE(element, nullptr);
    // A kind that gave up on its record would be built under another type.
    EXPECT_EQ(element->type(), c.type) << "built as an error box instead";
    // Opacity must apply even though every other attribute sent is malformed.
    EXPECT_DOUBLE_EQ(element->item()->opacity(), 0.5) << "the good attribute did not apply";
    // Kinds with no child slot have no "kid" to look for.
    if (c.slot != ChildSlot::none)
        EXPECT_NE(find("kid"), nullptr) << "the child was not built";
    // Only the report for the common "tooltip" attribute is checked, since every kind carries it;
    // the report names the id, the type and the attribute.
    const std::string report = "Control " + id + " (" + std::string(c.type) + "): attribute \"tooltip\"";
    const auto first = log.find(report);
    EXPECT_NE(first, std::string::npos) << log;
    // Searching again from one past the first match finds any second report of the same text.
    EXPECT_EQ(log.find(report, first + 1), std::string::npos) << "reported twice:\n" << log;
}

// Each case is named after its type, which is unique across kCases.
INSTANTIATE_TEST_SUITE_P(EveryBuiltKind, MalformedAttributes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.type); });

} // namespace
} // namespace kelvane::ui::testing
