#pragma once
// Small helpers shared by the decoder tests: a control with attributes, and a theme whose
// roles and text styles the test sets one by one.

#include "core/control.h"
#include "core/value/theme_lookup.h"

#include <map>
#include <memory>

namespace kelvane::testing {

inline ControlPtr controlWith(std::vector<AttributeMap::Entry> attrs, std::string type = "container")
{
    auto c = std::make_shared<Control>();
    c->id = "c1";
    c->type = std::move(type);
    c->attrs = AttributeMap(std::move(attrs));
    return c;
}

class FakeTheme : public ThemeLookup {
public:
    std::map<ColorRole, Color> colors;
    std::map<TextStyleRole, TextStyle> styles;
    bool dark = false;

    std::optional<Color> color(ColorRole role) const override
    {
        auto it = colors.find(role);
        return it == colors.end() ? std::nullopt : std::optional<Color>(it->second);
    }
    std::optional<TextStyle> textStyle(TextStyleRole role) const override
    {
        auto it = styles.find(role);
        return it == styles.end() ? std::nullopt : std::optional<TextStyle>(it->second);
    }
    bool isDark() const override { return dark; }
};

} // namespace kelvane::testing
