"""The pickers family with the real program and the example app: a Python handler opens the date
picker, Escape leaves it and the app hears "dismiss" with the value as ISO 8601 (written back
first, with "open" false); the time picker left by Escape sends "dismiss" with the starting time;
a day chosen with the keys and confirmed by Tab to OK sends "change"; an iOS-style wheel turned
with the arrow keys sends "change" with each row it rests on."""
import time
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "pickers" / "main.py").read_text()


def press(program, key: str) -> None:
    program.send(f"press {key}")
    program.expect("pressed ")


def test_picker_dialogs_open_from_python_and_end_by_the_user(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Nothing yet"

    # Escape leaves the date picker: "dismiss" carries the value as ISO 8601, written back first.
    program.click("key=open_date")
    program.wait_for_attribute("key=date", "open", "true")
    press(program, "escape")
    program.wait_for_attribute("key=last", "value", "date dismissed 2024-05-01T00:00:00.000")
    program.wait_for_attribute("key=date", "open", "false")
    program.wait_for_attribute("key=date", "value", "2024-05-01T00:00:00.000")

    # The hour has the keys; Escape leaves with the starting time.
    program.click("key=open_time")
    program.wait_for_attribute("key=time", "open", "true")
    press(program, "up")
    press(program, "escape")
    program.wait_for_attribute("key=last", "value", "time dismissed 9:5")


def test_a_day_chosen_by_keyboard_is_confirmed_from_the_ok_button(started):
    app, program = started(APP)
    program.click("key=open_date")
    program.wait_for_attribute("key=date", "open", "true")
    press(program, "right")  # the calendar has the keys: 2 May
    press(program, "return")  # picks it
    press(program, "tab")  # Cancel
    press(program, "tab")  # OK
    press(program, "return")
    program.wait_for_attribute("key=last", "value", "date 2024-05-02T00:00:00.000")
    assert program.attribute("key=date", "value") == "2024-05-02T00:00:00.000"
    assert program.attribute("key=date", "open") == "false"


def test_an_ios_wheel_turned_by_the_arrow_keys(started):
    app, program = started(APP)
    # Once the window has its size (the page is laid out before it has one).
    deadline = time.monotonic() + 30
    while program.attribute("page", "height") in ("", "0.0"):
        assert time.monotonic() < deadline, program.log()
        time.sleep(0.05)
    # Tab past the two buttons to the wheel, which starts on Cherry.
    for _ in range(3):
        press(program, "tab")
    press(program, "down")
    program.wait_for_attribute("key=last", "value", "fruit Grape")
    assert program.attribute("key=fruit", "selectedindex") == "3"
    press(program, "up")
    press(program, "up")
    program.wait_for_attribute("key=last", "value", "fruit Banana")
