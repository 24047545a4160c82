"""The timeline trace of a real session: `python3 -m kelvane run --trace FILE` writes one Chrome
trace-event file holding both sides, and a click reads in order from the Python handler to the
frame that shows its change."""
import json
import sys

from conftest import Program, free_port
from test_program import COUNTER


def spans(events, name, after=0.0):
    """The complete spans called `name` that start at or after `after` (µs), earliest first."""
    found = [e for e in events if e.get("ph") == "X" and e["name"] == name and float(e["ts"]) >= after]
    return sorted(found, key=lambda e: float(e["ts"]))


def end(span):
    return float(span["ts"]) + float(span["dur"])


def test_a_recorded_trace_holds_a_click_from_the_python_handler_to_its_frame_in_order(scratch, env):
    app_dir = scratch / "counter"
    app_dir.mkdir()
    (app_dir / "main.py").write_text(COUNTER)
    trace = scratch / "session.json"
    runner = Program([sys.executable, "-m", "kelvane", "run", "--trace", str(trace), str(app_dir),
                      "--port", str(free_port())], env)
    try:
        runner.expect("shown")
        runner.send("watch key=count")
        runner.click("key=add")
        runner.expect("frame ")
    finally:
        # SIGTERM to `run`, which stops the app and then the program; the program writes the trace.
        runner.stop()

    events = json.loads(trace.read_text())["traceEvents"]
    assert not (scratch / "session.json.python").exists(), "the Python side's spans were taken in"
    names = {e["name"] for e in events if e.get("ph") == "X"}
    assert {"start-up", "QML engine", "window", "main"} <= names, names

    # The click: handler → diff → send in Python, then receive → decode → reduce → apply → frame
    # in the program, each starting after the one before it ended.
    (handler,) = spans(events, "handler")
    chain = [handler]
    for name in ("diff", "send"):
        chain.append(spans(events, name, after=end(chain[-1]))[0])
    chain.append(spans(events, "receive", after=float(chain[-1]["ts"]))[0])  # sent while Python's span is open
    for name in ("decode", "reduce", "apply", "layout"):
        chain.append(spans(events, name, after=end(chain[-1]))[0])
    layout = chain[-1]
    (frame,) = [f for f in spans(events, "frame") if float(f["ts"]) <= float(layout["ts"]) and end(f) >= end(layout)]

    assert [s["name"] for s in chain] == ["handler", "diff", "send", "receive", "decode", "reduce", "apply", "layout"]
    assert handler["cat"] == "python" and chain[4]["cat"] == "message"
    assert chain[6]["args"]["changed"] >= 1 and chain[6]["args"]["evaluated"] >= 1
    assert frame["args"]["frame"] >= 1
