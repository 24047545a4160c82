#pragma once
// The style's fonts: Roboto as the default text font and the icon fonts behind the icon tables,
// embedded in the library and registered with Qt's font database.

#include <QString>
#include <QStringList>

namespace kelvane::ui {

struct FontRegistration {
    QStringList loaded;  // resource paths registered
    QStringList failed;  // resource paths that Qt could not load
};

// Registers every embedded font once per process and makes Roboto the application's default
// family. The shell and the tests call it after the QGuiApplication exists; later calls return
// the first call's result. Cost: reads about 4 MB of font data on the first call.
const FontRegistration& registerStyleFonts();

// The family a text falls back to when its style names none.
[[nodiscard]] QString defaultFontFamily();

} // namespace kelvane::ui
