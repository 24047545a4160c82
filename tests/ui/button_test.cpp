/*
 * Tests that a button on a page built from JSON control entries sends a `click` event when clicked
 * with the mouse, and that a disabled button, or one under a disabled parent, sends nothing until
 * it is enabled again.
 */
#include "ui_fixture.h"

namespace kelvane::ui {
namespace {

class Buttons : public testing::UiFixture {};

TEST_F(Buttons, AClickWithTheMouseSendsClick)
{
    // The first argument lists the page's root ids and the second gives the entries, each with id
    // `i`, parent `p`, type `t` and children `c`.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["b"]},
        "b":{"i":"b","p":"v","t":"elevatedbutton","c":[],"text":"Go"})");
    EXPECT_EQ(find("b")->item()->property("text").toString(), "Go");
    QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect("b").center().toPoint());
    // A button's click carries no data.
    EXPECT_EQ(backend.events, (std::vector<testing::SentEvent>{{"b", "click", std::nullopt}}));
}

TEST_F(Buttons, ADisabledButtonOrOneUnderADisabledParentSendsNothing)
{
    // `inner` has no `disabled` attribute of its own; its column is disabled.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["b","col"]},
        "b":{"i":"b","p":"v","t":"filledbutton","c":[],"text":"Off","disabled":"true"},
        "col":{"i":"col","p":"v","t":"column","c":["inner"],"disabled":"true"},
        "inner":{"i":"inner","p":"col","t":"filledtonalbutton","c":[],"text":"Inner"})");
    QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect("b").center().toPoint());
    QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect("inner").center().toPoint());
    // Neither click sent an event: `b` is disabled itself, and `inner` only through its parent.
    EXPECT_TRUE(backend.events.empty());
    // Enabling `b` takes effect at once, so the next click sends exactly one event.
    update("b", R"("disabled":"false")");
    QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect("b").center().toPoint());
    EXPECT_EQ(backend.events.size(), 1u);
}

} // namespace
} // namespace kelvane::ui
