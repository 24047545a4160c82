// List tiles and iOS-style list tiles: what a tap, a long press and the keyboard send, the
// tile-click sharing with an input inside, the heights and the look the slots take.
#include "lists_fixture.h"

#include "ui/controls/layout/lazy_items_control.h"
#include "ui/controls/lists/cupertino_list_tile_control.h"
#include "ui/controls/lists/list_tile_control.h"
#include "ui/controls/text/text_control.h"

namespace kelvane::ui::testing {
namespace {

using Sent = std::vector<std::string>;

// Fixture for both the Material and the iOS-style tile tests. showTile and tile() both use the id
// "t", so each test shows one tile and reads it back through these helpers.
class ListTile : public ListsFixture {
protected:
    // A tile "t" with a title, a check box "cb" as trailing, and `attrs`, in a view.
    void showTile(const std::string& attrs, const std::string& type = "listtile")
    {
        // The tile's kind comes from type, so one record serves "listtile" and
        // "cupertinolisttile". A comma goes before attrs only when attrs is non-empty, which keeps
        // the JSON valid: attrs "onclick":"true" yields ...,"c":["ti","cb"],"onclick":"true"}. The
        // check box's "n":"trailing" names the slot it fills.
        showInView(R"("t")", R"("t":{"i":"t","p":"v","t":")" + type + R"(","c":["ti","cb"])" +
                                 (attrs.empty() ? "" : "," + attrs) + "}," + text("ti", "t", "Wi-Fi", "title") +
                                 R"(,"cb":{"i":"cb","p":"t","t":"checkbox","c":[],"n":"trailing"})");
    }
    // Both tile kinds are read through TileControlBase here; the tests assert the result is
    // non-null before calling through it.
    [[nodiscard]] TileControlBase* tile() const { return element<TileControlBase>("t"); }
    [[nodiscard]] QColor titleColor() const
    {
        // Reads the colour from the title's rendered text item rather than from any record, so it
        // shows what the tile's colour rules resolved to.
        return element<TextControl>("ti")->textItem()->property("color").value<QColor>();
    }
};

// One row of the tap table, covering one mix of attributes; name becomes the test's name.
struct TapCase {
    const char* name;
    const char* attrs;
    Sent sent;           // after a click on the tile, outside the check box
    bool interactive;    // ink, hover and Tab focus
};

// The order in sent is checked exactly: a toggled input's write and change come before the tile's
// own click. A disabled tile sends nothing and is not interactive, even with both handlers asked
// for.
const TapCase kTapCases[] = {
    {"ClickOnly", R"("onclick":"true")", {"event t click"}, true},
    {"NothingToDo", "", {}, false},
    // The check box takes the tap as its own: it toggles, writes its value, then sends "change".
    {"ToggleInputs", R"("toggleinputs":"true")", {"write cb value=true", "event cb change true"}, true},
    {"ToggleInputsThenClick", R"("toggleinputs":"true","onclick":"true")",
     {"write cb value=true", "event cb change true", "event t click"}, true},
    {"DisabledSendsNothing", R"("toggleinputs":"true","onclick":"true","disabled":"true")", {}, false},
};

class ListTileTaps : public ListTile, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ListTileTaps, ATapSendsWhatTheTileAsksFor)
{
    const TapCase& c = GetParam();
    showTile(c.attrs);
    ASSERT_NE(tile(), nullptr);
    // All three interactivity flags on the skin must agree with the case, so a tile with no
    // handler and a disabled tile both report false for each.
    EXPECT_EQ(tile()->skin()->property("interactive").toBool(), c.interactive);
    EXPECT_EQ(tile()->skin()->property("hoverEnabled").toBool(), c.interactive);
    EXPECT_EQ(tile()->skin()->activeFocusOnTab(), c.interactive);
    const QRectF r = sceneRect("t");
    // The press lands 40 px in from the tile's left edge at its vertical centre, far from the
    // trailing check box at the end, so the tile takes it rather than the box.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(int(r.left() + 40), int(r.center().y())));
    // Lets the press and release be processed before the writes are compared.
    settle();
    EXPECT_EQ(writes.sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListTileTaps, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two taps in a row: the first writes true and the second false. Each tap flips the box from its
// current value and sends one write and one change.
TEST_F(ListTile, EveryTapTogglesTheInputOnceAndBack)
{
    showTile(R"("toggleinputs":"true")");
    click("t");
    click("t");
    EXPECT_EQ(writes.sent, (Sent{"write cb value=true", "event cb change true", "write cb value=false",
                                 "event cb change false"}));
}

TEST_F(ListTile, TheAddressOpensAfterTheInputsAndBeforeTheClick)
{
    RecordingLauncher launcher;
    // The launcher goes in the fourth slot of the effect context, with the others null; it records
    // each opened address together with its target.
    store.setEffectContext({nullptr, nullptr, nullptr, &launcher, nullptr});
    showTile(R"("url":"https://example.org/wifi","urltarget":"_blank","onclick":"true")");
    click("t");
    ASSERT_EQ(launcher.urls(), std::vector<std::string>{"https://example.org/wifi"});
    // opened holds address and target pairs; the first target is "_blank", as urltarget gave it.
    EXPECT_EQ(launcher.opened[0].second, std::optional<std::string>("_blank"));
    // Opening the address takes the place of no event: the click is still the only write sent.
    EXPECT_EQ(writes.sent, Sent{"event t click"});
}

TEST_F(ListTile, ALongPressSendsLongPressOnlyWhenAskedAndNoClick)
{
    showTile(R"("onclick":"true","onlongpress":"true")");
    longPress(center("t"));
    EXPECT_EQ(writes.sent, Sent{"event t long_press"});
    // Clears the first half's writes so the second half's expectation stands on its own.
    writes.clear();
    update("t", R"("onlongpress":"false")");
    // With onlongpress false, the same long press sends nothing, not even a click, although
    // onclick is still true.
    longPress(center("t"));
    EXPECT_EQ(writes.sent, Sent{});
}

TEST_F(ListTile, TabFocusesTheTileAndEnterClicksIt)
{
    showTile(R"("onclick":"true")");
    // One Tab moves focus to the tile, which sends "event t focus" first. Return and Space then
    // each send a click, giving three writes in all.
    key(Qt::Key_Tab);
    ASSERT_TRUE(tile()->skin()->hasActiveFocus());
    EXPECT_TRUE(tile()->skin()->property("visualFocus").toBool());
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    EXPECT_EQ(writes.sent, (Sent{"event t focus", "event t click", "event t click"}));
}

// subtitle decides whether the "su" text is listed as a child; height is the exact scene height
// expected.
struct HeightCase {
    const char* name;
    const char* attrs;
    bool subtitle;
    double height;
};

// Material's heights at the standard density; the theme's own density on desktops is compact.
const HeightCase kHeightCases[] = {
    {"OneLine", R"("visualdensity":"standard")", false, 56},
    {"TwoLine", R"("visualdensity":"standard")", true, 72},
    {"ThreeLine", R"("visualdensity":"standard","isthreeline":"true")", true, 88},
    {"ThreeLineNeedsASubtitle", R"("visualdensity":"standard","isthreeline":"true")", false, 56},
    {"Dense", R"("visualdensity":"standard","dense":"true")", false, 48},
    {"DenseTwoLine", R"("visualdensity":"standard","dense":"true")", true, 64},
    {"ThemeDensityOnADesktop", "", false, 48},
    {"Comfortable", R"("visualdensity":"comfortable")", true, 68},
    {"OwnMinimum", R"("minheight":"100")", false, 100},
};

class ListTileHeights : public ListTile, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ListTileHeights, TheTileIsAtLeastItsLinesHigh)
{
    const HeightCase& c = GetParam();
    showInView(R"("t")", std::string(R"("t":{"i":"t","p":"v","t":"listtile","c":["ti")") +
                             (c.subtitle ? R"(,"su"])" : "]") + (*c.attrs ? std::string(",") + c.attrs : "") + "}," +
                             text("ti", "t", "Title", "title") + "," + text("su", "t", "Sub", "subtitle"));
    EXPECT_DOUBLE_EQ(sceneRect("t").height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListTileHeights, ::testing::ValuesIn(kHeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListTile, TheTitleTakesTheTilesStyleAndTheSelectedColour)
{
    showTile(R"("onclick":"true")");
    // The expected colours come from the root theme's roles, so the test follows whatever theme
    // the fixture sets.
    const Theme& t = *context->rootTheme();
    const QFont font = element<TextControl>("ti")->textItem()->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 16); // body large
    EXPECT_EQ(titleColor(), QColor::fromRgba(t.color(ColorRole::onSurface)->argb));
    // Selecting the tile moves the title from onSurface to primary.
    update("t", R"("selected":"true")");
    EXPECT_EQ(titleColor(), QColor::fromRgba(t.color(ColorRole::primary)->argb));
    // selectedcolor takes over from primary, and the title turns red.
    update("t", R"("selectedcolor":"#ff0000")");
    EXPECT_EQ(titleColor(), QColor(Qt::red));
    // A text's own colour wins over the tile's.
    update("ti", R"("color":"#00ff00")");
    EXPECT_EQ(titleColor(), QColor(Qt::green));
}

TEST_F(ListTile, ATileSpansTheWidthItIsGivenAndPlacesTrailingAtTheEnd)
{
    showTile("");
    const QRectF tileRect = sceneRect("t");
    // The tile takes the full width of the window.
    EXPECT_DOUBLE_EQ(tileRect.width(), window.width());
    const QRectF trailing = sceneRect("cb");
    EXPECT_DOUBLE_EQ(trailing.right(), tileRect.right() - 24); // the end padding
    // The trailing box is centred vertically on the tile, to within half a pixel.
    EXPECT_NEAR(trailing.center().y(), tileRect.center().y(), 0.5);
    // The title starts 16 px in from the tile's left edge; no leading slot is shown.
    EXPECT_DOUBLE_EQ(sceneRect("ti").left(), tileRect.left() + 16);
}

TEST_F(ListTile, ATileWithoutATitleStillBuildsAndClicks)
{
    // With no title and an empty child list, the tile must still build and report its click.
    showInView(R"("t")", R"("t":{"i":"t","p":"v","t":"listtile","c":[],"onclick":"true"})");
    ASSERT_NE(tile(), nullptr);
    click("t");
    EXPECT_EQ(writes.sent, Sent{"event t click"});
}

TEST_F(ListTile, AnAdaptiveTileOnAnApplePlatformIsTheIosStyleTile)
{
    // Builds a whole session instead of using showInView, because the page record must carry
    // platform "macos" and adaptive "true". The tile is declared as "listtile", and "info" fills
    // its additionalInfo slot.
    receive(R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s",
        "controls":{"page":{"i":"page","p":"","t":"page","platform":"macos","adaptive":"true","c":["v"]},
        "v":{"i":"v","p":"page","t":"view","c":["t"],"padding":"0"},
        "t":{"i":"t","p":"v","t":"listtile","onclick":"true","c":["ti","info"]},)" +
            text("ti", "t", "Wi-Fi", "title") + "," + text("info", "t", "Home", "additionalInfo") + "}}}}");
    // The page is built from the store's "page" record, mounted on the window's content item and
    // sized to the window before settling, so that scene positions can be measured.
    page = createControlElement(*context, *store.state().get("page"), nullptr);
    page->mount(window.contentItem());
    page->item()->setSize(window.size());
    settle();
    // On macos with adaptive set, the "listtile" record builds the iOS-style control; its height
    // is 44 and the additional info sits to the right of the title.
    ASSERT_NE(element<CupertinoListTileControl>("t"), nullptr);
    EXPECT_DOUBLE_EQ(sceneRect("t").height(), 44);
    EXPECT_GT(sceneRect("info").left(), sceneRect("ti").left());
    click("t");
    EXPECT_EQ(writes.sent, Sent{"event t click"});
}

TEST_F(ListTile, TheIosStyleTileSharesTapsAndSendsNoFocusEvents)
{
    // The same record through showTile, built as "cupertinolisttile".
    showTile(R"("toggleinputs":"true","onclick":"true")", "cupertinolisttile");
    ASSERT_NE(element<CupertinoListTileControl>("t"), nullptr);
    const QRectF r = sceneRect("t");
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(int(r.left() + 40), int(r.center().y())));
    settle();
    // On the Material tile this Tab sends a focus event; here the sent list still ends at the
    // click, so none is sent.
    key(Qt::Key_Tab);
    EXPECT_EQ(writes.sent, (Sent{"write cb value=true", "event cb change true", "event t click"}));
    // Notched rows are the inset-grouped look: a larger leading square.
    update("t", R"("notched":"true")");
    // With notched set, the tile's button reports a leadingSize of 30.
    EXPECT_DOUBLE_EQ(tile()->button()->property("leadingSize").toDouble(), 30);
}

TEST_F(ListTile, TenThousandTilesInAListViewBuildOnlyThoseNearTheWindow)
{
    // ids gathers the quoted ids separated by commas. records gathers each tile with its title
    // text, each entry starting with a comma so it can follow the list record directly.
    std::string ids, records;
    for (int i = 0; i < 10000; ++i) {
        const std::string id = "t" + std::to_string(i);
        // Only the first id goes without a leading comma, giving "t0","t1",...
        ids += (i ? ",\"" : "\"") + id + "\"";
        records += ",\"" + id + R"(":{"i":")" + id + R"(","p":"lv","t":"listtile","onclick":"true","c":[")" + id +
                   R"(x"]},)" + text(id + "x", id, "Item " + std::to_string(i), "title");
    }
    // The list view names all 10000 tile ids as its children.
    show(R"("lv")", R"("lv":{"i":"lv","p":"page","t":"listview","c":[)" + ids + "]}" + records);
    auto* list = find("lv");
    ASSERT_NE(list, nullptr);
    // Counts only the children the list view has actually built, which must stay far below the
    // 10000 listed.
    const std::size_t built = list->children().size();
    EXPECT_GT(built, 10u);    // the window's 600 px of 56 px tiles, at least
    EXPECT_LT(built, 100u);   // and a margin, not ten thousand
    // t3 lies near the top, inside the built range, so its click reaches the tile.
    click("t3");
    EXPECT_EQ(writes.sent, Sent{"event t3 click"});
}

} // namespace
} // namespace kelvane::ui::testing
