"""Command line: ``python3 -m kelvane run APP`` and ``python3 -m kelvane pack APP_DIR -o OUT``."""
from __future__ import annotations

import argparse
import sys
from typing import Optional, Sequence


def main(argv: Optional[Sequence[str]] = None) -> int:
    from . import __version__
    parser = argparse.ArgumentParser(prog="python3 -m kelvane", description=__doc__)
    parser.add_argument("--version", action="version", version=f"kelvane {__version__}")
    commands = parser.add_subparsers(dest="command", required=True)
    run = commands.add_parser("run", help="run an app in the kelvane program, restarting it when a file changes")
    run.add_argument("app", help="the app's main file, or a directory holding main.py")
    run.add_argument("--port", type=int, help="TCP port of the app (default: any free port)")
    run.add_argument("--program", help="the kelvane program (default: $KELVANE_BIN, else build/src/runner/kelvane)")
    run.add_argument("--debug", action="store_true", help="start the program with --debug")
    run.add_argument("--trace", metavar="FILE",
                     help="record a timeline trace of the program and the app into FILE (Chrome trace-event JSON, "
                          "for ui.perfetto.dev or chrome://tracing), written when the window closes")
    pack = commands.add_parser("pack", help="build the assets layout of a packaged app")
    pack.add_argument("app_dir", help="directory holding the app's main.py and its files, or a one-file app")
    pack.add_argument("-o", "--out", required=True, help="the assets directory to write (app/ goes inside)")
    pack.add_argument("--package-name", help="package name (default: the directory's name)")
    args = parser.parse_args(argv)
    if args.command == "run":
        from .run import run as run_app
        return run_app(args.app, port=args.port, program=args.program, program_args=["--debug"] if args.debug else [],
                       trace=args.trace)
    from .pack import PackError, pack as pack_app
    try:
        pack_app(args.app_dir, args.out, package_name=args.package_name)
    except (PackError, OSError) as e:
        print(f"pack: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
