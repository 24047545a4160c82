"""The service controls in the real program: the uploads example picks a file (the driver answers
the real file picker's dialog), uploads it over HTTP to the app's own receiver with progress, and
calls the haptic and announcement methods on the way; announcements reach a screen reader over
AT-SPI."""
import contextlib
import json
import os
import queue
import subprocess
import sys
import threading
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


ANNOUNCER_APP = """
import kelvane as kv

def main(page: kv.Page) -> None:
    speaker = kv.SemanticsService()
    page.overlay.append(speaker)

    async def announce(e: kv.Event) -> None:
        await speaker.announce_message("Report saved")
        await speaker.announce_message("Report saved", assertiveness="assertive")
        await speaker.announce_tooltip("Bold")

    page.add(kv.FilledButton("Announce", key="announce", on_click=announce))

kv.app(main)
"""


@contextlib.contextmanager
def x_display():
    """An X server of its own (Xvfb picks a free display itself): the offscreen platform has no
    accessibility bridge, the X11 one speaks AT-SPI."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        assert number, "Xvfb gave no display"
        yield f":{number}"
    finally:
        server.terminate()
        server.wait()


class ScreenReader:
    """A listener on a session bus of its own, as a screen reader listens to the accessibility bus."""

    def __init__(self) -> None:
        listener = Path(__file__).with_name("atspi_listener.py")
        self.process = subprocess.Popen(["dbus-run-session", "--", sys.executable, str(listener)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, bufsize=1)
        self.bus = self.process.stdout.readline().strip()
        self.lines: "queue.Queue[str]" = queue.Queue()
        self.heard: list[dict] = []
        threading.Thread(target=self._read, daemon=True).start()
        # The bus's services write to the same stream; the listener's own lines are "ready" and JSON.
        try:
            while self.lines.get(timeout=30) != "ready":
                pass
        except queue.Empty:
            self.stop()
            raise AssertionError("the listener did not start") from None

    def _read(self) -> None:
        for line in self.process.stdout:
            self.lines.put(line.strip())

    def wait_for(self, wanted: dict, timeout: float = 30.0) -> None:
        """Waits for an event with every key of `wanted` as given."""
        deadline = time.monotonic() + timeout
        while not any(all(e.get(k) == v for k, v in wanted.items()) for e in self.heard):
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise AssertionError(f"not heard: {wanted}; heard: {self.heard}") from None
            if line.startswith("{"):
                self.heard.append(json.loads(line))

    def stop(self) -> None:
        self.process.stdin.close()  # the listener ends; dbus-run-session takes its bus down with it
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def test_announcements_reach_a_screen_reader_as_notifications(started, env):
    with x_display() as display:
        reader = ScreenReader()
        try:
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS=reader.bus,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            app, program = started(ANNOUNCER_APP)
            program.click("key=announce")
            shown = {"type": "object:state-changed:showing", "detail1": 1}
            reader.wait_for({**shown, "role": "notification", "name": "Report saved", "description": "polite"})
            # The same words again are heard again, now with their priority.
            reader.wait_for({**shown, "role": "notification", "name": "Report saved", "description": "assertive"})
            reader.wait_for({**shown, "role": "tool tip", "name": "Bold"})
            program.stop()  # before the bus goes
            app.stop()
        finally:
            reader.stop()
