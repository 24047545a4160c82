// The client storage: one JSON file per app, every key kept exactly as given, and what is set
// still there when the app starts again.
#include "ui/shell/client_storage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvane::ui {
namespace {

// Keys a settings store would bend: groups, escapes, white space, the empty key, any Unicode.
const std::vector<std::string> kAwkwardKeys = {"app/theme", "a\\b", " spaced key ", "", "ключ", "emoji 🎉",
                                               "dots.and:colons", "/leading", "trailing/", "%41", "[section]"};

TEST(ClientStorage, AwkwardKeysRoundTripThroughSetKeysGetAndRemove)
{
    QTemporaryDir dir;
    // The "app" subdirectory does not exist yet in the temporary directory, so the sets below
    // succeed only if the storage creates it.
    const QString file = dir.filePath("app/client_storage.json");
    {
        // The inner scope destroys this storage before `again` opens the same file, so every check
        // after it reads only what reached the disk.
        ClientStorage storage(file);
        for (const auto& key : kAwkwardKeys)
            ASSERT_TRUE(storage.set(key, "value of " + key)) << key;
        auto expected = kAwkwardKeys;
        // keys() is compared against a sorted copy, so it must return keys in sorted order; the
        // empty key sorts first.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(storage.keys(), expected);
    }
    ClientStorage again(file); // the app started anew
    for (const auto& key : kAwkwardKeys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(again.containsKey(key));
        EXPECT_EQ(again.get(key), "value of " + key);
        EXPECT_TRUE(again.remove(key));
        EXPECT_FALSE(again.containsKey(key));
        // remove reports whether a key was present, so a repeat returns false rather than failing.
        EXPECT_FALSE(again.remove(key)) << "a second remove finds nothing";
    }
    EXPECT_TRUE(ClientStorage(file).keys().empty()) << "the removals were written";
}

TEST(ClientStorage, ValuesAreKeptExactlyAndClearEmptiesTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("client_storage.json");
    // The value is itself JSON, with quotes and escapes, and must come back as the same string,
    // not as parsed data.
    const std::string json = R"({"nested": ["x", 1, null], "quote": "\"", "tab": "\t"})";
    {
        ClientStorage storage(file);
        ASSERT_TRUE(storage.set("json", json));
        ASSERT_TRUE(storage.set("empty", ""));
        ASSERT_TRUE(storage.set("lines", "one\ntwo\r\nthree"));
    }
    ClientStorage again(file);
    EXPECT_EQ(again.get("json"), json);
    EXPECT_EQ(again.get("empty"), "");
    // An absent key yields nullopt, unlike the "empty" key, which holds an empty string.
    EXPECT_EQ(again.get("missing"), std::nullopt);
    ASSERT_TRUE(again.clear());
    EXPECT_TRUE(ClientStorage(file).keys().empty());
}

TEST(ClientStorage, AppsWithTheirOwnFilesDoNotSeeEachOthersKeysAndShellsOfOneAppShareOne)
{
    QTemporaryDir dir;
    auto first = openClientStorage(dir.filePath("one/client_storage.json"));
    auto second = openClientStorage(dir.filePath("two/client_storage.json"));
    ASSERT_TRUE(first->set("k", "1"));
    EXPECT_FALSE(second->containsKey("k"));
    // Opening the same path returns the same shared instance, while an empty path gives a new
    // private one each time.
    EXPECT_EQ(openClientStorage(dir.filePath("one/client_storage.json")), first) << "one map per file";
    EXPECT_NE(openClientStorage(QString()), openClientStorage(QString())) << "without a file, each its own";
}

TEST(ClientStorage, AFileThatIsNotAnObjectStartsEmptyAndIsReplacedByTheFirstChange)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("client_storage.json");
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A truncated array: unreadable content that is also not an object, which the constructor
    // reports on stderr.
    broken.write("[1, 2");
    broken.close();
    ::testing::internal::CaptureStderr();
    ClientStorage storage(file);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is not a JSON object"), std::string::npos);
    EXPECT_TRUE(storage.keys().empty());
    ASSERT_TRUE(storage.set("k", "v"));
    // The first storage is still alive here, so set must already have written the file.
    EXPECT_EQ(ClientStorage(file).get("k"), "v");
}

} // namespace
} // namespace kelvane::ui
