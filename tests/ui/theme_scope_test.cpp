// The theme as the style's QML reads it: the theme object's values, and the way it is handed
// down the element tree — a control with its own theme draws its subtree in that theme while
// its siblings keep the surrounding one, and a change of either reaches every item below.
#include "core/decode/icons.h"
#include "core/decode/json.h"
#include "core/theme/theme_json.h"
#include "display_fixture.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

#include <QSignalSpy>

namespace kelvane::ui {
namespace {

using testing::near;

ThemePtr defaultTheme(Brightness brightness) { return themeFromJson(std::nullopt, brightness); }

QColor role(const ThemePtr& theme, ColorRole r) { return toQColor(*theme->color(r)); }

// "on_primary_container" → "onPrimaryContainer"
QByteArray camelCase(std::string_view snake)
{
    QByteArray out;
    bool upper = false;
    for (char c : snake) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

TEST(ThemeObject, EveryColourRoleAndTextStyleReadsFromTheTheme)
{
    const ThemePtr theme = themeFromJson(json::parse(R"({"color_scheme_seed": "#6750A4"})"), Brightness::dark);
    ThemeObject object(theme);
    EXPECT_TRUE(object.property("dark").toBool());
    for (const SchemeKey& key : colorSchemeKeys()) {
        if (key.key == "surface_variant")
            continue; // the old name of surface-container-highest, which has a property of its own
        const QVariant value = object.property(camelCase(key.key).constData());
        ASSERT_TRUE(value.isValid()) << key.key;
        EXPECT_EQ(value.value<QColor>(), role(theme, key.role)) << key.key;
    }
    for (const TextStyleKey& key : textStyleKeys()) {
        auto* style = object.property(camelCase(key.jsonKey).constData()).value<TextStyleObject*>();
        ASSERT_NE(style, nullptr) << key.jsonKey;
        const TextStyle& expected = theme->textTheme.get(key.role);
        EXPECT_EQ(style->font().pixelSize(), int(*expected.fontSize)) << key.jsonKey;
        EXPECT_EQ(style->font().weight(), QFont::Weight(*expected.fontWeight)) << key.jsonKey;
        EXPECT_NEAR(style->font().letterSpacing(), *expected.letterSpacing, 1.0 / 64) << key.jsonKey; // QFont keeps 1/64 px
        EXPECT_NEAR(style->lineHeight(), *expected.height * *expected.fontSize, 1.0 / 64) << key.jsonKey;
        EXPECT_EQ(style->color(), role(theme, ColorRole::onSurface)) << key.jsonKey;
        EXPECT_EQ(style->font().family(), "Roboto") << key.jsonKey;
    }
    // The Material 3 type scale at both ends.
    EXPECT_EQ(object.displayLarge()->font().pixelSize(), 57);
    EXPECT_DOUBLE_EQ(object.displayLarge()->lineHeight(), 64);
    EXPECT_EQ(object.labelSmall()->font().weight(), QFont::Medium);
    EXPECT_EQ(object.pageBackground(), role(theme, ColorRole::surface));
}

TEST(ThemeObject, UnsetRolesFallBackAndComponentThemesOverrideTheDefaults)
{
    // A swatch theme sets only the classic roles.
    ThemeObject swatch(themeFromJson(json::parse(R"({"primary_swatch": "green"})"), Brightness::light));
    EXPECT_EQ(swatch.primaryContainer(), swatch.primary());
    EXPECT_EQ(swatch.onPrimaryFixed(), swatch.onPrimary());
    EXPECT_EQ(swatch.surfaceContainerLow(), swatch.surface());
    EXPECT_EQ(swatch.tertiary(), swatch.secondary());
    EXPECT_EQ(swatch.scrim(), QColor(Qt::black));

    const ThemePtr plain = defaultTheme(Brightness::light);
    ThemeObject defaults(plain);
    EXPECT_EQ(defaults.dividerColor(), role(plain, ColorRole::outlineVariant));
    EXPECT_EQ(defaults.dividerThickness(), 1);
    EXPECT_EQ(defaults.progressColor(), role(plain, ColorRole::primary));
    EXPECT_EQ(defaults.progressCircularTrackColor().alpha(), 0);

    ThemeObject themed(themeFromJson(json::parse(R"({"divider_theme": {"color": "red", "thickness": 3},
        "progress_indicator_theme": {"color": "tertiary", "circular_track_color": "#102030"},
        "text_theme": {"body_small": {"size": 20}}, "font_family": "DejaVu Sans"})"),
                                     Brightness::light));
    EXPECT_EQ(themed.dividerColor(), QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(themed.dividerThickness(), 3);
    EXPECT_EQ(themed.progressColor(), role(plain, ColorRole::tertiary));
    EXPECT_EQ(themed.progressCircularTrackColor(), QColor(0x10, 0x20, 0x30));
    // A replaced text style sets only the size: the rest is the style object's plain default.
    EXPECT_EQ(themed.bodySmall()->font().pixelSize(), 20);
    EXPECT_EQ(themed.bodySmall()->font().weight(), QFont::Normal);
    EXPECT_EQ(themed.bodySmall()->font().family(), "DejaVu Sans");
    EXPECT_EQ(themed.bodySmall()->color(), role(plain, ColorRole::onSurface));
}

TEST(ThemeObject, ANewThemeNotifiesOnlyWhenItDiffers)
{
    ThemeObject object(defaultTheme(Brightness::light));
    QSignalSpy changed(&object, &ThemeObject::changed);
    object.setTheme(defaultTheme(Brightness::light)); // another pointer, the same theme
    EXPECT_EQ(changed.count(), 0);
    object.setTheme(defaultTheme(Brightness::dark));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(object.dark());
    EXPECT_EQ(object.surface(), role(defaultTheme(Brightness::dark), ColorRole::surface));
}

// Two boxes side by side, each with a progress ring over an elevated button on the box's
// surface colour.
class ThemeScope : public testing::DisplayFixture {
protected:
    void showBoxes(const std::string& darkBoxAttributes)
    {
        auto box = [](const std::string& name, const std::string& attributes) {
            return "\"" + name + R"(":{"i":")" + name + R"(","p":"r","t":"container","c":[")" + name +
                   R"(c"],"padding":"10","bgcolor":"surface")" + attributes + "}," + "\"" + name + R"(c":{"i":")" +
                   name + R"(c","p":")" + name + R"(","t":"column","c":[")" + name + R"(ring",")" + name +
                   R"(button"]},)" + "\"" + name + R"(ring":{"i":")" + name + R"(ring","p":")" + name +
                   R"(c","t":"progressring","c":[],"value":"1"},)" + "\"" + name + R"(button":{"i":")" + name +
                   R"(button","p":")" + name + R"(c","t":"elevatedbutton","c":[],"text":"OK"})";
        };
        showInView(R"("r")", R"("r":{"i":"r","p":"v","t":"row","c":["d","l"]},)" + box("d", darkBoxAttributes) + "," +
                                 box("l", ""));
    }

    // The style item that draws a progress ring (inside the element's box).
    QQuickItem* ring(const std::string& id) const
    {
        for (QQuickItem* child : find(id)->item()->childItems())
            if (child->property("indeterminate").isValid())
                return child;
        return nullptr;
    }
    static ThemeObject* themeOf(QQuickItem* item)
    {
        return item ? qobject_cast<ThemeObject*>(item->property("theme").value<QObject*>()) : nullptr;
    }

    // What is drawn: the ring's stroke at its top, the button's fill left of its label, the box's
    // surface in its padding.
    QColor ringPixel(const std::string& box) { return pixelAt(sceneRect(box + "ring").topLeft() + QPointF(18, 2)); }
    QColor buttonPixel(const std::string& box)
    {
        const QRectF r = sceneRect(box + "button");
        return pixelAt(QPointF(r.left() + 12, r.center().y()));
    }
    QColor surfacePixel(const std::string& box) { return pixelAt(sceneRect(box).topLeft() + QPointF(4, 4)); }

    // Whether the box's ring, button and surface are drawn in `theme`'s colours.
    void expectDrawnIn(const std::string& box, const ThemePtr& theme)
    {
        SCOPED_TRACE("box " + box + (theme->isDark() ? " dark" : " light"));
        EXPECT_TRUE(near(ringPixel(box), role(theme, ColorRole::primary))) << ringPixel(box).name().toStdString();
        EXPECT_TRUE(near(buttonPixel(box), role(theme, ColorRole::surfaceContainerLow)))
            << buttonPixel(box).name().toStdString();
        EXPECT_TRUE(near(surfacePixel(box), role(theme, ColorRole::surface))) << surfacePixel(box).name().toStdString();
        ThemeObject* object = themeOf(ring(box + "ring"));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->dark(), theme->isDark());
        EXPECT_EQ(object->primary(), role(theme, ColorRole::primary));
        EXPECT_EQ(ring(box + "ring")->property("trackColor").value<QColor>(), object->progressCircularTrackColor());
    }
};

TEST_F(ThemeScope, ADarkOverrideDrawsItsSubtreeDarkWhileTheSiblingStaysLight)
{
    showBoxes(R"(,"thememode":"dark")");
    const ThemePtr light = defaultTheme(Brightness::light), dark = defaultTheme(Brightness::dark);
    expectDrawnIn("d", dark);
    expectDrawnIn("l", light);
    EXPECT_EQ(themeOf(ring("lring")), context->rootThemeObject());
    EXPECT_NE(themeOf(ring("dring")), context->rootThemeObject());
}

TEST_F(ThemeScope, AnOverrideThatComesOrGoesLaterReachesEveryItemBelowIt)
{
    showBoxes("");
    const ThemePtr light = defaultTheme(Brightness::light), dark = defaultTheme(Brightness::dark);
    expectDrawnIn("d", light);

    // Only the box's own record changes; its children have to learn of the new theme from it.
    update("d", R"("thememode":"dark")");
    expectDrawnIn("d", dark);
    expectDrawnIn("l", light);

    // In dark mode a control reads "darkTheme"; with a mode of its own the seed takes effect.
    const ThemePtr red = themeFromJson(json::parse(R"({"color_scheme_seed": "red"})"), Brightness::dark);
    update("d", R"("darktheme":"{\"color_scheme_seed\":\"red\"}")");
    expectDrawnIn("d", red);

    update("d", R"("thememode":"","darktheme":"")");
    expectDrawnIn("d", light);
    EXPECT_EQ(themeOf(ring("dring")), context->rootThemeObject());
    expectDrawnIn("l", light);
}

TEST_F(ThemeScope, APageThemeChangeReachesBothTheShellsItemsAndTheOverriddenSubtree)
{
    showBoxes(R"(,"thememode":"dark")");
    update("page", R"("theme":"{\"color_scheme_seed\":\"green\"}")");
    finishThemeChange();
    expectDrawnIn("l", themeFromJson(json::parse(R"({"color_scheme_seed": "green"})"), Brightness::light));
    // A mode of its own starts from the default theme, not from the page's.
    expectDrawnIn("d", defaultTheme(Brightness::dark));
    EXPECT_TRUE(near(pixelAt(QPointF(790, 590)), role(themeFromJson(json::parse(R"({"color_scheme_seed": "green"})"),
                                                                    Brightness::light),
                                                      ColorRole::surface)));
}

// The loading page is the shell's own screen: it draws in the page's theme.
class ShellLoadingPage : public testing::DisplayFixture {
protected:
    QQuickItem* part(const char* name) const { return loadingPage()->findChild<QQuickItem*>(name); }
};

TEST_F(ShellLoadingPage, SpinnerAndErrorBoxTakeThePageThemesColoursAndTheSmallBodyStyle)
{
    // Before registration: the page as the shell starts it, connecting.
    context->setStartupScreen({true, "Connecting"});
    page = createControlElement(*context, *store.state().get("page"), nullptr);
    page->mount(window.contentItem());
    page->item()->setSize(window.size());
    update("page", R"("thememode":"dark")");
    finishThemeChange();
    const ThemePtr dark = defaultTheme(Brightness::dark);
    ASSERT_NE(loadingPage(), nullptr);
    ASSERT_NE(part("spinner"), nullptr);
    EXPECT_EQ(part("spinner")->property("indicatorColor").value<QColor>(), role(dark, ColorRole::primary));
    EXPECT_EQ(part("spinner")->property("strokeWidth").toReal(), 3);
    EXPECT_EQ(part("spinner")->width(), 30);
    EXPECT_EQ(part("loadingMessage")->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_TRUE(near(pixelAt(QPointF(10, 10)), role(dark, ColorRole::surface)));

    receive(R"({"action":"registerWebClient","payload":{"error":"Python app failed","appInactive":false}})");
    settle();
    QQuickItem* box = part("errorBox");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const QRectF r = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    EXPECT_TRUE(near(pixelAt(r.topLeft() + QPointF(4, r.height() / 2)), role(dark, ColorRole::errorContainer)));
    EXPECT_EQ(part("errorMessage")->property("color").value<QColor>(), role(dark, ColorRole::onErrorContainer));
    EXPECT_EQ(part("errorMessage")->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(part("errorIcon")->property("color").value<QColor>(), role(dark, ColorRole::onErrorContainer));
    EXPECT_EQ(part("errorIcon")->property("font").value<QFont>().family().toStdString(),
              iconFontFamily(IconFont::material));
    EXPECT_FALSE(part("errorIcon")->property("text").toString().isEmpty());
}

} // namespace
} // namespace kelvane::ui
