"""The dialogs family with the real program and the example app: a Python handler opens the
alert dialog, a click on its action makes the handler close it, and the client writes "open"
back as false and sends "dismiss", which the app's handler sees; a snack bar says it is visible."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "dialogs" / "main.py").read_text()


def test_a_dialog_opened_by_python_closes_by_its_action_and_python_hears_dismiss(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Nothing yet"
    program.click("key=open_dialog")
    program.wait_for_attribute("key=dialog", "open", "true")
    program.click("key=keep")
    program.wait_for_attribute("key=last", "value", "keep then dismiss")
    assert program.attribute("key=dialog", "open") == "false"
    # It opens again after a dismissal.
    program.click("key=open_dialog")
    program.wait_for_attribute("key=dialog", "open", "true")
    program.click("key=delete")
    program.wait_for_attribute("key=dialog", "open", "false")
    program.click("key=open_snack")
    program.wait_for_attribute("key=last", "value", "snack visible")
    assert program.attribute("key=snack", "open") == "false"
