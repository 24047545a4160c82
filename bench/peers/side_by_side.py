#!/usr/bin/python3
"""Kelvane beside the classic Python toolkits, in one run: the peer benchmarks' four scenarios.

Usage (on an X display; the peers' own scripts need one too):
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bench/peers/side_by_side.py [KELVANE]

KELVANE defaults to build/src/runner/kelvane. PEERS_DIR names the peer benchmarks (default
../shared/bench-peers beside this checkout, or beside its folder of worktrees; without it only
Kelvane runs), PEERS_REPS the runs per cell (default 3), PEERS_ONLY the peers to run beside Kelvane
(default tk,tk-text,qtwidgets,qml-sw,gtk4). Each goal's ratio to its peer and to the best peer of
the run is printed below the peers' table.

Kelvane runs packaged, as an app ships: a copy of the program with bench/peers/app packed beside it,
the app's Python running embedded, so one process holds both sides and its peak RSS counts both.
Every run is a fresh process under GNU time -v, round-robin with the peers, after one discarded
warm-up per toolkit. Timestamps are CLOCK_MONOTONIC, shared by every process:
  cold start   spawn until the program's test driver says "shown" (the first frame swapped with
               the page's content), read here as the line arrives;
  build        from the app's main() starting to build the page (written to a file by the app) to
               that first frame: Python making the controls, sending them, the program decoding,
               building, laying out and drawing them;
  update       1 000 cycles of a real click on a button whose Python handler changes label #3,
               each until the frame showing the change (the driver's own figure, from delivering
               the click to the frame swap), one cycle at a time. Peers time a direct set-text and
               repaint in process; this cycle also carries the input event and the round trip to
               Python and back, so it is the stricter of the two. The CPU the program used per
               cycle is printed too.
Two Kelvane columns: "kelvane" builds a scrolling column, "kelvane-list" a list view; both make
the controls near the viewport only (as tk-text maps only visible widgets), the column keeping
what it made as it scrolls, the list dropping rows that leave the screen.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENARIOS = ["hello", "buttons1k", "labels10k", "update1k"]
UPDATES = 1000
SHOWN = "kelvane-test: shown"


def peers_module():
    # Beside the checkout, or beside the folder of worktrees it is one of.
    default = next((d for d in (ROOT.parent / "shared" / "bench-peers", ROOT.parent.parent / "shared" / "bench-peers")
                    if (d / "run_all.py").exists()), ROOT.parent / "shared" / "bench-peers")
    peers_dir = Path(os.environ.get("PEERS_DIR", default))
    if not (peers_dir / "run_all.py").exists():
        print(f"side_by_side: no peer benchmarks at {peers_dir}; Kelvane alone", file=sys.stderr)
        return None
    os.environ.setdefault("PEERS_ONLY", "tk,tk-text,qtwidgets,qml-sw,gtk4")
    sys.path.insert(0, str(peers_dir))
    import run_all  # noqa: E402  (the peers' own driver: its runner, its table)
    return run_all


def pack_app(kelvane, where):
    """A packaged copy of the program: the executable with assets/ beside it."""
    shutil.copy2(kelvane, where / "kelvane")
    subprocess.run(["/usr/bin/python3", "-m", "kelvane", "pack", str(ROOT / "bench" / "peers" / "app"),
                    "-o", str(where / "assets"), "--package-name", "dev.kelvane.bench"],
                   cwd=ROOT / "python", check=True, stdout=subprocess.DEVNULL)
    return where / "kelvane"


def child_pid(pid):
    try:
        return int(Path(f"/proc/{pid}/task/{pid}/children").read_text().split()[0])
    except (OSError, IndexError, ValueError):
        return None


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_kelvane(program, scenario, layout, scratch):
    out_file = scratch / "build0.txt"
    time_file = scratch / "time.txt"
    out_file.unlink(missing_ok=True)
    env = dict(os.environ, KELVANE_TEST_DRIVER="1", KELVANE_BENCH_SCENARIO=scenario, KELVANE_BENCH_LAYOUT=layout,
               KELVANE_BENCH_OUT=str(out_file), HOME=str(scratch), XDG_DATA_HOME=str(scratch / "data"),
               XDG_CACHE_HOME=str(scratch / "cache"), XDG_CONFIG_HOME=str(scratch / "config"))
    record = {"scenario_req": scenario, "ok": False}
    t_spawn = time.monotonic()
    process = subprocess.Popen(["/usr/bin/time", "-v", "-o", str(time_file), str(program)], env=env,
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        for line in process.stdout:
            if line.startswith(SHOWN):
                t_first = time.monotonic()
                break
        else:
            record["error"] = "the program ended before its first frame"
            return record
        record["spawn_to_first_frame_ms"] = (t_first - t_spawn) * 1e3
        match = re.search(r"build0 ([0-9.]+)", out_file.read_text() if out_file.exists() else "")
        if match:
            record["build_ms"] = (t_first - float(match.group(1))) * 1e3
        if scenario == "update1k":
            program_pid = child_pid(process.pid)
            cpu_before = cpu_seconds(program_pid)
            cycles = []
            for _ in range(UPDATES):
                process.stdin.write("watch key=l3\nclick key=bump\n")
                process.stdin.flush()
                for line in process.stdout:
                    if line.startswith("kelvane-test: frame "):
                        cycles.append(int(line.split()[3]))
                        break
                    if line.startswith("kelvane-test: error"):
                        raise RuntimeError(line.strip())
            record["update_mean_us"] = statistics.fmean(cycles)
            record["update_median_us"] = statistics.median(cycles)
            record["update_cpu_us"] = (cpu_seconds(program_pid) - cpu_before) / UPDATES * 1e6
        record["ok"] = True
    finally:
        program_pid = child_pid(process.pid)
        if program_pid:
            os.kill(program_pid, 15)
        process.wait()
    match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", time_file.read_text())
    if match:
        record["peak_rss_mb"] = int(match.group(1)) / 1024.0
    return record


# The goals, each against a named peer with its target ratio, and against the best peer of the run.
GOALS = [
    ("cold start (hello), spawn -> first frame", "hello", "spawn_to_first_frame_ms", "tk", 1.0),
    ("1k buttons, build -> first frame", "buttons1k", "build_ms", "qtwidgets", 1.0),
    ("10k labels, build -> first frame", "labels10k", "build_ms", "tk-text", 0.5),
    ("hello peak RSS", "hello", "peak_rss_mb", "qtwidgets", 1.0),
    ("10k labels peak RSS", "labels10k", "peak_rss_mb", "qtwidgets", 1.0),
    ("update: program CPU per cycle vs peer's cycle", "update1k", "update_cpu_us", "tk", 0.5),
]
FRAME_60HZ_US = 1e6 / 60


def medians(records, scenario, key, peer, peer_key=None):
    values = [r[peer_key or key] for r in records
              if r.get("peer") == peer and r.get("scenario_req") == scenario and r.get("ok") and (peer_key or key) in r]
    return statistics.median(values) if values else None


def ratio_table(records, peer_names):
    """Kelvane's medians over the goal's peer and over the best peer of the run, with the target."""
    lines = ["| goal | kelvane | kelvane-list | goal's peer | ratio (target) | best peer | ratio to best |",
             "|---|---|---|---|---|---|---|"]
    for title, scenario, key, reference, target in GOALS:
        # Peers time their update cycle as a wall-clock mean; ours is compared by the program's CPU.
        peer_key = "update_mean_us" if key == "update_cpu_us" else key
        ours = {column: medians(records, scenario, key, column) for column in ("kelvane", "kelvane-list")}
        theirs = {peer: medians(records, scenario, key, peer, peer_key) for peer in peer_names}
        theirs = {peer: value for peer, value in theirs.items() if value}
        cells = [title] + [f"{v:.1f}" if v is not None else "n/a" for v in ours.values()]
        best_ours = min((v for v in ours.values() if v is not None), default=None)
        ref = theirs.get(reference)
        cells.append(f"{reference} {ref:.1f}" if ref else f"{reference} n/a")
        cells.append(f"{best_ours / ref:.2f}x (<= {target}x)" if ref and best_ours is not None else "n/a")
        if theirs:
            best_peer = min(theirs, key=theirs.get)
            cells += [f"{best_peer} {theirs[best_peer]:.1f}",
                      f"{best_ours / theirs[best_peer]:.2f}x" if best_ours is not None else "n/a"]
        else:
            cells += ["n/a", "n/a"]
        lines.append("| " + " | ".join(cells) + " |")
    wall = medians(records, "update1k", "update_median_us", "kelvane")
    if wall is not None:
        lines.append(f"| update: wall per cycle (median), click -> frame | {wall:.0f} us | | one 60 Hz frame "
                     f"{FRAME_60HZ_US:.0f} us | {wall / FRAME_60HZ_US:.2f}x (<= 1.0x) | | |")
    return "\n".join(lines)


def main():
    kelvane = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "src" / "runner" / "kelvane").resolve()
    if "DISPLAY" not in os.environ and "QT_QPA_PLATFORM" not in os.environ:
        sys.exit("side_by_side: run it on an X display (xvfb-run), as the peers need one")
    peers = peers_module()
    reps = int(os.environ.get("PEERS_REPS", "3"))
    columns = [("kelvane", "column"), ("kelvane-list", "list")]
    records = []
    with tempfile.TemporaryDirectory() as scratch_text:
        scratch = Path(scratch_text)
        program = pack_app(kelvane, scratch)
        peer_scratch, peer_env = peers.scratch_env() if peers else (None, None)
        run_kelvane(program, "hello", "column", scratch)  # warm-up: unpacks the app
        if peers:
            for name, argv, scenarios, extra in peers.PEERS:
                if "hello" in scenarios:
                    peers.run_one(name, argv("hello"), peer_scratch, peer_env, extra)
        t0 = time.monotonic()
        for rep in range(reps):
            for scenario in SCENARIOS:
                runs = [(name, lambda sc=scenario, layout=layout: run_kelvane(program, sc, layout, scratch))
                        for name, layout in columns if layout == "column" or scenario != "hello"]
                if peers:
                    runs += [(name, lambda sc=scenario, a=argv, x=extra: peers.run_one(name, a(sc), peer_scratch,
                                                                                       peer_env, x))
                             for name, argv, scenarios, extra in peers.PEERS if scenario in scenarios]
                for name, run in runs:
                    record = run()
                    record.update(peer=name, scenario_req=scenario, rep=rep)
                    records.append(record)
                    status = "ok" if record.get("ok") else "FAIL: " + str(record.get("error"))[:100]
                    print(f"[{time.monotonic() - t0:6.0f}s] rep {rep} {scenario:9} {name:12} {status}", flush=True)
    if peer_scratch:
        shutil.rmtree(peer_scratch, ignore_errors=True)
    if peers:
        peers.PEERS[:0] = [(name, None, SCENARIOS, {}) for name, _ in columns]
        table, errors = peers.summarize(records)
        print()
        print(table)
        print()
        print(ratio_table(records, [name for name, *_ in peers.PEERS if not name.startswith("kelvane")]))
        for error in errors:
            print("-", error)
    else:
        for record in records:
            print(record)
    cpu = [r["update_cpu_us"] for r in records if r.get("peer") == "kelvane" and "update_cpu_us" in r]
    if cpu:
        print(f"\nkelvane update cycle: program CPU per cycle median {statistics.median(cpu):.0f} us "
              f"(click, event to Python, handler, update back, store, element, frame)")


if __name__ == "__main__":
    main()
