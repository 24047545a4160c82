// The dropdowns with real mouse and key events: a press (or Up, Down, Enter) opens the menu in the
// overlay layer; choosing an option writes "value" back, then sends "change" and the option's
// "click"; the editable dropdown filters and searches; a value no option has selects nothing.
#include "choice_fixture.h"
#include "ui/controls/choice/dropdown_control.h"
#include "ui/controls/choice/dropdown_m2_control.h"

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

// Each test builds its dropdown through showDropdown, which ends by clearing the sink, so every
// expected list starts at the test's own first input.
class Dropdowns : public testing::ChoiceFixture {
protected:
    // A dropdown "d" of `type` with the options "oa" (Apple), "ob" (Banana), "oc" (Cherry).
    void showDropdown(const std::string& attrs, const std::string& type = "dropdown", const std::string& extraOption = "")
    {
        // Builds the record by hand: "d" lists "oa", "ob", "oc" in that order, adds "ox" only when
        // extraOption is given, then appends attrs after a comma. For example, attrs
        // `"label":"Fruit"` gives `"c":["oa","ob","oc"],"label":"Fruit"}`.
        std::string records = R"("d":{"i":"d","p":"v","t":")" + type + R"(","c":["oa","ob","oc")" +
                              (extraOption.empty() ? "" : ",\"ox\"") + "]" + (attrs.empty() ? "" : "," + attrs) + "}";
        // Apple carries a leading icon and Cherry a trailing icon, so building both icon slots is
        // covered; Banana has neither.
        records += R"(,"oa":{"i":"oa","p":"d","t":"dropdownoption","c":[],"key":"a","text":"Apple","leadingicon":"home"})";
        records += R"(,"ob":{"i":"ob","p":"d","t":"dropdownoption","c":[],"key":"b","text":"Banana"})";
        records += R"(,"oc":{"i":"oc","p":"d","t":"dropdownoption","c":[],"key":"c","text":"Cherry","trailingicon":"star"})";
        // The fourth option gets only the given attributes, so it may have no key and no text.
        if (!extraOption.empty())
            records += R"(,"ox":{"i":"ox","p":"d","t":"dropdownoption","c":[],)" + extraOption + "}";
        showInView(R"("d")", records);
        // Clearing here drops whatever the build sent, so expectations count only what the user's
        // input causes.
        sink.clear();
    }
    DropdownBase* dropdown() { return as<DropdownBase>("d"); }
    // Reads the text shown in the skin rather than the record, to check what the user sees.
    QString fieldText() { return dropdown()->skin()->property("text").toString(); }
    // The centre of the menu's entry `i` (as shown).
    QPoint entry(int i)
    {
        // Requires an open menu: menu() is null while it is closed, and this dereferences it.
        QQuickItem* menu = dropdown()->menu();
        const double top = menu->property("verticalPadding").toDouble();
        const double height = menu->property("itemHeight").toDouble();
        // Entry i's centre is at top + height*(i+0.5), assuming equal entry heights below the top
        // padding. For example, padding 8, height 48 and i=1 give y = 8 + 72 = 80, mapped to scene
        // coordinates for a click.
        return menu->mapToScene(QPointF(menu->width() / 2, top + height * (i + 0.5))).toPoint();
    }
    void type(const QString& text)
    {
        // Each character is sent as its Latin-1 key, so only Latin-1 text types correctly; settle
        // runs once after the whole string.
        for (const QChar c : text)
            QTest::keyClick(&window, c.toLatin1());
        settle();
    }
};

TEST_F(Dropdowns, ChoosingAnOptionWritesTheValueThenSendsChangeAndTheOptionsClick)
{
    showDropdown(R"("label":"Fruit")");
    click("d");
    // ASSERT stops the test here, because the lines below dereference the menu.
    ASSERT_NE(dropdown()->menu(), nullptr) << "a press opens the menu";
    EXPECT_DOUBLE_EQ(dropdown()->menu()->width(), dropdown()->frame()->width()) << "as wide as the field";
    // Entry 1 is Banana, whose key "b", not its label, becomes the written value.
    clickAt(entry(1));
    EXPECT_EQ(dropdown()->menu(), nullptr) << "a choice closes the menu";
    // The focus event comes from the press on the field; then the write-back, "change" with the
    // new value, and the chosen option's "click".
    EXPECT_EQ(sink.toPython(), (Sent{"event d focus", "write d value=b", "event d change b", "event ob click"}));
    EXPECT_EQ(fieldText(), "Banana");
    EXPECT_EQ(store.state().get("d")->attrString("value"), "b");
}

TEST_F(Dropdowns, TheKeyboardOpensMovesAndChooses)
{
    showDropdown(R"("value":"a")");
    // Tab only focuses the field; the first Down opens the menu.
    key(Qt::Key_Tab);
    ASSERT_TRUE(dropdown()->skin()->hasActiveFocus());
    key(Qt::Key_Down);
    ASSERT_NE(dropdown()->menu(), nullptr);
    // Apple (index 0) starts highlighted; the next two Downs move to Cherry at index 2, which
    // Return chooses.
    EXPECT_EQ(dropdown()->menu()->property("currentIndex").toInt(), 0) << "the chosen option is highlighted";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(sink.toPython(), (Sent{"event d focus", "write d value=c", "event d change c", "event oc click"}));
    EXPECT_TRUE(dropdown()->skin()->hasActiveFocus()) << "focus comes back to the field";
    key(Qt::Key_Down);
    key(Qt::Key_Escape);
    EXPECT_EQ(dropdown()->menu(), nullptr) << "Escape closes the menu";
    // Still four entries, so Escape added nothing to the sink.
    EXPECT_EQ(sink.toPython().size(), 4u) << "without a choice";
}

TEST_F(Dropdowns, OptionsTakeTheirValueAndLabelInOrderAndDisabledOnesCannotBeChosen)
{
    // The disabled extra option becomes the fourth option, "ox", with neither key nor text.
    showDropdown("", "dropdown", R"("disabled":"true")");
    const auto& options = dropdown()->options();
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[3].value, "ox") << "no key, no text: the id";
    EXPECT_EQ(options[3].label, "ox");
    EXPECT_FALSE(options[3].enabled);
    click("d");
    clickAt(entry(3));
    // A click on the disabled entry keeps the menu open, and nothing beyond the field's focus is
    // sent.
    EXPECT_NE(dropdown()->menu(), nullptr) << "the disabled option does not close the menu";
    EXPECT_EQ(sink.toPython(), (Sent{"event d focus"}));
}

TEST_F(Dropdowns, AValueNoOptionHasSelectsNothingAndIsReportedOnce)
{
    ::testing::internal::CaptureStderr();
    showDropdown(R"("value":"z")");
    // Updating another attribute re-reads the record; the unmatched value must not be reported a
    // second time.
    update("d", R"("label":"Fruit")");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(dropdown()->selected().has_value());
    EXPECT_EQ(fieldText(), "");
    const auto first = log.find("attribute \"value\"");
    EXPECT_NE(first, std::string::npos) << log;
    // Searches again from just past the first hit; any further hit means a second report.
    EXPECT_EQ(log.find("attribute \"value\"", first + 1), std::string::npos) << "reported twice";
    EXPECT_TRUE(sink.sent.empty()) << "nothing is written back";
    // The store keeps "z" as sent, even though no option has it.
    EXPECT_EQ(store.state().get("d")->attrString("value"), "z");
    update("d", R"("value":"c")");
    EXPECT_EQ(fieldText(), "Cherry") << "a later good value is followed";
}

TEST_F(Dropdowns, AnEditableDropdownFiltersAndHighlightsTheFirstMatch)
{
    struct Case {
        const char* attrs;
        std::size_t shown;
        int highlight;
    };
    // Each case types "a" then "n". Without a filter all three options stay shown, and search
    // highlights Banana at index 1; with search off, nothing is highlighted (-1).
    const Case cases[] = {
        {R"("editable":"true","enablefilter":"true")", 1, 0}, // "an": Banana alone
        {R"("editable":"true")", 3, 1},
        {R"("editable":"true","enablesearch":"false")", 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        showDropdown(c.attrs);
        key(Qt::Key_Tab);
        // The first letter alone must open the menu; this is checked before the second letter is
        // typed.
        type("a");
        ASSERT_NE(dropdown()->menu(), nullptr) << "typing opens the menu";
        type("n");
        EXPECT_EQ(dropdown()->shown().size(), c.shown);
        EXPECT_EQ(dropdown()->menu()->property("currentIndex").toInt(), c.highlight);
        EXPECT_TRUE(dropdown()->skin()->hasActiveFocus()) << "typing goes on in the field";
        // The page is dropped between cases, so the next showDropdown builds a fresh "d".
        page.reset();
    }
}

TEST_F(Dropdowns, EnterChoosesTheSearchedOption)
{
    showDropdown(R"("editable":"true")");
    key(Qt::Key_Tab);
    // Only Cherry matches "che", so Enter chooses it without any arrow key.
    type("che");
    key(Qt::Key_Return);
    EXPECT_EQ(sink.toPython(), (Sent{"event d focus", "write d value=c", "event d change c", "event oc click"}));
    EXPECT_EQ(fieldText(), "Cherry");
}

TEST_F(Dropdowns, ADisabledDropdownDoesNotOpen)
{
    showDropdown(R"("disabled":"true")");
    click("d");
    EXPECT_EQ(dropdown()->menu(), nullptr);
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(Dropdowns, TheClassicDropdownSendsClickForTheFieldAndShowsItsHintUntilAChoice)
{
    // The "dropdownm2" kind, whose child "h" named "hint" is a text, not an option. "ob" has no
    // key, so its value falls to its text.
    showInView(R"("d")", R"("d":{"i":"d","p":"v","t":"dropdownm2","c":["h","oa","ob"]},
        "h":{"i":"h","p":"d","t":"text","n":"hint","c":[],"value":"Pick one"},
        "oa":{"i":"oa","p":"d","t":"dropdownoption","c":[],"key":"a","text":"Apple"},
        "ob":{"i":"ob","p":"d","t":"dropdownoption","c":[],"text":"Banana"})");
    sink.clear();
    ASSERT_NE(find("h"), nullptr) << "the hint shows while nothing is chosen";
    ASSERT_EQ(dropdown()->options().size(), 2u) << "the hint is no option";
    click("d");
    ASSERT_NE(dropdown()->menu(), nullptr);
    clickAt(entry(1));
    // Unlike "dropdown", this kind sends "click" for the field itself, between focus and the
    // write; the written value is "Banana", the keyless option's text.
    EXPECT_EQ(sink.toPython(), (Sent{"event d focus", "event d click", "write d value=Banana", "event d change Banana",
                                     "event ob click"}));
    // Choosing an option removes the hint's element, so find returns null.
    EXPECT_EQ(find("h"), nullptr) << "the hint goes with a choice";
    EXPECT_EQ(fieldText(), "Banana");
}

} // namespace
} // namespace kelvane::ui
