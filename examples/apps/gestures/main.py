"""Gestures: a pad that reports taps and moves a dot along a pan, a card to drop on one of two
targets, a list whose rows are swiped away after asking, and a picture to pan and zoom.

    python3 -m kelvane run examples/apps/gestures
"""
import kelvane as kv


def main(page: kv.Page) -> None:
    page.title = "Gestures"
    status = kv.Text("Tap or drag on the pad", key="status")

    # A pad: taps say where they landed; a pan moves the dot, at most one update per 16 ms.
    dot = kv.Container(width=24, height=24, bgcolor="primary", border_radius=12, left=88, top=38)

    def tapped_down(e: kv.Event[kv.PointerDownEvent]) -> None:
        status.value = f"down by {e.value.kind} at {e.value.lx:.0f}, {e.value.ly:.0f}"

    def tapped(e: kv.Event) -> None:
        status.value = (status.value or "") + " — tap"

    def panned(e: kv.Event[kv.DragUpdateEvent]) -> None:
        dot.left = min(176, max(0, (dot.left or 0) + (e.value.dx or 0)))
        dot.top = min(76, max(0, (dot.top or 0) + (e.value.dy or 0)))

    pad = kv.GestureDetector(
        kv.Container(kv.Stack([dot]), width=200, height=100, bgcolor="surfacecontainerhighest", border_radius=12),
        key="pad", on_tap_down=tapped_down, on_tap=tapped, on_pan_update=panned, drag_interval=16,
        mouse_cursor="click")

    # Drag and drop: only the target of the card's group takes it.
    def accepted(e: kv.Event[kv.DragTargetEvent]) -> None:
        target = e.control
        assert isinstance(target, kv.DragTarget) and isinstance(target.content, kv.Container)
        target.content.bgcolor = "primarycontainer"
        status.value = f"{e.value.src_id} dropped on {target.group}"

    card = kv.Draggable(kv.Container(kv.Text("Card"), width=80, height=60, bgcolor="tertiarycontainer", padding=8),
                        group="fruit", content_feedback=kv.Container(width=80, height=60, bgcolor="tertiary"))
    targets = [kv.DragTarget(kv.Container(kv.Text(group), width=100, height=60, bgcolor="surfacecontainer", padding=8),
                             group=group, on_accept=accepted) for group in ("fruit", "stones")]

    # Rows swiped away after the app agrees; "keep" rows come back.
    rows = kv.Column(spacing=4)

    async def confirm(e: kv.Event[str]) -> None:
        row = e.control
        assert isinstance(row, kv.Dismissible)
        await row.confirm_dismiss(dismiss=row.key != "keep me")

    def gone(e: kv.Event[str]) -> None:
        rows.controls.remove(e.control)
        status.value = f"swiped {e.value}"

    for name in ("Swipe me", "Swipe me too", "keep me"):
        rows.controls.append(kv.Dismissible(
            kv.Container(kv.Text(name), padding=12, bgcolor="surfacecontainerhigh"), key=name,
            background=kv.Container(bgcolor="primarycontainer"),
            secondary_background=kv.Container(bgcolor="errorcontainer"),
            on_confirm_dismiss=confirm, on_dismiss=gone))

    viewer = kv.InteractiveViewer(
        kv.Container(kv.Text("Scroll to zoom, drag to pan", size=20), bgcolor="secondarycontainer", padding=20),
        width=300, height=120, max_scale=4, boundary_margin=20)

    page.add(status, pad, kv.Row([card, *targets], spacing=16), rows,
             kv.Semantics(viewer, label="A picture to pan and zoom", container=True))


if __name__ == "__main__":
    kv.app(main)
