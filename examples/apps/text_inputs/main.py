"""Text inputs: a text field that echoes what is typed, a password, an auto-complete field and a
search bar, and a line saying what the last one sent.

    python3 -m kelvane run examples/apps/text_inputs
"""
import kelvane as kv

FRUIT = ["Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Grape", "Kiwi", "Mango", "Pineapple"]


def main(page: kv.Page) -> None:
    page.title = "Text inputs"
    last = kv.Text("Type something", key="last", size=18)

    def changed(e: kv.Event) -> None:
        last.value = f"name {e.value}"

    def submitted(e: kv.Event) -> None:
        last.value = f"submit {e.value} ({name.value})"

    def chosen(e: kv.Event) -> None:
        last.value = f"fruit {e.value.key} at {fruit.selected_index}"

    def searched(e: kv.Event) -> None:
        search.close_view(text=e.value)
        last.value = f"search {e.value}"

    name = kv.TextField(label="Name", hint_text="Your name", capitalization="words", key="name",
                        helper_text="Enter submits", on_change=changed, on_submit=submitted, width=320)
    fruit = kv.AutoComplete(label="Fruit", key="fruit", width=320,
                            suggestions=[{"key": f, "value": f.lower()} for f in FRUIT], on_select=chosen)
    search = kv.SearchBar(bar_hint_text="Search fruit", key="search", on_submit=searched,
                          controls=[kv.Text(f) for f in FRUIT[:4]])
    page.add(
        last,
        name,
        kv.TextField(label="Password", password=True, can_reveal_password=True, width=320),
        kv.TextField(label="Notes", multiline=True, min_lines=3, counter_text="{value_length}/{max_length}",
                     max_length=200, width=320),
        kv.CupertinoTextField(placeholder_text="iOS style", clear_button_visibility_mode="editing", width=320),
        fruit,
        search,
        kv.SelectionArea(kv.Text("This text can be selected and copied.")),
    )


if __name__ == "__main__":
    kv.app(main)
