#pragma once
// Loads the fonts a page names ("fonts": family → file or URL) into the application's font
// database, once per family and resolved source for the whole process. A family name that differs
// from the name inside the font file is mapped to it, so controls can use the page's name.

#include "core/control.h"
#include "core/models/view_models.h"

#include <QByteArray>

#include <string>

namespace kelvane::ui {

void loadPageFonts(const Control& page, const PageArgsModel& pageArgs);

// Whether a family was loaded from that source in this process (loading or loaded).
[[nodiscard]] bool isFontRegistered(const std::string& family, const std::string& resolvedSource);

// The font bytes were read: registers them under `family`. False when Qt cannot read them.
bool registerFontData(const std::string& family, const QByteArray& data);

} // namespace kelvane::ui
