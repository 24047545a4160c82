// kelvane_gallery [OUT_DIR]: renders the style's themed samples to PNG files for a person to look
// at — the colour roles, the 15 text styles and the pieces the shell draws — for two seed colours
// in light and dark. Runs on a real window (scripts/gallery.sh starts it under Xvfb).

#include "core/decode/json.h"
#include "core/theme/theme_json.h"
#include "ui/element/skin_property.h"
#include "ui/style/fonts.h"
#include "ui/style/theme_object.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace kelvane;

struct Seed {
    const char* fileName;
    const char* title;
    const char* themeJson; // nullptr: no theme at all, the default Material blue seed
};
constexpr Seed kSeeds[] = {
    {"blue", "Default seed (Material blue #2196F3)", nullptr},
    {"green", "Seed #4CAF50 (green)", R"({"color_scheme_seed": "#4CAF50"})"},
};

// Time for the window to be exposed and the fonts to be laid out before the frame is grabbed.
constexpr int kSettleMs = 400;
// Where in its turn an indeterminate spinner is drawn: the arc at about two thirds of its length.
constexpr double kSpinnerPhase = 0.3;

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool render(QQmlEngine& engine, QQmlComponent& component, const Seed& seed, Brightness brightness,
            const QString& path)
{
    const ThemePtr theme =
        seed.themeJson ? themeFromJson(json::parse(seed.themeJson), brightness) : themeFromJson(std::nullopt, brightness);
    ui::ThemeObject themeObject(theme);
    const bool dark = brightness == Brightness::dark;
    QQuickWindow window;
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{"theme", QVariant::fromValue<QObject*>(&themeObject)},
         {"title", QString::fromUtf8(seed.title) + (dark ? " — dark" : " — light")}},
        engine.rootContext()));
    auto* sheet = qobject_cast<QQuickItem*>(object.get());
    if (!sheet) {
        std::fprintf(stderr, "gallery: %s\n", qPrintable(component.errorString()));
        return false;
    }
    sheet->setParentItem(window.contentItem());
    // The loading screens' spinners held mid-turn, as a person would see them on screen.
    for (QQuickItem* spinner : sheet->findChildren<QQuickItem*>(QStringLiteral("spinner"))) {
        kelvane::ui::setSkinProperty(spinner, "animated", false);
        kelvane::ui::setSkinProperty(spinner, "phase", kSpinnerPhase);
    }
    window.resize(int(sheet->implicitWidth()), int(sheet->implicitHeight()));
    window.show();
    settle(kSettleMs);
    const QImage image = window.grabWindow();
    window.hide();
    sheet->setParentItem(nullptr);
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out/gallery");
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    if (!ui::registerStyleFonts().failed.isEmpty())
        std::fprintf(stderr, "gallery: some of the style's fonts could not be loaded\n");

    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kelvane/Gallery/Gallery.qml")));
    if (component.isError()) {
        std::fprintf(stderr, "gallery: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    bool ok = true;
    for (const Seed& seed : kSeeds)
        for (Brightness brightness : {Brightness::light, Brightness::dark}) {
            const QString name = QStringLiteral("%1-%2.png")
                                     .arg(QString::fromUtf8(seed.fileName),
                                          brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            ok = render(engine, component, seed, brightness, QDir(outDir).filePath(name)) && ok;
        }
    return ok ? 0 : 1;
}
