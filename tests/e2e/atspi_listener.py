"""What a screen reader hears: run inside a session bus of its own (dbus-run-session), it prints
the bus's address, then "ready" once it listens, then one JSON line per AT-SPI event of the kinds a
screen reader speaks announcements from (an object shown, an accessible name changed), with the
object's role, name and description. It ends when its standard input closes."""
import json
import os
import sys

import pyatspi
from gi.repository import GLib

EVENTS = ("object:state-changed:showing", "object:property-change:accessible-name")


def describe(event) -> dict:
    source = event.source
    try:
        role, name, description = source.getRoleName(), source.name, source.description
    except Exception:  # the object went before it could be asked
        role = name = description = None
    return {"type": event.type, "detail1": event.detail1, "role": role, "name": name, "description": description}


def main() -> None:
    print(os.environ["DBUS_SESSION_BUS_ADDRESS"], flush=True)
    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(lambda e: print(json.dumps(describe(e)), flush=True), kind)
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, lambda *_: pyatspi.Registry.stop() and False)
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
