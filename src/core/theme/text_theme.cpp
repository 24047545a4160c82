#include "theme/text_theme.h"

#include "util/text.h"

namespace kelvane {
namespace {

using R = TextStyleRole;

constexpr TextStyleKey kKeys[] = {
    {"display_large", "displayLarge", R::displayLarge},
    {"display_medium", "displayMedium", R::displayMedium},
    {"display_small", "displaySmall", R::displaySmall},
    {"headline_large", "headlineLarge", R::headlineLarge},
    {"headline_medium", "headlineMedium", R::headlineMedium},
    {"headline_small", "headlineSmall", R::headlineSmall},
    {"title_large", "titleLarge", R::titleLarge},
    {"title_medium", "titleMedium", R::titleMedium},
    {"title_small", "titleSmall", R::titleSmall},
    {"label_large", "labelLarge", R::labelLarge},
    {"label_medium", "labelMedium", R::labelMedium},
    {"label_small", "labelSmall", R::labelSmall},
    {"body_large", "bodyLarge", R::bodyLarge},
    {"body_medium", "bodyMedium", R::bodyMedium},
    {"body_small", "bodySmall", R::bodySmall},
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
        style.height = step.lineHeight / step.size;
        style.fontWeight = step.weight;
        style.letterSpacing = step.letterSpacing;
        style.fontFamily = fontFamily;
        theme.set(step.role, std::move(style));
    }
    return theme;
}

std::span<const TextStyleKey> textStyleKeys()
{
    return kKeys;
}

std::optional<TextStyleRole> textStyleRoleByName(std::string_view name)
{
    for (const TextStyleKey& key : kKeys)
        if (text::equalsIgnoreCase(key.name, name))
            return key.role;
    return std::nullopt;
}

} // namespace kelvane
