"""Pickers: the Material 3 date and time picker dialogs opened from buttons, and the iOS-style
date, timer and item wheels in place, with a line saying what was picked last.

    python3 -m kelvane run examples/apps/pickers
"""
import kelvane as kv


def main(page: kv.Page) -> None:
    page.title = "Pickers"
    last = kv.Text("Nothing yet", key="last", size=18)

    def say(what: str):
        def handler(e: kv.Event) -> None:
            last.value = f"{what} {e.data}" if e.data else what
        return handler

    date = kv.DatePicker(key="date", value="2024-05-01", first_date="2024-01-01", last_date="2024-12-31",
                         on_change=say("date"), on_dismiss=say("date dismissed"),
                         on_entry_mode_change=say("date mode"))
    time = kv.TimePicker(key="time", value="9:05", on_change=say("time"), on_dismiss=say("time dismissed"),
                         on_entry_mode_change=say("time mode"))
    page.overlay.extend([date, time])

    def open_(control):
        def handler(e: kv.Event) -> None:
            control.open = True
        return handler

    fruits = ["Apple", "Banana", "Cherry", "Grape", "Mango", "Orange", "Peach"]
    page.add(
        last,
        kv.Row([kv.FilledButton("Pick a date", key="open_date", on_click=open_(date)),
                kv.FilledButton("Pick a time", key="open_time", on_click=open_(time))], spacing=8),
        kv.Row([
            kv.CupertinoPicker([kv.Text(f) for f in fruits], key="fruit", selected_index=2, width=160, height=216,
                               looping=True, on_change=lambda e: setattr(last, "value", f"fruit {fruits[int(e.data or 0)]}")),
            kv.CupertinoTimerPicker(key="timer", value=90, width=320, height=216, on_change=say("timer")),
            kv.CupertinoDatePicker(key="when", value="2024-05-01T09:30", date_picker_mode="dateAndTime",
                                   minute_interval=5, width=360, height=216, on_change=say("when")),
        ], spacing=24, wrap=True),
    )


if __name__ == "__main__":
    kv.app(main)
