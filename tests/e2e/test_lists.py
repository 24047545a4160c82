"""The lists family with the real program and the example app: a tile's click reaches its
handler, a panel's new state is written back before the list's handler runs, and a table row
asks for the selection the app has not yet given it, each time."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "lists" / "main.py").read_text()


def test_lists_send_their_events_to_the_example_app(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Tap something"
    program.click("key=wifi")
    program.wait_for_attribute("key=last", "value", "wifi")
    program.click("key=shipping-header")  # the whole header toggles, through the tile in it
    program.wait_for_attribute("key=last", "value", "panel 0 True")
    program.click("key=cell-pears")  # a cell without handlers: the tap is the row's
    program.wait_for_attribute("key=last", "value", "select Pears True")
    program.click("key=cell-pears")
    program.wait_for_attribute("key=last", "value", "select Pears False")
