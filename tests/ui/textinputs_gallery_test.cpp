// Every text input kind on one page, in its states, in the light and the dark theme: each builds
// (no error box) and draws in its theme's colours; further frames show a focused field with an
// open suggestion list and an open search view. With KELVANE_SCREENSHOT_DIR set, the frames are
// saved there for a person to look at.
#include "textinputs_fixture.h"
#include "ui/controls/textinputs/auto_complete_control.h"
#include "ui/controls/textinputs/search_anchor_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

// Parameterized by the theme mode string, which names both the page's theme mode and the saved
// file.
class TextInputsGallery : public testing::TextInputsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // With the parameter "dark", save("textinputs") writes "<dir>/textinputs-dark.png"; nothing is
    // written when the variable is unset or empty.
    void save(const char* name)
    {
        const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            frame().save(QString::fromUtf8(dir) + "/" + name + "-" + GetParam() + ".png");
    }
};

TEST_P(TextInputsGallery, EveryTextInputKindBuildsAndDrawsInTheTheme)
{
    window.requestActivate();
    // Wider than the fixture's 800 px because the second row needs 3 × 260 + 2 × 16 spacing + 2 ×
    // 16 padding = 844 px.
    window.resize(900, 760);
    const std::string mode = GetParam();
    // Each record names its parent in "p" and its children in "c", and the child ids here match
    // the records that follow.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r1","r2","r3","r4","r5","sa"],"padding":"16","spacing":"18"},
        "r1":{"i":"r1","p":"v","t":"row","c":["t1","t2","t3"],"spacing":"16"},
        "t1":{"i":"t1","p":"r1","t":"textfield","c":[],"label":"Outlined","hinttext":"Type here","width":"260"},
        "t2":{"i":"t2","p":"r1","t":"textfield","c":[],"label":"Filled","value":"Some text","filled":"true","border":"underline","helpertext":"Helper text","width":"260"},
        "t3":{"i":"t3","p":"r1","t":"textfield","c":[],"label":"Email","value":"not an address","errortext":"Enter a valid address","suffixicon":"error","width":"260"},
        "r2":{"i":"r2","p":"v","t":"row","c":["t4","t5","t6"],"spacing":"16"},
        "t4":{"i":"t4","p":"r2","t":"textfield","c":[],"label":"Password","value":"secret","password":"true","canrevealpassword":"true","width":"260"},
        "t5":{"i":"t5","p":"r2","t":"textfield","c":[],"label":"Price","value":"12","prefixtext":"$ ","suffixtext":"USD","prefixicon":"sell","countertext":"{value_length}/{max_length}","maxlength":"6","width":"260"},
        "t6":{"i":"t6","p":"r2","t":"textfield","c":[],"label":"Disabled","value":"Cannot change","disabled":"true","icon":"person","width":"260"},
        "r3":{"i":"r3","p":"v","t":"row","c":["t7","t8"],"spacing":"16"},
        "t7":{"i":"t7","p":"r3","t":"textfield","c":[],"label":"Notes","multiline":"true","minlines":"3","value":"First line\nSecond line","width":"400"},
        "t8":{"i":"t8","p":"r3","t":"textfield","c":[],"hinttext":"Dense, no label","dense":"true","width":"260"},
        "r4":{"i":"r4","p":"v","t":"row","c":["c1","c2","c3"],"spacing":"16"},
        "c1":{"i":"c1","p":"r4","t":"cupertinotextfield","c":[],"placeholdertext":"iOS placeholder","width":"260"},
        "c2":{"i":"c2","p":"r4","t":"cupertinotextfield","c":["c2p"],"value":"With prefix","clearbuttonvisibilitymode":"always","width":"260"},
        "c2p":{"i":"c2p","p":"c2","t":"icon","c":[],"n":"prefix","name":"search","size":"18"},
        "c3":{"i":"c3","p":"r4","t":"cupertinotextfield","c":[],"value":"pw","password":"true","canrevealpassword":"true","width":"260"},
        "r5":{"i":"r5","p":"v","t":"row","c":["ac","sb"],"spacing":"16"},
        "ac":{"i":"ac","p":"r5","t":"autocomplete","c":[],"label":"Fruit","width":"260","suggestions":"[{\"key\":\"Apple\"},{\"key\":\"Apricot\"},{\"key\":\"Banana\"},{\"key\":\"Grape\"}]"},
        "sb":{"i":"sb","p":"r5","t":"searchbar","c":["sbl","s1","s2"],"barhinttext":"Search fruit","width":"360"},
        "sbl":{"i":"sbl","p":"sb","t":"icon","c":[],"n":"barLeading","name":"search"},
        "s1":{"i":"s1","p":"sb","t":"text","c":[],"value":"Apple","size":"16"},
        "s2":{"i":"s2","p":"sb","t":"text","c":[],"value":"Banana","size":"16"},
        "sa":{"i":"sa","p":"v","t":"selectionarea","c":["st"]},
        "st":{"i":"st","p":"sa","t":"text","c":[],"n":"content","value":"Text in a selection area can be selected and copied."})");
    // Setting the page's mode starts a 200 ms colour transition, and finishThemeChange jumps it to
    // its end so the pixels show the final colours.
    update("page", R"("thememode":")" + mode + "\"");
    finishThemeChange();
    wait(200);
    // The std::function lets the lambda call itself, so the walk reaches every element, and a
    // failure reports the id of the element that became an error box.
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        for (const auto& child : e->children())
            check(child.get());
    };
    check(page.get());
    // The view takes its theme from the page, so its darkness has to follow the mode parameter.
    const Theme& theme = find("v")->theme();
    EXPECT_EQ(theme.isDark(), mode == "dark");
    // The filled field's container is the theme's surface-container-highest.
    const QColor container = find("t2")->themeObject()->role(ColorRole::surfaceContainerHighest);
    // The sample is taken 6 px right of and 4 px below the filled field's top-left corner, inside
    // its container, and compared with a tolerance.
    EXPECT_TRUE(testing::near(pixelAt(sceneRect("t2").topLeft() + QPointF(6, 4)), container));
    save("textinputs");

    // Focused with suggestions open.
    focusField("ac");
    // Each of the two keys is settled before the next, and the wait lets the suggestion list open
    // before isOpen is read.
    type("ap");
    wait(200);
    ASSERT_TRUE(dynamic_cast<AutoCompleteControl*>(find("ac"))->isOpen());
    save("textinputs-suggestions");
    QTest::keyClick(&window, Qt::Key_Escape);

    // The docked search view over its bar.
    click("sb");
    wait(300);
    // The ASSERT stops the test here, so no search frame is saved unless the view is open.
    ASSERT_TRUE(dynamic_cast<SearchAnchorControl*>(find("sb"))->isViewOpen());
    save("textinputs-search");
}

// Runs the test once in each theme, and each run's files carry its parameter as a suffix.
INSTANTIATE_TEST_SUITE_P(Themes, TextInputsGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
