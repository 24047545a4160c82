"""Navigation: an app bar whose menu button opens a drawer, a navigation bar that switches the
body of the page, tabs, and a menu bar; a line says what the last one sent.

    python3 -m kelvane run examples/apps/navigation
"""
import kelvane as kv

SECTIONS = ["Inbox", "Explore", "Saved"]


def main(page: kv.Page) -> None:
    page.title = "Navigation"
    view = page.views[0]
    body = kv.Text(SECTIONS[0], key="body", size=28)
    last = kv.Text("Choose something", key="last")

    def say(what: str):
        def handler(e: kv.Event) -> None:
            value = "" if e.value is None else f" {e.value}"
            last.value = f"{what}{value}"
        return handler

    def switch(e: kv.Event[int]) -> None:
        body.value = SECTIONS[e.value]
        drawer.selected_index = e.value
        last.value = f"navigation {e.value}"

    view.app_bar = kv.AppBar(title=kv.Text("Mail", size=22),
                             actions=[kv.IconButton("search", on_click=say("search"))])
    drawer = kv.NavigationDrawer(
        [kv.Text("Mail", size=14),
         *[kv.NavigationDrawerDestination(name, icon=icon) for name, icon in
           zip(SECTIONS, ["inbox", "explore", "bookmark_border"])]],
        on_change=switch)
    view.drawer = drawer
    view.navigation_bar = kv.NavigationBar(
        [kv.NavigationBarDestination("Inbox", icon="inbox"),
         kv.NavigationBarDestination("Explore", icon="explore_outlined", selected_icon="explore"),
         kv.NavigationBarDestination("Saved", icon="bookmark_border", selected_icon="bookmark")],
        key="nav", on_change=switch)
    files = kv.SubMenuButton(
        kv.Text("File"),
        controls=[kv.MenuItemButton(kv.Text("New"), leading=kv.Icon("add"), on_click=say("new")),
                  kv.SubMenuButton(kv.Text("Open recent"),
                                   controls=[kv.MenuItemButton(kv.Text("notes.txt"), on_click=say("open"))]),
                  kv.MenuItemButton(kv.Text("Quit"), on_click=say("quit"))],
        on_open=say("file open"), on_close=say("file close"))
    page.add(
        kv.MenuBar([files, kv.SubMenuButton(kv.Text("Help"),
                                            controls=[kv.MenuItemButton(kv.Text("About"), on_click=say("about"))])]),
        body,
        last,
        kv.Tabs([kv.Tab("Day", content=kv.Text("Today's mail")),
                 kv.Tab("Week", content=kv.Text("This week's mail")),
                 kv.Tab("Month", content=kv.Text("This month's mail"))],
                height=120, on_change=say("tabs"), on_click=say("tab click")),
    )


if __name__ == "__main__":
    kv.app(main)
