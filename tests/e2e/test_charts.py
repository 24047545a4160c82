"""The charts family with the real program and the example app: a click on a bar reaches the app's
handler as a typed record naming the group, the rod and the stack item."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "charts" / "main.py").read_text()


def test_a_click_on_a_bar_reaches_the_handler_with_its_indexes(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Touch a chart"
    program.click("key=bars")  # the middle group's rod stands at the chart's centre
    program.wait_for_attribute("key=last", "value", "bars TapUpEvent group 1 rod 0 stack -1")
