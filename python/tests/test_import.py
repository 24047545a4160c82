"""What ``import kelvane`` costs and what it leaves for later: ssl is loaded only when TLS is used,
and the kinds and event data become dataclasses at the first look at their fields, with the same
fields whichever look comes first. Each case runs in a fresh interpreter, where nothing has been
looked at yet."""
import json
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

PACKAGE_ROOT = Path(__file__).resolve().parents[1]


def fresh(code: str) -> str:
    """Runs ``code`` in a new interpreter that can import the package; returns what it printed."""
    result = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], cwd=PACKAGE_ROOT, capture_output=True,
                            text=True, timeout=60, env={"PYTHONPATH": str(PACKAGE_ROOT), "PATH": "/usr/bin:/bin"})
    assert result.returncode == 0, result.stderr
    return result.stdout


def test_importing_the_package_loads_neither_ssl_nor_uuid():
    loaded = json.loads(fresh("""
        import json, sys
        import kelvane
        print(json.dumps(sorted(m for m in ("ssl", "_ssl", "uuid", "platform") if m in sys.modules)))
    """))
    assert loaded == []


def test_asyncio_speaks_tls_after_the_package_is_imported():
    # A TLS client through asyncio, as a program using ssl=True would: its first bytes on the wire
    # are a TLS handshake record (0x16, version 3.x), and its default context verifies certificates.
    out = json.loads(fresh("""
        import asyncio, json, kelvane

        async def main():
            received = asyncio.get_running_loop().create_future()

            async def peer(reader, writer):
                received.set_result(await reader.read(3))
                writer.close()

            server = await asyncio.start_server(peer, "127.0.0.1", 0)
            port = server.sockets[0].getsockname()[1]
            try:
                await asyncio.open_connection("127.0.0.1", port, ssl=True, server_hostname="localhost")
            except (OSError, ConnectionError) as error:
                failure = type(error).__name__
            first = await received
            server.close()
            import ssl
            context = asyncio.sslproto._create_transport_context(False, "localhost")
            print(json.dumps({"first": list(first), "failure": failure,
                              "verifies": context.verify_mode == ssl.CERT_REQUIRED,
                              "again": asyncio.sslproto.SSLAgainErrors == (ssl.SSLWantReadError, ssl.SSLSyscallError),
                              "same": asyncio.base_events.ssl is ssl and asyncio.selector_events.ssl is ssl}))

        asyncio.run(main())
    """))
    assert out["first"][:2] == [0x16, 0x03]
    assert out["verifies"] and out["again"] and out["same"]


def test_ssl_imported_before_the_package_is_left_alone():
    out = fresh("""
        import ssl, asyncio, kelvane
        print(asyncio.base_events.ssl is ssl and asyncio.sslproto.ssl is ssl)
    """)
    assert out.strip() == "True"


# Each way a kind or an event data class can first be looked at, and then its fields.
FIRST_LOOKS = {
    "fields": "dataclasses.fields(kv.ListView)",
    "is_dataclass": "assert dataclasses.is_dataclass(kv.ListView)",
    "a control made": "kv.ListView([kv.Text('a')])",
    "an app's subclass": "kv.kind('mylist')(type('MyList', (kv.ListView,), {'__annotations__': {'extra': 'int'}, "
                         "'extra': 0}))",
    "eight threads at once": """
        import threading
        start = threading.Barrier(8)
        def look():
            start.wait()
            dataclasses.fields(kv.ListView)
        threads = [threading.Thread(target=look) for _ in range(8)]
        for t in threads: t.start()
        for t in threads: t.join()
    """,
}


# What is compared: each class's fields in order, and what the first controls make of them.
FIELDS_REPORT = """
import dataclasses, json
import kelvane as kv
kinds = [kv.ListView, kv.Scrollable, kv.Text, kv.TapEvent]
shown = lambda value: "MISSING" if value is dataclasses.MISSING else repr(value)
report = {k.__name__: [(f.name, f.kw_only, shown(f.default), shown(f.default_factory), repr(dict(f.metadata)))
                       for f in dataclasses.fields(k)] for k in kinds}
report["defaults"] = [kv.ListView.on_scroll, kv.ListView.scroll]
report["made"] = kv.ListView([kv.Text("a")], spacing=2).attributes()
report["event"] = repr(kv.TapEvent(1.0, 2.0))
print(json.dumps(report))
"""


@pytest.mark.parametrize("look", FIRST_LOOKS.values(), ids=FIRST_LOOKS.keys())
def test_a_kind_has_the_same_fields_whichever_look_comes_first(look):
    out = json.loads(fresh("import dataclasses\nimport kelvane as kv\n" + textwrap.dedent(look) + FIELDS_REPORT))
    reference = json.loads(fresh(FIELDS_REPORT))  # the fields looked at first
    assert out == reference
    names = [name for name, *_ in out["ListView"]]
    # The base's and the shared attributes come first, as the dataclass orders them.
    assert {"scroll", "on_scroll", "expand", "controls"} <= set(names)
    assert names.index("scroll") < names.index("controls")
    assert out["defaults"] == [None, None]  # a handler field's class default is None, not its Field
    assert out["made"] == {"spacing": "2"}
    assert out["event"].startswith("TapEvent(")
