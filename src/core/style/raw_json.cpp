/*
 * Keeps a non-null JSON value as its minified text, produced by simdjson::minify.
 */
#include "style/raw_json.h"

namespace kelvane {

std::optional<RawJson> rawJson(json::Element value)
{
    if (value.is_null())
        return std::nullopt;
    return RawJson{simdjson::minify(value)};
}

} // namespace kelvane
