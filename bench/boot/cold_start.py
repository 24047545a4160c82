#!/usr/bin/python3
"""Cold start of the packaged demo: process start until the first frame that draws its page.

Usage: cold_start.py [KELVANE] [RUNS]   (default build/src/runner/kelvane, 10 runs)

Starts the real program on the offscreen platform (or the platform QT_QPA_PLATFORM names), with
user folders in a scratch directory and the test driver on, and times each run from the process
start to the driver's "shown" line: the first frame swapped with the page's content. The first
run unpacks the app; later runs find it unpacked. Prints the first run and the median, minimum
and maximum of the others, in milliseconds.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

PAGE_SHOWN = "kelvane-test: shown"


def one_run(executable, environment):
    started = time.perf_counter()
    process = subprocess.Popen([executable], env=environment, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               text=True)
    try:
        for line in process.stdout:
            if line.startswith(PAGE_SHOWN):
                return (time.perf_counter() - started) * 1000
        raise SystemExit("cold_start: the program ended before its page was shown")
    finally:
        process.kill()
        process.wait()


def main():
    executable = sys.argv[1] if len(sys.argv) > 1 else "build/src/runner/kelvane"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as scratch:
        environment = dict(os.environ, HOME=scratch, XDG_DATA_HOME=f"{scratch}/data",
                           XDG_CACHE_HOME=f"{scratch}/cache", XDG_CONFIG_HOME=f"{scratch}/config",
                           KELVANE_TEST_DRIVER="1")
        environment.setdefault("QT_QPA_PLATFORM", "offscreen")
        if environment["QT_QPA_PLATFORM"] == "offscreen":
            environment.setdefault("QT_QUICK_BACKEND", "software")
        first = one_run(executable, environment)
        later = [one_run(executable, environment) for _ in range(max(1, runs - 1))]
    print(f"first start (unpacks): {first:.1f} ms")
    print(f"later starts: median {statistics.median(later):.1f} ms, "
          f"min {min(later):.1f} ms, max {max(later):.1f} ms ({len(later)} runs)")


if __name__ == "__main__":
    main()
