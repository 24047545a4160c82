#pragma once
// The style's fonts: Roboto as the default text font and the icon fonts behind the icon tables,
// embedded in the library and registered with Qt's font database when they are first needed.

#include "core/decode/icons.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvane::ui {

struct FontRegistration {
    QStringList loaded;     // resource paths registered
    QStringList failed;     // resource paths that Qt could not load
    QStringList fromSystem; // Roboto faces fontconfig already lists from the very files embedded
};

// Makes Roboto the application's default family, its faces coming from the system's font
// configuration where it lists the very files the build embedded (Qt then opens each face when a
// text first needs it) and from the embedded copies otherwise. Icon fonts wait for their first
// icon (iconFamily). Once per process, after the QGuiApplication exists; later calls return the
// registration so far. Cost: one fontconfig query, and parsing each face the system lacks (no copy
// of its bytes).
const FontRegistration& registerStyleFonts();

// The family an icon of `font` is drawn in; the first call for a font registers it with Qt's font
// database (a few milliseconds, once per font). UI thread.
[[nodiscard]] QString iconFamily(IconFont font);

// The family a text falls back to when its style names none.
[[nodiscard]] QString defaultFontFamily();

// One face: a font file's name and size in bytes.
struct FontFile {
    QString name;
    std::int64_t size = 0;
};
// The embedded faces to register: those without a system file of the same name and size. O(n·m).
[[nodiscard]] std::vector<FontFile> facesToEmbed(const std::vector<FontFile>& embedded,
                                                 const std::vector<FontFile>& system);

} // namespace kelvane::ui
