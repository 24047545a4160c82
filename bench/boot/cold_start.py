#!/usr/bin/python3
"""Cold start of the packaged demo: process start until its page is built.

Usage: cold_start.py [KELVANE] [RUNS]   (default build/src/runner/kelvane, 10 runs)

Starts the real program with --debug on the offscreen platform, with user folders in a scratch
directory, and times each run from the process start to the debug line of the demo's last control
("filledbutton build: button"). The first run unpacks the app; later runs find it unpacked.
Prints the first run and the median, minimum and maximum of the others, in milliseconds.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

PAGE_BUILT = "filledbutton build: button"


def one_run(executable, environment):
    started = time.perf_counter()
    process = subprocess.Popen([executable, "--debug"], env=environment, stderr=subprocess.PIPE, text=True)
    try:
        for line in process.stderr:
            if PAGE_BUILT in line:
                return (time.perf_counter() - started) * 1000
        raise SystemExit("cold_start: the program ended before its page was built")
    finally:
        process.kill()
        process.wait()


def main():
    executable = sys.argv[1] if len(sys.argv) > 1 else "build/src/runner/kelvane"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as scratch:
        environment = dict(os.environ, HOME=scratch, XDG_DATA_HOME=f"{scratch}/data",
                           XDG_CACHE_HOME=f"{scratch}/cache", XDG_CONFIG_HOME=f"{scratch}/config",
                           QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software")
        first = one_run(executable, environment)
        later = [one_run(executable, environment) for _ in range(max(1, runs - 1))]
    print(f"first start (unpacks): {first:.1f} ms")
    print(f"later starts: median {statistics.median(later):.1f} ms, "
          f"min {min(later):.1f} ms, max {max(later):.1f} ms ({len(later)} runs)")


if __name__ == "__main__":
    main()
