/*
 * Checks that windowStartFromEnvironment picks its start mode from whether two environment
 * variables are present. Each case sets or removes both variables through setOrUnset before
 * asking.
 */
#include "host/window_start.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>

namespace kelvane::host::test {
namespace {

void setOrUnset(const char* name, const std::optional<QByteArray>& value)
{
    // An empty value is still set, which keeps the variable present; only nullopt removes it.
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

TEST(WindowStart, PresenceOfTheHideVariablesDecidesEvenWhenEmpty)
{
    struct Case {
        std::optional<QByteArray> hideWindow;
        std::optional<QByteArray> hideApp;
        WindowStart expected;
    };
    // Presence decides, not value: "" and "false" still hide. The app variable wins whenever it is
    // present.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, WindowStart::Show},
        {"1", std::nullopt, WindowStart::StayHidden},
        {"", std::nullopt, WindowStart::StayHidden},
        {"false", std::nullopt, WindowStart::StayHidden},
        {std::nullopt, "", WindowStart::HideApp},
        {"1", "1", WindowStart::HideApp},
    };
    for (const auto& c : cases) {
        setOrUnset("TROSK_HIDE_WINDOW_ON_START", c.hideWindow);
        setOrUnset("TROSK_HIDE_APP_ON_START", c.hideApp);
        EXPECT_EQ(windowStartFromEnvironment(), c.expected)
            << "window " << c.hideWindow.value_or("(absent)").constData() << ", app " << c.hideApp.value_or("(absent)").constData();
    }
    // Both variables are removed afterwards so later tests start without them.
    qunsetenv("TROSK_HIDE_WINDOW_ON_START");
    qunsetenv("TROSK_HIDE_APP_ON_START");
}

} // namespace
} // namespace kelvane::host::test
