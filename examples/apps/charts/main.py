"""Charts: a line chart, a bar chart and a pie chart, and a line saying what the last touch reached.
A button moves the line chart's last point, which the chart animates.

    python3 -m kelvane run examples/apps/charts
"""
import kelvane as kv

SALES = [2, 3.5, 3, 5, 4.2, 6.5, 6]
COSTS = [1, 1.5, 2.8, 2.2, 3.6, 3.1, 4.4]


def axis(title: str, interval: float | None = None) -> kv.ChartAxis:
    return kv.ChartAxis(title=kv.Text(title, size=12), labels_size=32, labels_interval=interval)


def main(page: kv.Page) -> None:
    page.title = "Charts"
    page.views[0].scroll = "auto"  # the view scrolls its controls
    last = kv.Text("Touch a chart", key="last", size=18)

    def on_line(e: kv.Event) -> None:
        spots = ", ".join(f"{s.bar_index}:{s.spot_index}" for s in e.value.spots)
        last.value = f"line {e.value.type} [{spots}]"

    def on_bars(e: kv.Event) -> None:
        v = e.value
        if v.type.startswith("Tap"):  # hovering sends records too; the line shows taps
            last.value = f"bars {v.type} group {v.group_index} rod {v.rod_index} stack {v.stack_item_index}"

    def on_pie(e: kv.Event) -> None:
        last.value = f"pie {e.value.type} section {e.value.section_index}"

    moving = kv.LineChartDataPoint(x=6, y=SALES[-1], tooltip="latest")
    line = kv.LineChart(
        [kv.LineChartData([*(kv.LineChartDataPoint(x=i, y=y) for i, y in enumerate(SALES[:-1])), moving],
                          color="primary", stroke_width=3, curved=True, point=True,
                          below_line_gradient={"type": "linear", "begin": {"x": 0, "y": -1}, "end": {"x": 0, "y": 1},
                                               "colors": ["primary,0.4", "primary,0.0"]}),
         kv.LineChartData([kv.LineChartDataPoint(x=i, y=y) for i, y in enumerate(COSTS)],
                          color="tertiary", stroke_width=2, dash_pattern=[6, 4])],
        left_axis=axis("Sales", 2), bottom_axis=axis("Month"), min_y=0, max_y=8, height=260,
        horizontal_grid_lines={"interval": 2}, key="line", on_chart_event=on_line)

    def move(e: kv.Event) -> None:
        moving.y = 1 if (moving.y or 0) > 4 else 7

    bars = kv.BarChart(
        [kv.BarChartGroup([kv.BarChartRod(to_y=v, width=24, color="primary", border_radius=4, bg_to_y=10)], x=i)
         for i, v in enumerate([4, 9, 5])],
        bottom_axis=axis("Quarter"), max_y=10, height=220, key="bars",
        on_chart_event=on_bars)
    pie = kv.PieChart(
        [kv.PieChartSection(value=40, color="primary", title="40%", radius=60),
         kv.PieChartSection(value=30, color="tertiary", title="30%", radius=55),
         kv.PieChartSection(value=30, color="secondary", title="30%", radius=50)],
        center_space_radius=40, sections_space=3, start_degree_offset=-90, height=220, key="pie",
        on_chart_event=on_pie)
    page.add(last, kv.FilledButton("Move the last point", key="move", on_click=move), line, bars, pie)


if __name__ == "__main__":
    kv.app(main)
