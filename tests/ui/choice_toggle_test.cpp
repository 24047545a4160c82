// Check boxes, switches and radio buttons with real mouse and key events: each change writes its
// value back before it sends "change", labels toggle too, radios set their group's value and move
// within their group by the arrow keys, and the incomplete records show their error boxes.
#include "choice_fixture.h"
#include "ui/controls/choice/checkbox_control.h"
#include "ui/controls/choice/cupertino_checkbox_control.h"
#include "ui/controls/choice/cupertino_slider_control.h"
#include "ui/controls/choice/cupertino_switch_control.h"
#include "ui/controls/choice/radio_control.h"
#include "ui/controls/choice/radio_group_control.h"
#include "ui/controls/choice/switch_control.h"

#include <QAccessible>

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

// Each test builds its page with showInView, checks the sink's ordered list of writes and events
// or the store, and calls page.reset() at the end of every loop pass so that the next case starts
// on a fresh page.
class Toggles : public testing::ChoiceFixture {
protected:
    // One control "t" of `type` with `attrs`, alone in the view.
    void showOne(const std::string& type, const std::string& attrs)
    {
        // The attributes are spliced in after a comma only when they are non-empty, so `attrs`
        // must be bare comma-separated pairs without braces; showOne("switch",
        // R"("value":"true")") ends the record with `"c":[],"value":"true"}`.
        showInView(R"("t")", R"("t":{"i":"t","p":"v","t":")" + type + R"(","c":[])" + (attrs.empty() ? "" : "," + attrs) + "}");
    }
    ToggleControl* toggle() { return as<ToggleControl>("t"); }
    // A point on the label text, right of the indicator.
    QPoint onLabel() { return on(toggle()->skin(), 0.9).toPoint(); }
    // A group "g" whose column holds the radios "r1".."rN" with values "a", "b", "c"…
    void showRadios(const std::string& groupAttrs, const std::string& radioAttrs, int count = 3,
                    const std::string& type = "radio")
    {
        // One pass builds both the quoted id list for the column's children and the radio records
        // that follow the column's record.
        std::string ids, records;
        for (int i = 1; i <= count; ++i) {
            const std::string id = "r" + std::to_string(i);
            // The comma goes only before the second and later ids, so three radios give
            // "r1","r2","r3".
            ids += (i > 1 ? "," : "") + ("\"" + id + "\"");
            // Each record starts with a comma because it is appended after the column's record;
            // radio i gets the letter 'a' + i - 1 as its value (r1 "a", r2 "b") and the label
            // "Option i".
            records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"col","t":")" + type + R"(","c":[],"value":")" +
                       std::string(1, char('a' + i - 1)) + R"(","label":"Option )" + std::to_string(i) + "\"" +
                       (radioAttrs.empty() ? "" : "," + radioAttrs) + "}";
        }
        // The group holds only the column, named "content", and the radios hang from the column,
        // so a group-level value selects a radio two levels down.
        showInView(R"("g")", R"("g":{"i":"g","p":"v","t":"radiogroup","c":["col"])" +
                                 (groupAttrs.empty() ? "" : "," + groupAttrs) +
                                 R"(},"col":{"i":"col","p":"g","t":"column","n":"content","c":[)" + ids + "]}" + records);
    }
    RadioControl* radio(int i) { return as<RadioControl>("r" + std::to_string(i)); }
};

// One row of the label-press table: the control's type and attributes, how many presses, the exact
// ordered sink contents expected and the stored value afterwards.
struct ToggleCase {
    const char* what;
    const char* type;
    const char* attrs;
    int clicks;
    // The expected list pairs every write with the change event right after it; an empty list
    // means a press must produce neither.
    Sent sent;
    const char* finalValue; // nullptr: absent (an empty write-back clears the attribute)
};

// The tristate row cycles from absent to false, true and back to absent in three presses; the
// cupertino tristate box goes from true straight to the cleared state; an iOS-style switch without
// a value reads as false, so its first press writes true.
const ToggleCase kToggleCases[] = {
    {"a check box inverts", "checkbox", R"("value":"false")", 2,
     {"write t value=true", "event t change true", "write t value=false", "event t change false"}, "false"},
    {"a tristate box without value starts in the third state", "checkbox", R"("tristate":"true")", 3,
     {"write t value=false", "event t change false", "write t value=true", "event t change true", "write t value=",
      "event t change "},
     nullptr},
    {"a disabled box does nothing", "checkbox", R"("value":"true","disabled":"true")", 1, {}, "true"},
    {"an iOS-style box toggles as the check box", "cupertinocheckbox", R"("tristate":"true","value":"true")", 1,
     {"write t value=", "event t change "}, nullptr},
    {"a switch inverts", "switch", R"("value":"true")", 1, {"write t value=false", "event t change false"}, "false"},
    {"an iOS-style switch inverts", "cupertinoswitch", "", 1, {"write t value=true", "event t change true"}, "true"},
    {"a disabled switch does nothing", "switch", R"("disabled":"true")", 1, {}, nullptr},
};

TEST_F(Toggles, APressOnTheLabelChangesTheValueWritesItBackThenSendsChange)
{
    // SCOPED_TRACE tags each failure with the row's description, as all rows share one test.
    for (const ToggleCase& c : kToggleCases) {
        SCOPED_TRACE(c.what);
        // Every case gets the label; `*c.attrs` is false only for an empty string, so no stray
        // comma follows the label then.
        showOne(c.type, std::string(R"("label":"Remember me")") + (*c.attrs ? "," : "") + c.attrs);
        ASSERT_NE(toggle()->skin(), nullptr);
        // Clearing the sink after the page is shown keeps events from building the page out of the
        // comparison.
        sink.clear();
        for (int i = 0; i < c.clicks; ++i)
            clickAt(onLabel());
        EXPECT_EQ(sink.sent, c.sent);
        // A null finalValue becomes nullopt, which is what attrString yields when the write-back
        // has cleared the attribute.
        const std::optional<std::string> expected = c.finalValue ? std::optional<std::string>(c.finalValue) : std::nullopt;
        EXPECT_EQ(store.state().get("t")->attrString("value"), expected) << "the local store did not take the write-back";
        page.reset();
    }
}

// The press is at the middle of the skin rather than on the label; value() reads 1 once checked,
// and the later record update must carry the control and the skin's "value" property back to 0.
TEST_F(Toggles, TheBoxItselfTogglesAndTheRecordIsFollowed)
{
    showOne("checkbox", R"("value":"false")");
    clickAt(on(toggle()->skin(), 0.5).toPoint());
    EXPECT_EQ(as<CheckboxControl>("t")->value(), 1);
    update("t", R"("value":"false")");
    EXPECT_EQ(as<CheckboxControl>("t")->value(), 0);
    EXPECT_EQ(toggle()->skin()->property("value").toInt(), 0);
}

// By keyboard: Tab brings focus to the control, Space and Enter toggle it as a press would.
TEST_F(Toggles, TabThenSpaceOrEnterToggle)
{
    // The checkbox's focus event has no payload while the switch's carries "true", so each type
    // has its own expected list.
    struct Case {
        const char* type;
        Sent sent;
    };
    const Case cases[] = {
        {"checkbox", {"event t focus", "write t value=true", "event t change true", "write t value=false",
                      "event t change false"}},
        {"switch", {"event t focus true", "write t value=true", "event t change true", "write t value=false",
                    "event t change false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        showOne(c.type, R"("label":"Wi-Fi")");
        sink.clear();
        // Tab must land on the skin itself, and "visualFocus" must be set, since only keyboard
        // focus shows the ring.
        key(Qt::Key_Tab);
        ASSERT_TRUE(toggle()->skin()->hasActiveFocus()) << "Tab reaches the control";
        EXPECT_TRUE(toggle()->skin()->property("visualFocus").toBool()) << "the focus ring shows";
        // Space checks the box and Return unchecks it again, giving two write-and-change pairs in
        // that order.
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        EXPECT_EQ(sink.sent, c.sent);
        page.reset();
    }
}

// The label is a child text record "lab" rather than an attribute, and its scene rectangle is
// compared with the control's.
TEST_F(Toggles, TheLabelChildSitsOnTheSideTheLabelPositionSays)
{
    for (const char* position : {"right", "left"}) {
        SCOPED_TRACE(position);
        showInView(R"("t")", std::string(R"("t":{"i":"t","p":"v","t":"switch","c":["lab"],"labelposition":")") + position +
                                 R"("},"lab":{"i":"lab","p":"t","t":"text","c":[],"value":"Dark mode"})");
        const QRectF label = sceneRect("lab");
        ASSERT_GT(label.width(), 0);
        const QRectF control = sceneRect("t");
        // With the label on the right its left edge must lie more than 52 units inside the
        // control's left edge; on the left its right edge must end more than 52 units before the
        // control's right edge.
        if (std::string(position) == "right")
            EXPECT_GT(label.left(), control.left() + 52) << "the track comes first";
        else
            EXPECT_LT(label.right(), control.right() - 52) << "the label comes first";
        sink.clear();
        // A press on the child label must toggle the switch from its absent value to true.
        click("lab");
        EXPECT_EQ(sink.sent, (Sent{"write t value=true", "event t change true"})) << "a press on the label toggles";
        page.reset();
    }
}

TEST_F(Toggles, MalformedValuesAreReportedOnceAndTakeTheDefault)
{
    struct Case {
        const char* attrs;
        int shown;
    };
    // "maybe" falls back to 0 unchecked; in tristate both a bad text and "null" show 2, the third
    // state, but only bad texts are reported.
    const Case cases[] = {
        {R"("value":"maybe")", 0},
        {R"("value":"perhaps","tristate":"true")", 2}, // another text: a report is once per text
        {R"("value":"null","tristate":"true")", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        ::testing::internal::CaptureStderr();
        showOne("checkbox", c.attrs);
        // Updating an unrelated attribute re-applies the record, which gives a second chance to
        // report the same bad value.
        update("t", R"("label":"again")");
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(toggle()->shownValue(), c.shown);
        // Cases whose attributes lack "null" are the malformed ones that must produce a report.
        const bool malformed = std::string(c.attrs).find("null") == std::string::npos;
        const auto first = log.find("attribute \"value\"");
        EXPECT_EQ(first != std::string::npos, malformed) << log;
        if (malformed) {
            // Searching again from just after the first hit finds any second report of the same
            // value.
            EXPECT_EQ(log.find("attribute \"value\"", first + 1), std::string::npos) << "reported twice";
        }
        page.reset();
    }
}

TEST_F(Toggles, ScreenReadersSeeRoleNameAndState)
{
    struct Case {
        const char* type;
        const char* attrs;
        QAccessible::Role role;
        bool checked;
        bool mixed;
    };
    // A switch also reports the CheckBox role; a tristate box with no value is unchecked and
    // mixed.
    const Case cases[] = {
        {"checkbox", R"("value":"true")", QAccessible::CheckBox, true, false},
        {"checkbox", R"("tristate":"true")", QAccessible::CheckBox, false, true},
        {"switch", R"("value":"true")", QAccessible::CheckBox, true, false},
        {"cupertinocheckbox", R"("value":"false")", QAccessible::CheckBox, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        showOne(c.type, std::string(R"("label":"Agree",)") + c.attrs);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(toggle()->skin());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), "Agree");
        EXPECT_EQ(bool(a->state().checked), c.checked);
        EXPECT_EQ(bool(a->state().checkStateMixed), c.mixed);
        page.reset();
    }
}

// The red label style must lose to the disabled colour: the theme's onSurface at 0.38 alpha,
// compared within the fixture's near() tolerance of 2 and by alpha to 0.01.
TEST_F(Toggles, ADisabledLabelShowsInTheDisabledColour)
{
    showOne("checkbox", R"("label":"Off limits","disabled":"true","labelstyle":"{\"color\":\"red\"}")");
    const QColor label = toggle()->skin()->property("labelColor").value<QColor>();
    QColor expected = context->rootThemeObject()->onSurface();
    expected.setAlphaF(0.38f);
    EXPECT_TRUE(testing::near(label, expected, 2)) << label.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(label.alphaF(), 0.38, 0.01);
}

// The thumb icon text is read before and after a press on the middle of the skin; both must be
// present and differ.
TEST_F(Toggles, ASwitchShowsTheThumbIconOfItsState)
{
    showOne("switch", R"("thumbicon":"{\"selected\":\"check\",\"\":\"close\"}")");
    const QString off = toggle()->skin()->property("thumbIconText").toString();
    clickAt(on(toggle()->skin(), 0.5).toPoint());
    const QString onIcon = toggle()->skin()->property("thumbIconText").toString();
    EXPECT_FALSE(off.isEmpty());
    EXPECT_FALSE(onIcon.isEmpty());
    EXPECT_NE(off, onIcon);
}

TEST_F(Toggles, ChoosingARadioWritesTheGroupsValueAndSendsChangeToTheGroup)
{
    // The group's value "a" is what selects r1 before any press.
    showRadios(R"("value":"a")", "");
    ASSERT_TRUE(radio(1)->selected());
    click("r2");
    // The write and the change event go to the group "g", not to the pressed radio, and carry the
    // radio's value.
    EXPECT_EQ(sink.sent, (Sent{"write g value=b", "event g change b"}));
    EXPECT_FALSE(radio(1)->selected()) << "the other radios follow the group at once";
    EXPECT_TRUE(radio(2)->selected());
    sink.clear();
    // A radio that is not toggleable sends nothing when it is pressed while already chosen.
    click("r2");
    EXPECT_TRUE(sink.sent.empty()) << "the chosen radio again changes nothing";
    update("g", R"("value":"c")");
    EXPECT_TRUE(radio(3)->selected()) << "the group's record is followed";
}

TEST_F(Toggles, AToggleableRadioChosenAgainClearsTheGroup)
{
    // With "toggleable" set, pressing the chosen r2 writes an empty group value and sends change
    // with an empty payload, leaving no radio selected.
    showRadios(R"("value":"b")", R"("toggleable":"true")");
    click("r2");
    EXPECT_EQ(sink.sent, (Sent{"write g value=", "event g change "}));
    EXPECT_FALSE(radio(2)->selected());
}

TEST_F(Toggles, TheArrowKeysMoveTheChoiceWithinTheGroupSkippingDisabledRadios)
{
    // Four radios give values "a" to "d"; r2 is disabled after showing, and Tab lands on r1, the
    // selected one.
    showRadios(R"("value":"a")", "", 4);
    update("r2", R"("disabled":"true")");
    key(Qt::Key_Tab);
    ASSERT_TRUE(radio(1)->skin()->hasActiveFocus());
    // Sink is cleared after Tab, so r1's focus event from Tab is not compared, but its blur on the
    // first arrow is.
    sink.clear();
    // Down from r1 skips the disabled r2 to r3, and moving focus also writes the group's value "c"
    // and sends change.
    key(Qt::Key_Down);
    EXPECT_TRUE(radio(3)->skin()->hasActiveFocus()) << "the disabled radio is skipped";
    // The first Up goes from r3 past r2 back to r1; the second wraps from the group's start to its
    // last radio, r4.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_TRUE(radio(4)->skin()->hasActiveFocus()) << "round the group's start";
    EXPECT_EQ(sink.toPython(), (Sent{"event r1 blur", "event r3 focus", "write g value=c", "event g change c",
                                     "event r3 blur", "event r1 focus", "write g value=a", "event g change a",
                                     "event r1 blur", "event r4 focus", "write g value=d", "event g change d"}));
}

TEST_F(Toggles, IncompleteRecordsShowTheirErrorBoxes)
{
    struct Case {
        const char* records;
        const char* id;
        const char* message;
    };
    // Two radios stand outside any group; the third case is a group whose only content is
    // invisible.
    const Case cases[] = {
        {R"("x":{"i":"x","p":"v","t":"radio","c":[],"value":"a"})", "x", "Radio must be enclosed within RadioGroup"},
        {R"("x":{"i":"x","p":"v","t":"cupertinoradio","c":[],"value":"a"})", "x",
         "CupertinoRadio control must be enclosed with RadioGroup."},
        {R"("x":{"i":"x","p":"v","t":"radiogroup","c":["k"]},"k":{"i":"k","p":"x","t":"text","n":"content","c":[],"visible":"false"})",
         "x", "RadioGroup.content must be provided and visible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        showInView(R"("x")", c.records);
        QQuickItem* box = nullptr;
        // The control is taken as a ToggleControl first and as a RadioGroupControl otherwise,
        // since radios and groups keep their error box on different classes.
        if (auto* t = as<ToggleControl>(c.id))
            box = t->errorBox();
        else if (auto* g = as<RadioGroupControl>(c.id))
            box = g->errorBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("message").toString().toStdString(), c.message);
        page.reset();
    }
}

// The page's platform is set to macOS before the view is marked adaptive; the three controls must
// then have become their Cupertino classes.
TEST_F(Toggles, AdaptiveControlsTakeTheirIosStyleFormOnMacos)
{
    showInView(R"("c","s","sl")", R"("c":{"i":"c","p":"v","t":"checkbox","c":[]},
        "s":{"i":"s","p":"v","t":"switch","c":[]},"sl":{"i":"sl","p":"v","t":"slider","c":[]})");
    update("page", R"("platform":"macos")");
    update("v", R"("adaptive":"true")");
    EXPECT_NE(as<CupertinoCheckboxControl>("c"), nullptr);
    EXPECT_NE(as<CupertinoSwitchControl>("s"), nullptr);
    EXPECT_NE(as<CupertinoSliderControl>("sl"), nullptr);
}

} // namespace
} // namespace kelvane::ui
