"""The real program with real Python apps, read by a real accessibility client.

The suite runs inside its own session bus and X display (see CMakeLists.txt): the program draws
on Xvfb through Qt's X11 platform, which speaks AT-SPI, and the tests read its tree with pyatspi
after saying on the bus that a screen reader runs. The processes are started as the end-to-end
tests start them (tests/e2e/conftest.py).
"""
import importlib.util
import os
from pathlib import Path

import pytest

import screen_reader

_spec = importlib.util.spec_from_file_location(
    "e2e_processes", Path(__file__).resolve().parents[1] / "e2e" / "conftest.py")
e2e = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(e2e)

# No process started by a test outlives the suite (a fixture of the end-to-end tests).
no_process_outlives_the_suite = e2e.no_process_outlives_the_suite


@pytest.fixture(scope="session", autouse=True)
def screen_reader_running():
    assert os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "run the suite inside dbus-run-session"
    assert os.environ.get("DISPLAY"), "run the suite on an X display (Xvfb)"
    screen_reader.turn_on_accessibility()


class Shown:
    """A Python app and the program showing it, and the program's window as a screen reader
    reads it."""

    def __init__(self, app, program, title: str | None):
        self.app, self.program, self.title = app, program, title
        self.application = screen_reader.application(program.process.pid)

    def frame(self) -> screen_reader.Node:
        """The window's node, with everything in it, read now."""
        application = screen_reader.snapshot(self.application)
        frames = application.find_all(lambda n: n.role == "frame")
        assert frames, f"the program has no window on the bus:\n{application.outline()}"
        return frames[0]

    def wait_for(self, test, what: str) -> screen_reader.Node:
        return screen_reader.wait_for(self.frame, test, what)


@pytest.fixture
def show(tmp_path):
    """show(app_source, title) → Shown: the app on a free port, the program connected to it on
    the X display with its accessibility tree built, once the page titled `title` is on screen
    (None: once it shows)."""
    env = e2e.program_environment(tmp_path)
    env["QT_QPA_PLATFORM"] = "xcb"
    running = []

    def start(source: str, title: str | None) -> Shown:
        app = e2e.App(source, tmp_path / "app", None, env)
        program = e2e.Program([os.environ["KELVANE_BIN"], f"tcp://127.0.0.1:{app.port}"], env)
        running.extend([app, program])
        program.expect("shown")
        shown = Shown(app, program, title)
        if title is not None:
            shown.wait_for(lambda frame: frame.name == title, f"the window titled {title!r}")
        return shown

    yield start
    for process in reversed(running):
        process.stop()
