// The other text inputs with real keys and clicks on a real window: the iOS-style field (its
// clear button, visibility modes, reveal eye, border kinds), the auto-complete field (its
// suggestions in the overlay layer, keyboard and mouse choice, the write-back before "select",
// bad suggestion lists), the search bar and its view (opening, the query's capitalization and
// events, view commands through "method"), the autofill group and the selection area, with their
// error boxes.
#include "textinputs_fixture.h"
#include "ui/controls/textinputs/auto_complete_control.h"
#include "ui/controls/textinputs/cupertino_text_field_control.h"
#include "ui/controls/textinputs/input_hints.h"
#include "ui/controls/textinputs/search_anchor_control.h"
#include "ui/element/error_control.h"
#include "ui/overlay/overlay_layer.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

class TextInputs : public testing::TextInputsFixture {
protected:
    void SetUp() override { window.requestActivate(); }
    // Finds a named descendant of the control's item, such as "clearButton", "placeholder" or
    // "revealIcon".
    QQuickItem* skinChild(const std::string& id, const char* name) const
    {
        return find(id)->item()->findChild<QQuickItem*>(name);
    }
    // Clicks the item's centre in scene coordinates, then settles so the resulting writes and
    // events are in place before the checks.
    void clickItem(QQuickItem* item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle();
    }
    // Drops every sent message containing word. The leading space in " focus" matches the event
    // name, e.g. "event f focus", not a typed value.
    Sent without(const char* word) const
    {
        Sent out;
        for (const auto& s : writes.sent)
            if (s.find(word) == std::string::npos)
                out.push_back(s);
        return out;
    }
};

// ---- the iOS-style field ------------------------------------------------------------------------

TEST_F(TextInputs, TheIosFieldSharesTheFieldsEventsAndItsClearButtonClearsAsTheUserWould)
{
    // The clear button is set to show only while editing, and onchange makes each keystroke send a
    // change event.
    showField("cupertinotextfield", R"("placeholdertext":"Search","clearbuttonvisibilitymode":"editing","onchange":"true")");
    QQuickItem* clear = skinChild("f", "clearButton");
    QQuickItem* placeholder = skinChild("f", "placeholder");
    ASSERT_NE(clear, nullptr);
    // The clear button stays hidden while the field is empty and the placeholder shows.
    EXPECT_FALSE(clear->isVisible()) << "nothing to clear";
    EXPECT_TRUE(placeholder->isVisible());
    focusField();
    // Clearing after focusField keeps only the typing traffic; focus lines are filtered out as
    // well by without(" focus").
    writes.clear();
    type("ab");
    // Each keystroke first writes the value back, then sends the change event, in that order.
    EXPECT_EQ(without(" focus"), (Sent{"write f value=a", "event f change a", "write f value=ab", "event f change ab"}));
    EXPECT_TRUE(clear->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    writes.clear();
    // The clear button behaves like the user deleting: it writes an empty value and sends a change
    // with empty data.
    clickItem(clear);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(without(" focus"), (Sent{"write f value=", "event f change "}));
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
    // Submitting the empty text still sends the event; the trailing space separates it from the
    // empty data.
    EXPECT_EQ(writes.sent.back(), "event f submit ");
}

struct VisibilityCase {
    const char* mode;
    bool emptyShown;
    bool filledShown;
};

// Modes are never, editing (only with text), notediting (only when empty) and always. An unknown
// mode behaves like always.
const VisibilityCase kVisibility[] = {
    {"never", false, false}, {"editing", false, true}, {"notediting", true, false}, {"always", true, true}, {"bogus", true, true},
};

class IosVisibility : public TextInputs, public ::testing::WithParamInterface<VisibilityCase> {};

// The prefix counts as shown only if its own item and the item two levels up both are visible;
// either one can hide it.
TEST_P(IosVisibility, ThePrefixShowsByItsMode)
{
    const VisibilityCase& c = GetParam();
    showField("cupertinotextfield", std::string(R"("prefixvisibilitymode":")") + c.mode + "\"", R"("p")",
              R"(,"p":{"i":"p","p":"f","t":"icon","c":[],"n":"prefix","name":"search"})");
    EXPECT_EQ(find("p")->item()->isVisible() && find("p")->item()->parentItem()->parentItem()->isVisible(), c.emptyShown);
    // A value from the program moves the field from the empty state to the filled one.
    update("f", R"("value":"x")");
    EXPECT_EQ(find("p")->item()->isVisible() && find("p")->item()->parentItem()->parentItem()->isVisible(), c.filledShown);
}

INSTANTIATE_TEST_SUITE_P(Modes, IosVisibility, ::testing::ValuesIn(kVisibility),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(TextInputs, TheIosFieldRevealsItsPasswordAndReadsItsBorderKinds)
{
    showField("cupertinotextfield", R"("value":"pw","password":"true","canrevealpassword":"true","border":"underline","bordercolor":"#ff0000")");
    QQuickItem* skin = find("f")->item();
    // An "underline" border kind gives a square corner, a 1 px bottom and no top line.
    EXPECT_FALSE(skin->property("roundBorder").toBool());
    EXPECT_DOUBLE_EQ(skin->property("bottomWidth").toDouble(), 1);
    EXPECT_DOUBLE_EQ(skin->property("topWidth").toDouble(), 0);
    EXPECT_DOUBLE_EQ(skin->property("cornerRadius").toDouble(), 0);
    // In Qt Quick, echoMode 2 is TextInput.Password and 0 is Normal; the eye switches between
    // them.
    EXPECT_EQ(field()->editor()->property("echoMode").toInt(), 2);
    clickItem(skinChild("f", "revealIcon"));
    EXPECT_EQ(field()->editor()->property("echoMode").toInt(), 0);
    // A JSON border; a border text that is neither JSON nor a kind keeps the hairline.
    update("f", R"("border":"{\"t\":{\"w\":2,\"c\":\"blue\"}}")");
    EXPECT_DOUBLE_EQ(skin->property("topWidth").toDouble(), 2);
    EXPECT_DOUBLE_EQ(skin->property("bottomWidth").toDouble(), 0);
    // "dotted" is neither JSON nor a known kind, so the round hairline border returns.
    update("f", R"("border":"dotted")");
    EXPECT_TRUE(skin->property("roundBorder").toBool());
}

// ---- the auto-complete field ------------------------------------------------------------------

class AutoComplete : public TextInputs {
protected:
    AutoCompleteControl* autocomplete() const { return dynamic_cast<AutoCompleteControl*>(find("f")); }
    // Keys of the suggestions currently offered, in the order the control holds them.
    std::vector<std::string> offeredKeys() const
    {
        std::vector<std::string> keys;
        for (const auto& s : autocomplete()->offered())
            keys.push_back(s.key);
        return keys;
    }
    // Five entries: Apple and Pineapple have both key and value, Banana has only a value, Grape
    // only a key, and one is empty. The tests show a missing key taking the value and a missing
    // value taking the key.
    static constexpr const char* kFruit =
        R"("suggestions":"[{\"key\":\"Apple\",\"value\":\"a\"},{\"value\":\"Banana\"},{\"key\":\"Grape\"},{},{\"key\":\"Pineapple\",\"value\":\"p\"}]")";
};

TEST_F(AutoComplete, OffersTheSuggestionsWhoseKeyContainsTheTypedText)
{
    showField("autocomplete", kFruit);
    focusField();
    // An empty text opens no list, even after focus.
    EXPECT_FALSE(autocomplete()->isOpen()) << "nothing for an empty text";
    type("pp");
    // "pp" is in Apple and Pineapple only.
    EXPECT_EQ(offeredKeys(), (std::vector<std::string>{"Apple", "Pineapple"}));
    ASSERT_TRUE(autocomplete()->isOpen());
    EXPECT_TRUE(field()->editor()->hasActiveFocus()) << "typing goes on in the field";
    // The list sits under the field, in the overlay layer.
    const QRectF list = autocomplete()->list()->mapRectToScene(QRectF(QPointF(), autocomplete()->list()->size()));
    // The list's top must be at or below the field's bottom, with 1 px of tolerance for rounding.
    EXPECT_GE(list.top(), sceneRect("f").bottom() - 1);
    // "ppz" matches nothing, so the list closes rather than showing empty.
    type("z");
    EXPECT_FALSE(autocomplete()->isOpen());
    // The missing key takes the value: "Banana" matches "nan".
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    type("nan");
    EXPECT_EQ(offeredKeys(), (std::vector<std::string>{"Banana"}));
}

// The list matches case-insensitively: "ap" finds Apple through its "Ap".
TEST_F(AutoComplete, ArrowsAndEnterChooseWritingTheIndexBeforeSelect)
{
    showField("autocomplete", kFruit);
    focusField();
    type("ap");
    writes.clear();
    // Two Downs highlight the second offered entry. Grape is sent as index 2, its position in the
    // full suggestion list (Apple 0, Banana 1, Grape 2), not in the offered one.
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
    // "ap": Apple, Grape, Pineapple; the second is Grape, the third suggestion sent.
    EXPECT_EQ(without(" focus"), (Sent{"write f selectedIndex=2", R"(event f select {"key":"Grape","value":"Grape"})"}));
    EXPECT_EQ(shown(), "Grape");
    EXPECT_FALSE(autocomplete()->isOpen());
    // Choosing closes the list but leaves focus in the field.
    EXPECT_TRUE(field()->editor()->hasActiveFocus());
}

TEST_F(AutoComplete, EscapeClosesTheListAndAClickChoosesAnEntry)
{
    showField("autocomplete", kFruit);
    focusField();
    type("gr");
    ASSERT_TRUE(autocomplete()->isOpen());
    // Escape only closes the list; the typed "gr" stays, so typing "a" reopens it with "gra",
    // which only Grape matches.
    QTest::keyClick(&window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(autocomplete()->isOpen());
    type("a");
    ASSERT_TRUE(autocomplete()->isOpen());
    writes.clear();
    QQuickItem* list = autocomplete()->list();
    QTest::mouseClick(&window, Qt::LeftButton, {}, list->mapToScene(QPointF(40, 8 + 24)).toPoint());
    settle();
    // A click gives the same write-then-select order as the keyboard.
    EXPECT_EQ(without(" focus"), (Sent{"write f selectedIndex=2", R"(event f select {"key":"Grape","value":"Grape"})"}));
}

TEST_F(AutoComplete, SuggestionsThatAreNotAListOfferNothingAndTheFieldStillWorks)
{
    // The suggestions are a JSON object, not a list, so nothing is offered and typing keeps
    // working.
    showField("autocomplete", R"("suggestions":"{\"key\":\"Apple\"}")");
    focusField();
    type("ap");
    EXPECT_FALSE(autocomplete()->isOpen());
    EXPECT_EQ(shown(), "ap");
    // Once a real list is set, the next keystroke ("app") opens the list; suggestions are read
    // again on update.
    update("f", R"("suggestions":"[{\"key\":\"Apple\"}]")");
    type("p");
    EXPECT_TRUE(autocomplete()->isOpen());
}

TEST_F(AutoComplete, TheListIsNoHigherThanItsMaximum)
{
    // Twenty entries "item 0" to "item 19" all match "item", so the list would be taller than the
    // 120 limit unless capped.
    std::string many = R"("suggestionsmaxheight":"120","suggestions":"[)";
    for (int i = 0; i < 20; ++i)
        many += std::string(i ? "," : "") + R"({\"key\":\"item )" + std::to_string(i) + R"(\"})";
    showField("autocomplete", many + "]\"");
    focusField();
    type("item");
    ASSERT_TRUE(autocomplete()->isOpen());
    EXPECT_DOUBLE_EQ(autocomplete()->list()->height(), 120);
}

// ---- the search bar -----------------------------------------------------------------------------

class SearchBar : public TextInputs {
protected:
    SearchAnchorControl* search() const { return dynamic_cast<SearchAnchorControl*>(find("f")); }
    // c1 has no slot name and c2 is named "controls"; the test expects both inside the opened
    // view.
    static constexpr const char* kControls = R"("c1","c2")";
    static constexpr const char* kControlRecords = R"(,"c1":{"i":"c1","p":"f","t":"text","c":[],"value":"First suggestion"},
                                                       "c2":{"i":"c2","p":"f","t":"text","c":[],"n":"controls","value":"Second"})";
};

TEST_F(SearchBar, ATapOpensTheViewWithTheSuggestionControlsAndTheEditorFocused)
{
    // ontap makes the tap on the bar send an event; the view opens from the same click.
    showField("searchbar", R"("barhinttext":"Search fruit","ontap":"true")", kControls, kControlRecords);
    EXPECT_FALSE(search()->isViewOpen());
    writes.clear();
    click("f");
    EXPECT_TRUE(search()->isViewOpen());
    EXPECT_EQ(without(" focus"), (Sent{"event f tap"}));
    EXPECT_TRUE(search()->viewEditor()->hasActiveFocus());
    for (const char* id : {"c1", "c2"}) {
        QQuickItem* item = find(id)->item();
        // Each child's rectangle, mapped into the view, must lie wholly inside it; the message
        // prints both geometries on failure.
        const QRectF inView = search()->view()->mapRectFromItem(item, QRectF(QPointF(), item->size()));
        EXPECT_TRUE(QRectF(QPointF(), search()->view()->size()).contains(inView))
            << id << " at " << inView.x() << "," << inView.y() << " " << inView.width() << "x" << inView.height() << " in "
            << search()->view()->width() << "x" << search()->view()->height();
        EXPECT_TRUE(item->isVisible()) << id;
    }
    // Escape closes the view.
    QTest::keyClick(&window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(search()->isViewOpen());
}

// With "words" capitalization each keystroke is capitalized before it is written, so the writes
// read A, Ab, "Ab ", "Ab C", "Ab Cd", never a lowercase form.
TEST_F(SearchBar, TypingCapitalizesWritesTheValueThenSendsChangeAndEnterSubmits)
{
    showField("searchbar", R"("capitalization":"words","onchange":"true","onsubmit":"true")");
    click("f");
    writes.clear();
    type("ab cd");
    EXPECT_EQ(search()->query(), "Ab Cd");
    EXPECT_EQ(search()->viewEditor()->property("text").toString(), "Ab Cd");
    EXPECT_EQ(without(" focus"), (Sent{"write f value=A", "event f change A", "write f value=Ab", "event f change Ab",
                                       "write f value=Ab ", "event f change Ab ", "write f value=Ab C",
                                       "event f change Ab C", "write f value=Ab Cd", "event f change Ab Cd"}));
    writes.clear();
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
    EXPECT_EQ(without(" focus"), (Sent{"event f submit Ab Cd"}));
    // The bar's value in the store matches the submitted query.
    EXPECT_EQ(value(), "Ab Cd");
}

TEST_F(SearchBar, ViewCommandsClearMethodFirstThenOpenOnceAndCloseWithAText)
{
    // Commands come as JSON in the "method" attribute: "n" names the command and "i" sets it apart
    // from an earlier one with the same name.
    showField("searchbar", R"("fullscreen":"true")");
    writes.clear();
    update("f", R"("method":"{\"n\":\"openView\",\"i\":1}")");
    settle();
    EXPECT_TRUE(search()->isViewOpen());
    // The first and only write clears the method, so the same command is not run again; the store
    // holds the empty text.
    EXPECT_EQ(writes.sent, (Sent{"write f method="}));
    EXPECT_EQ(store.state().get("f")->attrString("method", ""), "");
    // Full screen: the view covers the page.
    EXPECT_DOUBLE_EQ(search()->view()->width(), window.width());
    EXPECT_DOUBLE_EQ(search()->view()->height(), window.height());
    // A second openView with a new id while open must not stack another overlay: depth stays 1.
    update("f", R"("method":"{\"n\":\"openView\",\"i\":2}")");
    settle();
    EXPECT_EQ(OverlayLayer::of(*search())->depth(), 1) << "opened once";
    writes.clear();
    // close_view takes its text from "p": it sets both the query and the stored value, and again
    // clears the method first.
    update("f", R"("method":"{\"n\":\"close_view\",\"p\":{\"text\":\"kiwi\"},\"i\":3}")");
    settle();
    EXPECT_FALSE(search()->isViewOpen());
    EXPECT_EQ(search()->query(), "kiwi");
    EXPECT_EQ(value(), "kiwi");
    EXPECT_EQ(writes.sent.front(), "write f method=");
    // A command that is not JSON is logged and skipped; the bar still works.
    update("f", R"("method":"open it")");
    settle();
    EXPECT_FALSE(search()->isViewOpen());
    click("f");
    EXPECT_TRUE(search()->isViewOpen());
}

TEST_F(SearchBar, TheBarTakesFocusByTabAndReportsTapsOutside)
{
    // The bar and a plain text sit in one view, so Tab can reach the bar and the text gives
    // somewhere outside to click.
    showInView(R"("f","t")", R"("f":{"i":"f","p":"v","t":"searchbar","c":[],"ontapoutsidebar":"true"},
                              "t":{"i":"t","p":"v","t":"text","c":[],"value":"elsewhere"})");
    writes.clear();
    QTest::keyClick(&window, Qt::Key_Tab);
    settle();
    // Tab focuses the bar and sends only the focus event.
    EXPECT_EQ(writes.sent, (Sent{"event f focus"}));
    QTest::keyClick(&window, Qt::Key_Space);
    settle();
    EXPECT_TRUE(search()->isViewOpen()) << "Space opens the view";
    QTest::keyClick(&window, Qt::Key_Escape);
    settle();
    writes.clear();
    QTest::mouseClick(&window, Qt::LeftButton, {}, center("t"));
    settle();
    // A click on the text reports a tap outside the bar; the blur that comes with it is filtered
    // out.
    EXPECT_EQ(without(" blur"), (Sent{"event f tapOutsideBar"}));
}

// ---- wrappers ---------------------------------------------------------------------------------

struct MissingContentCase {
    const char* type;
    const char* message;
};

class Wrappers : public TextInputs, public ::testing::WithParamInterface<MissingContentCase> {};

// The content child is hidden from the start, so the wrapper must show its error box. The box is
// found among the item's direct children by its message property.
TEST_P(Wrappers, WithoutVisibleContentShowTheirErrorBox)
{
    const MissingContentCase& c = GetParam();
    showField(c.type, "", R"("x")", R"(,"x":{"i":"x","p":"f","t":"text","c":[],"n":"content","value":"hidden","visible":"false"})");
    bool found = false;
    for (QQuickItem* child : find("f")->item()->childItems())
        if (child->property("message").toString() == c.message)
            found = true;
    EXPECT_TRUE(found) << c.type;
    // Making the content visible must show it again.
    update("x", R"("visible":"true")");
    EXPECT_TRUE(find("x")->item()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Wrappers,
                         ::testing::Values(MissingContentCase{"autofillgroup", "AutofillGroup control has no content."},
                                           MissingContentCase{"selectionarea", "SelectionArea.content must be provided and visible"}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(TextInputs, TheAutofillGroupShowsItsFieldsWhichWorkAsUsual)
{
    // The hints mix a known name, an uppercase one and an unknown one; the field inside the group
    // must still edit normally.
    showField("autofillgroup", R"("disposeaction":"cancel")", R"("c")",
              R"(,"c":{"i":"c","p":"f","t":"column","n":"content","c":["e"]},
                 "e":{"i":"e","p":"c","t":"textfield","c":[],"autofillhints":"[\"email\",\"PASSWORD\",\"nonsense\"]"})");
    focusField("e");
    type("me");
    EXPECT_EQ(value("e"), "me");
}

TEST_F(TextInputs, TheSelectionAreaMakesItsTextsSelectableOneSelectionAtATimeAndCopies)
{
    showField("selectionarea", "", R"("c")",
              R"(,"c":{"i":"c","p":"f","t":"column","n":"content","c":["a","b"]},
                 "a":{"i":"a","p":"c","t":"text","c":[],"value":"Hello world"},
                 "b":{"i":"b","p":"c","t":"text","c":[],"value":"Second text"})");
    // Drag across the first text.
    const QRectF a = sceneRect("a");
    // Dragging from 1 px inside the left edge to 1 px inside the right edge selects the whole
    // first text.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(int(a.left()) + 1, int(a.center().y())));
    QTest::mouseMove(&window, QPoint(int(a.right()) - 1, int(a.center().y())));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(int(a.right()) - 1, int(a.center().y())));
    settle();
    QQuickItem* selectable = nullptr;
    // The selectable piece is whichever descendant has a selectedText property; the last one found
    // is kept.
    for (QQuickItem* item : find("a")->item()->findChildren<QQuickItem*>())
        if (item->property("selectedText").isValid())
            selectable = item;
    ASSERT_NE(selectable, nullptr) << "the text is selectable inside the area";
    EXPECT_EQ(selectable->property("selectedText").toString(), "Hello world");
    // The selection reaches the program as a change event carrying the selected text.
    ASSERT_EQ(writes.sent.back(), "event f change Hello world");
    // The clipboard is cleared first, so its text afterwards can only come from Ctrl+C.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello world");
    // Selecting in the second text clears the first: one selection in force.
    const QRectF b = sceneRect("b");
    // A double-click near the start of the second text selects its first word, "Second", and that
    // replaces the first text's selection.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(int(b.left()) + 5, int(b.center().y())));
    settle();
    EXPECT_EQ(writes.sent.back(), "event f change Second");
    // A click that selects nothing sends no data.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(int(b.right()) - 2, int(b.center().y())));
    settle();
    EXPECT_EQ(writes.sent.back(), "event f change");
}

} // namespace
} // namespace kelvane::ui

namespace kelvane::ui {
namespace {

// ---- autofill hints -----------------------------------------------------------------------------

struct HintsCase {
    const char* text;
    std::vector<std::string> hints;
};

// Plain parameterised test with no window: it parses attributes only.
class AutofillHints : public ::testing::TestWithParam<HintsCase> {};

TEST_P(AutofillHints, NamesMatchWithoutRegardToCaseAndUnknownOnesAreDropped)
{
    // A bare Control carries the attribute; parseAutofillHints reads it from there.
    Control c;
    c.attrs.set("autofillhints", GetParam().text);
    EXPECT_EQ(parseAutofillHints(c), GetParam().hints);
}

// Cases: a JSON array; a bare name; a JSON string; an unknown name dropped from an array; and
// broken JSON giving nothing. Names match case-insensitively and come back in their own spelling,
// e.g. "streetaddressline2" → "streetAddressLine2".
INSTANTIATE_TEST_SUITE_P(Forms, AutofillHints,
                         ::testing::Values(HintsCase{R"(["email","PASSWORD"])", {"email", "password"}},
                                           HintsCase{"birthdayMonth", {"birthdayMonth"}},
                                           HintsCase{"\"streetaddressline2\"", {"streetAddressLine2"}},
                                           HintsCase{R"(["nickname","no such hint"])", {"nickname"}},
                                           HintsCase{"[1,", {}}));

} // namespace
} // namespace kelvane::ui
