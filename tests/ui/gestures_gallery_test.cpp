// The gestures family on one page, in the light and the dark theme, caught mid-gesture: a
// dismissible swiped half-way over its background, a draggable carried with its feedback and its
// stand-in, a gesture detector with the keyboard focus, a zoomed viewer. None draws anything of
// its own but the focus outline, in the theme's colour. With KELVANE_SCREENSHOT_DIR set, the
// frames are saved there for a person to look at.
#include "display_fixture.h"

#include "ui/controls/gestures/dismissible_control.h"
#include "ui/controls/gestures/gesture_support.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

namespace kelvane::ui {
namespace {

class GesturesGallery : public testing::DisplayFixture, public ::testing::WithParamInterface<const char*> {};

std::string text(const std::string& id, const std::string& parent, const std::string& value, const std::string& name = "")
{
    return "\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(",)" + (name.empty() ? "" : R"("n":")" + name + "\",") +
           R"("t":"text","c":[],"value":")" + value + "\"}";
}

std::string box(const std::string& id, const std::string& parent, const std::string& name, const std::string& color,
                const std::string& child, int w, int h)
{
    return "\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","n":")" + name + R"(","t":"container","c":[)" +
           (child.empty() ? "" : "\"" + child + "\"") + R"(],"width":")" + std::to_string(w) + R"(","height":")" +
           std::to_string(h) + R"(","bgcolor":")" + color + R"(","padding":"8","borderradius":"12"})";
}

TEST_P(GesturesGallery, TheFamilyMidGestureInTheTheme)
{
    const std::string mode = GetParam();
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["title","dis","row","vw"],"padding":"24","spacing":"24"},)" +
                       text("title", "v", "Swipe, drag, focus and zoom") + "," +
                       R"("dis":{"i":"dis","p":"v","t":"dismissible","c":["dc","bg","bg2"],"duration":"0"},)" +
                       box("dc", "dis", "content", "surfacecontainerhighest", "dct", 400, 56) + "," + text("dct", "dc", "Swiped half-way") + "," +
                       box("bg", "dis", "background", "primarycontainer", "bgt", 400, 56) + "," + text("bgt", "bg", "Archive") + "," +
                       box("bg2", "dis", "secondaryBackground", "errorcontainer", "", 400, 56) + "," +
                       R"("row":{"i":"row","p":"v","t":"row","c":["d","gd","t"],"spacing":"24"},
                       "d":{"i":"d","p":"row","t":"draggable","c":["dd","fb","wd"]},)" +
                       box("dd", "d", "content", "tertiarycontainer", "ddt", 120, 80) + "," + text("ddt", "dd", "Drag me") + "," +
                       box("fb", "d", "content_feedback", "tertiary", "fbt", 120, 80) + "," + text("fbt", "fb", "Carried") + "," +
                       box("wd", "d", "content_when_dragging", "outlinevariant", "", 120, 80) + "," +
                       R"("gd":{"i":"gd","p":"row","t":"gesturedetector","c":["gc"],"ontap":"true"},)" +
                       box("gc", "gd", "content", "secondarycontainer", "gct", 120, 80) + "," + text("gct", "gc", "Focused") + "," +
                       R"("t":{"i":"t","p":"row","t":"dragtarget","c":["tc"]},)" +
                       box("tc", "t", "content", "primarycontainer", "tct", 160, 80) + "," + text("tct", "tc", "Drop here") + "," +
                       R"("vw":{"i":"vw","p":"v","t":"interactiveviewer","c":["vc"],"width":"400","height":"120"},)" +
                       box("vc", "vw", "content", "surfacecontainer", "vct", 400, 120) + "," + text("vct", "vc", "Zoomed twice"));
    update("page", R"("thememode":")" + mode + "\"");
    finishThemeChange();

    // Focus the detector by keyboard, zoom the viewer, and hold the dismissible swiped a quarter way.
    find("gd")->item()->forceActiveFocus(Qt::TabFocusReason);
    backend.methods.at("vw")("zoom", {{"factor", "2"}}, [](MethodResult) {});
    const QPointF d0 = sceneRect("dc").center();
    QTest::mousePress(&window, Qt::LeftButton, {}, d0.toPoint());
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(&window, (d0 + QPointF(20 * i, 0)).toPoint());
    settle();
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        for (const auto& child : e->children())
            check(child.get());
    };
    check(page.get());
    const Theme& theme = find("v")->theme();
    EXPECT_EQ(theme.isDark(), mode == "dark");
    // The focus outline is drawn in the theme's secondary colour just outside the detector.
    const QRectF focused = sceneRect("gd");
    EXPECT_TRUE(testing::near(pixelAt(QPointF(focused.center().x(), focused.top() - gestures::FocusOutlineItem::kOffset -
                                                                   gestures::FocusOutlineItem::kThickness / 2)),
                              toQColor(*theme.color(ColorRole::secondary))));
    EXPECT_TRUE(find("bg")->item()->isVisible()) << "the background shows behind the swipe";
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        frame().save(QString::fromUtf8(dir) + "/gestures-" + QString::fromStdString(mode) + ".png");
    QTest::mouseRelease(&window, Qt::LeftButton, {}, (d0 + QPointF(120, 0)).toPoint());
    settle();

    // Carry the draggable over the target: its feedback under the pointer, its stand-in in place.
    const QPointF p0 = sceneRect("dd").center();
    QTest::mousePress(&window, Qt::LeftButton, {}, p0.toPoint());
    QTest::mouseMove(&window, (p0 + QPointF(10, 10)).toPoint());
    QTest::mouseMove(&window, (p0 + QPointF(300, 30)).toPoint());
    settle();
    EXPECT_TRUE(find("fb")->item()->isVisible());
    if (!dir.isEmpty())
        frame().save(QString::fromUtf8(dir) + "/gestures-" + QString::fromStdString(mode) + "-drag.png");
    QTest::mouseRelease(&window, Qt::LeftButton, {}, (p0 + QPointF(300, 30)).toPoint());
    settle();
}

INSTANTIATE_TEST_SUITE_P(Modes, GesturesGallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
