// The text field with real keys and clicks on a real window: what the Python side receives as
// the user types (the write-back before "change", in order), the value from the program without
// moving the caret, Enter and the shift-enter rule, the password's eye, the counter, the edit
// rules (filter, capitalization, maximum length) in single- and multi-line editors, focus
// requests, taps outside, the natural width and the iOS-style form.
#include "textinputs_fixture.h"
#include "ui/controls/textinputs/text_field_control.h"

#include <gmock/gmock.h>

#include <QClipboard>
#include <QGuiApplication>

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

class TextField : public testing::TextInputsFixture {
protected:
    void SetUp() override { window.requestActivate(); }
    TextFieldControl* textField() const { return dynamic_cast<TextFieldControl*>(find("f")); }
    // What was sent, without focus traffic.
    Sent edits() const
    {
        Sent out;
        for (const auto& s : writes.sent)
            if (s.find(" focus") == std::string::npos && s.find(" blur") == std::string::npos)
                out.push_back(s);
        return out;
    }
};

TEST_F(TextField, TypingWritesTheValueBeforeEachChangeAndKeepsTheCaret)
{
    showField("textfield", R"("onchange":"true")");
    focusField();
    writes.clear();
    type("abc");
    // Each character gives a value write followed by a change event, in typing order.
    EXPECT_EQ(edits(), (Sent{"write f value=a", "event f change a", "write f value=ab", "event f change ab",
                             "write f value=abc", "event f change abc"}));
    EXPECT_EQ(value(), "abc");
    // Typing in the middle: the store's echo of the value leaves the caret where the user put it.
    QTest::keyClick(&window, Qt::Key_Left);
    QTest::keyClick(&window, Qt::Key_Left);
    settle();
    type("x");
    EXPECT_EQ(shown(), "axbc");
    EXPECT_EQ(caret(), 2);
    // The Python side echoes what it received: nothing moves.
    update("f", R"("value":"axbc")");
    EXPECT_EQ(caret(), 2);
}

TEST_F(TextField, WithoutOnChangeOnlyTheValueIsWritten)
{
    showField("textfield", "");
    focusField();
    writes.clear();
    type("ab");
    // Without onchange, the value is still written back on each keystroke, but no event is sent.
    EXPECT_EQ(edits(), (Sent{"write f value=a", "write f value=ab"}));
}

TEST_F(TextField, AValueFromTheProgramReplacesTheTextWithTheCaretAtItsEndAndSendsNothing)
{
    showField("textfield", R"("value":"hello","onchange":"true")");
    EXPECT_EQ(shown(), "hello");
    focusField();
    writes.clear();
    update("f", R"("value":"good morning")");
    EXPECT_EQ(shown(), "good morning");
    // The caret ends at 12, the length of "good morning", and the program's value is not written
    // back.
    EXPECT_EQ(caret(), 12);
    EXPECT_TRUE(edits().empty());
}

struct EnterCase {
    const char* name;
    const char* attrs;
    Qt::KeyboardModifiers modifiers;
    Sent sent;
    const char* text; // after the key
};

// In a shiftenter field, plain Enter submits with no data and Shift+Enter breaks the line; a
// multiline field breaks the line on plain Enter.
const EnterCase kEnterCases[] = {
    {"SingleLineSubmitsItsText", R"("value":"ab")", {}, {"event f submit ab"}, "ab"},
    {"ShiftEnterFieldSubmitsWithoutData", R"("value":"ab","shiftenter":"true")", {}, {"event f submit"}, "ab"},
    {"ShiftEnterFieldBreaksTheLineOnShift", R"("value":"ab","shiftenter":"true")", Qt::ShiftModifier,
     {"write f value=ab\n"}, "ab\n"},
    {"MultiLineFieldBreaksTheLine", R"("value":"ab","multiline":"true")", {}, {"write f value=ab\n"}, "ab\n"},
};

class TextFieldEnter : public TextField, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(TextFieldEnter, EnterDoesWhatTheFieldsModeSays)
{
    const EnterCase& c = GetParam();
    showField("textfield", c.attrs);
    focusField();
    // Ctrl+End puts the caret after "ab", so a line break is appended at the end.
    QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
    writes.clear();
    QTest::keyClick(&window, Qt::Key_Return, c.modifiers);
    settle();
    EXPECT_EQ(edits(), c.sent);
    EXPECT_EQ(shown(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextFieldEnter, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextField, ThePasswordEyeRevealsTheTextAndASuffixIconTakesItsPlace)
{
    showField("textfield", R"("value":"secret","password":"true","canrevealpassword":"true")");
    QQuickItem* editor = field()->editor();
    EXPECT_EQ(editor->property("echoMode").toInt(), 2) << "obscured";
    // Six bullets (U+2022), one per character of "secret".
    EXPECT_EQ(editor->property("displayText").toString(), QString(6, QChar(0x2022)));
    const InputDecoration& shown = textField()->shownDecoration();
    ASSERT_TRUE(shown.suffixIcon.has_value());
    EXPECT_TRUE(shown.suffixIconIsOwn);
    // The closed eye's glyph is kept so the revealed icon can be checked to differ.
    const QString closedEye = shown.suffixIcon->text;
    auto* eye = textField()->decoration()->item()->findChild<QQuickItem*>("suffixIcon");
    ASSERT_NE(eye, nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, {}, eye->mapToScene(QPointF(eye->width() / 2, eye->height() / 2)).toPoint());
    settle();
    EXPECT_EQ(editor->property("echoMode").toInt(), 0) << "revealed";
    EXPECT_TRUE(field()->isRevealed());
    EXPECT_NE(textField()->shownDecoration().suffixIcon->text, closedEye) << "the crossed eye";
    // A suffix icon of the program's own hides the eye.
    update("f", R"("suffixicon":"search")");
    EXPECT_FALSE(textField()->shownDecoration().suffixIconIsOwn);
    // Reveal state survives rebuilds.
    EXPECT_EQ(editor->property("echoMode").toInt(), 0);
}

TEST_F(TextField, TheCounterFillsInItsPlaceholders)
{
    showField("textfield", R"("countertext":"{value_length}/{max_length}","maxlength":"10")");
    focusField();
    type("abc");
    EXPECT_EQ(shown(), "abc");
    // {value_length} is 3 and {max_length} is 10.
    EXPECT_EQ(textField()->shownDecoration().counter, "3/10");
    update("f", R"("maxlength":null,"countertext":"{value_length}/{max_length} {symbols_left}")");
    // With no maximum, both {max_length} and {symbols_left} become "None".
    EXPECT_EQ(textField()->shownDecoration().counter, "3/None None");
}

TEST_F(TextField, TheMaximumLengthLimitsWhatEditsAddButKeepsALongerValueFromTheProgram)
{
    showField("textfield", R"("maxlength":"4")");
    focusField();
    type("abcdef");
    // Only the first 4 of the 6 typed characters get in.
    EXPECT_EQ(shown(), "abcd");
    EXPECT_EQ(value(), "abcd");
    // A paste is cut to the room left.
    QTest::keyClick(&window, Qt::Key_Backspace);
    QTest::keyClick(&window, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText("123456");
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(shown(), "ab12");
    // Longer from the program: kept whole; deleting works, adding does not.
    update("f", R"("value":"abcdefgh")");
    EXPECT_EQ(shown(), "abcdefgh");
    type("z");
    EXPECT_EQ(shown(), "abcdefgh");
    QTest::keyClick(&window, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(shown(), "abcdefg");
    EXPECT_EQ(value(), "abcdefg");
}

struct RuleCase {
    const char* name;
    const char* attrs;
    const char* typed;
    const char* expected;
};

// Each rule in the single-line editor (its validator) and the multi-line one (after the change).
const RuleCase kRuleCases[] = {
    {"Words", R"("capitalization":"words")", "hello   world", "Hello World"},
    {"Sentences", R"("capitalization":"sentences")", "one. two", "One. Two"},
    {"Characters", R"("capitalization":"characters")", "abc", "ABC"},
    {"DigitsOnly", R"("inputfilter":"{\"regex_string\":\"^[0-9]*$\"}")", "12a3", "123"},
    {"CaseInsensitive", R"("inputfilter":"{\"regex_string\":\"^[A-C]*$\",\"case_sensitive\":false}")", "abcd", "abc"},
    {"CaseSensitive", R"("inputfilter":"{\"regex_string\":\"^[A-C]*$\"}")", "abc", ""},
    {"DotAll", R"("inputfilter":"{\"regex_string\":\"^a.b$|^a?$\",\"dot_all\":true}")", "a", "a"},
    {"FilterWithoutExpressionAcceptsAll", R"("inputfilter":"{\"multiline\":true}")", "x1", "x1"},
    {"InvalidExpressionAcceptsAll", R"("inputfilter":"{\"regex_string\":\"([0-9\"}")", "ab", "ab"},
    {"FilterThenCapitalization", R"("inputfilter":"{\"regex_string\":\"^[A-Za-z ]*$\"}","capitalization":"words")",
     "ab cd", "Ab Cd"},
};

// Each rule is paired with a flag for multi-line, so every rule runs in both editors.
class TextFieldRules : public TextField, public ::testing::WithParamInterface<std::tuple<RuleCase, bool>> {};

TEST_P(TextFieldRules, TypedTextPassesTheRules)
{
    const auto& [c, multiLine] = GetParam();
    showField("textfield", std::string(c.attrs) + (multiLine ? R"(,"multiline":"true")" : ""));
    // Checks the multiline attribute took effect, so the case really tests the intended editor.
    ASSERT_EQ(field()->isMultiLine(), multiLine);
    focusField();
    type(c.typed);
    EXPECT_EQ(shown(), c.expected);
    EXPECT_EQ(value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, TextFieldRules, ::testing::Combine(::testing::ValuesIn(kRuleCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Names read like "WordsSingleLine" or "DigitsOnlyMultiLine".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "MultiLine" : "SingleLine");
                         });

TEST_F(TextField, UndoTakesBackTypingWhileAFilterIsOn)
{
    showField("textfield", R"("inputfilter":"{\"regex_string\":\"^[a-z]*$\"}")");
    focusField();
    type("ab1");
    // The filter rejects "1", leaving "ab".
    EXPECT_EQ(shown(), "ab");
    // One Ctrl+Z takes back the accepted typing, leaving the text and the written value empty.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(value(), "");
}

TEST_F(TextField, FocusAndBlurRequestsMoveFocusOnceEachAlsoInAShiftEnterField)
{
    showField("textfield", R"("shiftenter":"true")");
    writes.clear();
    // The request value "1" moves focus once and sends one focus event; the blur request does the
    // same for blur.
    update("f", R"("focus":"1")");
    EXPECT_TRUE(field()->editor()->hasActiveFocus());
    EXPECT_EQ(writes.sent, (Sent{"event f focus"}));
    update("f", R"("blur":"1")");
    EXPECT_FALSE(field()->editor()->hasActiveFocus());
    EXPECT_EQ(writes.sent, (Sent{"event f focus", "event f blur"}));
    // The same request again is not a new one.
    focusField();
    // Sending blur "1" again along with other changes is not a new request, so focus stays.
    update("f", R"("blur":"1","shiftenter":"true","value":"")");
    EXPECT_TRUE(field()->editor()->hasActiveFocus());
}

TEST_F(TextField, ClicksInsideAndTapsOutside)
{
    showInView(R"("f","b")", R"("f":{"i":"f","p":"v","t":"textfield","c":[],"ontapoutside":"true"},
                              "b":{"i":"b","p":"v","t":"text","c":[],"value":"elsewhere"})");
    writes.clear();
    focusField();
    // Focusing by click sends focus and click, in either order.
    EXPECT_THAT(writes.sent, ::testing::UnorderedElementsAre("event f focus", "event f click"));
    writes.clear();
    QTest::mouseClick(&window, Qt::LeftButton, {}, center("b"));
    settle();
    // A click on the other text sends only tapOutside; the editor's blur is not among the sent
    // messages.
    EXPECT_EQ(writes.sent, (Sent{"event f tapOutside"}));
}

TEST_F(TextField, HasANaturalWidthOf300AndTakesAGivenOne)
{
    show(R"("r")", R"("r":{"i":"r","p":"page","t":"row","c":["f","g"]},
                     "f":{"i":"f","p":"r","t":"textfield","c":[]},
                     "g":{"i":"g","p":"r","t":"textfield","c":[],"width":"120"})");
    // A field without a width takes 300 in a row; one with "width" takes that value.
    EXPECT_DOUBLE_EQ(find("f")->item()->width(), 300);
    EXPECT_DOUBLE_EQ(find("g")->item()->width(), 120);
}

TEST_F(TextField, MultiLineGrowsBetweenItsLineLimits)
{
    // The field starts at its two-line height and may grow to four lines.
    showField("textfield", R"("multiline":"true","minlines":"2","maxlines":"4")");
    const double twoLines = find("f")->item()->height();
    focusField();
    // Three Shift+Returns give four lines. The count accepts both "\n" and U+2028, since the
    // editor's text may hold either.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&window, Qt::Key_Return, Qt::ShiftModifier);
    settle();
    const double fourLines = find("f")->item()->height();
    EXPECT_EQ(shown().count(QChar(u'\n')) + shown().count(QChar::LineSeparator), 3) << shown().toStdString();
    EXPECT_GT(fourLines, twoLines);
    // Four more line breaks leave the height at four lines; the text scrolls instead.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&window, Qt::Key_Return, Qt::ShiftModifier);
    settle();
    EXPECT_DOUBLE_EQ(find("f")->item()->height(), fourLines) << "scrolls past maxLines";
}

TEST_F(TextField, AnAdaptiveFieldIsTheIosStyleOneOnApplePlatforms)
{
    show(R"("f")", R"("f":{"i":"f","p":"page","t":"textfield","c":[],"adaptive":"true"})");
    EXPECT_NE(dynamic_cast<TextFieldControl*>(find("f")), nullptr) << "Linux keeps the Material field";
    // Switching the page's platform to macos rebuilds the adaptive field as another text input
    // type, while field() still finds an editor.
    receive(R"({"action":"updateControlProps","payload":{"props":[{"i":"page","platform":"macos"}]}})");
    settle();
    EXPECT_EQ(dynamic_cast<TextFieldControl*>(find("f")), nullptr);
    ASSERT_NE(field(), nullptr) << "a text input all the same";
}

} // namespace
} // namespace kelvane::ui
