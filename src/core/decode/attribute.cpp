#include "core/decode/attribute.h"

#include "core/util/log.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace kelvane {
namespace {
// Enough for every bad value of a page; beyond it the memory starts over rather than growing with
// hostile input (a value may then be reported a second time).
constexpr std::size_t kRememberedReports = 4096;
constexpr std::size_t kExcerptLength = 80;
} // namespace

void reportMalformedAttribute(const Control& control, std::string_view attribute, std::string_view why)
{
    const std::string* text = control.attr(attribute);
    std::string key = control.id;
    key += '\0';
    key += attribute;
    key += '\0';
    if (text)
        key += *text;
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    {
        std::lock_guard lock(mutex);
        if (reported.size() >= kRememberedReports)
            reported.clear();
        if (!reported.insert(std::move(key)).second)
            return;
    }
    log::error("Control " + control.id + " (" + control.type + "): attribute \"" + std::string(attribute) + "\" = \"" +
               log::excerpt(text ? *text : std::string_view(), kExcerptLength) + "\" is malformed (" + std::string(why) +
               "); it takes its default");
}

} // namespace kelvane
