#pragma once
// The immutable record of one UI node as the Python side described it.
// Records are shared between successive states: a change builds a new record
// and leaves every holder of the old one with the old values.

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane {

// Attribute name → text, kept sorted by name so that lookups are a binary search and
// equality does not depend on the order in which attributes arrived.
class AttributeMap {
public:
    using Entry = std::pair<std::string, std::string>;

    AttributeMap() = default;
    // Takes entries in any order; a later duplicate name wins. O(n log n).
    explicit AttributeMap(std::vector<Entry> entries);

    // Exact-name lookup. O(log n).
    [[nodiscard]] const std::string* find(std::string_view name) const;
    // Lookup of the lower-cased `name` without allocating. O(log n).
    [[nodiscard]] const std::string* findLowered(std::string_view name) const;
    [[nodiscard]] bool contains(std::string_view name) const { return find(name) != nullptr; }

    void set(std::string name, std::string value); // O(n) worst case
    void erase(std::string_view name);              // O(n) worst case

    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

    friend bool operator==(const AttributeMap&, const AttributeMap&) = default;

private:
    std::vector<Entry> m_entries;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// A date-time as written by the Python side: the instant (UTC) plus whether the text named a zone.
struct DateTime {
    std::chrono::sys_time<std::chrono::microseconds> instant{};
    bool isUtc = false;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Control;
using ControlPtr = std::shared_ptr<const Control>;

class Control {
public:
    using RemovalCallback = std::function<void()>;

    std::string id;
    std::string pid;
    std::string type; // always lower case
    std::string sentType; // "t" as the page sent it, kept only when it was not all lower case
    std::optional<std::string> name;
    std::vector<std::string> childIds;
    AttributeMap attrs;

    // Client-side scratch values and removal callbacks: not part of equality, and
    // writable on a shared record because they never change what the record describes.
    mutable std::unordered_map<std::string, std::any> state;
    mutable std::vector<RemovalCallback> onRemove;

    // A new record with the same identity; attrs and/or children replaced, state and callbacks carried over.
    [[nodiscard]] ControlPtr copyWith(std::optional<AttributeMap> newAttrs,
                                      std::optional<std::vector<std::string>> newChildIds = std::nullopt) const;

    // Attribute accessors: `name` is lower-cased before the lookup, so "bgColor" reads "bgcolor". O(log n).
    [[nodiscard]] std::optional<std::string> attrString(std::string_view name) const;
    [[nodiscard]] std::string attrString(std::string_view name, std::string_view defaultValue) const;
    [[nodiscard]] const std::string* attr(std::string_view name) const { return attrs.findLowered(name); }
    [[nodiscard]] std::optional<bool> attrBool(std::string_view name) const;
    [[nodiscard]] bool attrBool(std::string_view name, bool defaultValue) const;
    [[nodiscard]] std::optional<long long> attrInt(std::string_view name) const;
    [[nodiscard]] long long attrInt(std::string_view name, long long defaultValue) const;
    [[nodiscard]] std::optional<double> attrDouble(std::string_view name) const;
    [[nodiscard]] double attrDouble(std::string_view name, double defaultValue) const;
    [[nodiscard]] std::optional<DateTime> attrDateTime(std::string_view name) const;
    // Reads "value" as hours ":" minutes; nullopt (the caller's default) when absent or not of that form.
    [[nodiscard]] std::optional<TimeOfDay> attrTime() const;

    [[nodiscard]] bool isDisabled() const { return attrBool("disabled", false); }
    [[nodiscard]] bool isVisible() const { return attrBool("visible", true); }
    [[nodiscard]] std::optional<bool> isAdaptive() const { return attrBool("adaptive"); }
    [[nodiscard]] bool isNonVisual() const;

    friend bool operator==(const Control& a, const Control& b);
};

// Pointer equality first (the common, shared case), then the record's own fields.
[[nodiscard]] inline bool sameControl(const ControlPtr& a, const ControlPtr& b)
{
    return a == b || (a && b && *a == *b);
}

[[nodiscard]] ControlPtr makeRootControl();

// ISO 8601 date-time text ("2024-05-01", "2024-05-01T10:20:30.5Z", "… +02:00"). O(length).
[[nodiscard]] std::optional<DateTime> parseIsoDateTime(std::string_view text);

} // namespace kelvane
