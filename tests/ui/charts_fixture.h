#pragma once
// The charts' fixture: a chart described as a JSON tree ({"t": type, "n": name, attributes…, "c": [children]})
// is sent as records with ids of its own ("ch" for the chart unless the tree gives "i") inside a view with no
// padding, so the chart's top left is the window's; helpers read what the chart sent.

#include "display_fixture.h"
#include "ui/controls/charts/bar_chart_control.h"
#include "ui/controls/charts/line_chart_control.h"
#include "ui/controls/charts/pie_chart_control.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui::testing {

using nlohmann::json;

class ChartsFixture : public DisplayFixture {
protected:
    // Sends `tree` as the view's only child and shows it.
    void showChart(const json& tree)
    {
        std::string records;
        int next = 0;
        const std::string id = add(tree, "v", records, next);
        showInView("\"" + id + "\"", records.substr(1));
    }
    // The records of `tree` under `parent`, appended to `records` (",\"id\":{…}" each); returns its id.
    static std::string add(const json& tree, const std::string& parent, std::string& records, int& next)
    {
        const std::string id = tree.contains("i") ? tree["i"].get<std::string>()
                                                  : (parent == "v" ? std::string("ch") : std::string("c").append(std::to_string(next++)));
        json record = {{"i", id}, {"p", parent}};
        std::vector<std::string> childIds;
        std::string childRecords;
        for (const auto& [key, value] : tree.items()) {
            if (key == "c") {
                for (const json& child : value)
                    childIds.push_back(add(child, id, childRecords, next));
            } else if (key != "i") {
                // Attribute names travel in lower case.
                const std::string name = key == "n" || key == "t" ? key : QString::fromStdString(key).toLower().toStdString();
                record[name] = value.is_string() ? value.get<std::string>() : value.dump();
            }
        }
        record["c"] = childIds;
        records += ",\"" + id + "\":" + record.dump() + childRecords;
        return id;
    }

    [[nodiscard]] LineChartItem* lineItem(const std::string& id = "ch") const
    {
        return dynamic_cast<LineChartControl&>(*find(id)).lineItem();
    }
    [[nodiscard]] BarChartItem* barItem(const std::string& id = "ch") const
    {
        return dynamic_cast<BarChartControl&>(*find(id)).barItem();
    }
    [[nodiscard]] PieChartItem* pieItem(const std::string& id = "ch") const
    {
        return dynamic_cast<PieChartControl&>(*find(id)).pieItem();
    }
    // The data of every "chart_event" sent, parsed.
    [[nodiscard]] std::vector<json> chartEvents() const
    {
        std::vector<json> out;
        for (const auto& e : backend.events)
            if (e.name == "chart_event")
                out.push_back(json::parse(e.data.value_or("null")));
        return out;
    }
    [[nodiscard]] std::vector<std::string> chartEventTexts() const
    {
        std::vector<std::string> out;
        for (const auto& e : backend.events)
            if (e.name == "chart_event")
                out.push_back(e.data.value_or(""));
        return out;
    }
    void hover(QPointF at)
    {
        QTest::mouseMove(&window, at.toPoint());
        QCoreApplication::processEvents();
    }
    // Moves the pointer into the chart at `at` and forgets what that sent: the window may report the entering
    // where the pointer rested before, which a test does not choose.
    void enterAt(QPointF at)
    {
        hover(at);
        settle();
        backend.events.clear();
    }
    void click(QPointF at)
    {
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCoreApplication::processEvents();
    }
};

} // namespace kelvane::ui::testing
