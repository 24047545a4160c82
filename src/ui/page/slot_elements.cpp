/*
 * Owns the slot elements and keeps them across builds. reconcile builds a new list in record
 * order, reusing each element whose id and build key still match and creating and mounting the
 * others; elements left unmatched are dropped. Lookups by id scan the list.
 */
#include "ui/page/slot_elements.h"

#include "ui/element/control_factory.h"

namespace kelvane::ui {

void SlotElements::reconcile(const std::vector<ControlPtr>& records, QQuickItem* container)
{
    std::vector<std::unique_ptr<ControlElement>> next;
    for (const auto& record : records) {
        if (!record)
            continue;
        // The build key tells a kind from its iOS-style form: a switch of platform builds anew.
        const std::string key = buildKeyFor(*record, m_owner);
        // A reused element leaves a moved-from null behind, hence the `e &&` check when a later
        // record scans the list.
        auto it = std::find_if(m_elements.begin(), m_elements.end(), [&](const auto& e) {
            return e && e->id() == record->id && e->control() && e->buildKey() == key;
        });
        if (it != m_elements.end()) {
            next.push_back(std::move(*it));
            continue;
        }
        // New elements are mounted into the container right away.
        auto element = createControlElement(m_context, *record, m_owner);
        element->mount(container);
        next.push_back(std::move(element));
    }
    // Assigning destroys the elements that were not reused.
    m_elements = std::move(next); // the ones not listed go, with their items
}

ControlElement* SlotElements::element(const std::string& id) const
{
    for (const auto& e : m_elements)
        if (e->id() == id)
            return e.get();
    return nullptr;
}

QQuickItem* SlotElements::itemOf(const ControlPtr& record) const
{
    if (!record)
        return nullptr;
    auto* e = element(record->id);
    return e ? e->item() : nullptr;
}

std::vector<ControlElement*> SlotElements::all() const
{
    std::vector<ControlElement*> out;
    out.reserve(m_elements.size());
    for (const auto& e : m_elements)
        out.push_back(e.get());
    return out;
}

} // namespace kelvane::ui
