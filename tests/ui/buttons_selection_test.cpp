// The selecting controls with real mouse events: the chip's click, selection and delete, the
// segmented button's selection rules, the iOS-style segmented controls' index; each writes its
// state back before it sends its event, and each incomplete record shows its error box.
#include "buttons_fixture.h"
#include "ui/controls/buttons/chip_control.h"
#include "ui/controls/buttons/cupertino_segmented_button_control.h"
#include "ui/controls/buttons/segmented_button_control.h"

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

// Fixture for the chip and the segmented button. Each helper builds the page from JSON record
// text, and each lookup re-finds its control by id, so a pointer taken before page.reset() must
// not be reused.
class Selection : public testing::ButtonsFixture {
protected:
    // The chip "ch" is always shown with a text child "lab" named "label". extraChildren goes
    // straight after "lab" in the child list and extraRecords after the label's record, so both
    // need a leading comma. attrs follows a comma directly, so it must not be empty.
    void showChip(const std::string& attrs, const std::string& extraChildren = "", const std::string& extraRecords = "")
    {
        showInView(R"("ch")", R"("ch":{"i":"ch","p":"v","t":"chip","c":["lab")" + extraChildren + "]," + attrs +
                                  R"(},"lab":{"i":"lab","p":"ch","t":"text","c":[],"value":"Tag","n":"label"})" +
                                  extraRecords);
    }
    // Null when "ch" is not a ChipControl, or when no such record is shown.
    ChipControl* chip() { return dynamic_cast<ChipControl*>(find("ch")); }
    // A segmented button of three segments "a", "b", "c" with a label each.
    void showSegments(const std::string& attrs)
    {
        // An empty attrs adds no comma, so the record stays valid JSON with no extra attributes.
        std::string records = R"("sb":{"i":"sb","p":"v","t":"segmentedbutton","c":["sa","sbb","sc"])" +
                              (attrs.empty() ? "" : "," + attrs) + "}";
        for (const char* v : {"a", "b", "c"}) {
            // Segment "b" gets the id "sbb" because "s" + "b" would be "sb", the segmented
            // button's own id. The segments are "sa", "sbb" and "sc".
            const std::string id = std::string(v) == "b" ? "sbb" : std::string("s") + v;
            // Each segment carries its letter as "value" and has a text child "l" + letter (for
            // example "la", with text "Seg a"). The selection attributes in the cases below refer
            // to these values.
            records += R"(,")" + id + R"(":{"i":")" + id + R"(","p":"sb","t":"segment","n":"segment","c":["l)" + v +
                       R"("],"value":")" + v + R"("},"l)" + v + R"(":{"i":"l)" + v + R"(","p":")" + id +
                       R"(","t":"text","n":"label","c":[],"value":"Seg )" + v + "\"}";
        }
        showInView(R"("sb")", records);
    }
    SegmentedButtonControl* segmented() { return dynamic_cast<SegmentedButtonControl*>(find("sb")); }
    // Clicks the centre of segment i in scene coordinates, so the click passes through the
    // window's real event delivery. Index 0 is "a", 1 is "b" and 2 is "c".
    void clickSegment(std::size_t i)
    {
        // at() throws on an index past the end instead of reading past it.
        QQuickItem* s = segmented()->segments().at(i);
        QTest::mouseClick(&window, Qt::LeftButton, {}, s->mapToScene(QPointF(s->width() / 2, s->height() / 2)).toPoint());
        settle();
    }
};

// The two clicks toggle the chip on, then off. writes.sent holds writes and events in one list, so
// the expectation also checks that each write comes before its event.
TEST_F(Selection, ASelectableChipWritesSelectedBackThenSendsSelect)
{
    showChip(R"("onselect":"true")");
    click("ch");
    click("ch");
    EXPECT_EQ(writes.sent, (Sent{"write ch selected=true", "event ch select true", "write ch selected=false",
                                 "event ch select false"}));
    EXPECT_FALSE(chip()->selected());
    // attrString falls back to "" when the attribute is missing. Expecting "false" shows the
    // second write reached the stored record.
    EXPECT_EQ(store.state().get("ch")->attrString("selected", ""), "false");
}

// By keyboard: Tab brings focus to the chip, Space and Enter toggle it as a click would.
TEST_F(Selection, TabThenSpaceOrEnterTogglesAChip)
{
    // Without "onselect", Space and Enter would not be expected to produce selection writes.
    showChip(R"("onselect":"true")");
    key(Qt::Key_Tab);
    ASSERT_TRUE(chip()->skin()->hasActiveFocus()) << "Tab reaches the chip";
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    // The focus event comes first because Tab moves focus before either key is pressed. Space then
    // selects and Return deselects.
    EXPECT_EQ(writes.sent, (Sent{"event ch focus", "write ch selected=true", "event ch select true", "write ch selected=false",
                                 "event ch select false"}));
}

TEST_F(Selection, ASelectedChipShowsItsCheckMarkAndFollowsTheRecord)
{
    showChip(R"("onselect":"true","selected":"true")");
    EXPECT_TRUE(chip()->skin()->property("showCheck").toBool());
    // Changing the record by itself, with no click, must clear both the control's state and the
    // check mark.
    update("ch", R"("selected":"false")");
    EXPECT_FALSE(chip()->selected());
    EXPECT_FALSE(chip()->skin()->property("showCheck").toBool());
}

TEST_F(Selection, AChipClicksOnlyWhenAskedAndItsDeleteIconSendsDelete)
{
    showChip(R"("onclick":"true","ondelete":"true")");
    // The delete icon is reached through the skin's "deleteTarget" property. Clicking its centre
    // sends "delete" and no "click".
    QQuickItem* remove = chip()->skin()->property("deleteTarget").value<QQuickItem*>();
    ASSERT_NE(remove, nullptr);
    const QPoint onDelete = remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint();
    QTest::mouseClick(&window, Qt::LeftButton, {}, onDelete);
    settle();
    // A click on the label child reaches the chip and counts as a click on it.
    click("lab");
    EXPECT_EQ(writes.sent, (Sent{"event ch delete", "event ch click"}));
    writes.clear();
    // With both flags off, the same click sends nothing at all: no write and no event.
    update("ch", R"("onclick":"false","ondelete":"false")");
    click("lab");
    EXPECT_TRUE(writes.sent.empty());
}

// Two checks run in turn. First, onclick and onselect may not both be on. Second, the label must
// be visible. errorBox() is null once the record passes every check.
TEST_F(Selection, AChipsErrorBoxes)
{
    showChip(R"("onclick":"true","onselect":"true")");
    ASSERT_NE(chip()->errorBox(), nullptr);
    EXPECT_EQ(chip()->errorBox()->property("message").toString(), "Chip cannot have both on_select and on_click events specified");
    update("ch", R"("onclick":"false")");
    EXPECT_EQ(chip()->errorBox(), nullptr);
    update("lab", R"("visible":"false")");
    ASSERT_NE(chip()->errorBox(), nullptr);
    EXPECT_EQ(chip()->errorBox()->property("message").toString(), "Chip.label must be provided and visible");
}

// One row of the segmented-button table. "what" labels the trace, "attrs" is passed to
// showSegments, "clicked" is the index of the segment to click, and "sent" is the expected writes
// and events in order.
struct SegmentCase {
    const char* what;
    const char* attrs;
    std::size_t clicked;
    Sent sent;
};

// "selected" is a JSON array held in a string. An empty "sent" means the click must change
// nothing. In the last row, the number 1 is not among the segment values "a", "b" and "c", yet
// clicking "b" still gives ["b"].
const SegmentCase kSegmentCases[] = {
    {"single: another segment", R"("selected":"[\"a\"]")", 1,
     {R"(write sb selected=["b"])", R"(event sb change ["b"])"}},
    {"single: the selected one again changes nothing", R"("selected":"[\"a\"]")", 0, {}},
    {"single, empty allowed: the selected one again empties", R"("selected":"[\"a\"]","allowemptyselection":"true")", 0,
     {"write sb selected=[]", "event sb change []"}},
    {"multiple: adds", R"("selected":"[\"a\"]","allowmultipleselection":"true")", 2,
     {R"(write sb selected=["a","c"])", R"(event sb change ["a","c"])"}},
    {"multiple: removes", R"("selected":"[\"a\",\"b\"]","allowmultipleselection":"true")", 0,
     {R"(write sb selected=["b"])", R"(event sb change ["b"])"}},
    {"multiple: the last one stays without empty selection", R"("selected":"[\"b\"]","allowmultipleselection":"true")", 1, {}},
    {"values compared as text", R"("selected":"[1]")", 1, {R"(write sb selected=["b"])", R"(event sb change ["b"])"}},
};

TEST_F(Selection, ASegmentedButtonFollowsItsSelectionRules)
{
    // Each case runs on a fresh page, and writes made while showing are cleared, so only the
    // click's output is compared.
    for (const SegmentCase& c : kSegmentCases) {
        SCOPED_TRACE(c.what);
        showSegments(c.attrs);
        ASSERT_EQ(segmented()->segments().size(), 3u);
        writes.clear();
        clickSegment(c.clicked);
        EXPECT_EQ(writes.sent, c.sent);
        // Drops the page so the next showSegments builds its records anew rather than updating
        // this page's records.
        page.reset();
    }
}

TEST_F(Selection, ASelectedSegmentShowsTheCheckMarkAndTheWriteBackShowsAtOnce)
{
    showSegments(R"("selected":"[\"a\"]")");
    EXPECT_TRUE(segmented()->segments()[0]->property("showCheck").toBool());
    // No update() follows the click, so the "selected" flags read below come from the control's
    // own write-back.
    clickSegment(2);
    EXPECT_FALSE(segmented()->segments()[0]->property("selected").toBool());
    EXPECT_TRUE(segmented()->segments()[2]->property("selected").toBool());
    // "direction":"vertical" stacks the segments, so segment 1 lies below segment 0.
    update("sb", R"("showselectedicon":"false","direction":"vertical")");
    EXPECT_FALSE(segmented()->segments()[2]->property("showCheck").toBool());
    EXPECT_GT(segmented()->segments()[1]->y(), segmented()->segments()[0]->y()) << "not a column";
}

// Pairs of segment attributes and the exact message expected. Text that is not JSON gives the same
// message as an empty array. Four values with multiple selection exceed the three visible
// segments.
const std::pair<const char*, const char*> kSegmentErrors[] = {
    {R"("selected":"[]")", "SegmentedButton.selected must be provided and contain at minimum one value because "
                           "allow_empty_selection=False"},
    {R"("selected":"not json")", "SegmentedButton.selected must be provided and contain at minimum one value because "
                                 "allow_empty_selection=False"},
    {R"("selected":"[\"a\",\"b\"]")", "SegmentedButton.selected must be provided and contain exactly one value because "
                                      "allow_multiple_selection=False"},
    {R"("selected":"[\"a\",\"b\",\"c\",\"d\"]","allowmultipleselection":"true")",
     "The length of SegmentedButton.selected must be less than or equal to the number of visible segments"},
};

// After each error, the record is made valid (one value, multiple selection off) and the error box
// must go away.
TEST_F(Selection, ASegmentedButtonShowsTheErrorOfTheFirstCheckItFails)
{
    for (const auto& [attrs, message] : kSegmentErrors) {
        SCOPED_TRACE(attrs);
        showSegments(attrs);
        ASSERT_NE(segmented()->errorBox(), nullptr);
        EXPECT_EQ(segmented()->errorBox()->property("message").toString().toStdString(), message);
        update("sb", R"("selected":"[\"a\"]","allowmultipleselection":"false")");
        EXPECT_EQ(segmented()->errorBox(), nullptr) << "the fixed record still shows the error";
        page.reset();
    }
    // A segmented button with no children fails the segment check, even though "selected" is
    // valid.
    showInView(R"("sb")", R"("sb":{"i":"sb","p":"v","t":"segmentedbutton","c":[],"selected":"[\"a\"]"})");
    EXPECT_EQ(segmented()->errorBox()->property("message").toString(),
              "SegmentedButton.segments must be provided and contain at minimum one visible segment");
    page.reset();
    ::testing::internal::CaptureStderr();
    // Segment "s" has no "value" attribute. The log must name the control, its kind and the
    // attribute, and the error box must still appear.
    showInView(R"("sb")", R"("sb":{"i":"sb","p":"v","t":"segmentedbutton","c":["s"],"selected":"[\"a\"]"},
        "s":{"i":"s","p":"sb","t":"segment","n":"segment","c":[]})");
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(segmented()->errorBox(), nullptr);
    EXPECT_NE(log.find("Control s (segment): attribute \"value\""), std::string::npos) << log;
}

// Runs against both iOS-style segmented types, named by the test parameter. Its children are plain
// text records instead of segment records.
class CupertinoSegments : public testing::ButtonsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    CupertinoSegmentedButtonControl* control() { return dynamic_cast<CupertinoSegmentedButtonControl*>(find("cs")); }
    // children is the text of the child list, for example "x","y","z". Records for x, y and z are
    // always added, so children left out of the list exist with parent "cs" but are not segments.
    void showControl(const std::string& children, const std::string& attrs = R"("selectedindex":"0")")
    {
        std::string records = R"("cs":{"i":"cs","p":"v","t":")" + std::string(GetParam()) + R"(","c":[)" + children +
                              "]," + attrs + "}";
        for (const char* id : {"x", "y", "z"})
            records += std::string(R"(,")") + id + R"(":{"i":")" + id + R"(","p":"cs","t":"text","c":[],"value":")" + id + "\"}";
        showInView(R"("cs")", records);
    }
};

TEST_P(CupertinoSegments, ChoosingASegmentWritesTheIndexBackThenSendsChange)
{
    // True only for "cupertinoslidingsegmentedbutton".
    const bool sliding = std::string(GetParam()).find("sliding") != std::string::npos;
    showControl(R"("x","y","z")");
    ASSERT_EQ(control()->segments().size(), 3u);
    QQuickItem* third = control()->segments()[2];
    QTest::mouseClick(&window, Qt::LeftButton, {}, third->mapToScene(QPointF(third->width() / 2, third->height() / 2)).toPoint());
    settle();
    // The index written back and the index in the event are both 2, the position of the clicked
    // third child.
    EXPECT_EQ(writes.sent, (Sent{"write cs selectedindex=2", "event cs change 2"}));
    EXPECT_EQ(control()->shownIndex(), 2);
    if (sliding) {
        // The sliding control shows what the record says, whatever was chosen.
        update("cs", R"("selectedindex":"1")");
        EXPECT_EQ(control()->shownIndex(), 1);
        EXPECT_EQ(control()->skin()->property("thumbRect").toRectF().x(), control()->segments()[1]->x());
    }
}

TEST_P(CupertinoSegments, FewerThanTwoVisibleSegmentsShowTheErrorBox)
{
    // Only "x" is listed, so just one segment is visible; two are the minimum.
    showControl(R"("x")");
    ASSERT_NE(control()->errorBox(), nullptr);
    const bool sliding = std::string(GetParam()).find("sliding") != std::string::npos;
    EXPECT_EQ(control()->errorBox()->property("message").toString().toStdString(),
              sliding ? "CupertinoSlidingSegmentedButton must have at minimum two visible controls"
                      : "CupertinoSegmentedButton must have at minimum two visible controls");
}

// Each test of CupertinoSegments runs once for each type name.
INSTANTIATE_TEST_SUITE_P(BothKinds, CupertinoSegments,
                         ::testing::Values("cupertinosegmentedbutton", "cupertinoslidingsegmentedbutton"));

} // namespace
} // namespace kelvane::ui
