"""The protocol server: accepts the client's connections and runs one session per page."""
from __future__ import annotations

import asyncio
import inspect
import logging
import os
import signal
import socket
import sys
import traceback
from typing import Any, Awaitable, Callable, Literal, Optional, Union

from . import _trace
from .page import Page
from .protocol import FrameReader, ProtocolError, decode_message, encode_message, excerpt, frame
from .session import Session, new_id

log = logging.getLogger("kelvane")

AppMain = Callable[[Page], Union[None, Awaitable[None]]]

UDS_ENV = "TROSK_SERVER_UDS_PATH"
Transport = Literal["socket", "websocket"]
PORT_ENV = "KELVANE_PORT"


_PACKAGE_DIR = os.path.dirname(os.path.abspath(__file__)) + os.sep


def app_traceback() -> str:
    """The exception being handled, formatted without the package's own frames: the window and the
    log show where the app failed (file, line, the code line), not how the package called it."""
    error = sys.exc_info()[1]
    if error is None:
        return ""
    formatted = traceback.TracebackException.from_exception(error)
    own = [f for f in formatted.stack if not os.path.abspath(f.filename).startswith(_PACKAGE_DIR)]
    formatted.stack = traceback.StackSummary.from_list(own or formatted.stack)
    return "".join(formatted.format())


class Server:
    """Serves ``main`` to every client that connects. A client that registers again with the id of a
    session of this process gets that session back, with its whole tree."""

    def __init__(self, main: AppMain) -> None:
        self.main = main
        self.sessions: dict[str, Session] = {}
        self._server: Optional[Any] = None  # an asyncio server, or the websockets package's
        self.address = ""
        self._socket_file: Optional[tuple[str, int]] = None  # the Unix socket's path and inode

    async def start_unix(self, path: str) -> None:
        if os.path.exists(path):
            os.unlink(path)
        # The file appears only once the socket listens: the client may connect the moment it sees
        # the file (bound under a temporary name, then renamed into place).
        listening = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            staging = f"{path}.{os.getpid()}.tmp"
            if os.path.exists(staging):
                os.unlink(staging)
            listening.bind(staging)
            listening.listen(100)
            os.replace(staging, path)
            self._socket_file = (path, os.stat(path).st_ino)
            self._server = await asyncio.start_unix_server(self._connection, sock=listening)
        except BaseException:
            listening.close()
            raise
        self.address = path

    async def start_tcp(self, host: str = "127.0.0.1", port: int = 0) -> None:
        self._server = await asyncio.start_server(self._connection, host, port)
        bound = self._server.sockets[0].getsockname()
        self.address = f"tcp://{bound[0]}:{bound[1]}"

    async def start_websocket(self, host: str = "127.0.0.1", port: int = 0) -> None:
        """Serves over WebSocket (one JSON message per text message); the program connects to
        ``http://HOST:PORT`` (on the endpoint ``/ws``). Needs the websockets package."""
        try:
            from websockets.server import serve as serve_websocket
        except ImportError:
            raise RuntimeError("serving over WebSocket needs the websockets package "
                               "(Debian: apt install python3-websockets)") from None
        self._server = await serve_websocket(self._websocket, host, port, max_size=None)
        bound = next(iter(self._server.sockets)).getsockname()
        self.address = f"http://{bound[0]}:{bound[1]}"

    async def close(self) -> None:
        if self._server is not None:
            self._server.close()
            await self._server.wait_closed()
        if self._socket_file is not None:
            # The socket file goes with the server, unless another server has taken its name since.
            path, inode = self._socket_file
            self._socket_file = None
            try:
                if os.stat(path).st_ino == inode:
                    os.unlink(path)
            except OSError:
                pass

    async def _connection(self, reader: asyncio.StreamReader, writer: asyncio.StreamWriter) -> None:
        def send(action: str, payload: Any) -> None:
            if not writer.is_closing():
                writer.write(frame(encode_message(action, payload)))

        connection = _Connection(self, send)
        frames = FrameReader()
        try:
            while chunk := await reader.read(65536):
                for data in frames.feed(chunk):
                    await connection.receive(data)
                await writer.drain()
        except (ConnectionError, asyncio.IncompleteReadError):
            pass
        finally:
            connection.closed()
            writer.close()


    async def _websocket(self, websocket: Any) -> None:
        from websockets.exceptions import ConnectionClosed
        # Messages go out in order through one writer: send() is called from plain functions.
        outbox: asyncio.Queue[Optional[str]] = asyncio.Queue()

        def send(action: str, payload: Any) -> None:
            outbox.put_nowait(encode_message(action, payload).decode("utf-8"))

        async def write() -> None:
            while (text := await outbox.get()) is not None:
                await websocket.send(text)

        writer = asyncio.get_running_loop().create_task(write())
        connection = _Connection(self, send)
        try:
            async for message in websocket:
                await connection.receive(message.encode("utf-8") if isinstance(message, str) else message)
        except ConnectionClosed:
            pass
        finally:
            connection.closed()
            outbox.put_nowait(None)
            try:
                await writer
            except ConnectionClosed:
                pass


class _Connection:
    def __init__(self, server: Server, send: Callable[[str, Any], None]) -> None:
        self.server = server
        self.send = send
        self.session: Optional[Session] = None

    async def receive(self, data: bytes) -> None:
        try:
            with _trace.span("decode", bytes=len(data)):
                message = decode_message(data)
            if message.action == "registerWebClient":
                await self._register(message.payload)
            elif self.session is None:
                raise ProtocolError(f"{message.action} before registration")
            elif message.action == "pageEventFromWeb":
                self.session.handle_event(message.payload)
            elif message.action == "updateControlProps":
                self.session.handle_props(message.payload)
            else:
                raise ProtocolError(f"{message.action} is not sent by a client")
        except Exception as e:  # one bad message never ends the session
            log.warning("kelvane: bad message from the client ignored (%s): %s", e, excerpt(data))

    async def _register(self, payload: Any) -> None:
        if not isinstance(payload, dict):
            raise ProtocolError("registration payload is not an object")
        if self.session is not None:
            self.session.disconnected()
        previous = self.server.sessions.get(payload.get("sessionId") or "")
        if previous is not None:
            self.session = previous
            previous.send = self.send
            previous.apply_registration(payload)
            self.send("registerWebClient", previous.registration_response())
            return
        page = Page()
        session = Session(new_id(), page, self.send)
        session.apply_registration(payload)
        self.session = self.server.sessions[session.id] = session
        try:
            with _trace.span("main"):
                result = self.server.main(page)
            if inspect.isawaitable(result):
                # A long-running main keeps going; the tree goes out at its first update() or its end.
                session.run_task(_checked(result, session, self.send))
                return
        except Exception:
            self._crashed(session, app_traceback())
            return
        session.update()

    def _crashed(self, session: Session, text: str) -> None:
        log.error("kelvane: the app's main failed:\n%s", text)
        if session.registered:
            self.send("sessionCrashed", {"message": text})
        else:
            self.send("registerWebClient", {"session": None, "appInactive": False, "error": text})
            session.registered = True

    def closed(self) -> None:
        if self.session is not None and self.session.send is self.send:
            self.session.disconnected()


async def _checked(awaitable: Awaitable[None], session: Session, send: Callable[[str, Any], None]) -> None:
    try:
        await awaitable
    except Exception:
        text = app_traceback()
        log.error("kelvane: the app's main failed:\n%s", text)
        if session.registered:
            send("sessionCrashed", {"message": text})
        else:
            send("registerWebClient", {"session": None, "appInactive": False, "error": text})
            session.registered = True


async def serve(main: AppMain, *, port: Optional[int] = None, host: str = "127.0.0.1",
                uds_path: Optional[str] = None, ready: Optional[Callable[[Server], None]] = None,
                transport: Transport = "socket") -> None:
    """What ``app`` runs, for an app that runs its own event loop: serves ``main`` until SIGTERM or
    cancellation. ``ready`` is called with the server once it listens."""
    server = Server(main)
    path = uds_path or os.environ.get(UDS_ENV)
    port = port if port is not None else int(os.environ.get(PORT_ENV, "0"))
    with _trace.span("listen"):
        if transport == "websocket":
            await server.start_websocket(host, port)
        elif path:
            await server.start_unix(path)
        else:
            await server.start_tcp(host, port)
    print(f"kelvane: listening on {server.address}", flush=True)
    if ready is not None:
        ready(server)
    stop = asyncio.Event()
    try:
        asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set)
    except (NotImplementedError, RuntimeError, ValueError):
        pass  # not the main thread: whoever runs this loop decides when it ends
    try:
        await stop.wait()
    finally:
        await server.close()  # on SIGTERM, and on Ctrl+C (the loop cancels this task)


def app(main: AppMain, *, port: Optional[int] = None, host: str = "127.0.0.1", uds_path: Optional[str] = None,
        transport: Transport = "socket") -> None:
    """Serves ``main`` until the process ends. ``main(page)`` runs once for each client that registers.

    Listens on the Unix-domain socket named by TROSK_SERVER_UDS_PATH when the kelvane program started
    this app (packaged mode), else on TCP ``host:port`` (``port`` defaults to $KELVANE_PORT, else any
    free port) for the program started with ``python3 -m kelvane run``. With ``transport="websocket"``
    it serves WebSocket on ``host:port`` instead (give the program ``http://HOST:PORT``); that needs
    the websockets package (Debian: python3-websockets)."""
    if not logging.getLogger().handlers:
        logging.basicConfig(level=logging.INFO, format="%(message)s")
    try:
        asyncio.run(serve(main, port=port, host=host, uds_path=uds_path, transport=transport))
    except KeyboardInterrupt:
        pass
