// Every display control on one page, in the light and the dark theme: each builds (no error box)
// and draws in its theme's colours. With KELVANE_SCREENSHOT_DIR set, the frames are saved there
// for a person to look at.
#include "display_fixture.h"
#include "ui/controls/markdown/markdown_control.h"
#include "ui/element/error_control.h"
#include "ui/items/qt_values.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// Combines the display fixture with a const char* parameter, the theme mode, which is listed at
// the end of the file.
class Gallery : public testing::DisplayFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Gallery, EveryDisplayControlBuildsAndDrawsInTheTheme)
{
    const std::string mode = GetParam();
    // This is inline SVG markup used as the image's src. Its quotes are written as \" because the
    // text is pasted inside a JSON string.
    const std::string svgText =
        R"(<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\"><circle cx=\"24\" cy=\"24\" r=\"20\" fill=\"#4caf50\"/></svg>)";
    // A single view under the page holds icons, dividers, two progress bars, rings, avatars, an
    // image and a placeholder. r3 has no value, unlike the other two rings.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["icons","d","bar","bar2","rings","vrow","img","ph"],"padding":"16"},
        "icons":{"i":"icons","p":"v","t":"row","c":["i1","i2","i3","i4","i5"]},
        "i1":{"i":"i1","p":"icons","t":"icon","c":[],"name":"home","size":"32"},
        "i2":{"i":"i2","p":"icons","t":"icon","c":[],"name":"favorite_outlined","color":"red","size":"32"},
        "i3":{"i":"i3","p":"icons","t":"icon","c":[],"name":"settings_rounded","color":"primary","size":"32"},
        "i4":{"i":"i4","p":"icons","t":"icon","c":[],"name":"delete_sharp","size":"32"},
        "i5":{"i":"i5","p":"icons","t":"icon","c":[],"name":"cupertino_heart_fill","color":"pink","size":"32"},
        "d":{"i":"d","p":"v","t":"divider","c":[]},
        "bar":{"i":"bar","p":"v","t":"progressbar","c":[],"value":"0.6"},
        "bar2":{"i":"bar2","p":"v","t":"progressbar","c":[],"value":"0.3","year2023":"false"},
        "rings":{"i":"rings","p":"v","t":"row","c":["r1","r2","r3","a1","a2"]},
        "r1":{"i":"r1","p":"rings","t":"progressring","c":[],"value":"0.7"},
        "r2":{"i":"r2","p":"rings","t":"progressring","c":[],"value":"0.4","year2023":"false"},
        "r3":{"i":"r3","p":"rings","t":"progressring","c":[]},
        "a1":{"i":"a1","p":"rings","t":"circleavatar","c":["at"]},
        "at":{"i":"at","p":"a1","t":"text","c":[],"value":"AB"},
        "a2":{"i":"a2","p":"rings","t":"circleavatar","c":[],"bgcolor":"amber"},
        "vrow":{"i":"vrow","p":"v","t":"row","c":["x1","vd","x2"],"height":"40"},
        "x1":{"i":"x1","p":"vrow","t":"text","c":[],"value":"left"},
        "vd":{"i":"vd","p":"vrow","t":"verticaldivider","c":[]},
        "x2":{"i":"x2","p":"vrow","t":"text","c":[],"value":"right"},
        "img":{"i":"img","p":"v","t":"image","c":[],"src":")" + svgText + R"("},
        "ph":{"i":"ph","p":"v","t":"placeholder","c":[],"fallbackheight":"80","fallbackwidth":"200"})");
    // The theme mode is set after the page is built. wait then runs the event loop for 200 ms and
    // settles before the checks.
    update("page", R"("thememode":")" + mode + "\"");
    wait(200);
    // It is a std::function so the lambda can call itself. It walks the whole element tree and
    // fails for any element built as an ErrorControl, naming that element's id.
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        for (const auto& child : e->children())
            check(child.get());
    };
    check(page.get());
    const Theme& theme = find("v")->theme();
    // The theme read from the view follows the mode, so it is dark only in the dark run.
    EXPECT_EQ(theme.isDark(), mode == "dark");
    // A point 5 px in and 2 px down from the 0.6 bar's top-left falls on its filled part. That
    // pixel is expected in the theme's primary colour, within near's default of 8 per channel;
    // alpha is not compared.
    EXPECT_TRUE(testing::near(pixelAt(sceneRect("bar").topLeft() + QPointF(5, 2)),
                              toQColor(*theme.color(ColorRole::primary))));
    // When the variable is unset or empty, no file is written. Otherwise the frame is saved in
    // that directory as display-light.png or display-dark.png.
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        frame().save(QString::fromUtf8(dir) + "/display-" + QString::fromStdString(mode) + ".png");
}

// Text with spans, selectable text and a Markdown document with a highlighted code block.
TEST_P(Gallery, TextAndMarkdownDrawInTheTheme)
{
    const std::string mode = GetParam();
    // The Markdown covers emphasis, strong text, strike-through, inline code, a link, a task list
    // with a nested item, a right-aligned table column, a quote and a Python code block.
    const std::string markdown = "# Markdown\n\nSome *emphasis*, **strong**, ~~struck~~ and `inline code` with "
                                 "[a link](https://example.com).\n\n- [x] done\n- [ ] todo\n  1. nested\n\n"
                                 "| Name | Value |\n|---|--:|\n| a | 1 |\n\n> A quote.\n\n"
                                 "```python\ndef greet(name):\n    return f'hi {name}'  # say hello\n```\n";
    // The code theme's name is wrapped in escaped quotes. The Markdown text goes through
    // nlohmann::json's dump, which quotes and escapes it so its newlines and quotes survive inside
    // the record.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t1","t2","t3","md"],"padding":"16"},
        "t1":{"i":"t1","p":"v","t":"text","c":["s1","s2","s3"],"value":"Text with ","theme_style":"titleMedium"},
        "s1":{"i":"s1","p":"t1","t":"textspan","c":[],"text":"bold ","style":"{\"weight\":\"bold\"}"},
        "s2":{"i":"s2","p":"t1","t":"textspan","c":[],"text":"a link ","url":"https://example.com","style":"{\"color\":\"primary\",\"decoration\":1}"},
        "s3":{"i":"s3","p":"t1","t":"textspan","c":[],"text":"and colour","style":"{\"color\":\"#e91e63\",\"italic\":true,\"bgcolor\":\"#fff59d\"}"},
        "t2":{"i":"t2","p":"v","t":"text","c":[],"value":"Selectable text with a caret","selectable":"true","showselectioncursor":"true"},
        "t3":{"i":"t3","p":"v","t":"text","c":[],"value":"A long line that ends with an ellipsis because it may take only one line in its box","maxlines":"1","overflow":"ellipsis","width":"300"},
        "md":{"i":"md","p":"v","t":"markdown","c":[],"extensionset":"githubFlavored","codetheme":")" +
             std::string(mode == "dark" ? "\\\"atom-one-dark\\\"" : "\\\"atom-one-light\\\"") + R"(","value":)" +
             nlohmann::json(markdown).dump() + "}");
    update("page", R"("thememode":")" + mode + "\"");
    auto* md = dynamic_cast<MarkdownControl*>(find("md"));
    ASSERT_NE(md, nullptr);
    // pendingHighlights counts highlights not yet done. waitFor runs the event loop until that
    // count reaches 0, for up to 20 s, and the EXPECT fails if it never gets there.
    EXPECT_TRUE(waitFor([&] { return md->pendingHighlights() == 0; }, 20000));
    wait(100);
    finishThemeChange(); // the page's colours move to the new theme over 200 ms
    std::function<void(ControlElement*)> check = [&](ControlElement* e) {
        EXPECT_EQ(dynamic_cast<ErrorControl*>(e), nullptr) << e->id();
        for (const auto& child : e->children())
            check(child.get());
    };
    check(page.get());
    // The pixel at (795, 595), near the bottom-right corner, is taken as the background.
    const QColor background = pixelAt(QPointF(795, 595));
    // More than 500 pixels in the Markdown's rectangle must differ from the background for the
    // document to count as drawn. pixelsDifferingFrom compares RGB only and clips the rectangle to
    // the frame.
    EXPECT_GT(pixelsDifferingFrom(sceneRect("md"), background), 500);
    const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        frame().save(QString::fromUtf8(dir) + "/text-markdown-" + QString::fromStdString(mode) + ".png");
}

// Both tests run once for light and once for dark.
INSTANTIATE_TEST_SUITE_P(Themes, Gallery, ::testing::Values("light", "dark"));

} // namespace
} // namespace kelvane::ui
