"""The navigation family with the real program and the example app: a press on the navigation bar
writes its new index back and its handler switches the body of the page."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "navigation" / "main.py").read_text()


def test_the_navigation_bar_switches_the_body_of_the_page(started):
    app, program = started(APP)
    assert program.attribute("key=body", "value") == "Inbox"
    program.click("key=nav")  # the middle of three destinations
    program.wait_for_attribute("key=body", "value", "Explore")
    assert program.attribute("key=nav", "selectedindex") == "1"
    assert program.attribute("key=last", "value") == "navigation 1"
