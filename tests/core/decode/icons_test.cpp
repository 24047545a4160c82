/*
 * These tests check the icon name table behind parseIcon. A name is matched without regard to
 * case; a style suffix chooses the Material font, a cupertino_ prefix chooses the iOS font, and
 * spelled-out digits map to the font's ligature. iconCount and iconAt list every entry so the
 * table can be counted and dumped. The last test writes the whole table to a tab-separated file
 * and runs an external Python checker over it, failing with the checker's output if the checker
 * exits with a nonzero status.
 */
#include "core/decode/icons.h"
#include "decode_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

struct IconCase {
    const char* name;
    IconFont font;
    const char* ligature;
};

TEST(IconNames, LookupIgnoresCaseAndCoversEveryStyleAndSpelledOutDigits)
{
    // Each case gives a lookup name, the font it must select, and the ligature it must map to.
    // Names like ten_k and class_ map to ligatures that cannot be written directly.
    for (auto [name, font, ligature] : {
             IconCase{"abc", IconFont::material, "abc"},
             IconCase{"Error_Outline", IconFont::material, "error_outline"},
             IconCase{"error_outline_rounded", IconFont::materialRounded, "error_outline"},
             IconCase{"AC_UNIT_OUTLINED", IconFont::materialOutlined, "ac_unit"},
             IconCase{"home_sharp", IconFont::materialSharp, "home"},
             IconCase{"ten_k", IconFont::material, "10k"},
             IconCase{"threed_rotation", IconFont::material, "3d_rotation"},
             IconCase{"twenty_four_mp", IconFont::material, "24mp"},
             IconCase{"class_", IconFont::material, "class"},
             IconCase{"cupertino_add", IconFont::cupertino, "plus"},
             IconCase{"cupertino_left_chevron", IconFont::cupertino, "chevron_left"},
             IconCase{"cupertino_share_solid", IconFont::cupertino, "square_arrow_up_fill"},
             IconCase{"cupertino_repeat_1", IconFont::cupertino, "repeat_1"},
             IconCase{"CUPERTINO_HEART_FILL", IconFont::cupertino, "heart_fill"},
         }) {
        auto glyph = parseIcon(name);
        ASSERT_TRUE(glyph) << name;
        EXPECT_EQ(glyph->font, font) << name;
        EXPECT_EQ(glyph->ligature, ligature) << name;
    }
    // Styles of one icon share the code point but not the font.
    EXPECT_EQ(parseIcon("home")->codePoint, parseIcon("home_outlined")->codePoint);
    EXPECT_NE(parseIcon("home")->codePoint, 0u);
}

TEST(IconNames, UnknownNamesGiveNoIcon)
{
    using namespace std::string_literals;
    // The ligature spellings ("10k", "class", "plus") do not work as names. The list also includes
    // a bare prefix, two stacked style suffixes, an embedded NUL (kept because of the s literal)
    // and a 500-character name.
    for (const std::string& name : {""s, "no_such_icon"s, "10k"s, "class"s, "plus"s, "cupertino_"s,
                                    "home_outlined_rounded"s, "home\0x"s, std::string(500, 'a')})
        EXPECT_FALSE(parseIcon(name)) << name;
    EXPECT_FALSE(parseIcon(*testing::controlWith({}), "icon"));
    // The attribute form reads "Add" and gives the same glyph as the lower-case name.
    EXPECT_EQ(parseIcon(*testing::controlWith({{"icon", "Add"}}), "icon"), parseIcon("add"));
}

TEST(IconNames, TablesHaveTheSizeOfTheFontsNameLists)
{
    std::size_t material = 0, cupertino = 0, cupertinoFill = 0;
    for (std::size_t i = 0; i < iconCount(); ++i) {
        const auto entry = iconAt(i);
        if (entry.glyph.font == IconFont::cupertino) {
            ++cupertino;
            // Each key ending in "_fill" adds 1 to the filled count, since the bool converts to 0
            // or 1.
            cupertinoFill += entry.key.ends_with("_fill");
        } else {
            ++material;
        }
    }
    // Four styles of about 2 200 icons each; about 1 250 iOS-style icons, a third of them filled.
    EXPECT_GT(material, 8500u);
    EXPECT_GT(cupertino, 1250u);
    EXPECT_GT(cupertinoFill, 400u);
}

// Every entry is checked against the font files themselves by a Python script reading the
// fonts' character maps and ligature tables with fontTools.
TEST(IconNames, EveryEntryDrawsAGlyphOfItsFont)
{
    // The process id in the directory name keeps concurrent test runs apart.
    const auto dir = std::filesystem::temp_directory_path() / ("kelvane-icons-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto dump = dir / "icons.tsv";
    {
        // The inner scope closes the stream, which flushes the file before the script reads it.
        std::ofstream out(dump);
        for (std::size_t i = 0; i < iconCount(); ++i) {
            const auto e = iconAt(i);
            // Each row holds key, font family, font file, the code point as a decimal number, and
            // the ligature.
            out << e.key << '\t' << iconFontFamily(e.glyph.font) << '\t' << iconFontFile(e.glyph.font) << '\t'
                << std::uint32_t(e.glyph.codePoint) << '\t' << e.glyph.ligature << '\n';
        }
    }
    // Both stdout and stderr go to out.txt, so the report holds everything the script printed.
    const std::string command = std::string("/usr/bin/python3 ") + KELVANE_SOURCE_DIR +
                                "/tests/core/decode/check_icon_fonts.py " + KELVANE_SOURCE_DIR +
                                "/third_party/npm/node_modules " + dump.string() + " > " + (dir / "out.txt").string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream output(dir / "out.txt");
    const std::string report((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    // The directory is removed before the expectation, so it is cleaned up whether the check
    // passes or fails.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status, 0) << report;
}

} // namespace
} // namespace kelvane
