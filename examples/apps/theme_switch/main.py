"""A light/dark switch that the app remembers in the client's storage.

    python3 -m kelvane run examples/apps/theme_switch
"""
import kelvane as kv


async def main(page: kv.Page) -> None:
    page.title = "Light and dark"
    page.theme = kv.Theme(color_scheme_seed="teal")
    page.dark_theme = kv.Theme(color_scheme_seed="teal")
    label = kv.Text(size=20)
    button = kv.FilledButton()

    def show(mode: kv.ThemeMode) -> None:
        page.theme_mode = mode
        label.value = f"The page is {mode.value}."
        button.text = "Go light" if mode is kv.ThemeMode.DARK else "Go dark"

    async def toggle(e: kv.Event) -> None:
        mode = kv.ThemeMode.LIGHT if page.theme_mode is kv.ThemeMode.DARK else kv.ThemeMode.DARK
        show(mode)
        page.update()
        await page.client_storage.set("theme_switch.mode", mode.value)

    button.on_click = toggle
    show(kv.ThemeMode.LIGHT)
    page.views[0].horizontal_alignment = "center"
    page.views[0].vertical_alignment = "center"
    page.add(kv.Container(kv.Column([label, button], horizontal_alignment="center", spacing=16),
                          padding=24, border_radius=16, bgcolor="surfaceContainer"))
    saved = await page.client_storage.get("theme_switch.mode")
    if saved in ("light", "dark"):
        show(kv.ThemeMode(saved))
        page.update()


if __name__ == "__main__":
    kv.app(main)
