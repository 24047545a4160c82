#include "core/store/tree_ops.h"

#include "core/util/text.h"

#include <algorithm>
#include <unordered_set>

namespace kelvane {

ControlsEdit::~ControlsEdit()
{
    if (!m_committed)
        rollback();
}

ControlPtr ControlsEdit::get(std::string_view id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

ControlPtr ControlsEdit::previous(std::string_view id) const
{
    auto it = m_previous.find(id);
    return it == m_previous.end() ? nullptr : it->second;
}

void ControlsEdit::remember(const std::string& id)
{
    if (m_previous.contains(id))
        return;
    m_previous.emplace(id, get(id));
    m_touchedOrder.push_back(id);
}

void ControlsEdit::put(ControlPtr control)
{
    remember(control->id);
    m_controls.insert_or_assign(control->id, std::move(control));
}

void ControlsEdit::erase(const std::string& id)
{
    remember(id);
    m_controls.erase(id);
}

std::vector<std::string> ControlsEdit::previousParentIds() const
{
    std::vector<std::string> out;
    for (const auto& id : m_touchedOrder) {
        const auto& previous = m_previous.at(id);
        if (!previous || previous->pid.empty())
            continue;
        // Only records that vanished or moved: a record replaced in place reaches its parent through its own pid.
        const ControlPtr current = get(id);
        if (!current || current->pid != previous->pid)
            out.push_back(previous->pid);
    }
    return out;
}

void ControlsEdit::checkInvariants() const
{
    const auto fault = treeFaultAround(m_controls, m_touchedOrder, [this](const std::string& id) { return m_previous.at(id); });
    if (fault)
        throw TreeError(*fault);
}

void ControlsEdit::rollback()
{
    for (auto& [id, previous] : m_previous) {
        if (previous)
            m_controls.insert_or_assign(id, previous);
        else
            m_controls.erase(id);
    }
    m_previous.clear();
    m_touchedOrder.clear();
    m_committed = true;
}

void addControls(ControlsEdit& edit, const std::vector<ControlPtr>& records)
{
    std::string batchParent;
    for (const auto& record : records) {
        if (batchParent.empty())
            batchParent = record->pid;
        ControlPtr old = edit.get(record->id);
        // A re-sent control keeps its current children; the "c" it came with is ignored.
        edit.put(old ? record->copyWith(std::nullopt, old->childIds) : record);
        if (old || record->pid != batchParent)
            continue;
        // Only new records hanging directly under the batch's first parent are linked into it;
        // deeper records are reached through their parents' "c" lists.
        ControlPtr parent = edit.get(record->pid);
        if (!parent)
            throw TreeError("parent \"" + record->pid + "\" of added control \"" + record->id + "\" is missing");
        auto children = parent->childIds;
        if (const auto* at = record->attrs.find("at")) {
            auto index = text::parseInt(*at);
            if (!index || *index < 0 || *index > static_cast<long long>(children.size()))
                throw TreeError("\"at\" " + *at + " of control \"" + record->id + "\" is not a position");
            children.insert(children.begin() + *index, record->id);
        } else {
            children.push_back(record->id);
        }
        edit.put(parent->copyWith(std::nullopt, std::move(children)));
    }
}

std::vector<std::string> allDescendantIds(const ControlMap& controls, const std::string& id)
{
    std::vector<std::string> out;
    // Depth-first, parent before its descendants, iteratively so deep trees cannot overflow the stack.
    // Each id is visited once: a tree sent with a cycle must not make this loop forever.
    std::unordered_set<std::string_view> visited{id};
    std::vector<std::pair<const Control*, std::size_t>> stack;
    if (auto it = controls.find(id); it != controls.end())
        stack.emplace_back(it->second.get(), 0);
    while (!stack.empty()) {
        auto& [control, next] = stack.back();
        if (next == control->childIds.size()) {
            stack.pop_back();
            continue;
        }
        const std::string& childId = control->childIds[next++];
        if (!visited.insert(childId).second)
            continue;
        out.push_back(childId);
        if (auto it = controls.find(childId); it != controls.end())
            stack.emplace_back(it->second.get(), 0);
    }
    return out;
}

void removeControls(ControlsEdit& edit, const std::vector<std::string>& ids)
{
    for (const auto& id : ids) {
        ControlPtr record = edit.get(id);
        for (const auto& descendant : allDescendantIds(edit.controls(), id))
            edit.erase(descendant);
        if (record)
            for (const auto& callback : record->onRemove)
                callback();
        edit.erase(id);
        if (!record)
            throw TreeError("removed control \"" + id + "\" is missing");
        ControlPtr parent = edit.get(record->pid);
        if (!parent)
            throw TreeError("parent \"" + record->pid + "\" of removed control \"" + id + "\" is missing");
        auto children = parent->childIds;
        std::erase(children, id);
        edit.put(parent->copyWith(std::nullopt, std::move(children)));
    }
}

void cleanControls(ControlsEdit& edit, const std::vector<std::string>& ids)
{
    for (const auto& id : ids) {
        for (const auto& descendant : allDescendantIds(edit.controls(), id))
            edit.erase(descendant);
        ControlPtr record = edit.get(id);
        if (!record)
            throw TreeError("cleaned control \"" + id + "\" is missing");
        edit.put(record->copyWith(std::nullopt, std::vector<std::string>{}));
    }
}

void removeLeftBehind(ControlsEdit& edit)
{
    std::unordered_set<std::string_view> gone;
    for (const auto& id : edit.touchedIds())
        if (!edit.get(id))
            gone.insert(id);
    if (gone.empty())
        return;
    // Records this edit put under their parent (new ones, or ones sent again under another parent)
    // are not left behind but misplaced: the tree check reports them and the edit is refused.
    // Owned texts: the edit's list of touched ids grows (and moves its texts) as records are erased.
    std::unordered_set<std::string> placed;
    for (const auto& id : edit.touchedIds())
        if (const ControlPtr now = edit.get(id)) {
            const ControlPtr before = edit.previous(id);
            if (!before || before->pid != now->pid)
                placed.insert(id);
        }
    // Each pass finds the records whose parent went; their own list descendants go with them,
    // and a further pass finds records left under those. Usually one pass, finding none.
    std::vector<std::string> orphans;
    while (!gone.empty()) {
        std::vector<std::string> found;
        for (const auto& [id, record] : edit.controls())
            if (!record->pid.empty() && gone.contains(record->pid) && !placed.contains(id))
                found.push_back(id);
        std::vector<std::string> erased;
        for (const auto& id : found) {
            for (auto& descendant : allDescendantIds(edit.controls(), id)) {
                edit.erase(descendant);
                erased.push_back(std::move(descendant));
            }
            edit.erase(id);
            erased.push_back(id);
        }
        orphans = std::move(erased); // owns the texts the next pass looks up
        gone = {orphans.begin(), orphans.end()};
    }
}

namespace {
template <typename Apply>
void editProps(ControlsEdit& edit, const protocol::PropsList& props, std::vector<std::string>* missing, Apply apply)
{
    for (const auto& entry : props) {
        if (!entry.id)
            continue;
        ControlPtr record = edit.get(*entry.id);
        if (!record) {
            if (missing)
                missing->push_back(*entry.id);
            continue;
        }
        AttributeMap attrs = record->attrs;
        for (const auto& [key, value] : entry.values)
            apply(attrs, key, value);
        edit.put(record->copyWith(std::move(attrs)));
    }
}
} // namespace

void changeProps(ControlsEdit& edit, const protocol::PropsList& props, std::vector<std::string>* missing)
{
    editProps(edit, props, missing, [](AttributeMap& attrs, const std::string& key, const std::optional<std::string>& value) {
        if (!value || value->empty())
            attrs.erase(key);
        else
            attrs.set(key, *value);
    });
}

void appendProps(ControlsEdit& edit, const protocol::PropsList& props, std::vector<std::string>* missing)
{
    editProps(edit, props, missing, [](AttributeMap& attrs, const std::string& key, const std::optional<std::string>& value) {
        const auto* current = attrs.find(key);
        attrs.set(key, (current ? *current : std::string()) + value.value_or(""));
    });
}

namespace {
constexpr std::string_view kRootId = "page";

std::string quoted(std::string_view id) { return "\"" + std::string(id) + "\""; }

// Every child `record` lists in [from, to) exists, names it as its parent, and is listed once
// there. O(to - from).
std::optional<std::string> childrenFault(const ControlMap& controls, const Control& record, std::size_t from,
                                         std::size_t to)
{
    std::unordered_set<std::string_view> seen;
    for (std::size_t k = from; k < to; ++k) {
        const std::string& childId = record.childIds[k];
        auto it = controls.find(childId);
        if (it == controls.end())
            return "child " + quoted(childId) + " of " + quoted(record.id) + " is missing";
        if (it->second->pid != record.id)
            return "child " + quoted(childId) + " of " + quoted(record.id) + " names " + quoted(it->second->pid) +
                   " as its parent";
        if (!seen.insert(childId).second)
            return "child " + quoted(childId) + " is listed twice by " + quoted(record.id);
    }
    return std::nullopt;
}

std::optional<std::string> childrenFault(const ControlMap& controls, const Control& record)
{
    return childrenFault(controls, record, 0, record.childIds.size());
}

// The part of `now`'s list that differs from `before`'s: what lies between their common start and
// common end. An edit inserts or removes a few children of a long list; the rest were sound before
// and stay so (a child that changed itself is checked as a changed record). O(children) compares.
std::pair<std::size_t, std::size_t> changedSpan(const std::vector<std::string>& before, const std::vector<std::string>& now)
{
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t start = 0;
    while (start < shorter && before[start] == now[start])
        ++start;
    std::size_t end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == now[now.size() - 1 - end])
        ++end;
    return {start, now.size() - end};
}

// Follows parents from `id` up to the root. `reaching` holds ids already known to reach it, so a
// whole check walks each path once. More steps than there are records means a loop.
std::optional<std::string> pathFault(const ControlMap& controls, const std::string& id,
                                     std::unordered_set<std::string_view>& reaching)
{
    std::vector<const std::string*> path;
    const std::string* current = &id;
    while (*current != kRootId && !reaching.contains(*current)) {
        if (path.size() > controls.size())
            return "control " + quoted(id) + " is its own ancestor";
        auto it = controls.find(*current);
        if (it == controls.end())
            return "parent " + quoted(*current) + " of " + quoted(path.empty() ? id : *path.back()) + " is missing";
        path.push_back(current);
        current = &it->second->pid;
        if (current->empty())
            return "control " + quoted(*path.back()) + " has no parent";
    }
    for (const auto* step : path)
        reaching.insert(*step);
    return std::nullopt;
}

std::optional<std::string> rootFault(const ControlMap& controls)
{
    auto root = controls.find(kRootId);
    if (root == controls.end())
        return std::string("the root \"page\" is missing");
    if (!root->second->pid.empty())
        return "the root \"page\" names " + quoted(root->second->pid) + " as its parent";
    return std::nullopt;
}
} // namespace

std::optional<std::string> treeFault(const ControlMap& controls)
{
    if (auto fault = rootFault(controls))
        return fault;
    // Pass 1: every list is sound, so a child is listed only by the parent it names, at most once.
    for (const auto& [key, record] : controls) {
        if (key != record->id)
            return "control " + quoted(record->id) + " is stored under " + quoted(key);
        if (auto fault = childrenFault(controls, *record))
            return fault;
    }
    // Pass 2: every record hangs below the root, so none is its own ancestor.
    std::unordered_set<std::string_view> reaching;
    for (const auto& [key, record] : controls)
        if (auto fault = pathFault(controls, key, reaching))
            return fault;
    return std::nullopt;
}

std::optional<std::string> treeFaultAround(const ControlMap& controls, const std::vector<std::string>& changed,
                                           const std::function<ControlPtr(const std::string&)>& previous)
{
    if (auto fault = rootFault(controls))
        return fault;
    std::unordered_set<std::string_view> reaching;
    for (const auto& id : changed) {
        auto it = controls.find(id);
        if (it == controls.end()) {
            // Gone: its descendants went with it, and its parent, if it stays, let it go too.
            const ControlPtr before = previous(id);
            if (before && !before->pid.empty())
                if (auto parent = controls.find(before->pid); parent != controls.end()) {
                    const auto& siblings = parent->second->childIds;
                    if (std::find(siblings.begin(), siblings.end(), id) != siblings.end())
                        return "child " + quoted(id) + " of " + quoted(before->pid) + " is missing";
                }
            continue;
        }
        const Control& record = *it->second;
        const ControlPtr before = previous(id);
        if (before && before->pid == record.pid && before->childIds == record.childIds)
            continue; // only attributes changed
        // Children inserted into a long list are checked, not the whole list again. An inserted
        // id is one whose record did not exist, so it cannot also stand elsewhere in the list.
        const auto [from, to] = before ? changedSpan(before->childIds, record.childIds)
                                       : std::pair<std::size_t, std::size_t>{0, record.childIds.size()};
        if (auto fault = childrenFault(controls, record, from, to))
            return fault;
        // A record re-sent under another parent must not stay in its former parent's list.
        if (before && before->pid != record.pid)
            if (auto former = controls.find(before->pid); former != controls.end()) {
                const auto& siblings = former->second->childIds;
                if (std::find(siblings.begin(), siblings.end(), id) != siblings.end())
                    return "control " + quoted(id) + " names " + quoted(record.pid) + " as its parent but is listed by " +
                           quoted(before->pid);
            }
        if (id == kRootId)
            continue;
        if (auto fault = pathFault(controls, id, reaching))
            return fault;
    }
    return std::nullopt;
}

} // namespace kelvane
