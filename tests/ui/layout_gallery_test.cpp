// Every control of the layout family on one page, drawn for a person to look at: with
// KELVANE_GALLERY_DIR set the frame is saved there as layout_gallery.png (run under Xvfb with
// QT_QPA_PLATFORM=xcb for the GPU renderer). Without it the test still checks the page drew.
#include "ui_fixture.h"

#include <QDir>

namespace kelvane::ui {
namespace {

class LayoutGallery : public testing::UiFixture {};

// Builds one container record with a leading comma, so that results can be chained onto a record
// list. `extra` is pasted before the closing brace, so it must also start with a comma. For
// example, box("s1", "stk", "green", 120, 70) gives
// `,"s1":{"i":"s1","p":"stk","t":"container","c":[],"bgcolor":"green","width":"120","height":"70"}`.
std::string box(const std::string& id, const std::string& parent, const std::string& color, int w, int h,
                const std::string& extra = "")
{
    return ",\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","t":"container","c":[],"bgcolor":")" + color +
           R"(","width":")" + std::to_string(w) + R"(","height":")" + std::to_string(h) + "\"" + extra + "}";
}

TEST_F(LayoutGallery, EveryLayoutControlOnOnePage)
{
    // The window is sized before the page is shown. The page item is later set to this same size.
    window.resize(1000, 760);
    // Every record is a member of one JSON object built by concatenation. Ids listed in a parent's
    // "c" must each get a record somewhere in the final string, including the ones appended at the
    // end.
    std::string records = R"("v":{"i":"v","p":"page","t":"view","c":["top","mid","bottom"],"padding":"12","spacing":"12","bgcolor":"white"},
        "top":{"i":"top","p":"v","t":"row","c":["c1","c2","c3","c4","stk","sm","cf"],"spacing":"16","verticalalignment":"start"},
        "c1":{"i":"c1","p":"top","t":"container","c":[],"width":"120","height":"90","bgcolor":"amber","borderradius":"16",
              "border":"{\"t\":{\"w\":3,\"c\":\"deeporange\"},\"r\":{\"w\":3,\"c\":\"deeporange\"},\"b\":{\"w\":3,\"c\":\"deeporange\"},\"l\":{\"w\":3,\"c\":\"deeporange\"}}"},
        "c2":{"i":"c2","p":"top","t":"container","c":[],"width":"120","height":"90",
              "gradient":"{\"type\":\"linear\",\"colors\":[\"indigo\",\"pink\"],\"begin\":{\"x\":-1,\"y\":-1},\"end\":{\"x\":1,\"y\":1}}",
              "shadow":"{\"color\":\"#66000000\",\"offset\":{\"x\":0,\"y\":6},\"blur_radius\":12}","borderradius":"{\"tl\":30,\"br\":30}"},
        "c3":{"i":"c3","p":"top","t":"container","c":[],"width":"90","height":"90","shape":"circle",
              "gradient":"{\"type\":\"radial\",\"colors\":[\"yellow\",\"teal\"]}"},
        "c4":{"i":"c4","p":"top","t":"container","c":[],"width":"120","height":"90","bgcolor":"lightblue","ink":"true","onclick":"true",
              "border":"{\"l\":{\"w\":6,\"c\":\"blue\"}}"},
        "stk":{"i":"stk","p":"top","t":"stack","c":["s1","s2","s3"],"width":"200","height":"90"},
        "sm":{"i":"sm","p":"top","t":"shadermask","c":["smc"],"blendmode":"dstIn","borderradius":"20",
              "shader":"{\"type\":\"linear\",\"colors\":[\"#ffffffff\",\"#00ffffff\"],\"begin\":{\"x\":0,\"y\":-1},\"end\":{\"x\":0,\"y\":1}}"},
        "cf":{"i":"cf","p":"top","t":"container","c":[],"width":"90","height":"90","bgcolor":"amber","borderradius":"45",
              "colorfilter":"{\"color\":\"teal\",\"blend_mode\":\"modulate\"}"})";
    // The shader mask's child takes the content slot. The mask's gradient fades it from opaque at
    // the top to clear at the bottom.
    records += box("smc", "sm", "deeporange", 120, 90, R"(,"n":"content")");
    records += box("s1", "stk", "green", 120, 70);
    // Positioned children of the stack: s2 is placed by left and top, and s3 is pinned to the
    // bottom-right corner.
    records += box("s2", "stk", "orange", 80, 50, R"(,"left":"90","top":"30")");
    records += box("s3", "stk", "purple", 40, 40, R"(,"right":"0","bottom":"0")");
    // This fragment stops inside the list view's children array. The loop below supplies the ids,
    // and the text at the next append closes the array.
    records += R"(,"mid":{"i":"mid","p":"v","t":"row","c":["cards","lst","grd","rl"],"spacing":"16","height":"300","verticalalignment":"stretch"},
        "cards":{"i":"cards","p":"mid","t":"column","c":["k1","k2","k3","sa","sw"],"spacing":"6","width":"220"},
        "k1":{"i":"k1","p":"cards","t":"card","c":["k1c"],"variant":"elevated"},
        "k2":{"i":"k2","p":"cards","t":"card","c":["k2c"],"variant":"filled"},
        "k3":{"i":"k3","p":"cards","t":"card","c":["k3c"],"variant":"outlined"},
        "sa":{"i":"sa","p":"cards","t":"safearea","c":["sac"],"minimumpadding":"8"},
        "sw":{"i":"sw","p":"cards","t":"animatedswitcher","c":["swc"]},
        "lst":{"i":"lst","p":"mid","t":"listview","c":[)";
    std::string listIds, listRecords;
    // The list has 40 rows in alternating colours. Their heights cycle through 24, 36 and 48 (24 +
    // 12 * (i % 3)), so the rows differ in height.
    for (int i = 0; i < 40; ++i) {
        const std::string id = "l" + std::to_string(i);
        // The first id gets no leading comma, which keeps the array valid JSON.
        listIds += (i ? "," : "") + ("\"" + id + "\"");
        listRecords += box(id, "lst", i % 2 ? "lightgreen" : "lightblue", 0, 24 + 12 * (i % 3));
    }
    records += listIds + R"(],"width":"200","spacing":"7","dividerthickness":"1","scroll":"always"},
        "grd":{"i":"grd","p":"mid","t":"gridview","c":[)";
    std::string gridIds, gridRecords;
    // There are 30 grid cells. Every third one, from index 0, is deep purple.
    for (int i = 0; i < 30; ++i) {
        const std::string id = "g" + std::to_string(i);
        gridIds += (i ? "," : "") + ("\"" + id + "\"");
        gridRecords += box(id, "grd", i % 3 ? "cyan" : "deeppurple", 0, 0);
    }
    // This closes the grid's children array. The reorderable list's grey "header" child takes its
    // header slot rather than a row.
    records += gridIds + R"(],"width":"200","runscount":"4","spacing":"6","runspacing":"6"},
        "rl":{"i":"rl","p":"mid","t":"reorderablelistview","c":["rh","r1","r2","r3"],"width":"220"},
        "rh":{"i":"rh","p":"rl","t":"container","n":"header","c":[],"height":"30","bgcolor":"grey"})";
    records += box("r1", "rl", "red", 0, 48) + box("r2", "rl", "orange", 0, 48) + box("r3", "rl", "yellow", 0, 48);
    records += box("k1c", "k1", "transparent", 200, 30, R"(,"n":"content")") +
               box("k2c", "k2", "transparent", 200, 30, R"(,"n":"content")") +
               box("k3c", "k3", "transparent", 200, 30, R"(,"n":"content")") +
               box("sac", "sa", "lime", 200, 30, R"(,"n":"content")") +
               box("swc", "sw", "brown", 200, 30, R"(,"n":"content")");
    // The first two columns get "col" 6 and the other three get 4.
    records += R"(,"bottom":{"i":"bottom","p":"v","t":"responsiverow","c":["q1","q2","q3","q4","q5"],"spacing":"8"})";
    const char* colors[] = {"red", "green", "blue", "orange", "purple"};
    for (int i = 0; i < 5; ++i)
        records += box("q" + std::to_string(i + 1), "bottom", colors[i], 0, 40,
                       i < 2 ? R"(,"col":"6")" : R"(,"col":"4")");
    // The list and grid records are appended last, after every other record is complete.
    show(R"("v")", records + listRecords + gridRecords);
    // The page item is sized to the window and then settled, so the layout runs against the full
    // 1000 by 760.
    page->item()->setSize(window.size());
    settle();

    const QImage frame = window.grabWindow();
    // q1 is the red box. Its centre pixel must be the value "red" resolves to, which shows the
    // last row was laid out and drawn.
    EXPECT_EQ(frame.pixelColor(sceneRect("q1").center().toPoint()), QColor(0xF44336)) << "the responsive row drew";
    // The PNG is written only when the variable is set and non-empty. mkpath creates the folder
    // first so that save can succeed.
    if (const QByteArray dir = qgetenv("KELVANE_GALLERY_DIR"); !dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        EXPECT_TRUE(frame.save(QString::fromLocal8Bit(dir) + "/layout_gallery.png"));
    }
}

} // namespace
} // namespace kelvane::ui
