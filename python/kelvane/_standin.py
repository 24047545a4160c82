"""What ``python3 -m kelvane run`` serves in the app's place while the app has exited and no file
has changed yet: a page that says so, on the app's port, so that the window does not sit blank.

    python3 -m kelvane._standin CODE APP_DIR < LAST_ERROR_LINES     (the port from $KELVANE_PORT)
"""
from __future__ import annotations

import sys

from . import kinds as k
from .controls import Control
from .page import Page
from .server import app


def page_for(code: int, app_dir: str, errors: str) -> "k.Column":
    parts: list[Control] = [
        k.Icon("power_settings_new", size=48, color="error"),
        k.Text(f"The app exited with code {code}", theme_style="titleLarge", key="exit_code"),
        k.Text(f"Waiting for a change in {app_dir} to start it again.", theme_style="bodyMedium",
               color="onSurfaceVariant"),
    ]
    if errors.strip():
        # What it wrote last to its error stream: usually the traceback that ended it.
        parts.append(k.Container(k.Text(errors.rstrip("\n"), selectable=True, font_family="monospace", size=12,
                                        key="errors"),
                                 bgcolor="errorContainer", padding=12, border_radius=8))
    return k.Column(parts, horizontal_alignment="center", spacing=12)


def main() -> None:
    code, app_dir = int(sys.argv[1]), sys.argv[2]
    errors = sys.stdin.read()

    def show(page: Page) -> None:
        page.title = "The app exited"
        page.views[0].vertical_alignment = "center"
        page.views[0].horizontal_alignment = "center"
        page.add(page_for(code, app_dir, errors))
    app(show)


if __name__ == "__main__":
    main()
