#include "controls/trosk_app_control.h"
#include "shell/trosk_app.h"
#include "ui_fixture.h"


namespace kelvane::ui {
namespace {

class NestedApp : public testing::UiFixture {};

TEST_F(NestedApp, GivingUpReachesTheOuterProgramAsAnErrorEventOfTheHostingControl)
{
    // Nobody listens at this path: the nested session retries every 20 ms and gives up after 100 ms.
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["nested"]},
        "nested":{"i":"nested","p":"v","t":"troskapp","c":[],"url":"/nonexistent/kelvane-test.sock",
                  "reconnectintervalms":"20","reconnecttimeoutms":"100","height":"100"})");
    auto* control = dynamic_cast<TroskAppControl*>(find("nested"));
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->nestedApp(), nullptr);
    EXPECT_NE(&control->nestedApp()->services()->store(), &store) << "its own store";
    ASSERT_TRUE(waitFor([&] { return !backend.events.empty(); }));
    EXPECT_EQ(backend.events.front(),
              (testing::SentEvent{"nested", "error", std::string(kTimelyConnectionError)}));
}

TEST_F(NestedApp, WithoutUrlItStillBuildsAndTheSameAddressKeepsItsServices)
{
    show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["nested"]},
        "nested":{"i":"nested","p":"v","t":"troskapp","c":[]})");
    auto* control = dynamic_cast<TroskAppControl*>(find("nested"));
    ASSERT_NE(control, nullptr);
    TroskAppServices* services = control->nestedApp()->services();
    EXPECT_EQ(services->store().state().pageUri, "");
    update("nested", R"("height":"50")");
    EXPECT_EQ(control->nestedApp()->services(), services);
    update("nested", R"("url":"/tmp/elsewhere.sock")");
    EXPECT_EQ(control->nestedApp()->services()->store().state().pageUri, "/tmp/elsewhere.sock");
}

} // namespace
} // namespace kelvane::ui
