#include "ui/controls/charts/chart_control.h"

#include "core/decode/colors.h"
#include "core/store/store.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/qt_values.h"
#include "ui/style/fonts.h"

#include <unordered_map>

namespace kelvane::ui {

// Applies the chart again when a record below one of its children changes (its own binding sees only its
// direct children).
class ChartControl::DescendantObserver final : public StoreObserver {
public:
    DescendantObserver(Store& store, std::string id, ChartControl& owner)
        : StoreObserver(store, std::move(id)), m_owner(owner)
    {
    }

protected:
    void reevaluate(const ObserverCause&) override { m_owner.context().scheduleApply(&m_owner); }

private:
    ChartControl& m_owner;
};

ChartControl::ChartControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

ChartControl::~ChartControl() = default;

QQuickItem* ChartControl::createItems(QQuickItem* parentItem)
{
    m_item = makeItem(parentItem);
    m_item->setTouchListener(
        [this](const std::string& kind, std::optional<QPointF> position) { touched(kind, position); });
    return m_item;
}

std::vector<std::string> ChartControl::watchedDescendants(const std::vector<ControlPtr>& children) const
{
    // Two levels below the chart hold records it reads: a series' points, a group's rods and their stack
    // items, an axis's labels, a section's badge slot. Titles and badges are elements that watch themselves.
    std::vector<std::string> out;
    const AppState& state = context().store().state();
    for (const ControlPtr& child : children) {
        if (child->childIds.empty())
            continue;
        out.push_back(child->id);
        for (const std::string& id : child->childIds) {
            const ControlPtr grandchild = state.get(id);
            if (!grandchild || grandchild->childIds.empty() || grandchild->name == "t" || grandchild->name == "badge")
                continue;
            // A series' points have no children: only rods (stack items) and labels (content) get here.
            out.push_back(grandchild->id);
        }
    }
    return out;
}

void ChartControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();

    // Pass 1: watch the records below the children.
    std::vector<std::string> watched = watchedDescendants(viewModel.children);
    if (watched != m_observed) {
        m_observers.clear();
        for (const std::string& id : watched)
            m_observers.push_back(std::make_unique<DescendantObserver>(context().store(), id, *this));
        m_observed = std::move(watched);
    }

    // Pass 2: the theme's colours and type for what the attributes leave open.
    auto role = [&](std::string_view name) { return toQColor(themeRoleColor(t, name).value_or(Color{})); };
    ChartPalette palette;
    palette.gridLine = role("outlinevariant");
    palette.border = role("outline");
    palette.axisText = role("onsurfacevariant");
    palette.rodBackground = role("surfacecontainerhighest");
    palette.focusRing = role("secondary");
    palette.sectionTitle = role("onprimary");
    palette.surfaceText = role("onsurface");
    palette.fontFamily = t.fontFamily ? QString::fromStdString(*t.fontFamily) : defaultFontFamily();
    palette.labelStyle = t.textStyle(TextStyleRole::bodySmall).value_or(TextStyle{});
    palette.tooltipStyle = t.textStyle(TextStyleRole::bodyMedium).value_or(TextStyle{});
    palette.titleStyle = t.textStyle(TextStyleRole::labelLarge).value_or(TextStyle{});
    palette.tooltipStyle.color.reset(); // items colour their own text
    m_item->setPalette(palette);

    // Pass 3: the model, then the elements it shows.
    auto wanted = applyModel(c);
    std::vector<ControlPtr> records;
    records.reserve(wanted.size());
    for (const auto& [record, placement] : wanted)
        records.push_back(record);
    const auto& elements = reconcileChildren(records, m_item);
    std::unordered_map<std::string_view, QQuickItem*> byId;
    for (const auto& element : elements)
        byId.emplace(element->id(), element->item());
    std::vector<ChartPlacement> placements;
    for (auto& [record, placement] : wanted)
        if (const auto it = byId.find(record->id); it != byId.end()) {
            placement.item = it->second;
            placements.push_back(placement);
        }
    m_item->setPlacements(std::move(placements));

    setAccessible(m_item, QAccessible::Chart, accessibleName(),
                            QString::fromStdString(c.attrString("tooltip", "")), {});
}

void ChartControl::sendRecord(const std::string& json)
{
    if (m_lastRecord == json)
        return;
    m_lastRecord = json;
    sendEvent("chart_event", json);
}

} // namespace kelvane::ui
