// Arbitrary attribute texts through every attribute value decoder: colours, geometry, borders,
// boxes, gradients, text styles, animations, icons, state-dependent styles, tooltips and badges,
// images and themes. Each reads the text the way a control does (isolated: a malformed value is
// logged and gives the default), so nothing may crash, hang, leak or read out of bounds.

#include "core/control.h"
#include "core/decode/animation.h"
#include "core/decode/borders.h"
#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/gradient.h"
#include "core/decode/icons.h"
#include "core/decode/image_decoders.h"
#include "core/decode/locale.h"
#include "core/decode/responsive.h"
#include "core/decode/strings.h"
#include "core/decode/text_style.h"
#include "core/style/button_style.h"
#include "core/style/state_parsers.h"
#include "core/style/tooltip_badge.h"
#include "core/theme/theme_json.h"
#include "core/theme/theme_scope.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
using namespace kelvane;

// Every attribute name some decoder reads by itself; the general ones read "v".
constexpr std::string_view kNames[] = {
    "v",       "padding", "points",     "cursorradius", "rotate",    "scale",    "colorfilter",
    "blur",    "image",   "localeconfiguration", "allowedextensions", "style", "barshape", "barpadding",
    "mousecursor", "thumbicon", "tooltip", "badge", "theme", "darktheme", "thememode", "border",
};

ControlPtr controlWith(std::string_view text)
{
    auto control = std::make_shared<Control>();
    control->id = "_1";
    control->type = "container";
    std::vector<AttributeMap::Entry> attrs;
    for (auto name : kNames)
        attrs.emplace_back(std::string(name), std::string(text));
    control->attrs = AttributeMap(std::move(attrs));
    return control;
}

const Theme& baseTheme()
{
    static const ThemePtr theme = themeFromJson(std::nullopt, Brightness::light);
    return *theme;
}

template <class T>
void use(const T& value)
{
    // Keeps the result alive to the end of the call without the optimiser dropping the decode.
    asm volatile("" : : "r"(&value) : "memory");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says whether the themes are decoded too: a whole scheme generation per
    // input would slow every other decoder's search down a hundredfold.
    const bool themes = data[0] % 8 == 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Theme& theme = baseTheme();
    const ThemeLookup* lookup = &theme;
    const ControlPtr holder = controlWith(text);
    const Control& c = *holder;

    // The text forms may refuse a value with DecodeError; the attribute forms below never throw.
    try {
        use(parseColor(lookup, text));
        use(parseIcon(text));
        use(parseCurve(text));
        use(durationFromString(text));
        use(getFontWeight(text));
        use(getTextStyle(lookup, text));
    } catch (const DecodeError&) {
    }
    use(parseColor(lookup, c, "v"));
    use(parseIcon(c, "v"));
    use(parseAnimation(c, "v"));
    use(parseAnimationStyle(c, "v"));
    use(parseDuration(c, "v"));
    use(parseEdgeInsets(c, "v"));
    use(parseEdgeInsetsDirectional(c));
    use(parseAlignment(c, "v"));
    use(parseOffset(c, "v"));
    use(parseOffsetList(c));
    use(parseBoxConstraints(c, "v"));
    use(parseRadius(c));
    use(parseRotate(c));
    use(parseScale(c));
    use(parseBorderRadius(c, "v"));
    use(parseBorderSide(lookup, c, "v"));
    use(parseBorder(lookup, c));
    use(parseOutlinedBorder(c, "v"));
    use(parseBoxShadow(lookup, c, "v"));
    use(parseBoxDecoration(lookup, c, "v", nullptr));
    use(parseGradient(lookup, c, "v"));
    use(parseColorFilter(lookup, c));
    use(parseBlur(c));
    use(parseDecorationImage(lookup, c, nullptr));
    use(parseTextStyle(lookup, c, "v"));
    use(parseResponsiveNumber(c, "v", 0));
    use(parseStringList(c));
    use(parseButtonStyle(lookup, c));
    use(parseMenuStyle(lookup, c, "v"));
    use(parseStateColor(lookup, c, "v"));
    use(parseStateDouble(c, "v"));
    use(parseStateTextStyle(lookup, c, "v"));
    use(parseStateBorderSide(lookup, c, "v"));
    use(parseStateOutlinedBorder(c));
    use(parseStateEdgeInsets(c));
    use(parseStateMouseCursor(c));
    use(parseStateIcon(c));
    use(parseTooltip(c, lookup));
    use(parseBadge(c, lookup));
    use(parseThemeMode(text));
    // The page's locale configuration and theme are read by throwing forms: on a DecodeError the
    // page keeps the ones in force. A control's own theme is read isolated.
    try {
        use(parseLocaleConfiguration(c));
    } catch (const DecodeError&) {
    }
    if (themes) {
        try {
            use(parseTheme(c, "v", Brightness::dark));
            use(parseTheme(c, "v", Brightness::light, &theme));
            use(parseCupertinoTheme(c, "v", Brightness::light));
        } catch (const DecodeError&) {
        }
        use(parseControlTheme(c, theme, Brightness::dark));
    }
    return 0;
}
