/*
 * Tests the fonts that registerStyleFonts installs and the icon control that uses them. Roboto
 * becomes the application default with twelve distinct face files, taken from the system or
 * embedded. Each of five icon fonts registers its family on its first iconFamily lookup and only
 * once. facesToEmbed keeps just the embedded faces the system lacks by name and size. The icon
 * table's glyphs must exist in their fonts, and icon controls take their font, glyph, size and
 * colour from their attributes. Each font test calls registerStyleFonts before looking anything
 * up.
 */
#include "core/decode/icons.h"
#include "display_fixture.h"
#include "ui/style/fonts_on_use.h"
#include "ui/items/qt_values.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QSet>

namespace kelvane::ui {
namespace {

class Fonts : public testing::DisplayFixture {};
class Icons : public testing::DisplayFixture {};

TEST_F(Fonts, RobotoIsTheDefaultWithEveryFaceAndEachIconFontRegistersAtItsFirstIcon)
{
    const FontRegistration& fonts = registerStyleFonts();
    EXPECT_TRUE(fonts.failed.isEmpty()) << fonts.failed.join(", ").toStdString();
    EXPECT_EQ(QGuiApplication::font().family(), "Roboto");
    // Each of the twelve faces from the system's files or from the embedded copy, none twice.
    QStringList faces = robotoFacesFromSystem();
    // System faces plus the loaded files under a roboto directory; either source may supply a
    // face.
    for (const QString& path : fonts.loaded)
        if (path.contains(QStringLiteral("/roboto/")))
            faces << path;
    EXPECT_EQ(faces.size(), 12);
    // A set drops repeated paths, so a size of 12 here means no file was counted twice.
    EXPECT_EQ(QSet<QString>(faces.begin(), faces.end()).size(), 12);
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Roboto"));
    // Only eight of the styles are checked by name.
    for (const char* style : {"Regular", "Italic", "Thin", "Light", "Medium", "Bold", "Black", "Bold Italic"})
        EXPECT_TRUE(styles.contains(QString::fromLatin1(style))) << style << " in " << styles.join(", ").toStdString();

    for (IconFont font : {IconFont::material, IconFont::materialOutlined, IconFont::materialRounded,
                          IconFont::materialSharp, IconFont::cupertino}) {
        const QString family = iconFamily(font);
        // The registered family must match the name the icon table gives for the same font.
        EXPECT_EQ(family.toStdString(), iconFontFamily(font));
        EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
        EXPECT_EQ(iconFamily(font), family) << "a second call registers nothing more";
    }
    // fonts is a reference, so this count includes the files the iconFamily calls added above.
    // That is one per icon font, five in all, and nothing for the repeated calls.
    EXPECT_EQ(fonts.loaded.filter(QStringLiteral("/roboto/")).size() + 5, fonts.loaded.size());
    EXPECT_TRUE(fonts.failed.isEmpty()) << fonts.failed.join(", ").toStdString();
}

TEST(FontFaces, OnlyFacesTheSystemLacksAreEmbedded)
{
    const std::vector<FontFile> embedded = {{"Roboto-Regular.ttf", 100}, {"Roboto-Bold.ttf", 200}};
    struct Case {
        const char* name;
        std::vector<FontFile> system;
        std::vector<QString> expected;
    };
    // A face stays embedded unless the system has a file with the same name and the same size. The
    // output keeps the embedded list's order: the second case lists the system files reversed and
    // still expects nothing. The fourth case shows that a matching size under another name does
    // not count.
    const Case cases[] = {
        {"no system font", {}, {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}},
        {"both, same sizes", {{"Roboto-Bold.ttf", 200}, {"Roboto-Regular.ttf", 100}}, {}},
        {"another version (size differs)", {{"Roboto-Regular.ttf", 101}, {"Roboto-Bold.ttf", 200}}, {"Roboto-Regular.ttf"}},
        {"another name of the same size", {{"Roboto-Medium.ttf", 100}}, {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}},
    };
    for (const Case& c : cases) {
        std::vector<QString> names;
        for (const FontFile& face : facesToEmbed(embedded, c.system))
            names.push_back(face.name);
        EXPECT_EQ(names, c.expected) << c.name;
    }
}

TEST_F(Fonts, EachIconFontDrawsTheGlyphsItsTableNames)
{
    registerStyleFonts();
    // Per font, the first glyphs with a code point of their own must exist in it.
    constexpr int kPerFont = 20;
    std::map<IconFont, int> checked;
    for (std::size_t i = 0; i < iconCount(); ++i) {
        const IconTableEntry entry = iconAt(i);
        // Entries with code point 0 are skipped before checked[] is touched, so they never add a
        // font to the map.
        if (entry.glyph.codePoint == 0 || checked[entry.glyph.font] == kPerFont)
            continue;
        const QString family = iconFamily(entry.glyph.font);
        QFont font(family);
        font.setPixelSize(24);
        // QRawFont resolves the face actually used, so a family mismatch means Qt fell back to
        // another font.
        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_EQ(raw.familyName(), family) << entry.key;
        EXPECT_TRUE(raw.supportsCharacter(uint(entry.glyph.codePoint))) << entry.key;
        ++checked[entry.glyph.font];
    }
    // Every font that has at least one code-point glyph must reach 20 checks, so such a font needs
    // 20 of them in the table.
    for (auto [font, count] : checked)
        EXPECT_EQ(count, kPerFont) << "font " << int(font);
}

TEST_F(Icons, NamesPickTheFontAndGlyphOfTheirSet)
{
    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {
        {"home", "Material Icons"},
        {"HOME_OUTLINED", "Material Icons Outlined"},
        {"home_rounded", "Material Icons Round"},
        {"home_sharp", "Material Icons Sharp"},
        {"cupertino_house", "Framework7 Icons"},
    };
    // Builds the id list and the records, one icon per case, all children of v. For i = 1 the
    // record is ,"i1":{"i":"i1","p":"v","t":"icon","c":[],"name":"HOME_OUTLINED"}, and the
    // upper-case name must resolve like a lower-case one.
    std::string ids, records;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = "i" + std::to_string(i);
        ids += (i ? ",\"" : "\"") + id + "\"";
        records += (i ? "," : "") + ("\"" + id + R"(":{"i":")" + id + R"(","p":"v","t":"icon","c":[],"name":")" +
                                     cases[i].name + "\"}");
    }
    showInView(ids, records);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        QQuickItem* icon = find("i" + std::to_string(i))->item();
        const QFont font = icon->property("font").value<QFont>();
        EXPECT_EQ(font.family(), cases[i].family);
        const QString text = icon->property("text").toString();
        ASSERT_FALSE(text.isEmpty());
        // The font has the glyph: it is drawn, not a fallback box.
        EXPECT_TRUE(QFontMetricsF(font).inFontUcs4(text.toUcs4().front()));
        // More than 20 pixels unlike the surface colour means a visible glyph was drawn.
        EXPECT_GT(pixelsDifferingFrom(sceneRect("i" + std::to_string(i)),
                                      toQColor(*find("v")->theme().color(ColorRole::surface))),
                  20);
    }
}

TEST_F(Icons, SizeColourAndAnUnknownName)
{
    showInView(R"("a","b")", R"("a":{"i":"a","p":"v","t":"icon","c":[],"name":"star","size":"48","color":"red"},
        "b":{"i":"b","p":"v","t":"icon","c":[],"name":"no_such_icon_at_all"})");
    EXPECT_DOUBLE_EQ(sceneRect("a").height(), 48);
    // The name red gives the Material red 0xF44336, not pure red.
    EXPECT_EQ(find("a")->item()->property("color").value<QColor>(), QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(find("a")->item()->property("font").value<QFont>().pixelSize(), 48);
    // Unknown: no glyph, in the default 24 × 24 box, in the theme's on-surface colour.
    EXPECT_TRUE(find("b")->item()->property("text").toString().isEmpty());
    EXPECT_DOUBLE_EQ(sceneRect("b").height(), 24);
    EXPECT_EQ(find("b")->item()->property("color").value<QColor>(),
              toQColor(*find("b")->theme().color(ColorRole::onSurface)));
    // Invalid hex digits must be rejected without touching the colour set before.
    update("a", R"("color":"#zz0000")");
    EXPECT_EQ(find("a")->item()->property("color").value<QColor>(), QColor(0xF4, 0x43, 0x36))
        << "a bad colour keeps the previous one";
}

} // namespace
} // namespace kelvane::ui
