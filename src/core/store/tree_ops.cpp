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

namespace {
template <typename Apply>
void editProps(ControlsEdit& edit, const protocol::PropsList& props, Apply apply)
{
    for (const auto& entry : props) {
        if (!entry.id)
            continue;
        ControlPtr record = edit.get(*entry.id);
        if (!record)
            continue;
        AttributeMap attrs = record->attrs;
        for (const auto& [key, value] : entry.values)
            apply(attrs, key, value);
        edit.put(record->copyWith(std::move(attrs)));
    }
}
} // namespace

void changeProps(ControlsEdit& edit, const protocol::PropsList& props)
{
    editProps(edit, props, [](AttributeMap& attrs, const std::string& key, const std::optional<std::string>& value) {
        if (!value || value->empty())
            attrs.erase(key);
        else
            attrs.set(key, *value);
    });
}

void appendProps(ControlsEdit& edit, const protocol::PropsList& props)
{
    editProps(edit, props, [](AttributeMap& attrs, const std::string& key, const std::optional<std::string>& value) {
        const auto* current = attrs.find(key);
        attrs.set(key, (current ? *current : std::string()) + value.value_or(""));
    });
}

} // namespace kelvane
