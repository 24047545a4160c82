"""``python3 -m kelvane run APP``: the app as a server on a TCP port, the kelvane program in developer
mode pointed at it, and a restart of the Python side whenever a source file changes (hot reload).
The window stays open across restarts: the program reconnects and registers again."""
from __future__ import annotations

import collections
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path
from typing import Optional, Sequence

from . import _trace
from .server import PORT_ENV

PACKAGE_PARENT = Path(__file__).resolve().parent.parent
WATCHED_SUFFIXES = {".py", ".json", ".toml"}
TRACE_PYTHON_SUFFIX = ".python"  # the program's trace::kPythonEventsSuffix


def find_program(explicit: Optional[str] = None) -> Optional[Path]:
    """$KELVANE_BIN, else build/src/runner/kelvane of the source tree this package lives in."""
    for candidate in (explicit, os.environ.get("KELVANE_BIN"),
                      PACKAGE_PARENT.parent / "build" / "src" / "runner" / "kelvane"):
        if candidate and Path(candidate).is_file() and os.access(candidate, os.X_OK):
            return Path(candidate)
    return None


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return int(s.getsockname()[1])


def snapshot(root: Path) -> dict[Path, float]:
    stamps: dict[Path, float] = {}
    for directory, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "__pycache__"]
        for name in files:
            path = Path(directory, name)
            if path.suffix in WATCHED_SUFFIXES:
                try:
                    stamps[path] = path.stat().st_mtime_ns
                except FileNotFoundError:
                    pass
    return stamps


ERROR_LINES_KEPT = 40


def _relay(process: "subprocess.Popen[bytes]", kept: "collections.deque[str]") -> None:
    """Passes the app's error stream on to ours, keeping its last lines."""
    assert process.stderr is not None
    for line in process.stderr:
        sys.stderr.buffer.write(line)
        sys.stderr.buffer.flush()
        kept.append(line.decode("utf-8", "replace"))


def _stop(process: Optional["subprocess.Popen[bytes]"]) -> None:
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(3)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Runner:
    def __init__(self, app: Path, *, port: int, program: Optional[Path], program_args: Sequence[str] = (),
                 poll_seconds: float = 0.3, trace: Optional[Path] = None) -> None:
        self.app_file = app / "main.py" if app.is_dir() else app
        self.app_dir = self.app_file.parent
        self.port = port
        self.program = program
        self.program_args = list(program_args)
        self.poll_seconds = poll_seconds
        # The program writes the trace; the app's spans go beside it, where the program takes them in.
        self.trace = trace
        if trace is not None:
            self.program_args += ["--trace", str(trace)]
            Path(str(trace) + TRACE_PYTHON_SUFFIX).unlink(missing_ok=True)
        self.app_process: Optional["subprocess.Popen[bytes]"] = None
        self.program_process: Optional["subprocess.Popen[bytes]"] = None
        self.standin_process: Optional["subprocess.Popen[bytes]"] = None
        self.app_errors: collections.deque[str] = collections.deque(maxlen=ERROR_LINES_KEPT)

    @property
    def address(self) -> str:
        return f"tcp://127.0.0.1:{self.port}"

    def _environment(self) -> dict[str, str]:
        env = dict(os.environ)
        env[PORT_ENV] = str(self.port)
        env.pop("TROSK_SERVER_UDS_PATH", None)
        env.pop(_trace.ENV, None)
        if self.trace is not None:
            env[_trace.ENV] = str(self.trace) + TRACE_PYTHON_SUFFIX
        env["PYTHONPATH"] = os.pathsep.join(filter(None, [str(PACKAGE_PARENT), env.get("PYTHONPATH")]))
        return env

    def start_app(self) -> None:
        _stop(self.standin_process)
        self.standin_process = None
        self.app_errors = collections.deque(maxlen=ERROR_LINES_KEPT)
        self.app_process = subprocess.Popen([sys.executable, str(self.app_file)], cwd=self.app_dir,
                                            env=self._environment(), stderr=subprocess.PIPE)
        threading.Thread(target=_relay, args=(self.app_process, self.app_errors), daemon=True).start()

    def start_standin(self, code: int) -> None:
        """Serves a page saying the app exited, on the app's port, until the app starts again."""
        self.standin_process = subprocess.Popen(
            [sys.executable, "-m", "kelvane._standin", str(code), str(self.app_dir)], env=self._environment(),
            stdout=subprocess.DEVNULL, stdin=subprocess.PIPE)
        # The last lines the app wrote to its error stream (its traceback, say) go on the page.
        assert self.standin_process.stdin is not None
        self.standin_process.stdin.write("".join(self.app_errors).encode("utf-8", "replace"))
        self.standin_process.stdin.close()

    def start_program(self) -> None:
        assert self.program is not None
        args = [str(self.program), *self.program_args, self.address]
        assets = self.app_dir / "assets"
        if assets.is_dir():
            args += [os.path.join(tempfile.gettempdir(), f"kelvane_run_{os.getpid()}.pid"), str(assets)]
        self.program_process = subprocess.Popen(args)

    def run(self) -> int:
        stamps = snapshot(self.app_dir)
        self.start_app()
        if self.program is not None:
            self.start_program()
        else:
            print(f"run: the kelvane program was not found (set KELVANE_BIN); start it with: kelvane {self.address}",
                  flush=True)
        reported_exit = False
        try:
            while True:
                time.sleep(self.poll_seconds)
                if self.program_process is not None and self.program_process.poll() is not None:
                    return self.program_process.returncode
                code = self.app_process.poll() if self.app_process else None
                if code is not None and not reported_exit:
                    print(f"run: the app exited with code {code}; waiting for a change", flush=True)
                    reported_exit = True
                    self.start_standin(code)
                now = snapshot(self.app_dir)
                if now != stamps:
                    changed = sorted(str(p.relative_to(self.app_dir)) for p in set(now) ^ set(stamps)
                                     | {p for p in now if stamps.get(p) != now[p]})
                    stamps = now
                    print(f"run: {', '.join(changed)} changed; restarting the app", flush=True)
                    _stop(self.app_process)
                    self.start_app()
                    reported_exit = False
        except KeyboardInterrupt:
            return 130
        finally:
            _stop(self.app_process)
            _stop(self.standin_process)
            _stop(self.program_process)


def run(app: str, *, port: Optional[int] = None, program: Optional[str] = None,
        program_args: Sequence[str] = (), trace: Optional[str] = None) -> int:
    path = Path(app)
    if not (path.is_file() or (path / "main.py").is_file()):
        print(f"run: {app} is neither a Python file nor a directory with main.py", file=sys.stderr)
        return 2
    def interrupted(*_: object) -> None:
        raise KeyboardInterrupt  # stops both processes on the way out

    signal.signal(signal.SIGTERM, interrupted)
    runner = Runner(path.resolve(), port=port or free_port(), program=find_program(program),
                    program_args=program_args, trace=Path(trace).resolve() if trace else None)
    return runner.run()
