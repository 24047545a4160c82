"""The buttons family with the real program and the example app: a press reaches its handler,
a chip's selection is written back before its handler runs, a segmented button's new
selection arrives as a list, and a menu entry showing a control of its own is chosen like any
other."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "buttons" / "main.py").read_text()


def test_buttons_send_their_events_to_the_example_app(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Press something"
    program.click("key=filled")
    program.wait_for_attribute("key=last", "value", "filled")
    program.click("key=chip")
    program.wait_for_attribute("key=last", "value", "chip True")
    assert program.attribute("key=chip", "selected") == "true"
    program.click("key=segments")  # the middle segment
    program.wait_for_attribute("key=last", "value", "segments ['week']")
    assert program.attribute("key=segments", "selected") == '["week"]'
    program.click("key=menu")
    program.wait_for_attribute("key=last", "value", "menu open")
    program.click("key=menu_theme")  # the entry's own content, in the open menu
    program.wait_for_attribute("key=last", "value", "theme, then menu select")
