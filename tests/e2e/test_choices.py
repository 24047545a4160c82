"""The choice family with the real program and the example app: a press on a check box, a switch
and a radio, and a tap on a slider's track reach their handlers, each after the client wrote the
new value back, so the handler reads the value from its control."""
from pathlib import Path

APP = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "choices" / "main.py").read_text()


def test_choices_write_their_values_back_before_their_handlers_run(started):
    app, program = started(APP)
    assert program.attribute("key=last", "value") == "Choose something"
    program.click("key=agree")
    program.wait_for_attribute("key=last", "value", "agree true")
    assert "agree=true" in program.attribute("key=summary", "value")
    program.click("key=wifi")
    program.wait_for_attribute("key=last", "value", "wifi false")
    program.click("key=large")
    program.wait_for_attribute("key=last", "value", "size l")
    assert program.attribute("key=size", "value") == "l"
    program.click("key=volume")  # the track's middle: 5 of 0..10
    program.wait_for_attribute("key=last", "value", "volume")
    assert program.attribute("key=volume", "value") == "5.0"
    assert "volume=5.0" in program.attribute("key=summary", "value")
