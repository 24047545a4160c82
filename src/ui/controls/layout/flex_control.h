#pragma once
// What columns and rows share: children laid out along one axis by a flex layout, or in runs
// that wrap; optionally scrolling. A column or row that scrolls without wrapping makes its
// children's elements and items as they come near the viewport (LazyFlexLayoutItem) and lets
// them go once they are far from it; every other one makes them all at once.

#include "ui/controls/layout/scrollable.h"
#include "ui/controls/layout/shown_children.h"
#include "ui/element/control_element.h"
#include "ui/layout/lazy_flex_layout.h"

namespace kelvane::ui {

class FlexControl : public ControlElement {
public:
    FlexControl(ElementContext& context, std::string id, ControlElement* parent, FlexLayoutItem::Axis axis)
        : ControlElement(context, id, parent), m_axis(axis), m_scrollable(context, id)
    {
    }

    [[nodiscard]] FlexLayoutItem* layout() const { return m_layout; }

    // Lazy: built children within this many entries of the window (or twice its length) stay.
    static constexpr std::size_t kKeptAround = 32;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    // Lazy: takes the records the shown children's update replaced (same list); false when the
    // full path is needed (a built child of another kind now). O(children).
    bool applyReplacedChildren(const std::vector<std::size_t>& replaced);
    // Eager: whether every child still has its element, of the same kind, after the shown
    // children's update replaced these records. O(replaced).
    [[nodiscard]] bool builtAsBefore(const std::vector<std::size_t>& replaced) const;
    [[nodiscard]] static LayoutHints unbuiltHints(const Control& record);
    // Lazy: takes the visible children's records, carrying measured lengths over by id.
    void setLazyRecords(std::vector<ControlPtr> records);
    // Lazy: builds the elements of records [first, end) and of those that need theirs now, keeps
    // those already built near that window (all of them with `all`), and gives the layout one
    // entry per record (`all`), or only the entries whose items are new or gone. O(records).
    void placeLazy(std::size_t first, std::size_t end, bool all);
    // Lazy: where the control with `key` starts in the content (it may have no item yet).
    [[nodiscard]] std::optional<double> keyTarget(const std::string& key) const;

    FlexLayoutItem::Axis m_axis;
    LazyFlexLayoutItem* m_layout = nullptr;
    Scrollable m_scrollable;
    std::vector<ControlPtr> m_records;    // lazy: the visible children, in order
    std::vector<ControlElement*> m_built; // lazy: each record's element, once built
    std::vector<bool> m_needed;           // lazy: each record's needsElementNow
    ShownChildren m_shown;                // the visible children as last applied
    ControlPtr m_appliedRecord;           // its own record as last applied
};

// Whether a child must be built even off screen: it, or a control inside it, asks for focus
// ("autofocus", "focus") or answers method calls from Python, which need its element now.
[[nodiscard]] bool needsElementNow(const AppState& state, const Control& record);

[[nodiscard]] MainAxisAlignment parseMainAxisAlignment(const Control& control, std::string_view attribute);
[[nodiscard]] CrossAxisAlignment parseCrossAxisAlignment(const Control& control, std::string_view attribute,
                                                         CrossAxisAlignment absent = CrossAxisAlignment::start);

// Lays `children` out in `layout` with their current hints.
void placeChildren(FlexLayoutItem& layout, const std::vector<std::unique_ptr<ControlElement>>& children);

} // namespace kelvane::ui
