/*
 * Names a brightness, writes the page's three inset records as one JSON object, and looks controls
 * up by id; get wraps find and turns a missing id into a null pointer.
 */
#include "core/app_state.h"

#include <nlohmann/json.hpp>

namespace kelvane {

std::string_view brightnessName(Brightness b) { return b == Brightness::dark ? "dark" : "light"; }

namespace {
nlohmann::ordered_json paddingToJson(const PaddingData& p)
{
    return {{"top", p.top}, {"right", p.right}, {"bottom", p.bottom}, {"left", p.left}};
}
} // namespace

std::string pageMediaToJson(const PageMediaData& media)
{
    // ordered_json keeps insertion order, so the keys always come out as padding, view_padding,
    // view_insets.
    nlohmann::ordered_json json = {{"padding", paddingToJson(media.padding)},
                                   {"view_padding", paddingToJson(media.viewPadding)},
                                   {"view_insets", paddingToJson(media.viewInsets)}};
    return json.dump();
}

const ControlPtr* AppState::find(std::string_view id) const
{
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : &it->second;
}

ControlPtr AppState::get(std::string_view id) const
{
    const auto* found = find(id);
    return found ? *found : nullptr;
}

} // namespace kelvane
