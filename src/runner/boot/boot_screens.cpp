/*
 * Builds the boot screens as QML items loaded from the application's resources, each handed the
 * default theme's colours and fonts as properties. The constructor registers the style's fonts and
 * computes the style map once. create merges that map under each screen's own properties, loads
 * the component synchronously, sets only the properties the loaded item declares, and makes the
 * item fill its parent and follow its size. The error screen also gets an icon glyph and a helper
 * object, owned by the screen, that copies the error text when the screen signals copyRequested.
 */
#include "runner/boot/boot_screens.h"

#include "core/decode/icons.h"
#include "core/theme/theme.h"
#include "core/util/log.h"
#include "ui/style/fonts.h"
#include "ui/style/fonts_on_use.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace kelvane::boot {
namespace {

// The seed colour of the default theme, the one a page without a theme has.
constexpr Color kDefaultSeed = Color::fromArgb(0xFF2196F3u);
constexpr auto kCopyIconName = "content_copy";

// The packed ARGB word goes straight to QColor::fromRgba, with no per-channel conversion.
QColor toQColor(Color color) { return QColor::fromRgba(color.argb); }

// Starts from a default QFont and overrides only what the style sets; unset attributes keep
// QFont's defaults. The pixel size is truncated, so 14.5 becomes 14.
QFont toQFont(const TextStyle& style)
{
    QFont font;
    if (style.fontFamily)
        font.setFamily(QString::fromStdString(*style.fontFamily));
    if (style.fontSize)
        font.setPixelSize(int(*style.fontSize));
    if (style.fontWeight)
        font.setWeight(QFont::Weight(*style.fontWeight));
    if (style.letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
    return font;
}

// The Material icon font, which the style embeds and registers at its first use.
QString materialIconFamily() { return ui::iconFamily(IconFont::material); }

// The glyph's code point, or its ligature text for the glyphs the font reaches only that way.
QString iconText(std::string_view name)
{
    // An unknown icon name yields an empty string, so the screen shows no glyph rather than a
    // wrong one.
    const auto glyph = parseIcon(name);
    if (!glyph)
        return {};
    // A zero code point marks the glyphs reachable only by ligature; a code point above the BMP
    // becomes two UTF-16 units.
    if (glyph->codePoint != 0) {
        const char32_t codePoint = glyph->codePoint;
        return QString::fromUcs4(&codePoint, 1);
    }
    return QString::fromUtf8(glyph->ligature.data(), qsizetype(glyph->ligature.size()));
}

QVariantMap defaultStyle()
{
    // Every colour and font comes from this one fixed seed in light brightness; a role the theme
    // lacks falls back to a default-constructed Color.
    const Theme theme = baseThemeFromSeed(kDefaultSeed, Brightness::light, true, {});
    const auto color = [&](ColorRole role) { return QVariant::fromValue(toQColor(theme.color(role).value_or(Color{}))); };
    const auto font = [&](TextStyleRole role) { return QVariant::fromValue(toQFont(theme.textTheme.get(role))); };
    return {
        {"surfaceColor", color(ColorRole::surface)},
        {"textColor", color(ColorRole::onSurface)},
        {"primaryColor", color(ColorRole::primary)},
        {"snackBarColor", color(ColorRole::inverseSurface)},
        {"snackBarTextColor", color(ColorRole::onInverseSurface)},
        {"titleFont", font(TextStyleRole::titleMedium)},
        {"bodyFont", font(TextStyleRole::bodySmall)},
        {"labelFont", font(TextStyleRole::labelLarge)},
    };
}

// Puts the error text on the clipboard when the screen's Copy button is pressed.
class ErrorTextCopier : public QObject {
    Q_OBJECT
public:
    // Parented to the screen, so the copier is deleted with it, and m_screen cannot outlive the
    // item it points to.
    ErrorTextCopier(QString text, QQuickItem* screen) : QObject(screen), m_text(std::move(text)), m_screen(screen) {}

public slots:
    void copy()
    {
        if (auto* clipboard = QGuiApplication::clipboard())
            clipboard->setText(m_text);
        // showSnackBar is looked up by name at run time; a screen without that QML method still
        // gets the text copied.
        QMetaObject::invokeMethod(m_screen, "showSnackBar");
    }

private:
    QString m_text;
    QQuickItem* m_screen;
};

} // namespace

// The style's fonts first: the screens' text styles fall back to its default family.
BootScreens::BootScreens(QQmlEngine& engine) : m_engine(engine)
{
    // A font that fails to load is only logged; the screens are still built and fall back to other
    // families.
    if (!ui::registerStyleFonts().failed.isEmpty())
        log::error("Boot screens: some of the style's fonts could not be loaded");
    // Computed once per BootScreens and reused by every screen it creates.
    m_style = defaultStyle();
}

QQuickItem* BootScreens::createBlankScreen(QQuickItem* parent) { return create("BlankScreen", {}, parent); }

QQuickItem* BootScreens::createBootScreen(QQuickItem* parent) { return create("BootScreen", {}, parent); }

QQuickItem* BootScreens::createErrorScreen(const QString& title, const QString& text, QQuickItem* parent)
{
    QQuickItem* screen = create("ErrorScreen",
                                {{"title", title},
                                 {"text", text},
                                 {"iconFontFamily", materialIconFamily()},
                                 {"copyIconGlyph", iconText(kCopyIconName)},
                                 {"snackBarDurationMs", int(kCopiedSnackBarDuration.count())}},
                                parent);
    // When the QML failed, no copier is made and nullptr passes through to the caller.
    if (screen) {
        auto* copier = new ErrorTextCopier(text, screen);
        // String-based connect, because copyRequested is declared in the QML and exists only at
        // run time.
        QObject::connect(screen, SIGNAL(copyRequested()), copier, SLOT(copy()));
    }
    return screen;
}

QQuickItem* BootScreens::create(const QString& name, QVariantMap properties, QQuickItem* parent)
{
    // PreferSynchronous loads the qrc file on the spot; a component that is still loading or has
    // errors counts as a failure below.
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/Kelvane/Boot/qml/%1.qml").arg(name)),
                            QQmlComponent::PreferSynchronous);
    // Style entries only fill keys the caller left out, so a screen's own property of the same
    // name wins over the style.
    for (auto it = m_style.cbegin(); it != m_style.cend(); ++it)
        if (!properties.contains(it.key()))
            properties.insert(it.key(), it.value());
    // Created with no initial properties; every value is set afterwards, one property at a time.
    QObject* object = component.isReady() ? component.createWithInitialProperties({}, m_engine.rootContext()) : nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        log::error("Boot screen " + name.toStdString() + ": " + component.errorString().toStdString());
        return nullptr;
    }
    // Only the properties this screen declares: the blank screen has no text, for example.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        if (item->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
            item->setProperty(it.key().toUtf8().constData(), it.value());
    // The QObject parent makes the parent own and delete the item, and the parent item makes it
    // draw; `parent` must be non-null, since its size is read next.
    item->setParent(parent);
    item->setParentItem(parent);
    item->setSize(parent->size());
    // The item is the connections' context, so they end when the item is deleted.
    QObject::connect(parent, &QQuickItem::widthChanged, item, [item, parent] { item->setWidth(parent->width()); });
    QObject::connect(parent, &QQuickItem::heightChanged, item, [item, parent] { item->setHeight(parent->height()); });
    return item;
}

} // namespace kelvane::boot

#include "boot_screens.moc"
