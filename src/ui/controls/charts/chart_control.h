#pragma once
// What the three chart controls share: the records below the chart's children (points, rods, stack items,
// labels) are watched so that a change to any of them draws the chart again; the element children the chart
// shows (axis titles and labels, pie badges) are built through the factory and handed to the item with where
// they go; the palette comes from the theme; and each touch record is sent as "chart_event" unless it equals
// the last one sent.

#include "ui/controls/charts/chart_item.h"
#include "ui/element/control_element.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class ChartControl : public ControlElement {
public:
    ChartControl(ElementContext& context, std::string id, ControlElement* parent);
    ~ChartControl() override;

    [[nodiscard]] ChartItem* chartItem() const { return m_item; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) final;
    void apply(const ControlViewModel& viewModel) final;

    // The kind's item, made once.
    virtual ChartItem* makeItem(QQuickItem* parentItem) = 0;
    // Decodes the chart's model from its records and hands it to the item; returns the element children and
    // where they go (the placements' items are filled in after the elements are built).
    virtual std::vector<std::pair<ControlPtr, ChartPlacement>> applyModel(const Control& chart) = 0;
    // The record of one touch, as JSON, when the chart sends events; nullopt: nothing to send.
    virtual void touched(const std::string& kind, std::optional<QPointF> position) = 0;
    // What a screen reader says the chart is.
    [[nodiscard]] virtual QString accessibleName() const = 0;

    // Sends `json` as "chart_event" unless it is the record sent last.
    void sendRecord(const std::string& json);

    // The ids below the chart's children whose records are read (their own changes draw the chart again).
    [[nodiscard]] std::vector<std::string> watchedDescendants(const std::vector<ControlPtr>& children) const;

private:
    class DescendantObserver;

    ChartItem* m_item = nullptr;
    std::vector<std::unique_ptr<DescendantObserver>> m_observers;
    std::vector<std::string> m_observed;
    std::optional<std::string> m_lastRecord;
};

} // namespace kelvane::ui
