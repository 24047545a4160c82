#pragma once
// The style's fonts: Roboto as the default text font and the icon fonts behind the icon tables,
// embedded in the library and registered with Qt's font database when first needed (fonts_on_use.h).

#include <QString>
#include <QStringList>

namespace kelvane::ui {

struct FontRegistration {
    QStringList loaded;  // resource paths registered
    QStringList failed;  // resource paths that Qt could not load
};

// Makes Roboto the application's default family: its faces come from the system where it has the
// very files embedded, from the embedded copies otherwise; later calls return the registration so
// far, icon fonts included as their first icons register them (fonts_on_use.h). After QGuiApplication.
const FontRegistration& registerStyleFonts();

// The family a text falls back to when its style names none.
[[nodiscard]] QString defaultFontFamily();

} // namespace kelvane::ui
