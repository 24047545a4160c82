#!/usr/bin/python3
"""Soak: attribute updates through the real socket into a page of 1 000 controls.

Usage: soak.py [KELVANE] [--updates N] [--seed S] [--check]
       (default build/src/runner/kelvane, 1 000 000 updates)

Serves a page of 10 columns of 99 texts with the kelvane package on a Unix-domain socket and
starts the real program (offscreen, test driver on) connected to it. Then changes text values:
single updates, batches of 2 to 40 changes sent as one message, and now and then a subtree of six
controls added to or removed from a column, until N attribute changes went out. Every 1 % of the
run it waits for the client's answer to a method call (which comes after everything sent before
it was handled) and reads the client's resident memory and open file descriptors.

Prints: the client's RSS after the warm-up (the first 10 %) and at the end, its growth, the time
per update in the first and the last 10 %, their ratio, the descriptors, and whether the client's
final tree equals the Python side's model (ids, parents, types, children and attributes).
Exits 1 when the trees differ; with --check also when RSS grew 5 % or more after the warm-up or
the last 10 % took more than 1.2 times as long per update as the first.
"""
import argparse
import asyncio
import json
import os
import random
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "python"))
sys.path.insert(0, str(ROOT / "bench/support"))

import kelvane as kv  # noqa: E402
from kelvane.server import Server  # noqa: E402
from process_figures import resident_and_descriptors  # noqa: E402

COLUMNS = 10
TEXTS_PER_COLUMN = 99  # 10 columns + 990 texts = 1 000 controls below the page
STEPS = 100            # measurements: one per 1 % of the run
MAX_EXTRA_SUBTREES = 20
TREE_LINE_LIMIT = 64 << 20  # the driver answers "tree" with the whole tree on one line
ANSWER = "kelvane-test: "


class Client:
    """The kelvane program, its test driver's answers read on the event loop."""

    def __init__(self, process: asyncio.subprocess.Process) -> None:
        self.process = process

    async def ask(self, command: str, prefix: str) -> str:
        assert self.process.stdin and self.process.stdout
        self.process.stdin.write((command + "\n").encode())
        await self.process.stdin.drain()
        while True:
            line = await self.process.stdout.readline()
            if not line:
                raise SystemExit("soak: the program ended early")
            text = line.decode(errors="replace")
            start = text.find(ANSWER)
            if start >= 0 and text[start + len(ANSWER):].startswith(prefix):
                return text[start + len(ANSWER) + len(prefix):].rstrip("\n")


def model_of(session) -> dict:
    """The Python side's tree as the client should hold it (the page's own attributes aside: the
    client writes its size, route and window there)."""
    out = {}
    for control_id, control in session.controls.items():
        children = [child._id for child, _ in control.child_controls()]
        out[control_id] = {"t": control.KIND, "c": children,
                           "a": {} if control_id == "page" else dict(control.attributes())}
        for child, _ in control.child_controls():
            out.setdefault("parents", {})[child._id] = control_id
    return out


def differences(model: dict, client: dict) -> list[str]:
    parents = model.pop("parents", {})
    found = []
    if set(model) != set(client):
        found.append(f"ids only in Python: {sorted(set(model) - set(client))[:5]}, "
                     f"only in the client: {sorted(set(client) - set(model))[:5]}")
    for control_id in sorted(set(model) & set(client)):
        mine, theirs = model[control_id], client[control_id]
        # "at" is a position for the insertion, kept on the record; it is no attribute of the control.
        attributes = {k: v for k, v in theirs["a"].items() if k != "at"} if control_id != "page" else {}
        if (mine["t"], mine["c"], mine["a"]) != (theirs["t"], theirs["c"], attributes) \
                or theirs["p"] != parents.get(control_id, ""):
            found.append(f"{control_id}: Python {mine}, client {theirs}")
    return found


async def soak(executable: str, updates: int, seed: int) -> dict:
    rng = random.Random(seed)
    figures: dict = {"steps": []}
    finished = asyncio.get_running_loop().create_future()
    client: list[Client] = []

    async def main(page):
        columns = [kv.Column([kv.Text(f"{c}.{i}") for i in range(TEXTS_PER_COLUMN)]) for c in range(COLUMNS)]
        page.add(*columns)
        texts = [t for column in columns for t in column.controls]
        extras: list[tuple[kv.Column, kv.Column]] = []
        step_size = max(1, updates // STEPS)
        sent, next_step, serial = 0, step_size, 0
        started = time.perf_counter()
        while sent < updates:
            roll = rng.random()
            if roll < 0.6:
                rng.choice(texts).value = f"v{serial}"
                serial += 1
                sent += 1
            elif roll < 0.9:
                for _ in range(min(rng.randint(2, 40), updates - sent)):
                    rng.choice(texts).value = f"v{serial}"
                    serial += 1
                    sent += 1
            elif extras and (len(extras) >= MAX_EXTRA_SUBTREES or rng.random() < 0.5):
                column, subtree = extras.pop(rng.randrange(len(extras)))
                column.controls.remove(subtree)
            else:
                column = rng.choice(columns)
                subtree = kv.Column([kv.Text(f"extra {serial}.{i}") for i in range(5)])
                column.controls.insert(rng.randrange(len(column.controls) + 1), subtree)
                extras.append((column, subtree))
            page.update()
            if sent >= next_step or sent >= updates:
                # Answered after everything sent before it was handled.
                await page.invoke_method("clientStorage:containskey", {"key": "soak"}, timeout=600)
                now = time.perf_counter()
                rss, fds = resident_and_descriptors(client[0].process.pid)
                figures["steps"].append({"updates": sent, "seconds": now - started, "rss": rss, "fds": fds})
                print(f"soak: {sent} updates in {now - started:.1f} s, client RSS {rss} KiB, {fds} descriptors",
                      file=sys.stderr, flush=True)
                next_step += step_size
        figures["model"] = model_of(page._session)
        finished.set_result(None)

    with tempfile.TemporaryDirectory(prefix="kelvane-soak-") as scratch:
        env = dict(os.environ, KELVANE_TEST_DRIVER="1", QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"),
                   QT_QUICK_BACKEND=os.environ.get("QT_QUICK_BACKEND", "software"))
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = str(Path(scratch) / name.lower())
        path = str(Path(scratch) / "soak.sock")
        server = Server(main)
        await server.start_unix(path)
        process = await asyncio.create_subprocess_exec(executable, path, env=env, stdin=asyncio.subprocess.PIPE,
                                                       stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.DEVNULL,
                                                       limit=TREE_LINE_LIMIT)
        client.append(Client(process))
        try:
            await finished
            figures["client"] = json.loads(await client[0].ask("tree", "tree "))
        finally:
            process.terminate()
            await process.wait()
            await server.close()
    return figures


def report(figures: dict, updates: int) -> tuple[list[str], bool, bool]:
    steps = figures["steps"]
    tenth = max(1, len(steps) // 10)
    warm, last = steps[tenth - 1], steps[-1]
    first_seconds = warm["seconds"] / warm["updates"]
    before_last = steps[-tenth - 1] if len(steps) > tenth else {"updates": 0, "seconds": 0.0}
    last_seconds = (last["seconds"] - before_last["seconds"]) / (last["updates"] - before_last["updates"])
    growth = (last["rss"] - warm["rss"]) / warm["rss"]
    ratio = last_seconds / first_seconds
    problems = differences(figures["model"], figures["client"])
    lines = [
        f"updates: {updates} into {len(figures['client'])} controls at the end",
        f"client RSS after warm-up: {warm['rss'] / 1024:.1f} MiB, at the end: {last['rss'] / 1024:.1f} MiB, "
        f"growth {growth * 100:+.2f} % (target under 5 %)",
        f"time per update, first 10 %: {first_seconds * 1e6:.1f} µs, last 10 %: {last_seconds * 1e6:.1f} µs, "
        f"ratio {ratio:.2f} (target at most 1.2)",
        f"client file descriptors: {steps[0]['fds']} at the start, {last['fds']} at the end",
        f"total: {last['seconds']:.1f} s",
        "final tree equals the Python side's model" if not problems else
        f"final tree DIFFERS from the Python side's model ({len(problems)} controls), first: {problems[:3]}",
    ]
    return lines, not problems, growth < 0.05 and ratio <= 1.2


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("kelvane", nargs="?", default=str(ROOT / "build/src/runner/kelvane"))
    parser.add_argument("--updates", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=20261216)
    parser.add_argument("--check", action="store_true", help="fail when a figure is off its target")
    args = parser.parse_args()
    figures = asyncio.run(soak(args.kelvane, args.updates, args.seed))
    lines, trees_equal, on_target = report(figures, args.updates)
    print("\n".join("soak: " + line for line in lines))
    return 0 if trees_equal and (on_target or not args.check) else 1


if __name__ == "__main__":
    sys.exit(main())
