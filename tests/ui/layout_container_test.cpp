#include "ui_fixture.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

class LayoutContainer : public testing::UiFixture {
protected:
    // One 100 × 80 container "c" at (50, 40) with the given extra attributes.
    void showContainer(const std::string& attrs)
    {
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["s"],"padding":"0"},
            "s":{"i":"s","p":"v","t":"stack","c":["c"],"width":"800","height":"600"},
            "c":{"i":"c","p":"s","t":"container","c":[],"width":"100","height":"80","left":"50","top":"40")" +
             attrs + "}");
        backend.events.clear();
    }
    [[nodiscard]] std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& e : backend.events)
            names.push_back(e.name);
        return names;
    }
};

struct TapCase {
    const char* attrs;
    std::vector<std::string> expected;
};

TEST_F(LayoutContainer, ATapSendsOnlyTheEventsTheContainerAskedFor)
{
    const TapCase cases[] = {
        {R"(,"onclick":"true")", {"click"}},
        {R"(,"ontapdown":"true")", {"tap_down"}},
        {R"(,"onclick":"true","ontapdown":"true")", {"tap_down", "click"}},
        {R"(,"onclick":"false")", {}},
        {R"(,"onclick":"true","disabled":"true")", {}},
        {R"(,"onclick":"true","ignoreinteractions":"true")", {}},
    };
    for (const auto& c : cases) {
        showContainer(c.attrs);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(60, 50));
        EXPECT_EQ(eventNames(), c.expected) << c.attrs;
    }
}

TEST_F(LayoutContainer, TapDownCarriesLocalAndWindowPositions)
{
    showContainer(R"(,"ontapdown":"true")");
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(70, 65));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(70, 65));
    ASSERT_EQ(backend.events.size(), 1u);
    const auto data = nlohmann::json::parse(*backend.events[0].data);
    EXPECT_EQ(data, (nlohmann::json{{"lx", 20.0}, {"ly", 25.0}, {"gx", 70.0}, {"gy", 65.0}}));
}

TEST_F(LayoutContainer, ALongPressSendsLongPressAndNoClick)
{
    showContainer(R"(,"onclick":"true","onlongpress":"true")");
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 50));
    QTest::qWait(700);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(eventNames(), std::vector<std::string>{"long_press"});
}

TEST_F(LayoutContainer, HoverSendsTrueOnEnterAndFalseOnExit)
{
    showContainer(R"(,"onhover":"true")");
    QTest::mouseMove(&window, QPoint(300, 300));
    QTest::mouseMove(&window, QPoint(60, 50));
    QTest::mouseMove(&window, QPoint(300, 300));
    ASSERT_EQ(backend.events.size(), 2u);
    EXPECT_EQ(backend.events[0], (testing::SentEvent{"c", "hover", "true"}));
    EXPECT_EQ(backend.events[1], (testing::SentEvent{"c", "hover", "false"}));
    EXPECT_EQ(find("c")->item()->cursor().shape(), Qt::ArrowCursor) << "hover alone is not clickable";
}

TEST_F(LayoutContainer, MarginSitsOutsideTheDecoration)
{
    showContainer(R"(,"margin":"10","bgcolor":"red")");
    EXPECT_EQ(sceneRect("c").size(), QSizeF(120, 100)) << "the margin adds to the box";
    const QImage frame = window.grabWindow();
    const QColor red(0xF44336);
    EXPECT_NE(frame.pixelColor(55, 45), red) << "inside the margin";
    EXPECT_EQ(frame.pixelColor(100, 80), red);
}

} // namespace
} // namespace kelvane::ui
