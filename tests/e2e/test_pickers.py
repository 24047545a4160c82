"""The pickers family with the real program and the example app: a Python handler opens the date
picker, the keyboard picks the next day and confirms it and the app hears "change" with the ISO
text (written back first, with "open" false); the time picker left by Escape sends "dismiss" with
the starting time; a wheel of controls turned by a key reports the row it rests on and writes
"selectedIndex" back."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "pickers" / "main.py").read_text()


def test_pickers_open_from_python_end_by_the_user_and_wheels_report_their_rows(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Nothing yet"

    # The calendar has the keys: the next day, picked, then Tab to Cancel and OK.
    program.click("key=open_date")
    program.wait_for_attribute("key=date", "open", "true")
    for key in ("right", "return", "tab", "tab", "return"):
        program.send(f"press {key}")
    program.wait_for_attribute("key=last", "value", "date 2024-05-02T00:00:00.000")
    assert program.attribute("key=date", "open") == "false"
    assert program.attribute("key=date", "value") == "2024-05-02T00:00:00.000"

    # The hour has the keys; Escape leaves with the starting time.
    program.click("key=open_time")
    program.wait_for_attribute("key=time", "open", "true")
    program.send("press up")
    program.send("press escape")
    program.wait_for_attribute("key=last", "value", "time dismissed 9:5")

    program.click("key=fruit")
    program.send("press down")
    program.wait_for_attribute("key=last", "value", "fruit Grape")
    assert program.attribute("key=fruit", "selectedindex") == "3"
