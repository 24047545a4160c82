// The buttons family's finer attributes with real events and pixels: where an icon button puts
// its icon and how far its splash spreads, content cut to a button's outline, the pop-up menu's
// own look, entries and opening animation, the chip's label, icons, shadows and animations, the
// segments' tooltips, width and style, and the iOS-style controls' texts and widths.
#include "buttons_fixture.h"
#include "ui/controls/buttons/chip_control.h"
#include "ui/controls/buttons/cupertino_segmented_button_control.h"
#include "ui/controls/buttons/material_button_control.h"
#include "ui/controls/buttons/popup_menu_button_control.h"
#include "ui/controls/buttons/segmented_button_control.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/button_surface_item.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

#include <QFont>

namespace kelvane::ui {
namespace {

using Sent = std::vector<std::string>;

// Loose colour bands, so anti-aliased or blended pixels near pure red still count while the
// theme's surfaces do not.
bool reddish(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
bool bluish(QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; }

class ButtonAttributes : public testing::ButtonsFixture {
protected:
    // The cast gives null if the control under `id` is not a MaterialButtonControl.
    MaterialButtonControl* button(const std::string& id) { return dynamic_cast<MaterialButtonControl*>(find(id)); }
    // How many reddish pixels lie in the scene rectangle.
    int redPixels(const QRectF& r)
    {
        // The frame is grabbed once, and then each pixel of the integer-truncated rectangle [left,
        // right) by [top, bottom) is tested for red.
        const QImage image = frame();
        int count = 0;
        for (int y = int(r.top()); y < int(r.bottom()); ++y)
            for (int x = int(r.left()); x < int(r.right()); ++x)
                count += reddish(image.pixelColor(x, y));
        return count;
    }
    // The text skin of a text control.
    QQuickItem* text(const std::string& id) { return find(id)->item(); }
};

struct AlignCase {
    const char* alignment; // "" for none
    // A 120 px wide button is split into three 40 px thirds; the case names the one third that
    // should hold red pixels.
    int third;             // where the icon shows: 0 left, 1 middle, 2 right
};

// The icon is drawn red through `iconcolor`, so counting red pixels in each third shows where it
// sits. For example, x -1 puts it in third 0, from x to x+40.
TEST_F(ButtonAttributes, AnIconButtonPutsItsIconWhereItsAlignmentSays)
{
    // The middle case has no alignment, so it checks the default placement.
    const AlignCase cases[] = {{R"({\"x\":-1,\"y\":0})", 0}, {"", 1}, {R"({\"x\":1,\"y\":0})", 2}};
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.alignment);
        std::string attrs = R"("icon":"add","iconcolor":"#ff0000","sizeconstraints":"{\"min_width\":120,\"min_height\":40}")";
        // An empty alignment leaves the attribute out instead of sending an empty value.
        if (*c.alignment)
            attrs += std::string(R"(,"alignment":")") + c.alignment + "\"";
        showInView(R"("b")", R"("b":{"i":"b","p":"v","t":"iconbutton","c":[],)" + attrs + "}");
        const QRectF r = sceneRect("b");
        // `min_width` forces the 120 px width; without it the thirds would not match the icon's
        // positions.
        ASSERT_EQ(r.width(), 120);
        for (int third = 0; third < 3; ++third) {
            const int red = redPixels(QRectF(r.x() + 40 * third, r.y(), 40, r.height()));
            if (third == c.third)
                EXPECT_GT(red, 20) << "no icon in third " << third;
            else
                EXPECT_EQ(red, 0) << "icon in third " << third;
        }
        // The page is dropped so that the next case builds its button from scratch.
        page.reset();
    }
}

TEST_F(ButtonAttributes, ASplashRadiusKeepsThePressSplashToACircleAboutTheCentre)
{
    // While this clock lives, the test advances animations itself instead of waiting in real time.
    testing::AnimationClock clock;
    for (const bool withRadius : {false, true}) {
        SCOPED_TRACE(withRadius ? "splashRadius 14" : "no splashRadius");
        // An 80 by 80 button, so points up to 40 px from the centre are still inside it.
        showInView(R"("b")", R"("b":{"i":"b","p":"v","t":"iconbutton","c":[],"icon":"add","splashcolor":"#ff0000",)"
                             R"("sizeconstraints":"{\"min_width\":80,\"min_height\":80}")" +
                                 std::string(withRadius ? R"(,"splashradius":"14")" : "") + "}");
        const QPointF centre = sceneRect("b").center();
        QTest::mousePress(&window, Qt::LeftButton, {}, centre.toPoint());
        // The timer takes a new animation in at its first step: two steps cover the duration.
        clock.advanceBy(ButtonSurfaceItem::kRippleGrowMs);
        clock.advanceBy(ButtonSurfaceItem::kRippleGrowMs);
        settle();
        // (8, 8) from the centre is about 11.3 px away, which is inside the 14 px radius in both
        // cases.
        EXPECT_TRUE(reddish(pixelAt(centre + QPointF(8, 8)))) << "inside the splash";
        // 25 px below the centre is beyond 14 but within the button's 40 px half height, so it is
        // red only when no radius limits the splash.
        EXPECT_EQ(reddish(pixelAt(centre + QPointF(0, 25))), !withRadius) << "beyond the radius, inside the button";
        QTest::mouseRelease(&window, Qt::LeftButton, {}, centre.toPoint());
        // The release starts the fade; again two steps cover its duration.
        clock.advanceBy(ButtonSurfaceItem::kRippleFadeMs);
        clock.advanceBy(ButtonSurfaceItem::kRippleFadeMs);
        settle();
        // `rippling()` is false once the fade has finished.
        EXPECT_FALSE(button("b")->surface()->rippling()) << "the splash fades when the press ends";
        page.reset();
    }
}

struct ClipCase {
    const char* type;
    const char* attrs;
    // The content's side in pixels: 40 for the chip's label, 80 for the elevated and outlined
    // buttons, 100 for the circular FABs.
    int contentSize; // a blue square as the content, filling the button but for its padding
    // Whether the case expects the square's corner to be cut away.
    bool clips;
    // Chips take the child in their `label` slot, and the other types in `content`.
    const char* slot = "content"; // the child's name
};

// Each case shows a blue square child and samples three pixels: the centre, the point (1, 1) in
// from its top-left corner, and the middle of its top edge. Only the corner point lies outside the
// button's rounded outline, so it stays blue exactly when the button does not clip.
TEST_F(ButtonAttributes, ClipBehaviorCutsAContentChildToTheButtonsOutline)
{
    // The content's square corners stand outside the button's rounded outline (a stadium, a circle,
    // a chip's 8-pixel corners).
    const ClipCase cases[] = {
        {"chip", R"(,"padding":"{\"l\":0,\"r\":0}","clipbehavior":"hardEdge")", 40, true, "label"},
        {"chip", R"(,"padding":"{\"l\":0,\"r\":0}")", 40, false, "label"},
        {"elevatedbutton", "", 80, false},
        {"elevatedbutton", R"(,"clipbehavior":"hardEdge")", 80, true},
        {"outlinedbutton", R"(,"clipbehavior":"antiAlias")", 80, true},
        {"floatingactionbutton", R"(,"clipbehavior":"antiAlias","shape":"{\"type\":\"circle\"}")", 100, true},
        {"floatingactionbutton", R"(,"shape":"{\"type\":\"circle\"}")", 100, false},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.attrs);
        const std::string size = std::to_string(c.contentSize);
        showInView(R"("b")", R"("b":{"i":"b","p":"v","t":")" + std::string(c.type) + R"(","c":["x"])" + c.attrs + R"(},
            "x":{"i":"x","p":"b","t":"container","c":[],"n":")" + c.slot + R"(","width":")" + size + R"(","height":")" + size +
                                 R"(","bgcolor":"#0000ff"})");
        const QRectF content = sceneRect("x");
        // The square keeps its given size, so its corners are where the checks expect them.
        ASSERT_EQ(content.size(), QSizeF(c.contentSize, c.contentSize));
        EXPECT_TRUE(bluish(pixelAt(content.center()))) << "the content shows";
        // Clipped, the corner pixel shows the button or page behind it instead of blue.
        EXPECT_EQ(bluish(pixelAt(content.topLeft() + QPointF(1, 1))), !c.clips) << "its corner, outside the outline";
        // The middle of the top edge is inside every outline, so clipping must not hide it.
        EXPECT_TRUE(bluish(pixelAt(QPointF(content.center().x(), content.top() + 1)))) << "its top edge, inside";
        page.reset();
    }
}

class MenuAttributes : public testing::ButtonsFixture {
protected:
    // Builds a popup menu button `m` with two entries: `a`, a plain text entry with 30 px left
    // padding and the help cursor, and `own`, whose only child fills its `content` slot.
    void showMenu(const std::string& attrs)
    {
        showInView(R"("m")", R"("m":{"i":"m","p":"v","t":"popupmenubutton","c":["a","own"])" + attrs + R"(},
            "a":{"i":"a","p":"m","t":"popupmenuitem","c":[],"text":"Plain","padding":"{\"l\":30,\"r\":12}","mousecursor":"help"},
            "own":{"i":"own","p":"m","t":"popupmenuitem","c":["ownc"]},
            "ownc":{"i":"ownc","p":"own","t":"text","c":[],"n":"content","value":"Custom entry"})");
    }
    PopupMenuButtonControl* menuButton() { return dynamic_cast<PopupMenuButtonControl*>(find("m")); }
    // Null until the menu has been opened, which is why the tests assert on it after a click.
    QQuickItem* menu() { return menuButton()->menu(); }
};

TEST_F(MenuAttributes, TheMenuTakesItsShapePaddingSizeShadowAndTint)
{
    struct Case {
        const char* attrs;
        std::function<void(QQuickItem*)> check;
    };
    const Case cases[] = {
        {"", [](QQuickItem* m) {
             EXPECT_EQ(m->property("shapeRadius").toDouble(), 10);
             EXPECT_EQ(m->property("paddingTop").toDouble(), 8);
             EXPECT_GE(m->width(), 112);
             EXPECT_LE(m->width(), 280);
         }},
        {R"(,"shape":"{\"type\":\"roundedRectangle\",\"radius\":2}")",
         [](QQuickItem* m) { EXPECT_EQ(m->property("shapeRadius").toDouble(), 2); }},
        {R"(,"menupadding":"{\"l\":4,\"t\":10,\"r\":6,\"b\":12}")", [](QQuickItem* m) {
             EXPECT_EQ(m->property("paddingLeft").toDouble(), 4);
             EXPECT_EQ(m->property("paddingBottom").toDouble(), 12);
         }},
        {R"(,"sizeconstraints":"{\"min_width\":300,\"max_width\":400,\"min_height\":250}")", [](QQuickItem* m) {
             EXPECT_EQ(m->width(), 300);
             EXPECT_EQ(m->height(), 250);
         }},
        {R"(,"shadowcolor":"#ff0000")",
         [](QQuickItem* m) { EXPECT_EQ(m->property("shadowColor").value<QColor>(), QColor("#ff0000")); }},
        // Level 2 (3 dp) lays the tint over the colour at 8 %.
        {R"(,"bgcolor":"#ffffff","surfacetintcolor":"#ff0000","elevation":"3")",
         [](QQuickItem* m) { EXPECT_EQ(m->property("fillColor").value<QColor>(), QColor(255, 235, 235)); }},
        {R"(,"bgcolor":"#ffffff","elevation":"3")",
         [](QQuickItem* m) { EXPECT_EQ(m->property("fillColor").value<QColor>(), QColor("#ffffff")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        showMenu(c.attrs);
        // Clicking the button opens the menu, and the click helper's settle lays it out before the
        // check.
        click("m");
        ASSERT_NE(menu(), nullptr);
        c.check(menu());
        page.reset();
    }
}

TEST_F(MenuAttributes, AnEntryShowsItsOwnContentTakesItsPaddingAndCursorAndIsChosenLikeAnother)
{
    showMenu("");
    click("m");
    ASSERT_NE(menu(), nullptr);
    // The entry's own content element, which must be shown inside the open menu.
    QQuickItem* own = find("ownc")->item();
    ASSERT_TRUE(menu()->isAncestorOf(own)) << "the entry's content is not in the menu";
    EXPECT_TRUE(own->isVisible());
    const QPointF ownAt = own->mapToScene(QPointF(0, 0)) - menu()->mapToScene(QPointF(0, 0));
    // `own` sets no padding, so its content starts at the 12 px default, while `a` has 30.
    EXPECT_EQ(ownAt.x(), 12) << "the default padding";
    // One map per entry, in child order: index 0 is `a` and index 1 is `own`.
    const QVariantList items = menu()->property("items").toList();
    EXPECT_FALSE(items[1].toMap()["divider"].toBool()) << "an entry with content is no divider";
    // The first value of the padding list is the left inset, 30 for `a`.
    EXPECT_EQ(items[0].toMap()["padding"].toList().value(0).toDouble(), 30);
    // The pointer over the first entry shows its cursor.
    hoverAt(menu()->mapToScene(QPointF(menu()->width() / 2, 8 + 24)).toPoint());
    EXPECT_EQ(window.cursor().shape(), Qt::WhatsThisCursor);
    // The content's entry is chosen like any other.
    writes.clear();
    QTest::mouseClick(&window, Qt::LeftButton, {}, own->mapToScene(QPointF(own->width() / 2, own->height() / 2)).toPoint());
    settle();
    // The entry's own click comes first, then the menu button's `select` naming the entry.
    EXPECT_EQ(writes.sent, (Sent{"event own click", "event m select own"}));
    // Opened again, the entry still shows its content.
    click("m");
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isAncestorOf(find("ownc")->item()));
}

TEST_F(MenuAttributes, APopupAnimationStyleUnrollsTheMenuOverItsDuration)
{
    testing::AnimationClock clock;
    // A linear curve over 200 ms, so `reveal` should be about halfway through after 100 ms.
    showMenu(R"(,"popupanimationstyle":"{\"duration\":200,\"curve\":\"linear\"}")");
    click("m");
    ASSERT_NE(menu(), nullptr);
    // Just after opening, `reveal` is near 0.
    EXPECT_LT(menu()->property("reveal").toDouble(), 0.2);
    clock.advanceBy(100);
    EXPECT_LT(menu()->property("reveal").toDouble(), 1) << "not open at once";
    // The timer takes a new animation in at its first step: two steps cover the duration.
    clock.advanceBy(150);
    clock.advanceBy(150);
    EXPECT_EQ(menu()->property("reveal").toDouble(), 1);
    EXPECT_EQ(menu()->opacity(), 1);
}

TEST_F(MenuAttributes, TheButtonsStyleColoursItsFace)
{
    // The background is red while hovered and blue in any other state.
    showMenu(R"(,"style":"{\"bgcolor\":{\"hovered\":\"#ff0000\",\"\":\"#0000ff\"}}")");
    // (700, 500) is off the button, so it is not hovered.
    hoverAt({700, 500});
    EXPECT_EQ(dynamic_cast<MaterialButtonControl*>(find("m"))->look().background, QColor("#0000ff"));
    hoverAt(sceneRect("m").center().toPoint());
    EXPECT_EQ(dynamic_cast<MaterialButtonControl*>(find("m"))->look().background, QColor("#ff0000"));
}

class ChipAttributes : public testing::ButtonsFixture {
protected:
    // Builds chip `ch` with text `lab` in its label slot and, when `leading` is set, a star icon
    // `lead` in its leading slot.
    void showChip(const std::string& attrs, bool leading = false)
    {
        showInView(R"("ch")", R"("ch":{"i":"ch","p":"v","t":"chip","c":["lab")" + std::string(leading ? R"(,"lead")" : "") +
                                  "]" + attrs + R"(},
            "lab":{"i":"lab","p":"ch","t":"text","c":[],"value":"Tag","n":"label"},
            "lead":{"i":"lead","p":"ch","t":"icon","c":[],"name":"star","n":"leading"})");
    }
    ChipControl* chip() { return dynamic_cast<ChipControl*>(find("ch")); }
};

// Starts from the default label (14 px, medium weight, the theme's onSurfaceVariant colour), then
// checks that `labelstyle` overrides size and colour, and that `labelpadding` moves and widens the
// label.
TEST_F(ChipAttributes, TheLabelIsInLabelLargeUnderTheLabelStyleAndItsPadding)
{
    // `onclick` makes the chip clickable, as in every case of this test.
    showChip(R"(,"onclick":"true")");
    const QFont plain = find("lab")->item()->property("font").value<QFont>();
    EXPECT_EQ(plain.pixelSize(), 14);
    EXPECT_EQ(plain.weight(), QFont::Medium);
    EXPECT_EQ(find("lab")->item()->property("color").value<QColor>(),
              toQColor(*find("ch")->theme().color(ColorRole::onSurfaceVariant)));
    // The width without label padding, as the baseline for the padding case.
    const double plainWidth = sceneRect("ch").width();
    page.reset();
    showChip(R"(,"onclick":"true","labelstyle":"{\"size\":20,\"color\":\"#ff0000\"}")");
    EXPECT_EQ(find("lab")->item()->property("font").value<QFont>().pixelSize(), 20);
    EXPECT_EQ(find("lab")->item()->property("color").value<QColor>(), QColor("#ff0000"));
    page.reset();
    showChip(R"(,"onclick":"true","labelpadding":"{\"l\":10,\"r\":15}")");
    // 10 px left plus 15 px right makes the chip 25 px wider.
    EXPECT_EQ(sceneRect("ch").width(), plainWidth + 25);
    // The label starts 18 px into the chip: 8 px of the chip's padding, then 10 of the label's.
    EXPECT_EQ(sceneRect("lab").x() - sceneRect("ch").x(), 8 + 10) << "the chip's padding, then the label's";
}

TEST_F(ChipAttributes, ShapeShadowsTintDensityAndConstraintsChangeTheChip)
{
    struct Case {
        const char* attrs;
        bool leading;
        std::function<void(ChipControl*, const QRectF&)> check;
    };
    const Case cases[] = {
        {R"(,"shape":"{\"type\":\"roundedRectangle\",\"radius\":0}")", false,
         [](ChipControl* c, const QRectF&) { EXPECT_EQ(c->look().radius, 0); }},
        {R"(,"shape":"{\"type\":\"stadium\"}")", false, [](ChipControl* c, const QRectF&) { EXPECT_EQ(c->look().radius, -1); }},
        {R"(,"elevation":"2","shadowcolor":"#ff0000","selectedshadowcolor":"#00ff00")", false,
         [](ChipControl* c, const QRectF&) { EXPECT_EQ(c->look().shadow, QColor("#ff0000")); }},
        {R"(,"elevation":"2","shadowcolor":"#ff0000","selectedshadowcolor":"#00ff00","selected":"true","onselect":"true")", false,
         [](ChipControl* c, const QRectF&) { EXPECT_EQ(c->look().shadow, QColor("#00ff00")); }},
        // 3 dp: the tint at 8 %.
        {R"(,"elevation":"3","bgcolor":"#ffffff","surfacetintcolor":"#0000ff")", false,
         [](ChipControl* c, const QRectF&) { EXPECT_EQ(c->look().background, QColor(235, 235, 255)); }},
        {R"(,"visualdensity":"compact")", false, [](ChipControl*, const QRectF& r) { EXPECT_EQ(r.height(), 24); }},
        {"", false, [](ChipControl*, const QRectF& r) { EXPECT_EQ(r.height(), 32); }},
        {R"(,"leadingsizeconstraints":"{\"min_width\":40,\"max_width\":40,\"min_height\":40,\"max_height\":40}")", true,
         [](ChipControl*, const QRectF& r) { EXPECT_EQ(r.height(), 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        showChip(c.attrs, c.leading);
        // Each check reads the chip's look and size, and these exist only once the skin has been
        // built.
        ASSERT_NE(chip()->skin(), nullptr);
        c.check(chip(), sceneRect("ch"));
        page.reset();
    }
}

TEST_F(ChipAttributes, TheDeleteIconCarriesItsTooltip)
{
    // One chip has no `deletebuttontooltip` and the other sets one; the expected message depends
    // on which.
    for (const char* attrs : {R"(,"ondelete":"true")", R"(,"ondelete":"true","deletebuttontooltip":"Remove tag")"}) {
        showChip(attrs);
        // The skin exposes the delete icon's target item through a property; the tooltip is one of
        // its children.
        auto* target = chip()->skin()->property("deleteTarget").value<QQuickItem*>();
        ASSERT_NE(target, nullptr);
        QQuickItem* tip = nullptr;
        for (QQuickItem* child : target->childItems())
            if (child->objectName() == QLatin1String(kTooltipObjectName))
                tip = child;
        ASSERT_NE(tip, nullptr) << attrs;
        EXPECT_EQ(tip->property("message").toString(),
                  std::string(attrs).find("Remove") != std::string::npos ? "Remove tag" : "Delete");
        page.reset();
    }
}

TEST_F(ChipAttributes, ASelectAnimationStyleFadesTheColoursAndTheCheckMarkSlidesIn)
{
    testing::AnimationClock clock;
    showChip(R"(,"onselect":"true","bgcolor":"#0000ff","selectedcolor":"#ff0000",)"
             R"("selectanimationstyle":"{\"duration\":400}","leadingdraweranimationstyle":"{\"duration\":400}")");
    // 3 px in from the chip's right edge and 16 px down, a point on the chip's background, away
    // from the label and the check mark.
    const QPointF inside = sceneRect("ch").topRight() + QPointF(-3, 16);
    // Before the click the unselected chip is blue.
    EXPECT_TRUE(bluish(pixelAt(inside)));
    click("ch");
    // Halfway through the 400 ms, the colour has not reached red yet.
    clock.advanceBy(200);
    settle();
    EXPECT_FALSE(reddish(pixelAt(inside))) << "not the new colour at once";
    // The timer takes a new animation in at its first step: two steps cover the duration.
    clock.advanceBy(400);
    clock.advanceBy(400);
    settle();
    EXPECT_TRUE(reddish(pixelAt(inside)));
}

class SegmentAttributes : public testing::ButtonsFixture {
protected:
    // Builds segmented button `sb` with segments `sa` (value "a", selected, tooltip "First") and
    // `sz` (value "z", disabled, tooltip "Last"), each with a text label; the tooltips are given
    // as JSON strings.
    void showSegments(const std::string& attrs)
    {
        showInView(R"("sb")", R"("sb":{"i":"sb","p":"v","t":"segmentedbutton","c":["sa","sz"],"selected":"[\"a\"]")" + attrs + R"(},
            "sa":{"i":"sa","p":"sb","t":"segment","n":"segment","c":["la"],"value":"a","tooltip":"\"First\""},
            "la":{"i":"la","p":"sa","t":"text","n":"label","c":[],"value":"A"},
            "sz":{"i":"sz","p":"sb","t":"segment","n":"segment","c":["lz"],"value":"z","tooltip":"\"Last\"","disabled":"true"},
            "lz":{"i":"lz","p":"sz","t":"text","n":"label","c":[],"value":"Z"})");
    }
    std::vector<QQuickItem*> segments() { return dynamic_cast<SegmentedButtonControl*>(find("sb"))->segments(); }
    // Returns the message of the segment's tooltip child, or an empty string if the segment has
    // none.
    static QString tooltipOf(QQuickItem* segment)
    {
        for (QQuickItem* child : segment->childItems())
            if (child->objectName() == QLatin1String(kTooltipObjectName))
                return child->property("message").toString();
        return {};
    }
};

TEST_F(SegmentAttributes, ASegmentsTooltipShowsWhileItIsEnabled)
{
    showSegments("");
    ASSERT_EQ(segments().size(), 2u);
    EXPECT_EQ(tooltipOf(segments()[0]), "First");
    // The disabled segment has no tooltip child at all, so the empty default is returned.
    EXPECT_EQ(tooltipOf(segments()[1]), "") << "a disabled segment shows no tooltip";
    // Enabling the segment adds its tooltip without building the page again.
    update("sz", R"("disabled":"false")");
    EXPECT_EQ(tooltipOf(segments()[1]), "Last");
}

TEST_F(SegmentAttributes, PaddingSpreadsTheButtonOverTheWidthLessTheInsets)
{
    showSegments("");
    // Without padding the button is narrower than 400 px; the window is wider than that.
    EXPECT_LT(sceneRect("sb").width(), 400) << "without it the button keeps its natural width";
    update("sb", R"("padding":"{\"l\":20,\"r\":30}")");
    const QQuickItem* first = segments().front();
    // With 20 px left and 30 px right padding, the first segment starts 20 px from the button's
    // left edge.
    EXPECT_EQ(first->mapToScene(QPointF(0, 0)).x() - sceneRect("sb").x(), 20);
    // The last segment ends 30 px before the window's right edge, so the segments fill the rest of
    // the width.
    EXPECT_EQ(segments().back()->mapToScene(QPointF(segments().back()->width(), 0)).x(), window.width() - 30);
}

TEST_F(SegmentAttributes, TheStyleIsResolvedForEachSegmentsStates)
{
    // The background depends on the state (red when selected, green when hovered, blue otherwise),
    // and the label colour #123456 holds in every state.
    showSegments(R"(,"style":"{\"bgcolor\":{\"selected\":\"#ff0000\",\"hovered\":\"#00ff00\",\"\":\"#0000ff\"},\"color\":\"#123456\"}")");
    QQuickItem* selected = segments()[0];
    QQuickItem* other = segments()[1];
    // `sz` is enabled first so that it can be hovered and takes the unselected, unhovered colours.
    update("sz", R"("disabled":"false")");
    EXPECT_EQ(selected->property("fillColor").value<QColor>(), QColor("#ff0000"));
    EXPECT_EQ(other->property("fillColor").value<QColor>(), QColor("#0000ff"));
    EXPECT_EQ(other->property("labelColor").value<QColor>(), QColor("#123456"));
    hoverAt(other->mapToScene(QPointF(other->width() / 2, other->height() / 2)).toPoint());
    // Hovering changes only the hovered segment's fill.
    EXPECT_EQ(other->property("fillColor").value<QColor>(), QColor("#00ff00"));
    // 4 px below the top edge, away from the label, the selected segment is drawn red.
    EXPECT_TRUE(reddish(pixelAt(selected->mapToScene(QPointF(selected->width() / 2, 4)))));
}

class CupertinoAttributes : public testing::ButtonsFixture {
protected:
    // Builds a control of `type` with a short text `x` and a long text `y`; the first segment is
    // selected.
    void showControl(const std::string& type, const std::string& attrs)
    {
        showInView(R"("cs")", R"("cs":{"i":"cs","p":"v","t":")" + type + R"(","c":["x","y"],"selectedindex":"0")" + attrs + R"(},
            "x":{"i":"x","p":"cs","t":"text","c":[],"value":"A"},
            "y":{"i":"y","p":"cs","t":"text","c":[],"value":"A much longer segment"})");
    }
    CupertinoSegmentedButtonControl* control() { return dynamic_cast<CupertinoSegmentedButtonControl*>(find("cs")); }
    QColor textColor(const std::string& id) { return find(id)->item()->property("color").value<QColor>(); }
};

TEST_F(CupertinoAttributes, SegmentTextsTakeTheSegmentsColoursAndTheDisabledTextColour)
{
    showControl("cupertinosegmentedbutton", R"(,"selectedcolor":"#ff0000","unselectedcolor":"#ffffff")");
    // The selected segment's text takes the unselected colour (#ffffff), and the other segment's
    // text takes the selected colour (#ff0000).
    EXPECT_EQ(textColor("x"), QColor("#ffffff")) << "the selected segment's text on the selected colour";
    EXPECT_EQ(textColor("y"), QColor("#ff0000"));
    QQuickItem* second = control()->segments()[1];
    // Clicking the second segment swaps which text takes which colour.
    QTest::mouseClick(&window, Qt::LeftButton, {}, second->mapToScene(QPointF(second->width() / 2, second->height() / 2)).toPoint());
    settle();
    EXPECT_EQ(textColor("x"), QColor("#ff0000")) << "a choice recolours the texts at once";
    EXPECT_EQ(textColor("y"), QColor("#ffffff"));
    for (const char* type : {"cupertinosegmentedbutton", "cupertinoslidingsegmentedbutton"}) {
        page.reset();
        // With the control disabled, both texts take `disabledtextcolor` instead, in both control
        // types.
        showControl(type, R"(,"disabled":"true","disabledtextcolor":"#00ff00")");
        EXPECT_EQ(textColor("x"), QColor("#00ff00")) << type;
        EXPECT_EQ(textColor("y"), QColor("#00ff00")) << type;
    }
}

TEST_F(CupertinoAttributes, ProportionalWidthAndPaddingShapeTheSegments)
{
    showControl("cupertinoslidingsegmentedbutton", "");
    // By default the segments are equally wide, whatever their texts.
    EXPECT_EQ(control()->segments()[0]->width(), control()->segments()[1]->width()) << "equal by default";
    update("cs", R"("proportionalwidth":"true")");
    const double a = control()->segments()[0]->width();
    const double b = control()->segments()[1]->width();
    // With proportional widths, "A much longer segment" gets more than twice the width of "A".
    EXPECT_GT(b, 2 * a) << "the longer text's segment is wider";
    // Each segment is exactly as wide as its implicit width.
    EXPECT_EQ(a, control()->segments()[0]->implicitWidth());
    page.reset();
    showControl("cupertinosegmentedbutton", R"(,"padding":"{\"l\":16,\"t\":4,\"r\":16,\"b\":4}")");
    // The skin is inset by the left and top padding, 16 and 4.
    EXPECT_EQ(control()->skin()->mapToScene(QPointF(0, 0)) - sceneRect("cs").topLeft(), QPointF(16, 4));
}

} // namespace
} // namespace kelvane::ui
