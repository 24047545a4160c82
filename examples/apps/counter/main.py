"""A counter: a number and three buttons.

    python3 -m kelvane run examples/apps/counter

test_counter.py beside it tests it with the real program (kelvane.testing).
"""
import kelvane as kv


def main(page: kv.Page) -> None:
    page.title = "Counter"
    count = kv.Text("0", key="count", size=48, weight="bold", color="primary")

    def change(by: int):
        def handler(e: kv.Event) -> None:
            count.value = str(int(count.value or "0") + by)  # sent when the handler returns
        return handler

    def reset(e: kv.Event) -> None:
        count.value = "0"

    page.views[0].horizontal_alignment = "center"
    page.views[0].vertical_alignment = "center"
    page.add(
        count,
        kv.Row([kv.FilledTonalButton("−1", key="minus", on_click=change(-1)),
                kv.FilledButton("+1", key="plus", on_click=change(+1))], alignment="center", spacing=12),
        kv.ElevatedButton("Reset", key="reset", on_click=reset),
    )


if __name__ == "__main__":
    kv.app(main)
