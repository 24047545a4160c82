/*
 * Loads the C library by file name, resolves strlen into a typed function pointer and calls it,
 * then checks that a missing symbol or an unloadable library leaves the pointer null, clears ok()
 * and names the cause in error().
 */
#include "core/util/shared_library.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(SharedLibrary, ResolvesTheFunctionsOfALibraryAndNamesWhatIsMissing)
{
    SharedLibrary libc("libc.so.6");
    std::size_t (*length)(const char*) = nullptr;
    libc.resolve(length, "strlen");
    ASSERT_TRUE(libc.ok()) << libc.error();
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("kelvane"), 7u);

    void (*missing)() = nullptr;
    libc.resolve(missing, "no_such_function_here");
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(libc.ok());
    // ok() stays false after a failed resolve, even though an earlier one succeeded.
    EXPECT_EQ(libc.error(), "libc.so.6 lacks the function no_such_function_here");

    SharedLibrary absent("libkelvane-no-such-library.so.1");
    void (*any)() = nullptr;
    absent.resolve(any, "strlen");
    EXPECT_EQ(any, nullptr);
    EXPECT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().rfind("libkelvane-no-such-library.so.1 could not be loaded: ", 0), 0u) << absent.error();
}

} // namespace
} // namespace kelvane
