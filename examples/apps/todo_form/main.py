"""A small form: a text built from a few choices, and a list that grows and shrinks.

The client has no text input yet, so the form composes an entry from buttons.

    python3 -m kelvane run examples/apps/todo_form
"""
import itertools

import kelvane as kv

VERBS = ["Buy", "Call", "Write"]
THINGS = ["milk", "Ada", "the report"]


def main(page: kv.Page) -> None:
    page.title = "To do"
    choice = {"verb": VERBS[0], "thing": THINGS[0]}
    preview = kv.Text(size=20)
    items = kv.Column(spacing=8)
    numbers = itertools.count(1)

    def refresh_preview() -> None:
        preview.value = f"{choice['verb']} {choice['thing']}"

    def pick(part: str, value: str):
        def handler(e: kv.Event) -> None:
            choice[part] = value
            refresh_preview()
        return handler

    def add(e: kv.Event) -> None:
        row = kv.Row(vertical_alignment="center")
        row.controls = [kv.Text(f"{next(numbers)}. {preview.value}", expand=1),
                        kv.FilledTonalButton("Done", on_click=lambda e: items.controls.remove(row))]
        items.controls.insert(0, row)  # newest first: sent as one insertion at position 0

    refresh_preview()
    page.add(
        kv.Container(kv.Column([
            kv.Text("New entry", weight="bold"),
            kv.Row([kv.ElevatedButton(v, on_click=pick("verb", v)) for v in VERBS]),
            kv.Row([kv.ElevatedButton(t, on_click=pick("thing", t)) for t in THINGS]),
            kv.Row([preview, kv.FilledButton("Add", on_click=add)], vertical_alignment="center", spacing=16),
        ]), padding=16, bgcolor="surfaceContainerHighest", border_radius=12),
        items,
    )


if __name__ == "__main__":
    kv.app(main)
