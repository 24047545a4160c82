#!/usr/bin/python3
"""Round trip from a real mouse click to the frame that shows the Python handler's change.

Usage: click_to_frame.py [KELVANE] [CLICKS]   (default build/src/runner/kelvane, 300 clicks)

Serves a counter app with the kelvane package on TCP, starts the real program in developer mode
with its test driver, and clicks the app's button CLICKS times. For each click the driver reports
the time from delivering the press and release to the window, through the event to Python, the
handler, the update back, the store and the element, to the swap of the frame drawing the new
count. Prints the median, 90th and 99th percentiles, minimum and maximum, in milliseconds.

The platform is offscreen with the software renderer unless QT_QPA_PLATFORM says otherwise (for
example xcb under xvfb-run, which renders with OpenGL).
"""
import os
import socket
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
APP = '''
import kelvane as kv

def main(page):
    count = kv.Text("0", key="count", size=32)

    def add(e):
        count.value = str(int(count.value) + 1)

    page.add(count, kv.FilledButton("Add one", key="add", on_click=add))

kv.app(main)
'''
WARM_UP = 20


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def answers(process):
    for line in process.stdout:
        if line.startswith("kelvane-test: "):
            yield line[len("kelvane-test: "):].strip()
    raise SystemExit("click_to_frame: the program ended early")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def main():
    executable = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/src/runner/kelvane")
    clicks = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    port = free_port()
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=f"{scratch}/config", XDG_DATA_HOME=f"{scratch}/data",
                   XDG_CACHE_HOME=f"{scratch}/cache", KELVANE_TEST_DRIVER="1", KELVANE_PORT=str(port),
                   PYTHONPATH=str(ROOT / "python"))
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        if env["QT_QPA_PLATFORM"] == "offscreen":
            env.setdefault("QT_QUICK_BACKEND", "software")
        Path(scratch, "main.py").write_text(APP)
        app = subprocess.Popen([sys.executable, "main.py"], cwd=scratch, env=env, stdout=subprocess.PIPE, text=True)
        app.stdout.readline()  # listening
        program = subprocess.Popen([executable, f"tcp://127.0.0.1:{port}"], env=env, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, text=True, bufsize=1)
        try:
            replies = answers(program)
            assert next(replies) == "shown"
            samples = []
            for i in range(WARM_UP + clicks):
                program.stdin.write("watch key=count\nclick key=add\n")
                program.stdin.flush()
                assert next(replies).startswith("clicked ")
                frame = next(replies).split()
                assert frame[0] == "frame", frame
                if i >= WARM_UP:
                    samples.append(int(frame[2]) / 1000)
        finally:
            program.kill()
            app.kill()
            program.wait()
            app.wait()
    print(f"click to frame ({env['QT_QPA_PLATFORM']}, {clicks} clicks): median {statistics.median(samples):.2f} ms, "
          f"p90 {percentile(samples, 0.9):.2f} ms, p99 {percentile(samples, 0.99):.2f} ms, "
          f"min {min(samples):.2f} ms, max {max(samples):.2f} ms")


if __name__ == "__main__":
    main()
