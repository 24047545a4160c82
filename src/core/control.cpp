/*
 * Implements a control's attribute store and its typed attribute readers, the copying and
 * comparison of controls, and the ISO 8601 date-time parser. AttributeMap keeps one entry per
 * name, sorted by name. find, findLowered, set and erase all binary-search that one vector: the
 * constructor sets up the order and set and erase keep it. Control's readers fetch the text
 * through attr and convert it. Malformed integers and numbers are reported through
 * reportMalformedAttribute and read as nullopt, which the defaulting overloads replace with their
 * default.
 */
#include "core/control.h"

#include "core/decode/attribute.h"
#include "core/util/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kelvane {
namespace {

// Compares `key` with `name` lower-cased, without building the lowered text.
int compareLowered(std::string_view key, std::string_view name)
{
    // Compares as unsigned char, the same order std::string uses, so findLowered can binary-search
    // the vector sorted by plain name. Only a stored name that is already lower case can match.
    const std::size_t n = std::min(key.size(), name.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(key[i]);
        const auto b = static_cast<unsigned char>(text::toLowerAscii(name[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return key.size() == name.size() ? 0 : (key.size() < name.size() ? -1 : 1);
}

} // namespace

AttributeMap::AttributeMap(std::vector<Entry> entries) : m_entries(std::move(entries))
{
    // Stable, so the last of equal names can win. Controls carry a handful of attributes: an
    // insertion sort beats std::stable_sort, which allocates a buffer for every record.
    for (std::size_t i = 1; i < m_entries.size(); ++i)
        for (std::size_t j = i; j > 0 && m_entries[j].first < m_entries[j - 1].first; --j)
            std::swap(m_entries[j], m_entries[j - 1]);
    // Collapses each run of equal names to its last entry, moved to the write position: "a"=1,
    // "a"=2, "b"=3 becomes "a"=2, "b"=3.
    auto out = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto last = it;
        while (std::next(last) != m_entries.end() && std::next(last)->first == it->first)
            ++last;
        // Skips the self-move when the surviving entry already sits at out.
        if (out != last)
            *out = std::move(*last);
        ++out;
        it = std::next(last);
    }
    m_entries.erase(out, m_entries.end());
}

const std::string* AttributeMap::find(std::string_view name) const
{
    // Binary search depends on the sorted order the constructor and set keep.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                               [](const Entry& e, std::string_view n) { return std::string_view(e.first) < n; });
    return (it != m_entries.end() && it->first == name) ? &it->second : nullptr;
}

const std::string* AttributeMap::findLowered(std::string_view name) const
{
    // Only the searched name is lowered, so it may arrive in any case: "Padding" finds a stored
    // "padding".
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                               [](const Entry& e, std::string_view n) { return compareLowered(e.first, n) < 0; });
    return (it != m_entries.end() && compareLowered(it->first, name) == 0) ? &it->second : nullptr;
}

void AttributeMap::set(std::string name, std::string value)
{
    // Inserting at the lower bound keeps the vector sorted, and a repeated name replaces the
    // value, so each name stays unique.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                               [](const Entry& e, const std::string& n) { return e.first < n; });
    if (it != m_entries.end() && it->first == name)
        it->second = std::move(value);
    else
        m_entries.emplace(it, std::move(name), std::move(value));
}

void AttributeMap::erase(std::string_view name)
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                               [](const Entry& e, std::string_view n) { return std::string_view(e.first) < n; });
    // Erasing an absent name does nothing.
    if (it != m_entries.end() && it->first == name)
        m_entries.erase(it);
}

ControlPtr Control::copyWith(std::optional<AttributeMap> newAttrs,
                             std::optional<std::vector<std::string>> newChildIds) const
{
    // Builds a new control, so the original stays unchanged for anyone holding it; attributes and
    // child ids that are not passed are copied from this one.
    auto copy = std::make_shared<Control>();
    copy->id = id;
    copy->pid = pid;
    copy->type = type;
    copy->sentType = sentType;
    copy->name = name;
    copy->childIds = newChildIds ? std::move(*newChildIds) : childIds;
    copy->attrs = newAttrs ? std::move(*newAttrs) : attrs;
    copy->state = state;
    copy->onRemove = onRemove;
    return copy;
}

std::optional<std::string> Control::attrString(std::string_view name) const
{
    if (const auto* value = attr(name))
        return *value;
    return std::nullopt;
}

std::string Control::attrString(std::string_view name, std::string_view defaultValue) const
{
    const auto* value = attr(name);
    return value ? *value : std::string(defaultValue);
}

std::optional<bool> Control::attrBool(std::string_view name) const
{
    // Only "true", in any case, reads as true. Any other present value, such as "1" or "", reads
    // as false rather than absent.
    if (const auto* value = attr(name))
        return text::equalsIgnoreCase(*value, "true");
    return std::nullopt;
}

bool Control::attrBool(std::string_view name, bool defaultValue) const
{
    return attrBool(name).value_or(defaultValue);
}

std::optional<long long> Control::attrInt(std::string_view name) const
{
    const auto* value = attr(name);
    if (!value)
        return std::nullopt;
    auto number = text::parseInt(*value);
    // An empty value gives nullopt without a report; only non-empty text that fails to parse is
    // logged.
    if (!number && !value->empty())
        reportMalformedAttribute(*this, name, "not an integer");
    return number;
}

long long Control::attrInt(std::string_view name, long long defaultValue) const
{
    return attrInt(name).value_or(defaultValue);
}

std::optional<double> Control::attrDouble(std::string_view name) const
{
    const auto* value = attr(name);
    if (!value)
        return std::nullopt;
    // "inf", in any case, is accepted before the general parser runs.
    if (text::equalsIgnoreCase(*value, "inf"))
        return std::numeric_limits<double>::infinity();
    auto number = text::parseDouble(*value);
    if (!number && !value->empty())
        reportMalformedAttribute(*this, name, "not a number");
    return number;
}

double Control::attrDouble(std::string_view name, double defaultValue) const
{
    return attrDouble(name).value_or(defaultValue);
}

std::optional<DateTime> Control::attrDateTime(std::string_view name) const
{
    if (const auto* value = attr(name))
        return parseIsoDateTime(*value);
    return std::nullopt;
}

std::optional<TimeOfDay> Control::attrTime() const
{
    const auto* value = attr("value");
    if (!value)
        return std::nullopt;
    // The value is "hour:minute", optionally with a further ":seconds". Only the text before a
    // second colon is read as the minute, and the seconds are dropped.
    const auto colon = value->find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    auto hour = text::parseInt(std::string_view(*value).substr(0, colon));
    auto rest = std::string_view(*value).substr(colon + 1);
    auto minute = text::parseInt(rest.substr(0, rest.find(':')));
    if (!hour || !minute)
        return std::nullopt;
    return TimeOfDay{int(*hour), int(*minute)};
}

bool Control::isNonVisual() const
{
    static constexpr std::array<std::string_view, 6> kNonVisual = {"banner",         "clipboard",     "filepicker",
                                                                   "hapticfeedback", "shakedetector", "snackbar"};
    return std::find(kNonVisual.begin(), kNonVisual.end(), type) != kNonVisual.end();
}

bool operator==(const Control& a, const Control& b)
{
    // sentType, state and onRemove are left out, so two controls that differ only in those compare
    // equal.
    return a.id == b.id && a.pid == b.pid && a.type == b.type && a.name == b.name && a.childIds == b.childIds &&
           a.attrs == b.attrs;
}

ControlPtr makeRootControl()
{
    auto root = std::make_shared<Control>();
    root->id = "page";
    root->type = "page";
    root->name = "";
    return root;
}

std::optional<DateTime> parseIsoDateTime(std::string_view s)
{
    using namespace std::chrono;
    s = text::trim(s);
    std::size_t pos = 0;
    // Reads exactly count decimal digits at pos and advances only on success, so a failed read
    // leaves pos where it was for the next check.
    auto digits = [&](std::size_t count) -> std::optional<int> {
        if (pos + count > s.size())
            return std::nullopt;
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            char c = s[pos + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        pos += count;
        return value;
    };
    auto accept = [&](char c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };

    // An optional sign, then exactly four year digits.
    bool negativeYear = accept('-');
    if (!negativeYear)
        accept('+');
    auto year = digits(4);
    if (!year)
        return std::nullopt;
    // Extended form puts '-' between the parts ("2024-05-01") and basic form puts nothing
    // ("20240501"). In extended form a missing second '-' is tolerated only at the end of the
    // text, and then the day read fails: "2024-05" gives nullopt.
    bool extended = accept('-');
    auto month = digits(2);
    if (extended && !accept('-') && pos < s.size())
        return std::nullopt;
    auto day = digits(2);
    if (!month || !day)
        return std::nullopt;
    const year_month_day date{std::chrono::year{negativeYear ? -*year : *year}, std::chrono::month(unsigned(*month)),
                              std::chrono::day(unsigned(*day))};
    // Rejects impossible days such as 2023-02-29.
    if (!date.ok())
        return std::nullopt;

    microseconds timeOfDay{0};
    // The time may follow 'T', 't' or a space; without one the time of day stays zero.
    if (accept('T') || accept('t') || accept(' ')) {
        auto hour = digits(2);
        bool colons = accept(':');
        auto minute = digits(2);
        // Hour 24 is allowed, and since it is added as hours it rolls into the next day.
        if (!hour || !minute || *hour > 24 || *minute > 59)
            return std::nullopt;
        int second = 0;
        long long micros = 0;
        // In colon form the seconds need their own colon and may be left out ("09:30"); in compact
        // form they follow directly ("093015") or are absent.
        if (!colons || accept(':')) {
            if (auto sec = digits(2))
                second = *sec;
            if (second > 59)
                return std::nullopt;
            if (accept('.') || accept(',')) {
                // Fraction digits are weighted from 100000 down, so ".5" gives 500000
                // microseconds. Digits past the sixth meet a scale of 0 and add nothing.
                int scale = 100000;
                bool any = false;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    micros += (s[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                    any = true;
                }
                if (!any)
                    return std::nullopt;
            }
        }
        timeOfDay = hours(*hour) + minutes(*minute) + seconds(second) + microseconds(micros);
    }

    DateTime result;
    // 'Z' marks UTC. A ±hh[:mm] offset is subtracted to reach UTC: 10:00+02:00 becomes 08:00.
    if (accept('Z') || accept('z')) {
        result.isUtc = true;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '-' ? -1 : 1;
        ++pos;
        auto offsetHours = digits(2);
        accept(':');
        // Offset minutes may be left out only at the end of the text: "+02" gives 0 minutes.
        auto offsetMinutes = pos < s.size() ? digits(2) : std::optional<int>(0);
        if (!offsetHours || !offsetMinutes)
            return std::nullopt;
        timeOfDay -= sign * (hours(*offsetHours) + minutes(*offsetMinutes));
        result.isUtc = true;
    }
    // Any leftover text makes the whole value invalid.
    if (pos != s.size())
        return std::nullopt;
    // Without a zone the wall-clock fields are stored unshifted.
    result.instant = sys_days(date) + timeOfDay;
    return result;
}

} // namespace kelvane
