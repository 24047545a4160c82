#pragma once

namespace kelvane {
// Light or dark: of the platform, of a theme, of a colour scheme.
enum class Brightness { light, dark };
} // namespace kelvane
