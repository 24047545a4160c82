// The pressable buttons with real mouse and key events on a real window: what each kind sends for
// a press, a long press and the pointer, the address opened before "click", keyboard focus and
// activation, focus requests, the disabled look and the error boxes.
#include "buttons_fixture.h"
#include "ui/controls/buttons/cupertino_button_control.h"
#include "ui/controls/buttons/material_button_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

#include <QStyleHints>

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

// Fixture for pressable-button tests: it shows one control "b" and can find it as a
// MaterialButtonControl.
class ButtonPress : public testing::ButtonsFixture {
protected:
    // One control "b" of `type` with `attrs` (JSON members) in a view.
    void showButton(const std::string& type, const std::string& attrs, const std::string& children = "",
                    const std::string& childRecords = "")
    {
        // `attrs` follows the child list after a comma only when non-empty. `childRecords` is
        // appended after b's record, so it must begin with a comma. For example,
        // showButton("iconbutton", R"("icon":"add")") gives
        // "b":{"i":"b","p":"v","t":"iconbutton","c":[],"icon":"add"}.
        showInView(R"("b")", R"("b":{"i":"b","p":"v","t":")" + type + R"(","c":[)" + children + "]" +
                                 (attrs.empty() ? "" : "," + attrs) + "}" + childRecords);
    }
    // Null when the control is missing or is not a MaterialButtonControl or a class derived from
    // it.
    MaterialButtonControl* button(const std::string& id = "b") { return dynamic_cast<MaterialButtonControl*>(find(id)); }
};

// One button kind with its attributes, and the events a click and a long press are expected to
// send.
struct PressCase {
    const char* type;
    const char* attrs;
    Sent click;     // what a click sends
    Sent longPress; // what a long press sends
};

// A press of each kind, and a long press with and without "onLongPress".
const PressCase kPressCases[] = {
    {"elevatedbutton", R"("text":"Go")", {"event b click"}, {}},
    {"elevatedbutton", R"("text":"Go","onlongpress":"true")", {"event b click"}, {"event b long_press"}},
    {"filledbutton", R"("text":"Go","onlongpress":"true")", {"event b click"}, {"event b long_press"}},
    {"filledtonalbutton", R"("text":"Go")", {"event b click"}, {}},
    {"textbutton", R"("text":"Go","onlongpress":"true")", {"event b click"}, {"event b long_press"}},
    {"outlinedbutton", R"("text":"Go")", {"event b click"}, {}},
    {"iconbutton", R"("icon":"add")", {"event b click"}, {"event b longPress"}},
    {"floatingactionbutton", R"("icon":"add")", {"event b click"}, {}},
    {"cupertinobutton", R"("text":"Go")", {"event b click"}, {"event b longPress"}},
};

// Runs the same body once for each entry of kPressCases.
class ButtonPressKinds : public ButtonPress, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressKinds, AClickAndALongPressSendWhatTheKindSends)
{
    const PressCase& c = GetParam();
    showButton(c.type, c.attrs);
    ASSERT_NE(button(), nullptr);
    // A non-null skin means the button drew its face rather than an error box.
    ASSERT_NE(button()->skin(), nullptr) << "shows its error box";
    // The pointer's own events (an icon button's hover) are another test's.
    auto presses = [this] {
        Sent out;
        for (const auto& s : writes.sent)
            if (s.find(" hover ") == std::string::npos)
                out.push_back(s);
        return out;
    };
    click("b");
    EXPECT_EQ(presses(), c.click);
    writes.clear();
    // Held past the press-and-hold delay: a long press, and no click after it.
    QTest::mousePress(&window, Qt::LeftButton, {}, center("b"));
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, center("b"));
    settle();
    // Kinds whose table entry is empty send neither "click" nor a long-press event for the hold;
    // the long-press event's name differs by kind, as the table shows.
    EXPECT_EQ(presses(), c.longPress);
}

INSTANTIATE_TEST_SUITE_P(EveryPressableKind, ButtonPressKinds, ::testing::ValuesIn(kPressCases),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             // Types repeat in the table, so the index is appended to keep each
                             // test name unique, as in "elevatedbutton1".
                             return std::string(info.param.type) + std::to_string(info.index);
                         });

TEST_F(ButtonPress, TheAddressOpensBeforeTheClickIsSent)
{
    // Records each address it is asked to open, with its target.
    testing::RecordingLauncher launcher;
    // Only the fourth member, the launcher, is set; the rest are null.
    store.setEffectContext({nullptr, nullptr, nullptr, &launcher, nullptr});
    showButton("elevatedbutton", R"("text":"Docs","url":"https://example.org/d","urltarget":"_blank")");
    click("b");
    // The button opens its "url" once, passing "urltarget" as the target.
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].first, "https://example.org/d");
    EXPECT_EQ(launcher.opened[0].second, std::optional<std::string>("_blank"));
    // The address is opened and the click is still sent.
    EXPECT_EQ(writes.sent, Sent{"event b click"});
    // The launcher is a local variable, so the store must stop pointing at it before the test
    // ends.
    store.setEffectContext({});
}

// A button kind and attributes, and whether the pointer entering and leaving sends hover events.
struct HoverCase {
    const char* type;
    const char* attrs;
    bool sends;
};

// Material buttons send hover only with "onhover"; the icon button sends it without that
// attribute.
const HoverCase kHoverCases[] = {
    {"elevatedbutton", R"("text":"Go","onhover":"true")", true},
    {"elevatedbutton", R"("text":"Go")", false},
    {"outlinedbutton", R"("text":"Go","icon":"add","onhover":"true")", true},
    {"textbutton", R"("text":"Go")", false},
    {"iconbutton", R"("icon":"add")", true},
};

TEST_F(ButtonPress, ThePointerEnteringAndLeavingSendsHoverWhereTheKindSendsIt)
{
    for (const HoverCase& c : kHoverCases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.attrs);
        showButton(c.type, c.attrs);
        // The pointer starts away from the button so that moving onto it counts as entering; the
        // log is cleared after that first move.
        hoverAt({700, 500});
        writes.clear();
        hoverAt(center("b"));
        hoverAt({700, 500});
        EXPECT_EQ(writes.sent, (c.sends ? Sent{"event b hover true", "event b hover false"} : Sent{}));
        // Each case builds a fresh page.
        page.reset();
    }
}

// A button and the cursor its attributes should produce.
struct CursorCase {
    const char* type;
    const char* attrs;
    Qt::CursorShape over; // the window's cursor with the pointer over the button
};

TEST_F(ButtonPress, ThePointerShowsTheCursorTheButtonAsksFor)
{
    // Without settings the cursor is the pointing hand, and disabled shows the arrow. The style's
    // hovered cursor "grab" maps to OpenHandCursor, "help" to WhatsThisCursor and "forbidden" to
    // ForbiddenCursor.
    const CursorCase cases[] = {
        {"filledbutton", R"("text":"Go")", Qt::PointingHandCursor},
        {"filledbutton", R"("text":"Go","disabled":"true")", Qt::ArrowCursor},
        {"filledbutton", R"("text":"Go","style":"{\"mouse_cursor\":{\"hovered\":\"grab\"}}")", Qt::OpenHandCursor},
        {"iconbutton", R"("icon":"add","mousecursor":"help")", Qt::WhatsThisCursor},
        {"iconbutton", R"("icon":"add")", Qt::PointingHandCursor},
        {"floatingactionbutton", R"("icon":"add","mousecursor":"forbidden")", Qt::ForbiddenCursor},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.attrs);
        showButton(c.type, c.attrs);
        hoverAt({700, 500});
        // The pointer moves from outside onto the button, so the cursor it asks for is applied.
        hoverAt(center("b"));
        EXPECT_EQ(window.cursor().shape(), c.over);
        page.reset();
    }
}

TEST_F(ButtonPress, AFloatingActionButtonTakesTheShapeItIsGiven)
{
    showButton("floatingactionbutton", R"("icon":"add","bgcolor":"#ff0000","shape":"{\"type\":\"circle\"}")");
    const QRectF r = sceneRect("b");
    const QImage frame = window.grabWindow();
    // 18 px below the centre lies inside the circle but clear of the icon, so the red fill shows
    // there.
    EXPECT_TRUE(testing::near(frame.pixelColor((r.center() + QPointF(0, 18)).toPoint()), QColor(255, 0, 0)))
        << "below the icon";
    // A 56-px circle leaves its bounding square's corners to the page (the default 16-px corners cover (3, 3)).
    EXPECT_FALSE(testing::near(frame.pixelColor((r.topLeft() + QPointF(3, 3)).toPoint()), QColor(255, 0, 0)));
    // A rounded rectangle with radius 0 has square corners, so even (1, 1) from the corner is
    // filled.
    showButton("floatingactionbutton", R"("icon":"add","bgcolor":"#ff0000","shape":"{\"type\":\"roundedRectangle\",\"radius\":0}")");
    EXPECT_TRUE(testing::near(window.grabWindow().pixelColor((sceneRect("b").topLeft() + QPointF(1, 1)).toPoint()),
                              QColor(255, 0, 0)))
        << "square corners";
}

// An icon button's attributes and the size it is expected to take.
struct IconSizeCase {
    const char* attrs;
    QSizeF size;
};

TEST_F(ButtonPress, AnIconButtonsDensityAndConstraintsSetItsSmallestSize)
{
    // The default is 40 × 40. "compact" takes 8 px off the height and "comfortable" takes 4;
    // neither changes the width. Constraints of 56 × 48 raise both sides.
    const IconSizeCase cases[] = {
        {R"("icon":"add")", {40, 40}},
        // Narrower padding only vertically: the 24-px icon and its side padding keep it 40 wide.
        {R"("icon":"add","visualdensity":"compact")", {40, 32}},
        {R"("icon":"add","visualdensity":"comfortable")", {40, 36}},
        {R"("icon":"add","sizeconstraints":"{\"min_width\":56,\"min_height\":48}")", {56, 48}},
    };
    for (const IconSizeCase& c : cases) {
        showButton("iconbutton", c.attrs);
        // Compares the laid-out size in the scene, not an implicit size.
        EXPECT_EQ(sceneRect("b").size(), c.size) << c.attrs;
    }
}

TEST_F(ButtonPress, TabMovesFocusWithARingAndSpaceOrEnterPress)
{
    showInView(R"("a","b","c")", R"("a":{"i":"a","p":"v","t":"elevatedbutton","c":[],"text":"A"},
        "b":{"i":"b","p":"v","t":"iconbutton","c":[],"icon":"add"},
        "c":{"i":"c","p":"v","t":"chip","c":["cl"],"onclick":"true"},
        "cl":{"i":"cl","p":"c","t":"text","c":[],"value":"Chip","n":"label"})");
    // Key focus requires the active window.
    window.requestActivate();
    key(Qt::Key_Tab);
    EXPECT_EQ(writes.sent, Sent{"event a focus"});
    // Focus gained by Tab sets "visualFocus", the property that draws the ring.
    EXPECT_TRUE(button("a")->skin()->property("visualFocus").toBool()) << "no focus ring";
    // Space presses a. Tab then moves to b, sending a's blur and b's focus. Return presses b, and
    // keypad Enter presses the chip.
    key(Qt::Key_Space);
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    key(Qt::Key_Tab);
    key(Qt::Key_Enter);
    // Backtab from the chip goes back to b.
    key(Qt::Key_Backtab);
    EXPECT_EQ(writes.sent, (Sent{"event a focus", "event a click", "event a blur", "event b focus", "event b click",
                                 "event b blur", "event c focus", "event c click", "event c blur", "event b focus"}));
}

TEST_F(ButtonPress, TheFocusRingAndStateLayerThatShowLateAreDrawnOnTheButtonWhereverItIs)
{
    testing::AnimationClock clock;
    // Away from the window's origin, and drawn once before either layer shows.
    showInView(R"("lead","r")", R"("lead":{"i":"lead","p":"v","t":"text","c":[],"value":"Above"},
        "r":{"i":"r","p":"v","t":"row","c":["pad","b","b2"]},
        "pad":{"i":"pad","p":"r","t":"text","c":[],"value":"Beside"},
        "b":{"i":"b","p":"r","t":"textbutton","c":[],"text":"Go"},
        "b2":{"i":"b2","p":"r","t":"textbutton","c":[],"text":"Next"})");
    // The text above and the text beside keep the button away from the window's origin, so a layer
    // drawn at the wrong place would miss it.
    const QRectF r = sceneRect("b");
    ASSERT_GT(r.left(), 20);
    ASSERT_GT(r.top(), 10);
    // 4 px inside the button's left edge, at its vertical middle.
    const QPointF inside(r.left() + 4, r.center().y());
    const QColor idle = pixelAt(inside);
    hoverAt(center("b"));
    // 120 ms in two steps, since the first step only takes the fade in.
    clock.advanceBy(60); // the state layer fades in
    clock.advanceBy(60);
    EXPECT_NE(pixelAt(inside), idle) << "no state layer on the hovered button";
    hoverAt({700, 500});
    window.requestActivate();
    // Tab skips the two texts and gives b keyboard focus.
    key(Qt::Key_Tab);
    ASSERT_TRUE(button()->skin()->hasActiveFocus());
    // The ring: 3 px, 2 px outside the outline.
    const QColor ring = toQColor(*find("b")->theme().color(ColorRole::secondary));
    // The ring is 3 px wide and starts 2 px outside the outline, so it covers left - 5 to left -
    // 2; its middle is at left - 3.5.
    EXPECT_TRUE(testing::near(pixelAt({r.left() - 3.5, r.center().y()}), ring)) << "no focus ring beside the button";
    // Focus taken by a pop-up takes the ring along.
    button("b2")->skin()->forceActiveFocus(Qt::PopupFocusReason);
    settle();
    EXPECT_FALSE(button()->skin()->property("visualFocus").toBool());
    EXPECT_FALSE(testing::near(pixelAt({r.left() - 3.5, r.center().y()}), ring)) << "the ring stays after focus left";
}

TEST_F(ButtonPress, AFocusRequestTakesFocusOncePerNewValueAndAutofocusAtFirstShow)
{
    // Activated before the page is shown so autofocus can take effect.
    window.requestActivate();
    showInView(R"("a","b")", R"("a":{"i":"a","p":"v","t":"textbutton","c":[],"text":"A","autofocus":"true"},
        "b":{"i":"b","p":"v","t":"outlinedbutton","c":[],"text":"B"})");
    EXPECT_EQ(writes.sent, Sent{"event a focus"});
    // Focus taken by autofocus does not set "visualFocus".
    EXPECT_FALSE(button("a")->skin()->property("visualFocus").toBool()) << "a request draws no keyboard ring";
    // A new "focus" value makes b take focus: a's blur, then b's focus.
    update("b", R"("focus":"1")");
    update("b", R"("text":"B2")"); // the same request again asks nothing
    // "1" is new for a, so a takes focus back; a's "2" and the repeated "2" that follow send
    // nothing, as the expected list shows.
    update("a", R"("focus":"1")");
    update("a", R"("focus":"2")");
    update("a", R"("focus":"2")");
    EXPECT_EQ(writes.sent, (Sent{"event a focus", "event a blur", "event b focus", "event b blur", "event a focus"}));
}

TEST_F(ButtonPress, ADisabledButtonOrOneUnderADisabledParentSendsNothingAndLooksDisabled)
{
    // "inner" is not disabled itself; only its parent column is.
    showInView(R"("b","col")", R"("b":{"i":"b","p":"v","t":"filledbutton","c":[],"text":"Off","disabled":"true"},
        "col":{"i":"col","p":"v","t":"column","c":["inner"],"disabled":"true"},
        "inner":{"i":"inner","p":"col","t":"iconbutton","c":[],"icon":"add"})");
    click("b");
    click("inner");
    hoverAt(center("inner"));
    // Neither the clicks nor the hover sent anything.
    EXPECT_TRUE(writes.sent.empty());
    // Material's disabled look: the container in on-surface at 12 %, the label at 38 %.
    const QColor onSurface = toQColor(*find("b")->theme().color(ColorRole::onSurface));
    // 0.12 × 255 = 30.6, which rounds to 31.
    EXPECT_EQ(button("b")->look().background.alpha(), qRound(0.12 * 255));
    // `rgb()` drops alpha, so this checks the colour alone.
    EXPECT_EQ(button("b")->look().foreground.rgb(), onSurface.rgb());
    // 0.38 × 255 = 96.9, which rounds to 97.
    EXPECT_EQ(button("b")->look().foreground.alpha(), qRound(0.38 * 255));
    update("b", R"("disabled":"false")");
    // After being enabled again, the same click is sent.
    click("b");
    EXPECT_EQ(writes.sent, Sent{"event b click"});
}

TEST_F(ButtonPress, TheLabelIsDrawnInTheThemesLabelLargeStyle)
{
    showButton("elevatedbutton", R"("text":"Go")");
    // The skin exposes its label font as the "font" property.
    const QFont font = button()->skin()->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Medium);
    // Only the first family is compared with the labelLarge text style's font.
    EXPECT_EQ(font.families().value(0), find("b")->themeObject()->textStyle(TextStyleRole::labelLarge)->font().families().value(0));
}

TEST_F(ButtonPress, TheStyleIsResolvedForTheStatesTheButtonIsIn)
{
    // Keys are tried in their order: hovered and pressed at once is green.
    showButton("elevatedbutton",
               R"("text":"Go","style":"{\"bgcolor\":{\"pressed\":\"#00ff00\",\" Hovered \":\"#ff0000\",\"\":\"#0000ff\"},\"side\":{\"focused\":{\"w\":2}}}")");
    // With no state the empty key "" applies: blue, and no border.
    hoverAt({700, 500});
    EXPECT_EQ(button()->look().background, QColor("#0000ff"));
    EXPECT_EQ(button()->look().borderWidth, 0);
    hoverAt(center("b"));
    // The key " Hovered ", with spaces and a capital, still matches the hovered state.
    EXPECT_EQ(button()->look().background, QColor("#ff0000"));
    QTest::mousePress(&window, Qt::LeftButton, {}, center("b"));
    settle();
    // Pressed while hovered: "pressed" comes first among the keys, so it wins and the fill is
    // green.
    EXPECT_EQ(button()->look().background, QColor("#00ff00"));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, center("b"));
    hoverAt({700, 500});
    EXPECT_EQ(button()->look().background, QColor("#0000ff"));
    window.requestActivate();
    key(Qt::Key_Tab);
    // Keyboard focus brings in the "focused" side, 2 px wide.
    EXPECT_EQ(button()->look().borderWidth, 2);
}

TEST_F(ButtonPress, AnIconButtonsOwnStateColoursApplyToItsContentChildToo)
{
    // The child "x" is named "content", the name the icon button takes its content from.
    showButton("iconbutton", R"("hovercolor":"#4000ff00","bgcolor":"#ffff00")", R"("x")",
               R"(,"x":{"i":"x","p":"b","t":"text","c":[],"value":"X","n":"content"})");
    ASSERT_NE(find("x"), nullptr) << "the content child is not built";
    EXPECT_EQ(button()->look().background, QColor("#ffff00"));
    hoverAt(center("b"));
    // "#4000ff00" is read as AARRGGBB, matching QColor::fromRgba(0x4000ff00).
    EXPECT_EQ(button()->look().overlay, QColor::fromRgba(0x4000ff00));
}

TEST_F(ButtonPress, AnAdaptiveButtonOnMacosIsTheIosStyleButton)
{
    showInView(R"("a","b","c")", R"("a":{"i":"a","p":"v","t":"elevatedbutton","c":[],"text":"A","adaptive":"true"},
        "b":{"i":"b","p":"v","t":"iconbutton","c":[],"icon":"add","adaptive":"true"},
        "c":{"i":"c","p":"v","t":"outlinedbutton","c":[],"text":"C"})");
    EXPECT_EQ(dynamic_cast<CupertinoButtonControl*>(find("a")), nullptr) << "Linux keeps the Material button";
    // Only the page's platform changes here.
    update("page", R"("platform":"macos")");
    update("v", R"("adaptive":"true")"); // the page's children are built again for the new platform
    EXPECT_NE(dynamic_cast<CupertinoButtonControl*>(find("a")), nullptr);
    EXPECT_NE(dynamic_cast<CupertinoButtonControl*>(find("b")), nullptr);
    EXPECT_NE(dynamic_cast<CupertinoButtonControl*>(find("c")), nullptr) << "adaptive is inherited";
    // The rebuilt iOS-style button still sends a plain click.
    click("a");
    EXPECT_EQ(writes.sent, Sent{"event a click"});
}

// Attributes of an iOS-style button and the face opacity expected while it is pressed.
struct IosPressCase {
    const char* attrs;
    double pressedOpacity;
};

TEST_F(ButtonPress, AnIosStyleButtonIsARoundedFillThatDimsWhilePressedAndFadesBack)
{
    // The default dims to 0.4; "opacityonclick" sets 0.7, and "borderradius" 2 squares off the
    // corners.
    const IosPressCase cases[] = {
        {R"("text":"Go","bgcolor":"#ff0000")", 0.4},
        {R"("text":"Go","bgcolor":"#ff0000","opacityonclick":"0.7","borderradius":"2")", 0.7},
    };
    for (const IosPressCase& c : cases) {
        SCOPED_TRACE(c.attrs);
        testing::AnimationClock clock;
        showButton("cupertinobutton", c.attrs);
        const QRectF r = sceneRect("b");
        const QImage idle = window.grabWindow();
        // 4 px in from the left edge at mid-height is inside the red fill.
        EXPECT_TRUE(testing::near(idle.pixelColor((r.topLeft() + QPointF(4, r.height() / 2)).toPoint()), QColor(255, 0, 0)));
        // The 8-pixel corners leave (1, 1) to the page; 2-pixel ones cover it.
        const bool square = std::string(c.attrs).find("borderradius") != std::string::npos;
        EXPECT_EQ(testing::near(idle.pixelColor((r.topLeft() + QPointF(1, 1)).toPoint()), QColor(255, 0, 0)), square);
        QQuickItem* face = button()->skin();
        QTest::mousePress(&window, Qt::LeftButton, {}, center("b"));
        settle();
        // The face drops to the pressed opacity on the press itself, with no animation.
        EXPECT_DOUBLE_EQ(face->opacity(), c.pressedOpacity) << "dims at once";
        QTest::mouseRelease(&window, Qt::LeftButton, {}, center("b"));
        settle();
        // The timer takes a new animation in at its first step.
        clock.advanceBy(30);
        clock.advanceBy(30);
        EXPECT_GT(face->opacity(), c.pressedOpacity);
        EXPECT_LT(face->opacity(), 1) << "back at once";
        // 400 ms more takes the face back to full opacity.
        clock.advanceBy(200);
        clock.advanceBy(200);
        EXPECT_EQ(face->opacity(), 1);
        EXPECT_EQ(writes.sent, Sent{"event b click"});
        writes.clear();
        page.reset();
    }
}

// Attributes that leave a button with nothing to show, and the message its error box should carry.
struct ErrorCase {
    const char* type;
    const char* attrs;
    const char* message;
};

// An elevated button with only an icon fails, as do an icon button with no icon, or with an icon
// name that is not known, and a floating action or iOS-style button given nothing.
const ErrorCase kErrorCases[] = {
    {"elevatedbutton", R"("icon":"add")", "Error displaying ElevatedButton"},
    {"iconbutton", "", "IconButton must have either icon or a visible content specified."},
    {"iconbutton", R"("icon":"no_such_icon_name")", "IconButton must have either icon or a visible content specified."},
    {"floatingactionbutton", "",
     "FloatingActionButton has nothing to display. Provide at minimum one of these: text, icon, content"},
    {"cupertinobutton", "", "CupertinoButton has nothing to display"},
};

TEST_F(ButtonPress, AnIncompleteButtonShowsItsErrorBoxUntilTheRecordIsFixed)
{
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.attrs);
        ::testing::internal::CaptureStderr();
        showButton(c.type, c.attrs);
        // Holds what was written to stderr while the page was built.
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(button()->errorBox(), nullptr);
        EXPECT_EQ(button()->errorBox()->property("message").toString().toStdString(), c.message);
        // Only the case with an unknown icon name checks that the log names the control, its type
        // and the attribute.
        if (std::string(c.attrs).find("no_such") != std::string::npos) {
            EXPECT_NE(log.find("Control b (iconbutton): attribute \"icon\""), std::string::npos) << log;
        }
        // Once the record has both text and an icon, the error box goes and the skin shows.
        update("b", R"("text":"Fixed","icon":"add")");
        EXPECT_EQ(button()->errorBox(), nullptr);
        ASSERT_NE(button()->skin(), nullptr);
        EXPECT_TRUE(button()->skin()->isVisible());
        // Each case starts from a fresh page.
        page.reset();
    }
}

TEST_F(ButtonPress, ATextButtonWithAnIconAndNoTextShowsTheIconInItsColour)
{
    showButton("textbutton", R"("icon":"add","iconcolor":"#ff8000")");
    ASSERT_NE(button()->skin(), nullptr);
    // A non-empty "iconText" means the icon is drawn even though the button has no text.
    EXPECT_FALSE(button()->skin()->property("iconText").toString().isEmpty());
    EXPECT_EQ(button()->skin()->property("iconColor").value<QColor>(), QColor("#ff8000"));
}

} // namespace
} // namespace kelvane::ui
