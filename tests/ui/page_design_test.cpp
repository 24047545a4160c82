// The page's design and theme behaviour: the iOS-style design, the animated theme change, the
// locales, the accessibility overlay and the system overlay style that reaches a view.
#include "display_fixture.h"
#include "page_fixture.h"

#include "core/theme/theme_json.h"
#include "ui/controls/text/text_control.h"
#include "ui/page/page_locale.h"
#include "ui/page/semantics_overlay.h"
#include "ui/style/default_text_style.h"
#include "ui/style/fonts.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>

namespace kelvane::ui {
namespace {

// Converts an ARGB value into a QColor, keeping its alpha.
QColor toQColor(Color c) { return QColor::fromRgba(c.argb); }

// A fixture for page design tests; each one builds its page from a session message into the
// fixture's window.
class PageDesignTest : public testing::PageFixture {
protected:
    // The style fonts are registered before any page is built, so the family checks compare
    // against registered families.
    PageDesignTest() { registerStyleFonts(); }

    // Registers with a page that has `pageAttributes` (`,"name":"value"…`, lower case) and builds it.
    void showPageWith(const std::string& pageAttributes, const std::string& children, const std::string& records)
    {
        // The page record's attributes follow its children list, and the other records follow the
        // page record. With showTextPage(""), the page closes as "c":["v"]} and the view record
        // comes after it.
        receive(R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s",
            "controls":{"page":{"i":"page","p":"","t":"page","c":[)" + children + "]" + pageAttributes + "}," +
                records + "}}}}");
        // The element is built from the store's page record with no parent, mounted in the
        // window's content item and sized to the window. settle() lets the first layout and frame
        // happen.
        page = createControlElement(*context, *store.state().get("page"), nullptr);
        page->mount(window.contentItem());
        page->item()->setSize(window.size());
        settle();
    }
    // A view "v" holding the text "t" ("Hello", no style of its own).
    void showTextPage(const std::string& pageAttributes)
    {
        showPageWith(pageAttributes, R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t"]},
            "t":{"i":"t","p":"v","t":"text","c":[],"value":"Hello"})");
    }
    // Applies an attribute change without running the event loop, so no time passes.
    void changeNow(const std::string& id, const std::string& attributes)
    {
        receive(R"({"action":"updateControlProps","payload":{"props":[{"i":")" + id + "\"," + attributes + "}]}}");
        // flush() applies the queued change at once, so a test can inspect a transition at its
        // very first frame.
        context->flush();
    }

    [[nodiscard]] ThemeObject& shellTheme() const { return *context->rootThemeObject(); }
    [[nodiscard]] QQuickItem* text(const std::string& id) const
    {
        // The cast to a reference throws if the element is not a TextControl.
        return dynamic_cast<TextControl&>(*find(id)).textItem();
    }
    // The view's background, away from its content.
    [[nodiscard]] QColor backgroundPixel() { return window.grabWindow().pixelColor(780, 580); }
};

// ---- The iOS-style design ----

TEST_F(PageDesignTest, AdaptivePagesOnIosAndMacosTakeTheIosStyleDesign)
{
    // Each case pairs page attributes with whether the iOS-style design is expected.
    struct Case {
        std::string attributes;
        bool cupertino;
    };
    // The expected colours are built from the same theme JSON the page receives.
    const ThemePtr light = themeFromJson(json::parse(R"({"scaffold_bgcolor": "#204060"})"), Brightness::light);
    // iOS and macOS with "adaptive" take the iOS-style design; the mixed-case "MacOS" does too.
    // Linux does not, even when adaptive, and macOS without "adaptive" does not either.
    for (const Case& c : {Case{R"(,"platform":"ios","adaptive":"true")", true},
                          Case{R"(,"platform":"MacOS","adaptive":"true")", true},
                          Case{R"(,"platform":"linux","adaptive":"true")", false},
                          Case{R"(,"platform":"macos")", false}}) {
        SCOPED_TRACE(c.attributes);
        page.reset();
        // The page theme is passed as a JSON string inside the attribute, so its inner quotes are
        // escaped.
        showTextPage(c.attributes + R"(,"thememode":"light","theme":"{\"scaffold_bgcolor\":\"#204060\"}")");
        EXPECT_EQ(pageControl().design() == PageDesign::cupertino, c.cupertino);
        EXPECT_EQ(shellTheme().cupertino(), c.cupertino);
        EXPECT_EQ(view("v").cupertinoDesign(), c.cupertino) << "the design reaches the view";

        // Text without a style of its own: the iOS body text, else the Material default.
        const QFont font = text("t")->property("font").value<QFont>();
        EXPECT_EQ(font.pixelSize(), c.cupertino ? 17 : 14);
        EXPECT_EQ(font.family(), c.cupertino ? systemFontFamily() : defaultFontFamily());
        EXPECT_EQ(text("t")->property("color").value<QColor>(),
                  c.cupertino ? QColor(Qt::black) : toQColor(*light->color(ColorRole::onSurface)));
        // The root theme's default text style carries the same size as the text control: 17 px in
        // the iOS-style design and 14 px otherwise.
        EXPECT_EQ(shellTheme().defaultText()->font().pixelSize(), c.cupertino ? 17 : 14);

        // The iOS-style values derived from the page theme exist in both designs; the page
        // background is the theme's in both.
        EXPECT_EQ(shellTheme().cupertinoBarBackground(), toQColor(*light->color(ColorRole::surface)));
        EXPECT_EQ(shellTheme().cupertinoNavTitle()->color(), toQColor(*light->color(ColorRole::onSurface)));
        EXPECT_EQ(shellTheme().cupertinoNavTitle()->font().pixelSize(), 17);
        // The background matches the theme's scaffold colour in every case, whatever the design.
        EXPECT_EQ(backgroundPixel(), QColor(0x20, 0x40, 0x60));
    }
}

TEST_F(PageDesignTest, TheLoadingPageShowsItsMessageInTheIosTextOnThePageBackground)
{
    // The startup screen is set before the page is built, so the page opens on the loading page
    // with its message.
    context->setStartupScreen({true, "Connecting"});
    page = createControlElement(*context, *store.state().get("page"), nullptr);
    page->mount(window.contentItem());
    page->item()->setSize(window.size());
    // The iOS-style design and the theme arrive in a later update; finishThemeChange() lets the
    // new colours show before the pixels are read.
    update("page", R"("platform":"ios","adaptive":"true","theme":"{\"scaffold_bgcolor\":\"#204060\"}")");
    finishThemeChange();
    ASSERT_NE(loadingPage(), nullptr);
    auto* message = loadingPage()->findChild<QQuickItem*>("loadingMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("font").value<QFont>().pixelSize(), 17);
    EXPECT_EQ(message->property("font").value<QFont>().family(), systemFontFamily());
    // With no line height in the style, the message is taller than the 17 px font size.
    EXPECT_GT(message->height(), 17) << "a style without a line height keeps the font's own";
    EXPECT_EQ(window.grabWindow().pixelColor(10, 10), QColor(0x20, 0x40, 0x60));
}

// Checks which transition a pushed view uses, depending on platform, "adaptive" and the theme's
// page_transitions entry for macOS.
TEST_F(PageDesignTest, PushedViewsSlideInUnderTheIosStyleDesignUnlessTheThemeNamesATransition)
{
    struct Case {
        std::string attributes;
        PageTransition expected;
    };
    const std::string macosZoom = R"(,"theme":"{\"page_transitions\":{\"macos\":\"zoom\"}}")";
    // A macOS adaptive page slides in the iOS style unless the theme names "zoom". A non-adaptive
    // macOS page zooms.
    for (const Case& c : {Case{R"(,"platform":"macos","adaptive":"true")", PageTransition::cupertino},
                          Case{R"(,"platform":"macos","adaptive":"true")" + macosZoom, PageTransition::zoom},
                          Case{R"(,"platform":"macos")", PageTransition::zoom}}) {
        SCOPED_TRACE(c.attributes);
        page.reset();
        // v2 starts hidden; making it visible with changeNow pushes it with no time elapsed, so
        // its first frame can be checked.
        showPageWith(c.attributes, R"("v1","v2")", R"("v1":{"i":"v1","p":"page","t":"view","c":[]},
            "v2":{"i":"v2","p":"page","t":"view","c":[],"visible":"false"})");
        changeNow("v2", R"("visible":"true")");
        ASSERT_TRUE(pageControl().navigator()->transitionRunning());
        QQuickItem* pushed = find("v2")->item();
        if (c.expected == PageTransition::cupertino) {
            // A slide starts with the view past the middle of the window, at full scale.
            EXPECT_GT(pushed->x(), window.width() / 2.0) << "it starts at the right edge";
            EXPECT_DOUBLE_EQ(pushed->scale(), 1.0);
        } else {
            // A zoom starts scaled down and in place.
            EXPECT_LT(pushed->scale(), 1.0);
            EXPECT_DOUBLE_EQ(pushed->x(), 0.0);
        }
    }
}

// ---- The theme change ----

// Each channel of `c` lies between those of `a` and `b`, and `c` is roughly their mean.
void expectMidway(QColor a, QColor b, QColor c)
{
    // Each failure message shows the three colours by name.
    SCOPED_TRACE(a.name().toStdString() + " → " + b.name().toStdString() + ": " + c.name().toStdString());
    // If the change does not move this colour, a midway check would mean nothing, so the rest is
    // skipped.
    ASSERT_NE(a, b) << "the change must move this colour";
    // The range check is inclusive and works whichever end is larger.
    auto between = [](int x, int y, int v) { return std::min(x, y) <= v && v <= std::max(x, y); };
    EXPECT_TRUE(between(a.red(), b.red(), c.red()) && between(a.green(), b.green(), c.green()) &&
                between(a.blue(), b.blue(), c.blue()));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    // Allows 2 per channel around the integer mean; for example, red 0x00 to 0x64 must land within
    // 2 of 0x32.
    EXPECT_TRUE(testing::near(c, QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2), 2))
        << "halfway through a linear change";
}

// Makes the desktop's colour scheme dark for as long as it lives.
class DarkDesktop {
public:
    // m_saved is initialised from the application palette before the constructor body runs, so the
    // dark palette starts from a copy of the current one.
    DarkDesktop()
    {
        QPalette dark = m_saved;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
        QGuiApplication::setPalette(dark);
    }
    // Restores the saved palette when the object is destroyed, which ends the dark desktop.
    ~DarkDesktop() { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved = QGuiApplication::palette();
};

// Three ways of changing the theme: the mode, the theme value, and the desktop brightness while
// the mode is "system". Each must fade the colours over 200 ms and land on the new theme.
TEST_F(PageDesignTest, AThemeChangeMovesThePageColoursLinearlyOver200msAndLandsOnTheNewTheme)
{
    struct Case {
        std::string name;
        std::string pageAttributes;
        ThemePtr initial;
        std::function<void()> change;
        ThemePtr target;
    };
    const ThemePtr lightDefault = themeFromJson(std::nullopt, Brightness::light);
    const ThemePtr darkDefault = themeFromJson(std::nullopt, Brightness::dark);
    const ThemePtr green = themeFromJson(json::parse(R"({"color_scheme_seed":"green"})"), Brightness::light);
    const ThemePtr red = themeFromJson(json::parse(R"({"color_scheme_seed":"red"})"), Brightness::light);
    // Kept outside the cases so the lambda can create it and it outlives the change; it is reset
    // at the start of each case.
    std::unique_ptr<DarkDesktop> darkDesktop;
    const std::vector<Case> cases = {
        {"theme mode", R"(,"thememode":"dark")", darkDefault, [&] { changeNow("page", R"("thememode":"light")"); },
         lightDefault},
        {"theme", R"(,"theme":"{\"color_scheme_seed\":\"green\"}")", green,
         [&] { changeNow("page", R"("theme":"{\"color_scheme_seed\":\"red\"}")"); }, red},
        {"platform brightness in system mode", R"(,"thememode":"system")", lightDefault,
         [&] {
             darkDesktop = std::make_unique<DarkDesktop>(); // the media probe reports it at once
             context->flush();
         },
         darkDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.reset();
        // Resetting restores the light palette, so the system-mode case starts light even when
        // cases repeat.
        darkDesktop.reset();
        showTextPage(c.pageAttributes);
        // The first theme shows at once.
        ASSERT_FALSE(shellTheme().colorTransition() && shellTheme().colorTransition()->state() == QAbstractAnimation::Running);
        const QColor from = toQColor(*c.initial->color(ColorRole::surface));
        ASSERT_EQ(shellTheme().surface(), from);
        ASSERT_EQ(backgroundPixel(), toQColor(c.initial->colors.scaffoldBackground));

        c.change();
        QVariantAnimation* transition = shellTheme().colorTransition();
        ASSERT_NE(transition, nullptr);
        ASSERT_EQ(transition->state(), QAbstractAnimation::Running);
        EXPECT_EQ(transition->duration(), 200);
        // With the animation paused, setCurrentTime alone decides progress.
        transition->pause(); // from here on the test moves the clock

        // 100 ms of the 200 ms duration is halfway, so every colour must sit midway between the
        // old and new values.
        transition->setCurrentTime(100);
        const QColor to = toQColor(*c.target->color(ColorRole::surface));
        expectMidway(from, to, shellTheme().surface());
        expectMidway(toQColor(c.initial->colors.scaffoldBackground), toQColor(c.target->colors.scaffoldBackground),
                     backgroundPixel());
        // Text styles and other values switch at once.
        EXPECT_EQ(shellTheme().dark(), c.target->isDark());
        EXPECT_EQ(shellTheme().bodyMedium()->color(), toQColor(*c.target->color(ColorRole::onSurface)));

        // Reaching the full duration stops the animation and leaves the exact target colours.
        transition->setCurrentTime(200);
        EXPECT_EQ(transition->state(), QAbstractAnimation::Stopped);
        for (ColorRole role : {ColorRole::surface, ColorRole::primary, ColorRole::onSurface, ColorRole::outlineVariant})
            EXPECT_EQ(shellTheme().role(role), toQColor(*c.target->color(role))) << int(role);
        EXPECT_EQ(backgroundPixel(), toQColor(c.target->colors.scaffoldBackground));
    }
    page.reset();
}

// A theme value that fails to parse keeps the current theme, and starts no colour transition,
// while "adaptive" in the same update still switches the design.
TEST_F(PageDesignTest, AThemeThatDoesNotDecodeKeepsTheThemeInForceWhileTheDesignStillChanges)
{
    const ThemePtr green = themeFromJson(json::parse(R"({"color_scheme_seed":"green"})"), Brightness::light);
    showTextPage(R"(,"platform":"ios","theme":"{\"color_scheme_seed\":\"green\"}")");
    // The theme value here is cut off and does not parse.
    changeNow("page", R"("adaptive":"true","theme":"{\"color_scheme_seed\":")");
    EXPECT_TRUE(*context->rootTheme() == *green) << "the theme in force stays";
    EXPECT_EQ(shellTheme().primary(), toQColor(*green->color(ColorRole::primary)));
    EXPECT_NE(shellTheme().colorTransition()->state(), QAbstractAnimation::Running);
    EXPECT_TRUE(shellTheme().cupertino());
    settle();
    // After settle(), the text picks up the iOS body size from the design change.
    EXPECT_EQ(text("t")->property("font").value<QFont>().pixelSize(), 17);
}

// ---- Locales ----

TEST_F(PageDesignTest, TheCurrentLocaleBecomesTheDefaultLocaleAndFollowsItsChanges)
{
    // Captures the default locale, to compare against once configurations are removed and when the
    // page goes.
    const QLocale before;
    showTextPage("");
    EXPECT_EQ(QLocale(), before) << "no configuration keeps the locale in force";
    ASSERT_EQ(pageControl().locale().configuration().supportedLocales.size(), 1u);
    // With no configuration, the supported list holds just en-US.
    EXPECT_EQ(pageControl().locale().configuration().supportedLocales[0], (Locale{"en", "US", std::nullopt}));

    update("page", R"("localeconfiguration":"{\"current_locale\":{\"language_code\":\"de\",\"country_code\":\"DE\"},\"supported_locales\":[{\"language_code\":\"de\"},{\"language_code\":\"fr\"}]}")");
    EXPECT_EQ(QLocale().name(), "de_DE");
    // Under de_DE, the number 1234.5 formats with a dot for thousands and a comma for decimals.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1.234,5") << "numbers format in German";
    EXPECT_EQ(engine.uiLanguage(), "de_DE");
    EXPECT_EQ(pageControl().locale().configuration().supportedLocales.size(), 2u);

    update("page", R"("localeconfiguration":"{\"current_locale\":{\"language_code\":\"fr\",\"country_code\":\"FR\"}}")");
    EXPECT_EQ(QLocale().name(), "fr_FR");
    // The locale configuration here is truncated JSON and does not parse, so fr_FR stays.
    update("page", R"("localeconfiguration":"{\"current_locale\":")"); // malformed: logged, nothing changes
    EXPECT_EQ(QLocale().name(), "fr_FR");

    // An empty configuration object has no current locale, which brings back the locale from
    // before the page.
    update("page", R"("localeconfiguration":"{}")");
    EXPECT_EQ(QLocale(), before) << "without a current locale the one from before comes back";

    // A language code alone, without a country, is enough to switch the language.
    update("page", R"("localeconfiguration":"{\"current_locale\":{\"language_code\":\"de\"}}")");
    EXPECT_EQ(QLocale().language(), QLocale::German);
    page.reset();
    EXPECT_EQ(QLocale(), before) << "a page that goes restores the locale";
}

// ---- The accessibility overlay ----

TEST_F(PageDesignTest, TheSemanticsDebuggerOutlinesEveryLabelledItemWhileOn)
{
    // Two texts, one with a semantics label, are used to see which label the overlay shows.
    showPageWith("", R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["t","s"]},
        "t":{"i":"t","p":"v","t":"text","c":[],"value":"Hello"},
        "s":{"i":"s","p":"v","t":"text","c":[],"value":"Hi","semanticslabel":"Greeting"})");
    // The overlay does not exist until the debugger attribute is turned on.
    EXPECT_EQ(pageControl().semanticsOverlay(), nullptr);
    const QColor background = backgroundPixel();

    update("page", R"("showsemanticsdebugger":"true")");
    SemanticsOverlay* overlay = pageControl().semanticsOverlay();
    ASSERT_NE(overlay, nullptr);
    auto labels = [&] {
        std::vector<QString> out;
        for (const auto& entry : overlay->entries())
            out.push_back(entry.label);
        return out;
    };
    // Entries follow the order of the texts, and the label replaces the text's own value.
    EXPECT_EQ(labels(), (std::vector<QString>{"Hello", "Greeting"})) << "a semantics label stands for the text";
    const QRectF hello = overlay->entries()[0].rect;
    // Each outline's rectangle is the text item's full bounds mapped to scene coordinates.
    EXPECT_EQ(hello, text("t")->mapRectToScene(QRectF(0, 0, text("t")->width(), text("t")->height())));
    EXPECT_NE(window.grabWindow().pixelColor(hello.topLeft().toPoint()), background) << "the outline is drawn";
    EXPECT_EQ(window.grabWindow().pixelColor(780, 580), background) << "nothing is drawn where nothing speaks";

    // Changing the text's value updates its entry's label.
    update("t", R"("value":"Goodbye")"); // the next frame shows the change
    EXPECT_EQ(labels().front(), "Goodbye");

    // Turning the debugger off deletes the overlay object and removes its item from the window.
    update("page", R"("showsemanticsdebugger":"false")");
    EXPECT_EQ(pageControl().semanticsOverlay(), nullptr);
    EXPECT_EQ(window.contentItem()->findChild<QQuickItem*>("semanticsOverlay"), nullptr);
}

// ---- The system overlay style ----

TEST_F(PageDesignTest, TheThemesSystemOverlayStyleReachesAViewWithoutAnAppBar)
{
    // The theme's system overlay style reaches a view's scaffold only when the view has no app
    // bar, and only when the theme sets one.
    struct Case {
        std::string theme;
        std::string viewChildren;
        bool marked;
    };
    const std::string styled = R"(,"theme":"{\"system_overlay_style\":{\"status_bar_color\":\"red\"}}")";
    for (const Case& c : {Case{styled, "", true}, Case{styled, R"("bar")", false}, Case{"", "", false}}) {
        SCOPED_TRACE(c.theme + " / " + c.viewChildren);
        page.reset();
        // The "bar" record is always sent, but it is a child of the view only when viewChildren
        // names it.
        showPageWith(c.theme, R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":[)" + c.viewChildren + R"(]},
            "bar":{"i":"bar","p":"v","t":"appbar","c":[]})");
        const auto& style = view("v").scaffold()->systemOverlayStyle();
        ASSERT_EQ(style.has_value(), c.marked);
        if (style) {
            // The status bar colour is the theme's "red" converted to ARGB.
            EXPECT_EQ(style->statusBarColor, Color::fromArgb(0xFFF44336u));
            EXPECT_EQ(style->statusBarIconBrightness, Brightness::dark) << "the opposite of the light theme";
        }
    }
}

} // namespace
} // namespace kelvane::ui
