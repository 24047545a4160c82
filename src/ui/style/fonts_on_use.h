#pragma once
// The style's fonts that are registered when first needed: each icon font at its first icon, and
// Roboto's faces from the system's font configuration where it lists the very files the build
// embedded (Qt then opens each face when a text first needs it), the embedded copies otherwise.

#include "core/decode/icons.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvane::ui {

// The family an icon of `font` is drawn in; the first call for a font registers it with Qt's font
// database (a few milliseconds, once per font). UI thread.
[[nodiscard]] QString iconFamily(IconFont font);

// The Roboto faces (resource paths) left to the system's files, registerStyleFonts() having found
// them there; the others are in its "loaded" list.
[[nodiscard]] const QStringList& robotoFacesFromSystem();

// One face: a font file's name and size in bytes.
struct FontFile {
    QString name;
    std::int64_t size = 0;
};
// The embedded faces to register: those without a system file of the same name and size. O(n·m).
[[nodiscard]] std::vector<FontFile> facesToEmbed(const std::vector<FontFile>& embedded,
                                                 const std::vector<FontFile>& system);

} // namespace kelvane::ui
