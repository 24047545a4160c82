"""The service controls in the real program: the uploads example picks a file (the driver answers
the real file picker's dialog), uploads it over HTTP to the app's own receiver with progress, and
calls the haptic and announcement methods on the way."""
import os
import time
from pathlib import Path

UPLOADS_APP = Path(__file__).resolve().parents[2] / "examples" / "apps" / "uploads" / "main.py"


def wait_for_text(program, target, expected, timeout=30.0):
    deadline = time.monotonic() + timeout
    while (shown := program.shown_text(target)) != expected:
        assert time.monotonic() < deadline, f"{target} shows {shown!r}, not {expected!r}:\n{program.log()}"
        time.sleep(0.05)


def test_a_picked_file_uploads_and_arrives_whole(started, scratch, env):
    received = scratch / "received"
    received.mkdir()
    env["UPLOADS_DIR"] = str(received)
    payload = os.urandom(3 << 20)
    source = scratch / "report.bin"
    source.write_bytes(payload)

    app, program = started(UPLOADS_APP.read_text())
    program.click("key=pick")  # the haptic method answers, then the picker opens its dialog
    # The picker opens its dialog once the haptic call has come back: answer it once it is there.
    deadline = time.monotonic() + 30
    while True:
        program.send("choose key=picker " + str(source))
        if program.expect("").startswith("chosen "):
            break
        assert time.monotonic() < deadline, program.log()
        time.sleep(0.1)
    wait_for_text(program, "key=files", f"report.bin ({len(payload)} bytes)")
    assert program.attribute("key=picker", "state") == ""

    program.click("key=upload")
    wait_for_text(program, "key=status", "report.bin: uploaded")
    assert (received / "report.bin").read_bytes() == payload
    assert "HapticFeedback" in program.log() and "light_impact" in program.log()
    assert "announce polite" in program.log()
