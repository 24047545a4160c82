"""Lists, tiles and tables: a settings list with tiles, an expansion tile, a panel list and a
sortable, selectable table of fruit, and a line saying what the last one sent.

    python3 -m kelvane run examples/apps/lists
"""
from typing import Any, Callable

import kelvane as kv

FRUIT = [("Apples", 3, 1.20), ("Pears", 12, 0.80), ("Plums", 140, 0.15), ("Cherries", 75, 0.05),
         ("Quinces", 2, 2.10)]


def main(page: kv.Page) -> None:
    page.title = "Lists"
    page.views[0].scroll = "auto"  # the view scrolls its controls
    last = kv.Text("Tap something", key="last", size=18)

    def say(what: str):
        def handler(e: kv.Event) -> None:
            value = "" if e.value is None else f" {e.value}"
            last.value = f"{what}{value}"
        return handler

    wifi = kv.ListTile(kv.Text("Wi-Fi"), key="wifi", leading=kv.Icon("wifi"),
                       subtitle=kv.Text("Connected to Home"), trailing=kv.Icon("chevron_right"),
                       on_click=say("wifi"))
    airplane = kv.ListTile(kv.Text("Airplane mode"), key="airplane", leading=kv.Icon("airplanemode_active"),
                           selected=False, on_click=lambda e: toggle_airplane())

    def toggle_airplane() -> None:
        airplane.selected = not airplane.selected
        last.value = f"airplane {airplane.selected}"

    details = kv.ExpansionTile(kv.Text("Advanced"), key="advanced", subtitle=kv.Text("Proxy, DNS"),
                               controls=[kv.ListTile(kv.Text("Proxy"), on_click=say("proxy")),
                                         kv.ListTile(kv.Text("Private DNS"), on_click=say("dns"))],
                               on_change=say("advanced"))
    def panel_toggled(e: kv.Event) -> None:
        # The panel's new state is written back before this runs.
        last.value = f"panel {e.value} {panels.controls[e.value].expanded}"

    panels = kv.ExpansionPanelList(
        key="panels",
        controls=[kv.ExpansionPanel(header=kv.ListTile(kv.Text("Shipping"), key="shipping-header"),
                                    can_tap_header=True, key="shipping",
                                    content=kv.ListTile(kv.Text("Free over 50"), subtitle=kv.Text("3-5 days"))),
                  kv.ExpansionPanel(header=kv.ListTile(kv.Text("Returns")), can_tap_header=True,
                                    content=kv.ListTile(kv.Text("Within 30 days")))],
        on_change=panel_toggled)

    rows: dict[str, kv.DataRow] = {}
    amount = kv.DataColumn(kv.Text("Amount"), numeric=True, on_sort=lambda e: sort(e))
    table = kv.DataTable(key="fruit", show_checkbox_column=True,
                         columns=[kv.DataColumn(kv.Text("Fruit"), on_sort=lambda e: sort(e)), amount,
                                  kv.DataColumn(kv.Text("Price"), numeric=True, on_sort=lambda e: sort(e))])

    def selection_handler(row: kv.DataRow, name: str) -> Callable[[kv.Event[Any]], None]:
        return lambda e: select(row, name, e.value)

    def select(row: kv.DataRow, name: str, value: object) -> None:
        # The table shows the new selection once it is written here.
        row.selected = value in (True, "true")
        last.value = f"select {name} {row.selected}"

    for i, (name, count, price) in enumerate(FRUIT):
        row = kv.DataRow(key=f"row-{name.lower()}", cells=[
            kv.DataCell(kv.Text(name, key=f"cell-{name.lower()}")), kv.DataCell(kv.Text(str(count))),
            kv.DataCell(kv.Text(f"{price:.2f}"))])
        row.on_select_changed = selection_handler(row, name)
        rows[name] = row
        table.rows.append(row)

    def sort(e: kv.Event) -> None:
        column, ascending = e.value.i or 0, bool(e.value.a)
        key = [lambda f: f[0], lambda f: f[1], lambda f: f[2]][column]
        order = sorted(FRUIT, key=key, reverse=not ascending)
        table.rows[:] = [rows[f[0]] for f in order]
        table.sort_column_index = column
        table.sort_ascending = ascending
        last.value = f"sort {column} {ascending}"

    page.add(last, wifi, airplane, details, kv.Divider(), panels, table)


if __name__ == "__main__":
    kv.app(main)
