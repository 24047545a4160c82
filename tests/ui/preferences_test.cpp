#include "ui/shell/platform_services.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane::ui {
namespace {

TEST(Preferences, KeysWithSlashesAreListedAndCleared)
{
    QStandardPaths::setTestModeEnabled(true); // keep the user's own settings out of it
    QtPreferences prefs;
    ASSERT_TRUE(prefs.clear());
    ASSERT_TRUE(prefs.set("app/theme", "dark"));
    ASSERT_TRUE(prefs.set("plain", "1"));
    auto keys = prefs.keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"app/theme", "plain"}));
    EXPECT_EQ(prefs.get("app/theme"), "dark");
    ASSERT_TRUE(prefs.clear());
    EXPECT_TRUE(prefs.keys().empty());
    EXPECT_FALSE(prefs.containsKey("app/theme"));
}

} // namespace
} // namespace kelvane::ui
