#pragma once
// The elements a scaffold shows in its slots (app bar, bottom bar, floating button, drawers),
// kept apart from the content children so that their items live in the scaffold while the
// content lives in the content column. Matched by id and type like children: kept across builds.

#include "ui/element/control_element.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane::ui {

class SlotElements {
public:
    SlotElements(ElementContext& context, ControlElement* owner) : m_context(context), m_owner(owner) {}

    // Keeps the elements of `records` (null entries skipped) under `container`; the others go. O(slots²).
    void reconcile(const std::vector<ControlPtr>& records, QQuickItem* container);
    [[nodiscard]] ControlElement* element(const std::string& id) const;
    [[nodiscard]] QQuickItem* itemOf(const ControlPtr& record) const;
    [[nodiscard]] const std::vector<std::unique_ptr<ControlElement>>& elements() const { return m_elements; }
    [[nodiscard]] std::vector<ControlElement*> all() const;
    void clear() { m_elements.clear(); }

private:
    ElementContext& m_context;
    ControlElement* m_owner;
    std::vector<std::unique_ptr<ControlElement>> m_elements;
};

} // namespace kelvane::ui
