"""The real kelvane program and real Python apps, started as processes for each test.

The program runs with its test driver on (KELVANE_TEST_DRIVER=1): commands go to its standard
input, its answers come back on standard output as lines starting with "kelvane-test: ".
"""
import os
import queue
import signal
import socket
import subprocess
import sys
import threading
import time
import uuid
from pathlib import Path

import pytest

ANSWER = "kelvane-test: "
TIMEOUT = 30.0
# Every process this run starts carries it in its environment, so that none can outlive the run unseen.
RUN_MARK = ("KELVANE_E2E_RUN", uuid.uuid4().hex)


def marked_processes() -> list[int]:
    """The processes still alive that carry this run's mark (children of children included)."""
    needle = f"{RUN_MARK[0]}={RUN_MARK[1]}".encode()
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            if needle in (entry / "environ").read_bytes().split(b"\0"):
                found.append(int(entry.name))
        except OSError:
            continue  # gone meanwhile, or not ours to read
    return found


@pytest.fixture(scope="session", autouse=True)
def no_process_outlives_the_suite():
    os.environ[RUN_MARK[0]] = RUN_MARK[1]
    yield
    deadline = time.monotonic() + 5  # processes told to stop may take a moment
    while (left := marked_processes()) and time.monotonic() < deadline:
        time.sleep(0.1)
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    assert not left, f"processes outlived the suite: {left}"


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def program_environment(home: Path) -> dict:
    """User folders in a scratch directory, the offscreen platform and the test driver."""
    env = dict(os.environ, KELVANE_TEST_DRIVER="1", **{RUN_MARK[0]: RUN_MARK[1]}, QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software",
               PYTHONPATH=os.environ["KELVANE_PYTHON_DIR"])
    for name, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache")):
        env[name] = str(home / folder)
    for name in ("TROSK_HIDE_WINDOW_ON_START", "TROSK_HIDE_APP_ON_START", "TROSK_SERVER_UDS_PATH"):
        env.pop(name, None)
    return env


class Program:
    """A process whose standard output carries the driver's answers (the kelvane program, or
    `python -m kelvane run`, which starts it with the same standard streams)."""

    def __init__(self, args, env, cwd=None):
        self.process = subprocess.Popen(args, env=env, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, bufsize=1)
        self.answers: "queue.Queue[str]" = queue.Queue()
        self.output: list[str] = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self) -> None:
        for line in self.process.stdout:
            self.output.append(line)
            # Processes sharing the stream (`run`'s app and the program) may write into one line.
            start = line.find(ANSWER)
            if start >= 0:
                self.answers.put(line[start + len(ANSWER):].rstrip("\n"))

    def log(self) -> str:
        return "".join(self.output)

    def send(self, command: str) -> None:
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def expect(self, prefix: str, timeout: float = TIMEOUT) -> str:
        """The next answer, which must start with `prefix`."""
        try:
            answer = self.answers.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError(f"no answer {prefix!r} within {timeout} s; output:\n{self.log()}") from None
        assert answer.startswith(prefix), f"expected {prefix!r}, got {answer!r}; output:\n{self.log()}"
        return answer

    def click(self, target: str) -> None:
        self.send(f"click {target}")
        self.expect("clicked ")

    def attribute(self, target: str, name: str) -> str:
        self.send(f"get {target} {name}")
        return self.expect("attr ").split(" ", 3)[3]

    def shown_text(self, target: str) -> str:
        """What the control's items show on screen (read from the items, not from its record)."""
        self.send(f"text {target}")
        answer = self.expect("text ")
        parts = answer.split(" ", 2)
        return parts[2] if len(parts) > 2 else ""

    def wait_for_attribute(self, target: str, name: str, expected: str, timeout: float = TIMEOUT) -> None:
        """Asks again until the client holds `expected` (the change travels through the Python side)."""
        deadline = time.monotonic() + timeout
        while True:
            self.send(f"get {target} {name}")
            answer = self.expect("")
            if answer.startswith("attr ") and answer.split(" ", 3)[3] == expected:
                return
            assert time.monotonic() < deadline, f"{target} {name} is {answer!r}, not {expected!r}:\n{self.log()}"
            time.sleep(0.05)

    def stop(self) -> int:
        if self.process.poll() is None:
            self.process.terminate()
        try:
            return self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return self.process.wait()


class App:
    """A Python app served with the kelvane package on a TCP port: `port`, or (None) one the app
    binds itself and reports, so that no other process can take it between choosing and binding."""

    def __init__(self, source: str, directory: Path, port: int | None, env: dict):
        directory.mkdir(parents=True, exist_ok=True)
        (directory / "main.py").write_text(source)
        app_env = dict(env)
        app_env.pop("KELVANE_PORT", None)
        if port is not None:
            app_env["KELVANE_PORT"] = str(port)
        self.process = subprocess.Popen([sys.executable, str(directory / "main.py")], cwd=directory,
                                        env=app_env, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        assert line.startswith("kelvane: listening on"), line
        self.port = int(line.strip().rsplit(":", 1)[1])

    def stop(self) -> None:
        self.process.kill()
        self.process.wait()


@pytest.fixture
def scratch(tmp_path):
    return tmp_path


@pytest.fixture
def env(scratch):
    return program_environment(scratch)


@pytest.fixture
def started(scratch, env):
    """start(app_source) → (app, program): the app on a free port and the program connected to it
    (over TCP, or over WebSocket with scheme "http")."""
    running = []

    def start(source: str, port: int | None = None, scheme: str = "tcp"):
        app = App(source, scratch / "app", port, env)
        program = Program([os.environ["KELVANE_BIN"], "--debug", f"{scheme}://127.0.0.1:{app.port}"], env)
        running.extend([app, program])
        program.expect("shown")
        return app, program

    yield start
    for process in reversed(running):
        process.stop()
