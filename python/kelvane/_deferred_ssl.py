"""asyncio with ssl loaded only when TLS is used.

``import asyncio`` imports ssl, and with it OpenSSL's libraries (about 6 MB and 15 ms at start),
for TLS transports the package never uses: it serves a Unix socket, TCP or WebSocket, all without
TLS. :func:`import_asyncio` imports asyncio with ssl held back and gives asyncio's modules a
stand-in that imports ssl at the first use of any of its names, so a program that does use TLS
through asyncio (``ssl=True``, an ``SSLContext``) gets exactly what it got before, paying for ssl
then.
"""
from __future__ import annotations

import importlib
import sys
import threading
import types
from typing import Any

_LOADING = threading.Lock()  # the stand-ins are replaced once, whichever thread uses TLS first


class _SSLOnFirstUse(types.ModuleType):
    """What asyncio's modules hold as ``ssl`` until one of its names is used."""

    def __getattr__(self, name: str) -> Any:
        if name.startswith("__"):  # a look at the module (its repr, __file__), not a use of ssl
            raise AttributeError(name)
        real = importlib.import_module("ssl")
        with _LOADING:
            for module in list(sys.modules.values()):
                if isinstance(module, types.ModuleType) and module.__dict__.get("ssl") is self:
                    module.ssl = real  # type: ignore[attr-defined]
            # asyncio.sslproto names these two errors at import when ssl is there; it was not.
            sslproto = sys.modules.get("asyncio.sslproto")
            if sslproto is not None and "SSLAgainErrors" not in vars(sslproto):
                sslproto.SSLAgainErrors = (real.SSLWantReadError, real.SSLSyscallError)  # type: ignore[attr-defined]
        return getattr(real, name)


def import_asyncio() -> None:
    """Imports asyncio without ssl, unless either is imported already (then nothing changes)."""
    if "asyncio" in sys.modules or "ssl" in sys.modules:
        return
    sys.modules["ssl"] = None  # type: ignore[assignment]  # "import ssl" fails: asyncio takes it as absent
    try:
        importlib.import_module("asyncio")
    finally:
        if sys.modules.get("ssl", False) is None:
            del sys.modules["ssl"]
    stand_in = _SSLOnFirstUse("ssl")
    for name, module in list(sys.modules.items()):
        if name.startswith("asyncio.") and "ssl" in module.__dict__ and module.__dict__["ssl"] is None:
            module.ssl = stand_in  # type: ignore[attr-defined]
