"""Choices: check boxes, switches, radios, sliders and dropdowns, and a line saying what the last
one sent. The controls' values come back as they change (the client writes them back before each
event), so the summary below reads them straight from the controls.

    python3 -m kelvane run examples/apps/choices
"""
import kelvane as kv


def main(page: kv.Page) -> None:
    page.title = "Choices"
    last = kv.Text("Choose something", key="last", size=18)
    summary = kv.Text("", key="summary")

    agree = kv.Checkbox("I agree", key="agree")
    maybe = kv.Checkbox("Maybe", tristate=True, key="maybe")
    wifi = kv.Switch("Wi-Fi", key="wifi", value=True)
    size = kv.RadioGroup(kv.Row([kv.Radio("Small", value="s", key="small"),
                                 kv.Radio("Medium", value="m", key="medium"),
                                 kv.Radio("Large", value="l", key="large")]),
                         value="m", key="size")
    volume = kv.Slider(min=0, max=10, divisions=10, value=3, label="{value}", key="volume", width=300)
    price = kv.RangeSlider(min=0, max=100, start_value=20, end_value=80, key="price", width=300)
    fruit = kv.Dropdown(label="Fruit", key="fruit",
                        options=[kv.DropdownOption("apple", text="Apple", leading_icon="eco"),
                                 kv.DropdownOption("pear", text="Pear"),
                                 kv.DropdownOption("plum", text="Plum")])

    def show_summary() -> None:
        summary.value = (f"agree={agree.value} maybe={maybe.value!r} wifi={wifi.value} size={size.value} "
                         f"volume={volume.value} price={price.start_value}-{price.end_value} fruit={fruit.value}")

    def say(what: str):
        def handler(e: kv.Event) -> None:
            value = "" if e.data is None else f" {e.data}"
            last.value = f"{what}{value}"
            show_summary()
        return handler

    agree.on_change = say("agree")
    maybe.on_change = say("maybe")
    wifi.on_change = say("wifi")
    size.on_change = say("size")
    volume.on_change = say("volume")
    volume.on_change_end = say("volume end")
    price.on_change = say("price")
    fruit.on_change = say("fruit")
    show_summary()
    page.add(last, kv.Row([agree, maybe, wifi], spacing=16), size, volume, price, fruit, summary)


if __name__ == "__main__":
    kv.app(main)
