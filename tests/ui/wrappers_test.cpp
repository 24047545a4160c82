#include "ui_fixture.h"

#include <QColor>

namespace kelvane::ui {
namespace {

class Wrappers : public testing::UiFixture {};

TEST_F(Wrappers, AFinishedFadeSendsOneAnimationEnd)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t"]},
        "t":{"i":"t","p":"v","t":"text","c":[],"value":"fade","opacity":"1","animateopacity":"50","onanimationend":"true"})");
    EXPECT_DOUBLE_EQ(find("t")->item()->opacity(), 1.0);
    update("t", R"("opacity":"0.2")");
    EXPECT_TRUE(waitFor([&] { return !backend.events.empty(); }));
    EXPECT_NEAR(find("t")->item()->opacity(), 0.2, 1e-6);
    EXPECT_EQ(backend.events, (std::vector<testing::SentEvent>{{"t", "animation_end", "opacity"}}));
}

TEST_F(Wrappers, WithoutAnimationValuesApplyAtOnceAndSendNothing)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t"]},
        "t":{"i":"t","p":"v","t":"text","c":[],"value":"x","onanimationend":"true"})");
    update("t", R"("opacity":"0.5","rotate":"3.141592653589793","scale":"2")");
    QQuickItem* item = find("t")->item();
    EXPECT_DOUBLE_EQ(item->opacity(), 0.5);
    EXPECT_NEAR(item->rotation(), 180.0, 1e-9);
    EXPECT_DOUBLE_EQ(item->scale(), 2.0);
    EXPECT_TRUE(backend.events.empty());
}

TEST_F(Wrappers, ADarkModeOnASubtreeGivesItTheDefaultDarkTheme)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["outside","box"]},
        "outside":{"i":"outside","p":"v","t":"text","c":[],"value":"light"},
        "box":{"i":"box","p":"v","t":"container","c":["inside"],"thememode":"dark","theme":"{\"color_scheme_seed\":\"red\"}"},
        "inside":{"i":"inside","p":"box","t":"text","c":[],"value":"dark"})");
    const QColor outside = find("outside")->item()->property("color").value<QColor>();
    const QColor inside = find("inside")->item()->property("color").value<QColor>();
    EXPECT_LT(outside.lightnessF(), 0.3) << "dark text on the light page";
    EXPECT_GT(inside.lightnessF(), 0.7) << "light text in the dark subtree";
    EXPECT_EQ(find("box")->theme().brightness, Brightness::dark);
    EXPECT_EQ(find("outside")->theme().brightness, Brightness::light);
}

TEST_F(Wrappers, KeysOtherThanTestKeysAreEnteredForScrollToKey)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["a","b"]},
        "a":{"i":"a","p":"v","t":"text","c":[],"value":"A","key":"row-1"},
        "b":{"i":"b","p":"v","t":"text","c":[],"value":"B","key":"test:b"})");
    ASSERT_TRUE(context->globalKeys.contains("row-1"));
    EXPECT_EQ(context->globalKeys.at("row-1"), find("a"));
    EXPECT_FALSE(context->globalKeys.contains("test:b"));
    EXPECT_FALSE(context->globalKeys.contains("b"));
    receive(R"({"action":"removeControl","payload":{"ids":["a"]}})");
    settle();
    EXPECT_FALSE(context->globalKeys.contains("row-1")) << "a removed element leaves the map";
}

} // namespace
} // namespace kelvane::ui
