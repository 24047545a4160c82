// Sliders with real mouse and key events: a drag sends "change_start" and "change_end" at once,
// the local store follows the thumb, and the Python side hears one "value" write and one "change"
// per pause; the record is followed and drawn clamped; keyboard steps; the range slider's thumbs
// never cross.
#include "choice_fixture.h"
#include "ui/controls/choice/range_slider_control.h"
#include "ui/controls/choice/slider_control.h"

#include "core/util/text.h"

#include <QMouseEvent>

#include <limits>

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

// Long enough that the debounced write never runs by itself: the test flushes it.
constexpr int kHeld = std::numeric_limits<int>::max();

// showSlider sets the debounce to kHeld, so the Python-side write and "change" go out only when a
// test flushes them.
class Sliders : public testing::ChoiceFixture {
protected:
    void showSlider(const std::string& attrs, const std::string& type = "slider")
    {
        // A slider "s" 300 wide in view "v"; extra attributes follow a comma.
        showInView(R"("s")", R"("s":{"i":"s","p":"v","t":")" + type + R"(","c":[],"width":"300")" +
                                 (attrs.empty() ? "" : "," + attrs) + "}");
        // The interval is set before the sink is cleared, so no timer started during the build can
        // fire during the test.
        slider()->debouncer().setInterval(kHeld);
        sink.clear();
    }
    SliderControl* slider() { return as<SliderControl>("s"); }
    RangeSliderControl* range() { return as<RangeSliderControl>("s"); }
    // A scene point on the track at `fraction` of the way from min to max: where the thumb's
    // centre is drawn at that value.
    QPointF track(double fraction)
    {
        // Covers both kinds, since as<> gives null when "s" is not a SliderControl.
        QQuickItem* s = slider() ? slider()->skin() : range()->skin();
        const double left = s->property("leftPadding").toDouble();
        const double width = s->property("availableWidth").toDouble();
        const double handle = s->property("handleSize").toDouble();
        // The thumb's centre runs from left + handle/2 to left + width - handle/2. With left 0,
        // width 300 and handle 20, fraction 0.5 gives 10 + 280*0.5 = 150.
        return s->mapToScene(QPointF(left + handle / 2 + (width - handle) * fraction, s->height() / 2));
    }
    [[nodiscard]] std::optional<std::string> record(const char* name) const
    {
        // Reads the local store, which both write-backs and local writes update.
        return store.state().get("s")->attrString(name);
    }
};

TEST_F(Sliders, ADragSendsStartAndEndAtOnceAndOneChangeAfterThePause)
{
    showSlider(R"("value":"0")");
    drag(track(0), track(1), 20);
    // change_start carries the value at the press (0.0) and change_end the value at the release
    // (1.0), both written with a decimal point.
    EXPECT_EQ(sink.toPython(), (Sent{"event s change_start 0.0", "event s change_end 1.0"}));
    EXPECT_EQ(record("value"), "1.0") << "the local store follows the thumb";
    EXPECT_TRUE(slider()->debouncer().pending());
    // flush sends the held write and the "change" at once.
    slider()->debouncer().flush();
    EXPECT_EQ(sink.toPython(), (Sent{"event s change_start 0.0", "event s change_end 1.0", "write s value=1.0",
                                     "event s change"}));
}

// Moves delivered together, as a busy event loop delivers them, before the loop's next pass.
TEST_F(Sliders, TheLocalStoreIsWrittenOncePerPassNotOncePerMove)
{
    showSlider(R"("value":"0")");
    // sendEvent delivers each event straight to the window, with no event-loop pass between them.
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, window.mapToGlobal(at), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseButtonPress, track(0), Qt::LeftButton);
    // Ten moves, to fractions 0.05, 0.10, and so on up to 0.5.
    for (int i = 1; i <= 10; ++i)
        send(QEvent::MouseMove, track(i / 20.0), Qt::LeftButton);
    // Counted before settle: no local write may happen inside the moves themselves.
    EXPECT_EQ(std::count_if(sink.sent.begin(), sink.sent.end(), [](const std::string& s) { return s.starts_with("local"); }), 0)
        << "written before the pass ended";
    settle();
    QQuickItem* thumb = slider()->skin()->property("handle").value<QQuickItem*>();
    // The thumb's centre must be within 1 px of the last move's position.
    EXPECT_NEAR(thumb->mapToScene(QPointF(thumb->width() / 2, 0)).x(), track(0.5).x(), 1) << "the thumb is under the pointer";
    // Only the last position, 0.5, is written to the local store.
    EXPECT_EQ(sink.sent.back(), "local s value=0.5");
    EXPECT_EQ(std::count_if(sink.sent.begin(), sink.sent.end(), [](const std::string& s) { return s.starts_with("local"); }), 1);
    // The release ends the press begun above, and settle lets its handling run.
    send(QEvent::MouseButtonRelease, track(0.5), Qt::NoButton);
    settle();
}

TEST_F(Sliders, TheDebouncedChangeComesByItselfOnce)
{
    showSlider(R"("value":"0")");
    // A 10 ms interval, so the debounce fires by itself inside waitFor.
    slider()->debouncer().setInterval(10);
    drag(track(0), track(0.5), 5);
    // waitFor returns false if the write never stops being pending.
    ASSERT_TRUE(waitFor([&] { return !slider()->debouncer().pending(); }));
    const Sent sent = sink.toPython();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "event s change");
    // The write comes right before the "change", and both come after change_end.
    EXPECT_EQ(sent[sent.size() - 2], "write s value=0.5");
}

TEST_F(Sliders, RemovalCancelsThePendingChange)
{
    showSlider(R"("value":"0")");
    drag(track(0), track(0.5), 5);
    ASSERT_TRUE(slider()->debouncer().pending());
    // The removal arrives as a backend message, while the change is still held.
    receive(R"({"action":"removeControl","payload":{"ids":["s"]}})");
    settle();
    ASSERT_EQ(find("s"), nullptr);
    // Nothing flushes during this wait.
    QTest::qWait(30); // longer than the debounce would have waited
    // Only the two immediate events were sent; after removal there is no write and no "change".
    EXPECT_EQ(sink.toPython(), (Sent{"event s change_start 0.0", "event s change_end 0.5"}));
}

struct RecordCase {
    const char* what;
    const char* attrs;
    double value;
    double position;
};

// value is the clamped value read back, and position is the drawn fraction of min..max. For
// example, min 10, max 20, value -3 gives 10 at position 0. With max 1 below min 3, the value is 3
// at position 0.
const RecordCase kRecordCases[] = {
    {"inside the range", R"("value":"0.25")", 0.25, 0.25},
    {"above max: drawn at max", R"("value":"5")", 1, 1},
    {"below min: drawn at min", R"("min":"10","max":"20","value":"-3")", 10, 0},
    {"no value: min", R"("min":"2","max":"4")", 2, 0},
    {"max below min: the range is min alone", R"("min":"3","max":"1","value":"2")", 3, 0},
};

TEST_F(Sliders, TheRecordIsDrawnClampedAndKeptAsSent)
{
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.what);
        showSlider(c.attrs);
        EXPECT_DOUBLE_EQ(slider()->value(), c.value);
        EXPECT_NEAR(slider()->skin()->property("visualPosition").toDouble(), c.position, 1e-9);
        // Clamping for display does not write the clamped value back.
        EXPECT_TRUE(sink.sent.empty()) << "nothing is written back";
        page.reset();
    }
    showSlider(R"("value":"5")");
    // The record keeps the out-of-range "5" exactly as sent.
    EXPECT_EQ(record("value"), "5");
    update("s", R"("value":"0.5")");
    EXPECT_DOUBLE_EQ(slider()->value(), 0.5) << "a new record value is followed";
}

TEST_F(Sliders, DivisionsSnapTheThumbAndBadDivisionsReadAsContinuous)
{
    // Four divisions over 0..1 give steps of 0.25. A drag to 0.4 snaps to 0.5, which is 0.1 away,
    // rather than 0.25, which is 0.15 away.
    showSlider(R"("value":"0","divisions":"4")");
    drag(track(0), track(0.4), 4);
    EXPECT_DOUBLE_EQ(slider()->value(), 0.5);
    page.reset();
    ::testing::internal::CaptureStderr();
    // A negative divisions value is reported in the log and read as no divisions.
    showSlider(R"("value":"0","divisions":"-2")");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("attribute \"divisions\""), std::string::npos) << log;
    drag(track(0), track(0.4), 4);
    // Without snapping, the value stays near the pointer, within 0.05 of 0.4.
    EXPECT_NEAR(slider()->value(), 0.4, 0.05);
    EXPECT_NE(slider()->value(), 0.5) << "snapped";
}

TEST_F(Sliders, TheLabelShowsTheValueRounded)
{
    struct Case {
        const char* attrs;
        const char* label;
    };
    // "{value}" is replaced by the value rounded to "round" digits, so 0.333 gives "0.33". Without
    // "round", 0.5 shows as "1". Without a label, the text is empty.
    const Case cases[] = {
        {R"("value":"0.333","label":"{value}","round":"2")", "0.33"},
        {R"("value":"0.5","label":"Volume {value} %")", "Volume 1 %"},
        {R"("value":"0.5")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        showSlider(c.attrs);
        EXPECT_EQ(slider()->labelText().toStdString(), c.label);
        page.reset();
    }
}

struct KeyCase {
    const char* attrs;
    Qt::Key key;
    const char* value;
};

// Four divisions over 0..1 give keys a step of 0.25 (Right 0.5→0.75, Down 0.5→0.25). With no
// divisions over 0..100, Left steps 1 (50→49) and PageUp 10 (50→60). PageDown with four divisions
// steps 25 (50→25); End and Home jump to max and min.
const KeyCase kKeyCases[] = {
    {R"("value":"0.5","divisions":"4")", Qt::Key_Right, "0.75"},
    {R"("value":"0.5","divisions":"4")", Qt::Key_Down, "0.25"},
    {R"("value":"50","max":"100")", Qt::Key_Left, "49.0"},
    {R"("value":"50","max":"100")", Qt::Key_PageUp, "60.0"},
    {R"("value":"50","max":"100","divisions":"4")", Qt::Key_PageDown, "25.0"},
    {R"("value":"0.5")", Qt::Key_End, "1.0"},
    {R"("value":"0.5")", Qt::Key_Home, "0.0"},
};

TEST_F(Sliders, KeysStepTheValueWithStartAndEnd)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.attrs);
        showSlider(c.attrs);
        key(Qt::Key_Tab);
        ASSERT_TRUE(slider()->skin()->hasActiveFocus());
        // Cleared after Tab, so events caused by focusing are not counted.
        sink.clear();
        key(c.key);
        slider()->debouncer().flush();
        const Sent sent = sink.toPython();
        // One key press must give exactly start, end, write and "change", once flushed.
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_TRUE(sent[0].starts_with("event s change_start"));
        EXPECT_EQ(sent[1], std::string("event s change_end ") + c.value);
        EXPECT_EQ(sent[2], std::string("write s value=") + c.value);
        EXPECT_EQ(sent[3], "event s change");
        page.reset();
    }
}

TEST_F(Sliders, ADisabledSliderIgnoresTheUser)
{
    showSlider(R"("value":"0.2","disabled":"true")");
    // Neither the drag nor the keys may send anything or move the value.
    drag(track(0.2), track(0.9), 5);
    key(Qt::Key_Tab);
    key(Qt::Key_Right);
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_DOUBLE_EQ(slider()->value(), 0.2);
}

TEST_F(Sliders, TheIosStyleSliderSendsAsTheSlider)
{
    // "cupertinoslider" must also come out as a SliderControl, since slider() is used below.
    showSlider(R"("value":"0")", "cupertinoslider");
    drag(track(0), track(1), 10);
    slider()->debouncer().flush();
    EXPECT_EQ(sink.toPython(), (Sent{"event s change_start 0.0", "event s change_end 1.0", "write s value=1.0",
                                     "event s change"}));
}

TEST_F(Sliders, RangeThumbsNeverCrossAndBothValuesGoTogether)
{
    showInView(R"("s")", R"("s":{"i":"s","p":"v","t":"rangeslider","c":[],"width":"300","min":"0","max":"10",
        "startvalue":"2","endvalue":"6"})");
    range()->debouncer().setInterval(kHeld);
    sink.clear();
    // Drags the start thumb from 2 toward 9, well past the end thumb at 6.
    drag(track(0.2), track(0.9), 10);
    EXPECT_LE(range()->startValue(), range()->endValue());
    // The start thumb stops at or below the end thumb, and the end thumb stays at 6.
    EXPECT_DOUBLE_EQ(range()->endValue(), 6);
    range()->debouncer().flush();
    // The expected start uses text::formatDouble, because the test does not fix exactly where the
    // start thumb stops.
    const std::string start = text::formatDouble(range()->startValue());
    // For the range kind, change_start and change_end carry no data; both values are written
    // before a single "change".
    EXPECT_EQ(sink.toPython(), (Sent{"event s change_start", "event s change_end", "write s startvalue=" + start,
                                     "write s endvalue=6.0", "event s change"}));
    EXPECT_EQ(store.state().get("s")->attrString("endvalue"), "6.0");
}

TEST_F(Sliders, RangeKeysMoveTheThumbLastHeld)
{
    // Ten divisions over the default range checked here give steps of 0.1.
    showInView(R"("s")", R"("s":{"i":"s","p":"v","t":"rangeslider","c":[],"width":"300","divisions":"10",
        "startvalue":"0.2","endvalue":"0.6"})");
    range()->debouncer().setInterval(kHeld);
    key(Qt::Key_Tab);
    ASSERT_TRUE(range()->skin()->hasActiveFocus());
    // After Tab, Right moves the start thumb from 0.2 to 0.3.
    key(Qt::Key_Right);
    EXPECT_NEAR(range()->startValue(), 0.3, 1e-9);
    // After this drag, End moves the end thumb to 1.0, and the start thumb stays at 0.3.
    drag(track(0.6), track(0.7), 2); // takes hold of the end thumb
    key(Qt::Key_End);
    EXPECT_NEAR(range()->endValue(), 1.0, 1e-9);
    EXPECT_NEAR(range()->startValue(), 0.3, 1e-9);
}

} // namespace
} // namespace kelvane::ui
