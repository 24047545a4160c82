"""Kelvane's demo: a counter, a list of notes, and a light/dark switch the app remembers.

README's run command packs this directory (with the kelvane package) and starts it inside the
kelvane program. To work on it with hot reload instead:

    cd python && /usr/bin/python3 -m kelvane run ../examples/demo
"""
import itertools
from typing import Any

import kelvane as kv

NOTES = ["Buy milk", "Call Ada", "Write the report", "Water the plants", "Book the train"]
MODE_KEY = "demo.theme_mode"


def card(*controls: kv.Control, **column: Any) -> kv.Container:
    return kv.Container(kv.Column(list(controls), spacing=12, **column), padding=20, border_radius=16,
                        bgcolor="surfaceVariant", width=560)


async def main(page: kv.Page) -> None:
    page.title = "Kelvane demo"
    page.theme = kv.Theme(color_scheme_seed="indigo")
    page.dark_theme = kv.Theme(color_scheme_seed="indigo")
    page.views[0].padding = kv.Padding.all(24)
    page.views[0].spacing = 16

    # The counter.
    count = kv.Text("0", size=32, weight="bold", key="count")

    def step(by: int):
        def handler(e: kv.Event) -> None:
            count.value = str(int(count.value or "0") + by)
        return handler

    counter = card(
        kv.Row([kv.Text("Counter", size=20, weight="w500", width=120),
                kv.ElevatedButton("−1", on_click=step(-1), key="minus"), count,
                kv.ElevatedButton("+1", on_click=step(1), key="plus"),
                kv.FilledTonalButton("Reset", on_click=lambda e: setattr(count, "value", "0"), key="reset")],
               spacing=16, vertical_alignment="center"),
    )

    # The notes: the next idea comes from a fixed list; "Done" removes a note.
    ideas = itertools.cycle(NOTES)
    numbers = itertools.count(1)
    next_note = kv.Text(next(ideas), size=16, width=200, key="next-note")
    notes = kv.ListView(spacing=8, height=200, key="notes")
    summary = kv.Text("No notes yet.", color="onSurfaceVariant", key="summary")

    def refresh_summary() -> None:
        n = len(notes.controls)
        summary.value = "No notes yet." if n == 0 else f"{n} note{'s' if n != 1 else ''}."

    def add_note(e: kv.Event) -> None:
        row = kv.Row(vertical_alignment="center", spacing=12)

        def done(e: kv.Event) -> None:
            notes.controls.remove(row)
            refresh_summary()

        row.controls = [kv.Text(f"{next(numbers)}. {next_note.value}", width=400),
                        kv.FilledTonalButton("Done", on_click=done)]
        notes.controls.insert(0, row)  # newest first
        next_note.value = next(ideas)
        refresh_summary()

    notes_card = card(
        kv.Text("Notes", size=20, weight="w500"),
        kv.Row([next_note, kv.FilledButton("Add", on_click=add_note, key="add-note")],
               spacing=16, vertical_alignment="center"),
        summary,
        notes,
    )

    # Light and dark: the choice is kept in the client's storage.
    theme_button = kv.FilledButton(key="theme")

    def show(mode: kv.ThemeMode) -> None:
        page.theme_mode = mode
        theme_button.text = "Go light" if mode is kv.ThemeMode.DARK else "Go dark"

    async def toggle_theme(e: kv.Event) -> None:
        mode = kv.ThemeMode.LIGHT if page.theme_mode is kv.ThemeMode.DARK else kv.ThemeMode.DARK
        show(mode)
        page.update()
        await page.client_storage.set(MODE_KEY, mode.value)

    theme_button.on_click = toggle_theme
    show(kv.ThemeMode.LIGHT)

    page.add(
        kv.Row([kv.Text("Kelvane demo", size=28, weight="bold", expand=1), theme_button],
               vertical_alignment="center"),
        counter,
        notes_card,
    )
    saved = await page.client_storage.get(MODE_KEY)
    if saved in ("light", "dark"):
        show(kv.ThemeMode(saved))
        page.update()


if __name__ == "__main__":
    kv.app(main)
