"""Kelvane: desktop apps whose UI is described in Python and shown by the kelvane program."""
from .controls import (Alignment, CircleAvatar, Column, Container, Control, Divider, ElevatedButton, FilledButton,
                       FilledTonalButton, GridView, Icon, Image, ListView, Padding, Placeholder, ProgressBar,
                       ProgressRing, Row, Scrollable, Stack, Text, Theme, ThemeMode, VerticalDivider, View, children,
                       handler, kind, slot)
from .page import ClientStorage, Event, MethodError, Page, Window
from .server import Server, app, serve

__all__ = [
    "Alignment", "CircleAvatar", "ClientStorage", "Column", "Container", "Control", "Divider", "ElevatedButton",
    "Event", "FilledButton", "FilledTonalButton", "GridView", "Icon", "Image", "ListView", "MethodError", "Padding",
    "Page", "Placeholder", "ProgressBar", "ProgressRing", "Row", "Scrollable", "Server", "Stack", "Text", "Theme",
    "ThemeMode", "VerticalDivider", "View", "Window", "app", "children", "handler", "kind", "serve", "slot",
]
__version__ = "0.1.0"
