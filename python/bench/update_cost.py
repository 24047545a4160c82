#!/usr/bin/python3
"""Prints what the Python side spends on a page: building the registration tree of N texts, and one
``page.update()`` after one text changed (the tree is compared in full, so this grows with N).

    /usr/bin/python3 python/bench/update_cost.py
"""
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import kelvane as kv  # noqa: E402
from kelvane.protocol import encode_message, frame  # noqa: E402
from kelvane.session import Session  # noqa: E402


def measure(n: int, repeats: int) -> tuple[float, float, int]:
    texts = [kv.Text(f"label {i}") for i in range(n)]
    page = kv.Page()
    page.add(kv.Column(texts))
    sent = []
    session = Session("bench", page, lambda action, payload: sent.append(frame(encode_message(action, payload))))
    start = time.perf_counter()
    page.update()
    first = time.perf_counter() - start
    size = len(sent[-1])
    times = []
    for i in range(repeats):
        texts[i % n].value = f"changed {i}"
        start = time.perf_counter()
        page.update()
        times.append(time.perf_counter() - start)
    assert len(sent) == repeats + 1
    return first, statistics.median(times), size


def main() -> None:
    print(f"{'controls':>9} {'registration ms':>16} {'frame KB':>9} {'one update ms (median)':>23}")
    for n in (100, 1_000, 10_000, 100_000):
        first, update, size = measure(n, 20 if n < 100_000 else 5)
        print(f"{n:>9} {first * 1e3:>16.1f} {size / 1024:>9.0f} {update * 1e3:>23.2f}")


if __name__ == "__main__":
    main()
