#pragma once
// Remembers decoded values by the attribute text they came from, so that a rebuild that finds
// the same text does not decode it again. A cache belongs to its user (a control element, a
// theme scope); values that depend on the theme must be cleared by their owner when it changes.

#include "control.h"
#include "decode/json.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace kelvane {

template <class T>
class DecodeCache {
public:
    // Enough for the distinct values of one attribute family on a page; beyond it the cache
    // starts over rather than growing with hostile input.
    static constexpr std::size_t kDefaultCapacity = 256;

    explicit DecodeCache(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // The value decoded from `text`; `decode(text)` runs only for a text not held yet. A decode
    // that throws leaves the cache as it was. O(length of text) on a hit.
    template <class Decode>
    const T& get(std::string_view text, Decode&& decode)
    {
        if (auto it = m_values.find(text); it != m_values.end()) {
            ++m_hits;
            return it->second;
        }
        ++m_misses;
        T value = decode(text);
        if (m_values.size() >= m_capacity)
            m_values.clear();
        return m_values.emplace(std::string(text), std::move(value)).first->second;
    }

    void clear() { m_values.clear(); }
    [[nodiscard]] std::size_t size() const { return m_values.size(); }
    [[nodiscard]] std::size_t hits() const { return m_hits; }
    [[nodiscard]] std::size_t misses() const { return m_misses; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::size_t m_capacity;
    std::size_t m_hits = 0;
    std::size_t m_misses = 0;
    std::unordered_map<std::string, T, TextHash, std::equal_to<>> m_values;
};

// The attribute form of a JSON decoder through `cache`: an absent attribute gives nullopt
// without touching the cache; a present one is parsed and decoded once per distinct text.
// The reference stays valid until the cache is next used or cleared.
template <class T, class FromJson>
const std::optional<T>& cachedAttribute(DecodeCache<std::optional<T>>& cache, const Control& control,
                                        std::string_view attribute, FromJson&& fromJson)
{
    static const std::optional<T> kAbsent;
    const std::string* text = control.attr(attribute);
    if (!text)
        return kAbsent;
    return cache.get(*text, [&](std::string_view t) -> std::optional<T> { return fromJson(json::parse(t)); });
}

// The attribute form of a theme-independent JSON decoder through a cache shared by every caller
// of that decoder on this thread: `cachedAttribute<edgeInsetsFromJson>(control, "padding")`.
// Decoders that read the theme need a cache owned by the theme scope (above) instead.
template <auto FromJson>
auto cachedAttribute(const Control& control, std::string_view attribute)
    -> std::remove_cvref_t<decltype(FromJson(std::declval<json::Element>()))>
{
    using Value = std::remove_cvref_t<decltype(FromJson(std::declval<json::Element>()))>;
    thread_local DecodeCache<Value> cache;
    const std::string* text = control.attr(attribute);
    if (!text)
        return Value{};
    return cache.get(*text, [](std::string_view t) { return FromJson(json::parse(t)); });
}

} // namespace kelvane
