"""Kelvane: desktop apps whose UI is described in Python and shown by the kelvane program."""
from .controls import (Alignment, Column, Container, Control, ElevatedButton, FilledButton, FilledTonalButton,
                       Padding, Row, Text, Theme, ThemeMode, View, children, handler, kind, slot)
from .page import ClientStorage, Event, MethodError, Page, Window
from .server import Server, app, serve

__all__ = [
    "Alignment", "ClientStorage", "Column", "Container", "Control", "ElevatedButton", "Event", "FilledButton",
    "FilledTonalButton", "MethodError", "Padding", "Page", "Row", "Server", "Text", "Theme", "ThemeMode", "View",
    "Window", "app", "children", "handler", "kind", "serve", "slot",
]
__version__ = "0.1.0"
