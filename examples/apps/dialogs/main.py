"""Dialogs and overlays: an alert dialog, a bottom sheet, a snack bar and a banner opened from
buttons, an iOS-style action sheet and context menu, and a line saying what happened last.

    python3 -m kelvane run examples/apps/dialogs
"""
import kelvane as kv


def main(page: kv.Page) -> None:
    page.title = "Dialogs"
    last = kv.Text("Nothing yet", key="last", size=18)

    def say(what: str):
        def handler(e: kv.Event) -> None:
            last.value = what
        return handler

    def close_dialog(e: kv.Event) -> None:
        last.value = "keep"
        dialog.open = False

    dialog = kv.AlertDialog(
        key="dialog", title="Delete the draft?", icon=kv.Icon("delete"),
        content=kv.Text("The draft goes for good."),
        actions=[kv.TextButton("Keep", key="keep", on_click=close_dialog),
                 kv.TextButton("Delete", key="delete", on_click=lambda e: setattr(dialog, "open", False))],
        on_dismiss=lambda e: setattr(last, "value", (last.value or "") + " then dismiss"))
    sheet = kv.BottomSheet(
        kv.Container(kv.Column([kv.Text("A bottom sheet", size=20), kv.Text("Drag it down or tap outside.")],
                               tight=True), padding=24),
        key="sheet", show_drag_handle=True, enable_drag=True, on_dismiss=say("sheet dismiss"))
    snack = kv.SnackBar(kv.Text("Draft archived"), key="snack", action="Undo", on_action=say("undo"),
                        on_visible=say("snack visible"))
    banner = kv.Banner(kv.Text("You are offline."), leading=kv.Icon("wifi_off"), key="banner",
                       actions=[kv.TextButton("Dismiss", on_click=lambda e: setattr(banner, "open", False))])
    page.overlay.extend([dialog, sheet, snack, banner])

    def open_(control):
        def handler(e: kv.Event) -> None:
            control.open = True
        return handler

    page.add(
        last,
        kv.Row([kv.FilledButton("Dialog", key="open_dialog", on_click=open_(dialog)),
                kv.FilledButton("Sheet", key="open_sheet", on_click=open_(sheet)),
                kv.FilledButton("Snack bar", key="open_snack", on_click=open_(snack)),
                kv.FilledButton("Banner", key="open_banner", on_click=open_(banner))], spacing=8, wrap=True),
        kv.Row([
            kv.CupertinoActionSheet(
                title=kv.Text("Photo"), message=kv.Text("What to do with it"),
                actions=[kv.CupertinoActionSheetAction("Save", is_default_action=True, on_click=say("save")),
                         kv.CupertinoActionSheetAction("Delete", is_destructive_action=True, on_click=say("delete"))],
                cancel=kv.CupertinoActionSheetAction("Cancel", on_click=say("cancel")), width=300),
            kv.Column([
                kv.CupertinoActivityIndicator(radius=16),
                kv.CupertinoContextMenu(
                    content=kv.Container(kv.Text("Long press me"), width=160, height=90, bgcolor="primaryContainer",
                                         border_radius=12, alignment=kv.Alignment(0, 0)),
                    actions=[kv.CupertinoContextMenuAction("Copy", trailing_icon="content_copy", on_click=say("copy")),
                             kv.CupertinoContextMenuAction("Delete", is_destructive_action=True,
                                                           on_click=say("menu delete"))]),
            ], spacing=20),
        ], spacing=40, vertical_alignment="start"),
    )


if __name__ == "__main__":
    kv.app(main)
