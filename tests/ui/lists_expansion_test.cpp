// Expansion tiles and expansion panel lists: opening and closing by mouse and keyboard, what they
// send and write back, the controls kept or dropped, and their error boxes and placeholders.
#include "lists_fixture.h"

#include "ui/controls/lists/expansion_panel_list_control.h"
#include "ui/controls/lists/expansion_tile_control.h"

namespace kelvane::ui::testing {
namespace {

using Sent = std::vector<std::string>;

// Builds an expansion tile "x" with a title text and one text in its "controls" slot. The text
// helper's last argument sets the slot name.
class ExpansionTile : public ListsFixture {
protected:
    void showTile(const std::string& attrs)
    {
        // attrs gets a leading comma only when it is non-empty, so an empty string leaves the
        // record well formed.
        showInView(R"("x")", R"("x":{"i":"x","p":"v","t":"expansiontile","c":["ti","c1"])" +
                                 (attrs.empty() ? "" : "," + attrs) + "}," + text("ti", "x", "Details", "title") + "," +
                                 text("c1", "x", "Hidden line", "controls"));
    }
    [[nodiscard]] ExpansionTileControl* tile() const { return element<ExpansionTileControl>("x"); }
    void clickHeader()
    {
        // The button's local rectangle is mapped to scene coordinates, so the click lands on the
        // header wherever the tile sits.
        const QRectF header = tile()->button()->mapRectToScene(QRectF(QPointF(), tile()->button()->size()));
        QTest::mouseClick(&window, Qt::LeftButton, {}, header.center().toPoint());
        settle();
    }
    void finishAnimations()
    {
        // The expand and collapse tests rely on 250 ms of the fixture's clock being enough to
        // finish the animation.
        clock.advanceBy(250);
        settle();
    }
    AnimationClock clock;
};

TEST_F(ExpansionTile, ATapOpensAndClosesItAndSendsTheNewState)
{
    showTile(R"("onchange":"true")");
    ASSERT_NE(tile(), nullptr);
    // The height is read before opening, so closing can be checked to return to exactly the same
    // value.
    EXPECT_EQ(find("c1"), nullptr) << "collapsed controls are not built";
    const double collapsed = sceneRect("x").height();
    clickHeader();
    finishAnimations();
    ASSERT_NE(find("c1"), nullptr);
    EXPECT_GT(sceneRect("x").height(), collapsed);
    // The skin's arrow turns 180 degrees while the tile is open.
    EXPECT_DOUBLE_EQ(tile()->skin()->property("arrow").value<QQuickItem*>()->rotation(), 180);
    clickHeader();
    finishAnimations();
    // Each change is recorded in order because onchange is set. Closing sends false just as
    // opening sends true.
    EXPECT_EQ(writes.sent, (Sent{"event x change true", "event x change false"}));
    EXPECT_EQ(find("c1"), nullptr) << "dropped once closed, without maintainState";
    EXPECT_DOUBLE_EQ(sceneRect("x").height(), collapsed);
}

TEST_F(ExpansionTile, MaintainStateKeepsTheControlsWhileCollapsed)
{
    // initiallyexpanded builds the controls at once. The element pointer is kept to show that
    // maintainstate reuses the same control after collapsing.
    showTile(R"("maintainstate":"true","initiallyexpanded":"true")");
    ControlElement* kept = find("c1");
    ASSERT_NE(kept, nullptr) << "open from the start";
    clickHeader();
    finishAnimations();
    EXPECT_EQ(find("c1"), kept);
    EXPECT_FALSE(tile()->expanded());
    EXPECT_TRUE(writes.sent.empty()) << "no \"change\" without onchange";
}

TEST_F(ExpansionTile, KeyboardOpensIt)
{
    showTile(R"("onchange":"true")");
    // The first Tab focuses the header, and that sends "focus" on its own. Space then toggles the
    // tile open.
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_EQ(writes.sent, (Sent{"event x focus", "event x change true"}));
}

TEST_F(ExpansionTile, TheExpandedAndCollapsedColoursFollowTheState)
{
    // While collapsed, the title uses collapsedtextcolor and the fill is transparent. When open,
    // it uses textcolor and bgcolor.
    showTile(R"("textcolor":"#ff0000","collapsedtextcolor":"#0000ff","bgcolor":"#00ff00")");
    auto title = [this] {
        return find("ti")->item()->property("color").value<QColor>();
    };
    EXPECT_EQ(title(), QColor(Qt::blue));
    EXPECT_EQ(tile()->skin()->property("fillColor").value<QColor>(), QColor(Qt::transparent));
    // No animation step follows the click, so the colours switch as soon as the click is handled.
    clickHeader();
    EXPECT_EQ(title(), QColor(Qt::red));
    EXPECT_EQ(tile()->skin()->property("fillColor").value<QColor>(), QColor(Qt::green));
}

struct ErrorCase {
    const char* name;
    const char* records;
    const char* message;
};

// Each case is a set of records that must replace the skin with an error box carrying exactly this
// message. The cases are: no title, a hidden title, and baseline cross-axis alignment.
const ErrorCase kErrorCases[] = {
    {"NoTitle", R"("x":{"i":"x","p":"v","t":"expansiontile","c":["c1"]},"c1":{"i":"c1","p":"x","t":"text","c":[],"n":"controls","value":"a"})",
     "ExpansionTile.title must be provided and visible"},
    {"InvisibleTitle", R"("x":{"i":"x","p":"v","t":"expansiontile","c":["ti"]},"ti":{"i":"ti","p":"x","t":"text","c":[],"n":"title","visible":"false"})",
     "ExpansionTile.title must be provided and visible"},
    {"Baseline", R"("x":{"i":"x","p":"v","t":"expansiontile","crossaxisalignment":"baseline","c":["ti"]},"ti":{"i":"ti","p":"x","t":"text","c":[],"n":"title","value":"T"})",
     "CrossAxisAlignment.baseline is not supported since the expanded controls are aligned in a column, not a "
     "row. Try aligning the controls differently."},
};

class ExpansionTileErrors : public ExpansionTile, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ExpansionTileErrors, ShowTheirErrorBoxUntilMended)
{
    showInView(R"("x")", GetParam().records);
    ASSERT_NE(tile()->shownErrorBox(), nullptr);
    EXPECT_EQ(tile()->shownErrorBox()->property("message").toString().toStdString(), GetParam().message);
    EXPECT_FALSE(tile()->skin()->isVisible());
}

// Each case is named after its name field, so a failure shows which case failed.
INSTANTIATE_TEST_SUITE_P(Cases, ExpansionTileErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PanelList : public ListsFixture {
protected:
    // Three panels; the first is hidden, so "b" is the first visible one.
    void showPanels(const std::string& listAttrs, const std::string& panelAttrs = "")
    {
        auto panel = [&](const std::string& id, bool visible) {
            // Panel ID's header text is "IDh" and its body text is "IDb", each placed in its named
            // slot. Only panel "a" gets visible false.
            return "\"" + id + R"(":{"i":")" + id + R"(","p":"l","t":"expansionpanel","n":"expansionpanel","c":[")" + id +
                   R"(h",")" + id + R"(b"])" + (visible ? "" : R"(,"visible":"false")") +
                   (panelAttrs.empty() ? "" : "," + panelAttrs) + "}," + text(id + "h", id, "Header " + id, "header") +
                   "," + text(id + "b", id, "Body " + id, "content");
        };
        showInView(R"("l")", R"("l":{"i":"l","p":"v","t":"expansionpanellist","c":["a","b","c"])" +
                                 (listAttrs.empty() ? "" : "," + listAttrs) + "}," + panel("a", false) + "," +
                                 panel("b", true) + "," + panel("c", true));
    }
    // i is an index into the list's visible panels. With "a" hidden, panel(0) is "b" and panel(1)
    // is "c".
    [[nodiscard]] QQuickItem* panel(std::size_t i) const { return element<ExpansionPanelListControl>("l")->panels().at(i); }
    void clickIn(QQuickItem* item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          item->mapRectToScene(QRectF(QPointF(), item->size())).center().toPoint());
        settle();
        // Each click is followed by 250 ms on the clock, so any open or close animation has ended
        // before the test checks.
        clock.advanceBy(250);
        settle();
    }
    AnimationClock clock;
};

TEST_F(PanelList, TheExpandButtonWritesTheStateThenSendsThePanelsVisibleIndex)
{
    showPanels("");
    ASSERT_EQ(element<ExpansionPanelListControl>("l")->panels().size(), 2u);
    clickIn(panel(1)->property("button").value<QQuickItem*>());
    // "c" is the third child but the second visible panel. So its state is written to "c", and the
    // change then carries the visible index 1.
    EXPECT_EQ(writes.sent, (Sent{"write c expanded=true", "event l change 1"}));
    // The look follows the record, which the write-back changed.
    EXPECT_TRUE(panel(1)->property("expanded").toBool());
    EXPECT_FALSE(panel(0)->property("expanded").toBool());
    EXPECT_GT(panel(1)->property("gapAbove").toDouble(), 0) << "an open panel stands apart";
}

TEST_F(PanelList, TheHeaderTogglesOnlyWithCanTapHeader)
{
    showPanels("");
    // Without cantapheader, a click on the header area does nothing. After the attribute is set on
    // "b", the same click toggles it.
    clickIn(panel(0)->property("headerArea").value<QQuickItem*>());
    EXPECT_EQ(writes.sent, Sent{});
    update("b", R"("cantapheader":"true")");
    clickIn(panel(0)->property("headerArea").value<QQuickItem*>());
    EXPECT_EQ(writes.sent, (Sent{"write b expanded=true", "event l change 0"}));
}

TEST_F(PanelList, ADisabledListNeitherWritesNorSends)
{
    // Being disabled blocks both the expand button and the header area, even with cantapheader on
    // every panel.
    showPanels(R"("disabled":"true")", R"("cantapheader":"true")");
    clickIn(panel(0)->property("button").value<QQuickItem*>());
    clickIn(panel(0)->property("headerArea").value<QQuickItem*>());
    EXPECT_EQ(writes.sent, Sent{});
}

TEST_F(PanelList, APanelWithoutHeaderOrBodyShowsThePlaceholders)
{
    // The panel has no children but is open, so both placeholders are drawn. They make the panel
    // taller than 48.
    showInView(R"("l")", R"("l":{"i":"l","p":"v","t":"expansionpanellist","c":["p"]},)"
                         R"("p":{"i":"p","p":"l","t":"expansionpanel","c":[],"n":"expansionpanel","expanded":"true"})");
    EXPECT_FALSE(panel(0)->property("hasHeader").toBool());
    EXPECT_FALSE(panel(0)->property("hasBody").toBool());
    EXPECT_GT(panel(0)->height(), 48);
}

TEST_F(PanelList, HidingAPanelMovesTheNextOnesControlsIntoItsPlace)
{
    showPanels("");
    // After "b" is hidden, "c" becomes visible panel 0. Its header control moves into that panel
    // as the same element, not a rebuilt one.
    ControlElement* header = find("ch");
    update("b", R"("visible":"false")");
    ASSERT_EQ(element<ExpansionPanelListControl>("l")->panels().size(), 1u);
    EXPECT_EQ(find("ch"), header) << "the control is kept";
    EXPECT_TRUE(panel(0)->isAncestorOf(header->item()));
    clickIn(panel(0)->property("button").value<QQuickItem*>());
    EXPECT_EQ(writes.sent, (Sent{"write c expanded=true", "event l change 0"}));
}

TEST_F(ExpansionTile, AnErrorBoxAfterOpeningForgetsTheControls)
{
    // An error box set after opening drops the open controls. Once the error is mended, they are
    // built again, so only their presence is checked, not their identity.
    showTile(R"("initiallyexpanded":"true")");
    ASSERT_NE(find("c1"), nullptr);
    update("x", R"("crossaxisalignment":"baseline")");
    ASSERT_NE(tile()->shownErrorBox(), nullptr);
    EXPECT_EQ(find("c1"), nullptr);
    update("x", R"("crossaxisalignment":"start")");
    EXPECT_EQ(tile()->shownErrorBox(), nullptr);
    EXPECT_NE(find("c1"), nullptr);
}

TEST_F(PanelList, EnterOnTheFocusedExpandButtonToggles)
{
    showPanels("");
    // "a" is hidden, so the first Tab reaches b's expand button. Return toggles it and reports
    // visible index 0.
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_EQ(writes.sent, (Sent{"write b expanded=true", "event l change 0"}));
}

} // namespace
} // namespace kelvane::ui::testing
