"""The text inputs with the real program and the example app: typed keys reach the change
handler with the value already written back, Enter submits, and a suggestion chosen from the
list arrives with its position written before the handler runs."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "text_inputs" / "main.py").read_text()


def test_typing_and_choosing_reach_the_example_app(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Type something"
    program.click("key=name")
    program.send("type ada lovelace")
    program.expect("typed ")
    program.wait_for_attribute("key=last", "value", "name Ada Lovelace")
    assert program.attribute("key=name", "value") == "Ada Lovelace"
    program.send("press return")
    program.expect("pressed ")
    program.wait_for_attribute("key=last", "value", "submit Ada Lovelace (Ada Lovelace)")
    # The auto-complete field: type, go down the list, choose.
    program.click("key=fruit")
    program.send("type ap")
    program.expect("typed ")
    program.send("press down")
    program.expect("pressed ")
    program.send("press down")
    program.expect("pressed ")
    program.send("press return")
    program.expect("pressed ")
    program.wait_for_attribute("key=last", "value", "fruit Apricot at 1")
    assert program.attribute("key=fruit", "selectedindex") == "1"
