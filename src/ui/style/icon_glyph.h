#pragma once
// An icon attribute as a skin draws it: the icon font's family and the text to draw in it. An
// unknown icon name is reported once with the control id (a malformed attribute) and reads as no
// icon, so the control shows what it shows without one.

#include "core/control.h"

#include <QString>

#include <optional>
#include <string_view>

namespace kelvane::ui {

struct GlyphText {
    QString family;
    QString text;
};

[[nodiscard]] std::optional<GlyphText> glyphOf(std::string_view name);
// The attribute form; nullopt when absent, empty or unknown (the last one reported).
[[nodiscard]] std::optional<GlyphText> iconAttribute(const Control& control, std::string_view attribute);

} // namespace kelvane::ui
