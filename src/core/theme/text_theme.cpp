/*
 * Builds the Material 3 type scale as a TextTheme and exposes the JSON keys of its 15 styles.
 * materialTypeScale walks kTypeScale once and turns each step into a TextStyle stored at its
 * role's index. textStyleKeys hands out kKeys, which parseTextTheme iterates to find the styles an
 * object replaces.
 */
#include "core/theme/text_theme.h"

namespace kelvane {
namespace {

using R = TextStyleRole;

// Kept in TextStyleRole order, as the header promises to callers of textStyleKeys.
constexpr TextStyleKey kKeys[] = {
    {"display_large", R::displayLarge},
    {"display_medium", R::displayMedium},
    {"display_small", R::displaySmall},
    {"headline_large", R::headlineLarge},
    {"headline_medium", R::headlineMedium},
    {"headline_small", R::headlineSmall},
    {"title_large", R::titleLarge},
    {"title_medium", R::titleMedium},
    {"title_small", R::titleSmall},
    {"label_large", R::labelLarge},
    {"label_medium", R::labelMedium},
    {"label_small", R::labelSmall},
    {"body_large", R::bodyLarge},
    {"body_medium", R::bodyMedium},
    {"body_small", R::bodySmall},
};

// One step of the type scale: font size and line height in logical pixels.
struct ScaleStep {
    R role;
    double size;
    double lineHeight;
    int weight;
    double letterSpacing;
};

constexpr int kRegular = 400;
constexpr int kMedium = 500;

// One entry per role: a role left out of this table would keep a default-constructed style in the
// theme materialTypeScale returns.
constexpr ScaleStep kTypeScale[] = {
    {R::displayLarge, 57, 64, kRegular, -0.25}, {R::displayMedium, 45, 52, kRegular, 0},
    {R::displaySmall, 36, 44, kRegular, 0},     {R::headlineLarge, 32, 40, kRegular, 0},
    {R::headlineMedium, 28, 36, kRegular, 0},   {R::headlineSmall, 24, 32, kRegular, 0},
    {R::titleLarge, 22, 28, kRegular, 0},       {R::titleMedium, 16, 24, kMedium, 0.15},
    {R::titleSmall, 14, 20, kMedium, 0.1},      {R::labelLarge, 14, 20, kMedium, 0.1},
    {R::labelMedium, 12, 16, kMedium, 0.5},     {R::labelSmall, 11, 16, kMedium, 0.5},
    {R::bodyLarge, 16, 24, kRegular, 0.5},      {R::bodyMedium, 14, 20, kRegular, 0.25},
    {R::bodySmall, 12, 16, kRegular, 0.4},
};

} // namespace

TextTheme materialTypeScale(Color color, const std::optional<std::string>& fontFamily)
{
    TextTheme theme;
    for (const ScaleStep& step : kTypeScale) {
        TextStyle style;
        style.color = color;
        style.fontSize = step.size;
        // TextStyle height is a multiple of the font size, so the line height is divided by the
        // size: displayLarge gives 64 / 57 ≈ 1.123, bodyMedium 20 / 14 ≈ 1.429.
        style.height = step.lineHeight / step.size;
        style.fontWeight = step.weight;
        style.letterSpacing = step.letterSpacing;
        // An empty optional leaves the family unset in every style.
        style.fontFamily = fontFamily;
        theme.set(step.role, std::move(style));
    }
    return theme;
}

std::span<const TextStyleKey> textStyleKeys()
{
    return kKeys;
}

} // namespace kelvane
