"""Uploads: pick files with the desktop's dialog and upload them to a small receiver this app runs
on 127.0.0.1, with progress; a tap of haptic feedback and an announcement for screen readers.

    python3 -m kelvane run examples/apps/uploads

The receiver keeps what it gets in UPLOADS_DIR (a temporary directory by default).
"""
import http.server
import os
import tempfile
import threading
from pathlib import Path
from urllib.parse import unquote, urlparse

import kelvane as kv

CHUNK = 1 << 16


def start_receiver(directory: Path) -> int:
    """An HTTP server on a free local port that stores each PUT or POST body under its path's last part."""
    class Receiver(http.server.BaseHTTPRequestHandler):
        def do_PUT(self) -> None:
            name = Path(unquote(urlparse(self.path).path)).name or "upload"
            left = int(self.headers.get("Content-Length", "0"))
            with open(directory / name, "wb") as out:
                while left > 0:
                    chunk = self.rfile.read(min(CHUNK, left))
                    if not chunk:
                        break
                    out.write(chunk)
                    left -= len(chunk)
            self.send_response(201)
            self.send_header("Content-Length", "0")
            self.end_headers()

        do_POST = do_PUT

        def log_message(self, *args) -> None:
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Receiver)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main(page: kv.Page) -> None:
    page.title = "Uploads"
    directory = Path(os.environ.get("UPLOADS_DIR") or tempfile.mkdtemp(prefix="kelvane-uploads-"))
    port = start_receiver(directory)
    picked: list[kv.FilePickerFile] = []
    files = kv.Text("No files picked", key="files")
    status = kv.Text("", key="status")
    haptics = kv.HapticFeedback()
    announcer = kv.SemanticsService()

    def on_result(e: kv.Event[kv.FilePickerResultEvent]) -> None:
        picked[:] = e.value.files or []
        files.value = ", ".join(f"{f.name} ({f.size} bytes)" for f in picked) or "No files picked"

    async def on_upload(e: kv.Event[kv.FilePickerUploadProgressEvent]) -> None:
        u = e.value
        if u.error:
            status.value = f"{u.file_name}: {u.error}"
        elif u.progress == 1.0:
            status.value = f"{u.file_name}: uploaded"
            await announcer.announce_message(f"{u.file_name} uploaded")
        else:
            status.value = f"{u.file_name}: {u.progress:.0%}"

    picker = kv.FilePicker(key="picker", allow_multiple=True, on_result=on_result, on_upload=on_upload)
    page.overlay.extend([picker, haptics, announcer])

    async def pick(e: kv.Event) -> None:
        await haptics.light_impact()
        picker.state = "pickFiles"

    def upload(e: kv.Event) -> None:
        picker.upload = [{"id": f.id, "name": f.name, "method": "PUT",
                          "upload_url": f"http://127.0.0.1:{port}/{f.name}"} for f in picked]

    page.add(
        kv.Row([kv.FilledButton("Pick files", key="pick", on_click=pick),
                kv.FilledTonalButton("Upload", key="upload", on_click=upload)], spacing=12),
        files,
        status,
    )


if __name__ == "__main__":
    kv.app(main)
