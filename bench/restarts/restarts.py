#!/usr/bin/python3
"""Restarts: the Python side killed (SIGKILL) and started again, many times, under one client.

Usage: restarts.py [KELVANE] [--restarts N] [--transport socket|websocket] [--seed S] [--check]
       (default build/src/runner/kelvane, 100 restarts over the stream socket)

Starts the real program (offscreen, test driver on) in developer mode against a port, then N
times: starts an app written with the kelvane package on that port, waits for the client to
register and for the page to show the run's text, waits a random 0 to 300 ms, and kills the app
with SIGKILL. The first run moves the page to the route "/settings".

Checks that every registration after the first carries the session id the previous run gave and
the route "/settings", and that each run's page is shown. Prints the client's resident memory and
open file descriptors after each run (every run, or a sample of them for long runs) and their
change from the second run to the last. Exits 1 when a registration or a page is wrong; with
--check also when the descriptors grew or RSS grew by 5 % or more from the second run on.
"""
import argparse
import json
import os
import queue
import random
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "bench/support"))
from process_figures import resident_and_descriptors  # noqa: E402

ANSWER = "kelvane-test: "
TIMEOUT = 60.0
ROUTE = "/settings"

APP = '''
import json, os
import kelvane as kv
from kelvane import server

registered = server._Connection._register

async def register(self, payload):
    print("registration " + json.dumps({"sessionId": payload.get("sessionId"), "pageRoute": payload.get("pageRoute")}),
          flush=True)
    await registered(self, payload)

server._Connection._register = register

def main(page):
    print("session " + page._session.id, flush=True)
    if page.route in (None, "", "/"):
        page.route = "ROUTE"
    page.add(kv.Text(os.environ["RESTART_RUN"], key="greeting"))

kv.app(main, transport="TRANSPORT")
'''


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Lines:
    """A process's standard output, line by line, read on a thread of its own."""

    def __init__(self, process: subprocess.Popen) -> None:
        self.lines: "queue.Queue[str]" = queue.Queue()
        threading.Thread(target=self._read, args=(process,), daemon=True).start()

    def _read(self, process: subprocess.Popen) -> None:
        for line in process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put("")  # the end

    def next(self, prefix: str) -> str:
        deadline = time.monotonic() + TIMEOUT
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise SystemExit(f"restarts: no line {prefix!r} within {TIMEOUT} s") from None
            start = line.find(prefix)
            if start >= 0:
                return line[start + len(prefix):]
            if line == "" and prefix:
                raise SystemExit(f"restarts: the process ended before {prefix!r}")


def run(executable: str, restarts: int, transport: str, seed: int) -> tuple[list[str], list[tuple[int, int]]]:
    rng = random.Random(seed)
    problems: list[str] = []
    figures: list[tuple[int, int]] = []
    port = free_port()
    with tempfile.TemporaryDirectory(prefix="kelvane-restarts-") as scratch:
        env = dict(os.environ, KELVANE_TEST_DRIVER="1", QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"),
                   QT_QUICK_BACKEND=os.environ.get("QT_QUICK_BACKEND", "software"),
                   PYTHONPATH=str(ROOT / "python"), KELVANE_PORT=str(port))
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = str(Path(scratch) / name.lower())
        app_file = Path(scratch) / "main.py"
        app_file.write_text(APP.replace("ROUTE", ROUTE).replace("TRANSPORT", transport))
        scheme = "http" if transport == "websocket" else "tcp"
        client = subprocess.Popen([executable, f"{scheme}://127.0.0.1:{port}"], env=env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        answers = Lines(client)

        def ask(command: str) -> str:
            """The driver's next answer (an error too: the page may not be built yet)."""
            client.stdin.write(command + "\n")
            client.stdin.flush()
            return answers.next(ANSWER)

        previous_session = ""
        try:
            for number in range(1, restarts + 1):
                label = f"run {number}"
                app = subprocess.Popen([sys.executable, str(app_file)], cwd=scratch, env=dict(env, RESTART_RUN=label),
                                       stdout=subprocess.PIPE, text=True)
                try:
                    lines = Lines(app)
                    registration = json.loads(lines.next("registration "))
                    session = lines.next("session ")
                    if number > 1:
                        expected = {"sessionId": previous_session, "pageRoute": ROUTE}
                        if registration != expected:
                            problems.append(f"{label}: registered with {registration}, not {expected}")
                    previous_session = session
                    # The page of this run is on the screen.
                    deadline = time.monotonic() + TIMEOUT
                    while ask("text key=greeting").split(" ", 2)[2:] != [label]:
                        if time.monotonic() > deadline:
                            problems.append(f"{label}: its page was never shown")
                            break
                        time.sleep(0.02)
                    time.sleep(rng.uniform(0.0, 0.3))
                finally:
                    app.send_signal(signal.SIGKILL)
                    app.wait()
                figures.append(resident_and_descriptors(client.pid))
                if client.poll() is not None:
                    problems.append(f"{label}: the client ended")
                    break
        finally:
            client.terminate()
            try:
                client.wait(10)
            except subprocess.TimeoutExpired:
                client.kill()
                client.wait()
    return problems, figures


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("kelvane", nargs="?", default=str(ROOT / "build/src/runner/kelvane"))
    parser.add_argument("--restarts", type=int, default=100)
    parser.add_argument("--transport", choices=("socket", "websocket"), default="socket")
    parser.add_argument("--seed", type=int, default=20261216)
    parser.add_argument("--check", action="store_true", help="fail when descriptors or memory grow")
    args = parser.parse_args()
    started = time.monotonic()
    problems, figures = run(args.kelvane, args.restarts, args.transport, args.seed)
    sample = set(range(1, len(figures) + 1)) if len(figures) <= 20 else {1, 2, 5, 10, 25, 50, 75, len(figures)}
    for number, (rss, fds) in enumerate(figures, start=1):
        if number in sample:
            print(f"restarts: after run {number}: client RSS {rss / 1024:.1f} MiB, {fds} file descriptors")
    flat = True
    if len(figures) >= 2:
        (rss2, fds2), (rss_n, fds_n) = figures[1], figures[-1]
        growth = (rss_n - rss2) / rss2
        flat = fds_n <= fds2 + 1 and growth < 0.05  # one socket may be mid-reconnect when counted
        print(f"restarts: from run 2 to run {len(figures)}: RSS {growth * 100:+.2f} %, descriptors {fds_n - fds2:+d}")
    print(f"restarts: {len(figures)} restarts over {args.transport} in {time.monotonic() - started:.1f} s, "
          f"{len(problems)} problems")
    for problem in problems:
        print("restarts: " + problem)
    return 0 if not problems and (flat or not args.check) else 1


if __name__ == "__main__":
    sys.exit(main())
