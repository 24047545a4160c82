"""Buttons: every kind of the family, and a line saying what the last one sent.

    python3 -m kelvane run examples/apps/buttons
"""
import kelvane as kv


def main(page: kv.Page) -> None:
    page.title = "Buttons"
    last = kv.Text("Press something", key="last", size=18)

    def say(what: str):
        def handler(e: kv.Event) -> None:
            value = "" if e.value is None else f" {e.value}"
            last.value = f"{what}{value}"
        return handler

    def menu_select(e: kv.Event) -> None:
        # The chosen entry's own handler ran first.
        last.value = f"{last.value}, then menu select"

    menu = kv.PopupMenuButton(
        items=[kv.PopupMenuItem("Copy", icon="content_copy", on_click=say("copy")),
               kv.PopupMenuItem("Word wrap", checked=True, on_click=say("wrap")),
               kv.PopupMenuItem(),
               kv.PopupMenuItem(content=kv.Row([kv.Icon("palette"), kv.Text("Theme…", key="menu_theme")], spacing=12),
                                key="theme", on_click=say("theme")),
               kv.PopupMenuItem("Quit", on_click=say("quit"))],
        key="menu", on_open=say("menu open"), on_select=menu_select, on_cancel=say("menu cancel"),
        menu_padding=kv.Padding(0, 8, 0, 8), popup_animation_style={"duration": 150, "curve": "easeOut"})
    page.add(
        last,
        kv.Row([kv.ElevatedButton("Elevated", key="elevated", on_click=say("elevated")),
                kv.FilledButton("Filled", icon="add", key="filled", on_click=say("filled")),
                kv.FilledTonalButton("Tonal", on_click=say("tonal")),
                kv.OutlinedButton("Outlined", on_click=say("outlined")),
                kv.TextButton("Text", on_click=say("text"))], spacing=8, wrap=True),
        kv.Row([kv.IconButton("favorite_border", selected_icon="favorite", on_click=say("icon")),
                kv.FloatingActionButton(icon="edit", mini=True, on_click=say("fab")),
                kv.CupertinoButton("iOS style", on_click=say("cupertino")),
                menu], spacing=8),
        kv.Row([kv.Chip(kv.Text("Selectable"), key="chip", on_select=say("chip"),
                        select_animation_style={"duration": 150}, leading_drawer_animation_style={"duration": 150}),
                kv.Chip(kv.Text("Deletable"), on_delete=say("delete"), delete_button_tooltip="Remove",
                        label_style={"italic": True})], spacing=8),
        kv.SegmentedButton(segments=[kv.Segment("day", label=kv.Text("Day")),
                                     kv.Segment("week", label=kv.Text("Week")),
                                     kv.Segment("month", label=kv.Text("Month"))],
                           selected=["day"], key="segments", on_change=say("segments")),
        kv.CupertinoSlidingSegmentedButton([kv.Text("One"), kv.Text("Two")], selected_index=0,
                                           on_change=say("sliding")),
    )


if __name__ == "__main__":
    kv.app(main)
