// Every choice kind on one page, in its states, in the light and the dark theme: each builds (no
// error box) and draws in its theme's colours; a second frame shows the hovered, focused and held
// looks. With KELVANE_SCREENSHOT_DIR set, the frames are saved there for a person to look at.
#include "choice_fixture.h"
#include "ui/controls/choice/dropdown_base.h"
#include "ui/controls/choice/slider_control.h"
#include "ui/controls/choice/toggle_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

// Parameterised by theme mode, "light" or "dark"; the mode also ends each saved file's name.
class ChoiceGallery : public testing::ChoiceFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void save(const char* name)
    {
        // Nothing is saved if the variable is unset or empty; otherwise each frame goes to
        // DIR/NAME-MODE.png, for example "choice-dark.png".
        const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            frame().save(QString::fromUtf8(dir) + "/" + name + "-" + GetParam() + ".png");
    }
};

TEST_P(ChoiceGallery, EveryChoiceKindBuildsAndDrawsInTheTheme)
{
    const std::string mode = GetParam();
    // The window is resized before the page is shown, so the layout is built at 900 by 760.
    window.resize(900, 760);
    // Each kind appears in several states: off, on, tristate, error and disabled. The group's
    // value "b" is shared by a2, a5 and a6, so all three show as chosen. d3's value "x" matches
    // o4's key, and o3 in d2 has no key.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["r1","r2","r3","r4","g","r7","r8","r9","r10"],"padding":"16","spacing":"8"},
        "r1":{"i":"r1","p":"v","t":"row","c":["c1","c2","c3","c4","c5","c6"]},
        "c1":{"i":"c1","p":"r1","t":"checkbox","c":[],"label":"Off"},
        "c2":{"i":"c2","p":"r1","t":"checkbox","c":[],"label":"On","value":"true"},
        "c3":{"i":"c3","p":"r1","t":"checkbox","c":[],"label":"Third","tristate":"true"},
        "c4":{"i":"c4","p":"r1","t":"checkbox","c":[],"label":"Error","value":"true","iserror":"true"},
        "c5":{"i":"c5","p":"r1","t":"checkbox","c":[],"label":"Disabled","value":"true","disabled":"true"},
        "c6":{"i":"c6","p":"r1","t":"checkbox","c":[],"label":"Left","labelposition":"left","disabled":"true"},
        "r2":{"i":"r2","p":"v","t":"row","c":["k1","k2","k3","k4"]},
        "k1":{"i":"k1","p":"r2","t":"cupertinocheckbox","c":[],"label":"iOS off"},
        "k2":{"i":"k2","p":"r2","t":"cupertinocheckbox","c":[],"label":"iOS on","value":"true"},
        "k3":{"i":"k3","p":"r2","t":"cupertinocheckbox","c":[],"label":"Third","tristate":"true"},
        "k4":{"i":"k4","p":"r2","t":"cupertinocheckbox","c":[],"label":"Disabled","value":"true","disabled":"true"},
        "r3":{"i":"r3","p":"v","t":"row","c":["s1","s2","s3","s4","s5"],"spacing":"16"},
        "s1":{"i":"s1","p":"r3","t":"switch","c":[],"label":"Off"},
        "s2":{"i":"s2","p":"r3","t":"switch","c":[],"label":"On","value":"true"},
        "s3":{"i":"s3","p":"r3","t":"switch","c":[],"label":"Icons","value":"true","thumbicon":"{\"selected\":\"check\",\"\":\"close\"}"},
        "s4":{"i":"s4","p":"r3","t":"switch","c":[],"label":"Disabled","disabled":"true"},
        "s5":{"i":"s5","p":"r3","t":"switch","c":[],"label":"Disabled on","value":"true","disabled":"true"},
        "r4":{"i":"r4","p":"v","t":"row","c":["w1","w2","w3"],"spacing":"16"},
        "w1":{"i":"w1","p":"r4","t":"cupertinoswitch","c":[],"label":"iOS off"},
        "w2":{"i":"w2","p":"r4","t":"cupertinoswitch","c":[],"label":"iOS on","value":"true"},
        "w3":{"i":"w3","p":"r4","t":"cupertinoswitch","c":[],"label":"Disabled","value":"true","disabled":"true"},
        "g":{"i":"g","p":"v","t":"radiogroup","c":["gr"],"value":"b"},
        "gr":{"i":"gr","p":"g","t":"row","n":"content","c":["a1","a2","a3","a4","a5","a6"]},
        "a1":{"i":"a1","p":"gr","t":"radio","c":[],"value":"a","label":"Radio"},
        "a2":{"i":"a2","p":"gr","t":"radio","c":[],"value":"b","label":"Chosen"},
        "a3":{"i":"a3","p":"gr","t":"radio","c":[],"value":"c","label":"Disabled","disabled":"true"},
        "a4":{"i":"a4","p":"gr","t":"cupertinoradio","c":[],"value":"d","label":"iOS"},
        "a5":{"i":"a5","p":"gr","t":"cupertinoradio","c":[],"value":"b","label":"iOS chosen"},
        "a6":{"i":"a6","p":"gr","t":"cupertinoradio","c":[],"value":"b","label":"Check","usecheckmarkstyle":"true"},
        "r7":{"i":"r7","p":"v","t":"row","c":["l1","l2"],"spacing":"24"},
        "l1":{"i":"l1","p":"r7","t":"slider","c":[],"value":"0.4","width":"240"},
        "l2":{"i":"l2","p":"r7","t":"slider","c":[],"value":"0.6","divisions":"5","width":"240","label":"{value}","round":"1"},
        "r8":{"i":"r8","p":"v","t":"row","c":["l3","l4"],"spacing":"24"},
        "l3":{"i":"l3","p":"r8","t":"slider","c":[],"value":"0.3","secondarytrackvalue":"0.7","width":"240","disabled":"true"},
        "l4":{"i":"l4","p":"r8","t":"cupertinoslider","c":[],"value":"0.5","width":"240"},
        "r9":{"i":"r9","p":"v","t":"row","c":["rs","rsd"],"spacing":"24"},
        "rs":{"i":"rs","p":"r9","t":"rangeslider","c":[],"startvalue":"20","endvalue":"70","max":"100","width":"240"},
        "rsd":{"i":"rsd","p":"r9","t":"rangeslider","c":[],"startvalue":"2","endvalue":"6","max":"10","divisions":"10","width":"240","label":"{value}"},
        "r10":{"i":"r10","p":"v","t":"row","c":["d1","d2","d3"],"spacing":"16"},
        "d1":{"i":"d1","p":"r10","t":"dropdown","c":["o1","o2"],"label":"Fruit","value":"a","leadingicon":"eco"},
        "o1":{"i":"o1","p":"d1","t":"dropdownoption","c":[],"key":"a","text":"Apple"},
        "o2":{"i":"o2","p":"d1","t":"dropdownoption","c":[],"key":"p","text":"Pear"},
        "d2":{"i":"d2","p":"r10","t":"dropdown","c":["o3"],"label":"Filled","filled":"true","helpertext":"Pick one"},
        "o3":{"i":"o3","p":"d2","t":"dropdownoption","c":[],"text":"Plum"},
        "d3":{"i":"d3","p":"r10","t":"dropdownm2","c":["o4","o5"],"label":"Classic","value":"x","errortext":"Required"},
        "o4":{"i":"o4","p":"d3","t":"dropdownoption","c":[],"key":"x","text":"Extra"},
        "o5":{"i":"o5","p":"d3","t":"dropdownoption","c":[],"key":"y","text":"Yes"})");
    // The mode is set after the page is built, so every control must switch to the theme's
    // colours, not just start in them.
    update("page", R"("thememode":")" + mode + "\"");
    finishThemeChange();
    // Waits 400 ms before any check or pixel read.
    wait(400);
    // Walks the whole element tree recursively. An element built as an ErrorControl means its
    // record failed to build; toggles must also have no errorBox of their own.
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        if (auto* t = dynamic_cast<ToggleControl*>(e))
            EXPECT_EQ(t->errorBox(), nullptr) << e->id();
        for (const auto& child : e->children())
            check(child.get());
    };
    check(page.get());
    // The theme is read from "v", below the page whose "thememode" was set.
    const Theme& theme = find("v")->theme();
    EXPECT_EQ(theme.isDark(), mode == "dark");
    // The checked box is filled with the theme's primary colour.
    QQuickItem* checked = dynamic_cast<ToggleControl*>(find("c2"))->skin();
    // Samples the point (13, h/2 - 7) in the checked box's skin coordinates, which should lie
    // inside the filled box, and compares it with the primary colour using testing::near.
    EXPECT_TRUE(testing::near(pixelAt(checked->mapToScene(QPointF(20 - 7, checked->height() / 2 - 7))),
                              toQColor(*theme.color(ColorRole::primary))));
    // This first frame has no hover, focus or press.
    save("choice");

    // Hovered, focused and held looks.
    QTest::mouseMove(&window, center("c1"));
    settle();
    // The window must be active for Tab to move keyboard focus.
    window.requestActivate();
    key(Qt::Key_Tab);
    QQuickItem* slider = dynamic_cast<SliderControl*>(find("l2"))->skin();
    // Pressed at 80% of l2's width and held through the save, so the frame shows the held look.
    QTest::mousePress(&window, Qt::LeftButton, {}, slider->mapToScene(QPointF(slider->width() * 0.8, slider->height() / 2)).toPoint());
    settle();
    wait(300);
    save("choice-states");
    // Releases at the same point, ending the press before the dropdown is clicked.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, slider->mapToScene(QPointF(slider->width() * 0.8, slider->height() / 2)).toPoint());
    settle();

    // A dropdown's open menu over the page.
    QTest::mouseClick(&window, Qt::LeftButton, {}, center("d1"));
    settle();
    wait(300);
    // ASSERT, so the menu frame is saved only when the menu is open.
    ASSERT_NE(dynamic_cast<DropdownBase*>(find("d1"))->menu(), nullptr);
    save("choice-menu");
}

// Runs the gallery once per theme mode.
INSTANTIATE_TEST_SUITE_P(Themes, ChoiceGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
