"""What a screen reader must find for each control kind: one line a case.

A case shows `control` (Python source with the package as `kv`) alone in a cell of a page and
expects, inside that cell, a node with `role` and `name` (AT-SPI's role names, as pyatspi gives
them). `role=None` expects no node at all (decoration, layout, services). Optional checks:
`states` that must be set and `unset` states that must not be, `description`, `value` (current,
minimum, maximum, step), `text` (the Text interface's content), `actions` the node offers, and
names no node in the cell may have (`absent`: what a reader must not hear).

Cases that open over the page (dialogs, sheets, menus) go to `overlay` instead: they are put
in the page's overlay, and their node is looked for in the whole window. Each scene is one page
of one running program; a case names its scene (`scene`), by default its family's.

A family that registers a kind adds its lines here; test_screen_reader checks that every kind the
factory registers has at least one.
"""
from __future__ import annotations

from dataclasses import dataclass


@dataclass(frozen=True)
class Case:
    kind: str
    control: str
    role: str | None
    name: str = ""
    states: tuple[str, ...] = ()
    unset: tuple[str, ...] = ()
    description: str | None = None
    value: tuple[float, float, float, float] | None = None
    text: str | None = None
    actions: tuple[str, ...] = ()
    absent: tuple[str, ...] = ()
    scene: str = ""
    overlay: bool = False

    def in_scene(self, scene: str) -> "Case":
        return self if self.scene else Case(**{**self.__dict__, "scene": scene})


def family(scene: str, *cases: Case) -> list[Case]:
    return [case.in_scene(scene) for case in cases]


FOCUSABLE = ("focusable", "enabled")
DOT = ("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")

CASES: list[Case] = [
    # The page: the window's frame is named by the page's "title" (checked on every scene too).
    *family(
        "page",
        Case("page", 'kv.Text("On the page")', "label", "On the page"),
        Case("view", 'kv.Text("In the view")', "label", "In the view"),
        Case("pagelet", 'kv.Pagelet(content=kv.Text("In a pagelet"), height=120)', "label", "In a pagelet"),
        Case("troskapp", 'kv.Container(kv.TroskApp(url="tcp://127.0.0.1:9"), width=200, height=60)', None,
             scene="troskapp"),
    ),
    *family(
        "text",
        Case("text", 'kv.Text("Plain words")', "label", "Plain words"),
        Case("text", 'kv.Text("Read aloud otherwise", semantics_label="Said instead")', "label", "Said instead"),
        Case("text", 'kv.Text(spans=[kv.TextSpan("Rich "), kv.TextSpan("words", style={"weight": "bold"})])',
             "label", "Rich words"),
        Case("text", 'kv.Text("Selectable words", selectable=True)', "label", "Selectable words"),
        Case("markdown", 'kv.Markdown("Some *marked* text")', "label", "Some marked text"),
    ),
    *family(
        "display",
        Case("icon", 'kv.Icon("add")', None),
        Case("icon", 'kv.Icon("delete", semantics_label="Bin")', "image", "Bin"),
        Case("image", f'kv.Image(src_base64="{DOT}", width=20, height=20)', None),
        Case("image", f'kv.Image(src_base64="{DOT}", semantics_label="A dot", width=20, height=20)', "image", "A dot"),
        Case("image", f'kv.Image(src_base64="{DOT}", semantics_label="A dot", exclude_from_semantics=True)', None),
        Case("circleavatar", 'kv.CircleAvatar(kv.Text("AB"))', "label", "AB"),
        Case("divider", 'kv.Divider()', None),
        Case("verticaldivider", 'kv.Container(kv.VerticalDivider(), height=20)', None),
        Case("progressbar", 'kv.ProgressBar(value=0.4, width=200)', "progress bar", value=(0.4, 0, 1, 0)),
        Case("progressbar", 'kv.ProgressBar(semantics_label="Upload", semantics_value=40, width=200)', "progress bar",
             "Upload", description="40"),
        Case("progressring", 'kv.ProgressRing(value=0.25, semantics_label="Loading")', "progress bar", "Loading",
             value=(0.25, 0, 1, 0)),
        Case("placeholder", 'kv.Placeholder(height=20)', None),
    ),
    *family(
        "layout",
        Case("column", 'kv.Column([kv.Text("In a column")])', "label", "In a column"),
        Case("row", 'kv.Row([kv.Text("In a row")])', "label", "In a row"),
        Case("stack", 'kv.Stack([kv.Text("In a stack")])', "label", "In a stack"),
        Case("container", 'kv.Container(kv.Text("In a box"))', "label", "In a box"),
        Case("container", 'kv.Container(kv.Text("Tap the box"), on_click=lambda e: None)', "push button", "Tap the box",
             actions=("Press",)),
        Case("responsiverow", 'kv.ResponsiveRow([kv.Text("In a responsive row")])', "label", "In a responsive row"),
        Case("listview", 'kv.ListView([kv.Text("First item")], height=40)', "list", states=("enabled",)),
        Case("listview", 'kv.ListView([kv.Text("First item")], height=40)', "label", "First item"),
        Case("gridview", 'kv.GridView([kv.Text("First cell")], height=60, runs_count=2)', "list"),
        Case("reorderablelistview", 'kv.ReorderableListView([kv.Text("Drag me")], height=60)', "list"),
        Case("safearea", 'kv.SafeArea(kv.Text("Safe"))', "label", "Safe"),
        Case("card", 'kv.Card(kv.Text("In a card"))', "label", "In a card"),
        Case("animatedswitcher", 'kv.AnimatedSwitcher(kv.Text("Switched"))', "label", "Switched"),
        Case("shadermask", 'kv.ShaderMask(kv.Text("Masked"), shader={"type": "linear", "colors": ["red", "blue"]})',
             "label", "Masked"),
    ),
    *family(
        "buttons",
        Case("elevatedbutton", 'kv.ElevatedButton("Save", tooltip="Keeps the draft")', "push button", "Save",
             states=FOCUSABLE, description="Keeps the draft", actions=("Press",)),
        Case("elevatedbutton", 'kv.ElevatedButton(content=kv.Row([kv.Icon("send"), kv.Text("Send now")]))',
             "push button", "Send now", absent=("Send now",)),
        Case("elevatedbutton", 'kv.ElevatedButton("Gone", disabled=True)', "push button", "Gone", unset=("enabled", "sensitive")),
        Case("filledbutton", 'kv.FilledButton("Filled")', "push button", "Filled"),
        Case("filledtonalbutton", 'kv.FilledTonalButton("Tonal")', "push button", "Tonal"),
        Case("outlinedbutton", 'kv.OutlinedButton("Outlined")', "push button", "Outlined"),
        Case("textbutton", 'kv.TextButton("Flat")', "push button", "Flat"),
        Case("iconbutton", 'kv.IconButton("favorite", tooltip="Like")', "push button", "Like"),
        Case("iconbutton", 'kv.IconButton("star", selected_icon="star", selected=True, tooltip="Star")', "push button",
             "Star", states=("checked",)),
        Case("floatingactionbutton", 'kv.FloatingActionButton(icon="add", tooltip="Compose")', "push button", "Compose"),
        Case("cupertinobutton", 'kv.CupertinoButton("iOS style")', "push button", "iOS style"),
        Case("popupmenubutton", 'kv.PopupMenuButton(items=[kv.PopupMenuItem("Copy")], tooltip="More")', "push button",
             "More"),
        Case("chip", 'kv.Chip(kv.Text("Pick me"), on_select=lambda e: None, selected=True)', "check box", "Pick me",
             states=("checked",)),
        Case("segmentedbutton", 'kv.SegmentedButton(segments=[kv.Segment("d", label=kv.Text("Day")), '
             'kv.Segment("w", label=kv.Text("Week"))], selected=["w"])', "push button", "Week", states=("checked",)),
        Case("cupertinosegmentedbutton", 'kv.CupertinoSegmentedButton([kv.Text("One"), kv.Text("Two")], '
             'selected_index=1)', "push button", "Two", states=("checked",)),
        Case("cupertinoslidingsegmentedbutton", 'kv.CupertinoSlidingSegmentedButton([kv.Text("Left"), '
             'kv.Text("Right")], selected_index=0)', "push button", "Left", states=("checked",)),
    ),
    *family(
        "choice",
        Case("checkbox", 'kv.Checkbox("Agree", value=True)', "check box", "Agree", states=("checked", *FOCUSABLE),
             actions=("Toggle",)),
        Case("checkbox", 'kv.Checkbox("Unsure", tristate=True, value=None)', "check box", "Unsure",
             states=("indeterminate",)),
        Case("cupertinocheckbox", 'kv.CupertinoCheckbox("iOS agree", value=False)', "check box", "iOS agree",
             unset=("checked",)),
        Case("switch", 'kv.Switch("Wi-Fi", value=True)', "check box", "Wi-Fi", states=("checked",)),
        Case("cupertinoswitch", 'kv.CupertinoSwitch("Bluetooth", value=False)', "check box", "Bluetooth",
             unset=("checked",)),
        Case("radio", 'kv.RadioGroup(kv.Row([kv.Radio("Small", value="s"), kv.Radio("Large", value="l")]), value="l")',
             "radio button", "Large", states=("checked",)),
        Case("radiogroup", 'kv.RadioGroup(kv.Row([kv.Radio("Tea", value="t"), kv.Radio("Coffee", value="c")]), '
             'value="t")', "radio button", "Coffee", unset=("checked",)),
        Case("cupertinoradio", 'kv.RadioGroup(kv.CupertinoRadio("iOS radio", value="a"), value="a")', "radio button",
             "iOS radio", states=("checked",)),
        Case("slider", 'kv.Slider(min=0, max=10, divisions=10, value=3, label="Volume", width=200)', "slider", "Volume",
             value=(3, 0, 10, 1)),
        Case("cupertinoslider", 'kv.CupertinoSlider(min=0, max=4, value=1, width=200)', "slider",
             value=(1, 0, 4, 0)),
        Case("rangeslider", 'kv.RangeSlider(min=0, max=100, start_value=20, end_value=80, width=200)', "slider",
             value=(20, 0, 100, 0)),
        Case("dropdown", 'kv.Dropdown(label="Fruit", options=[kv.DropdownOption("apple", text="Apple")], width=200)',
             "combo box", "Fruit"),
        Case("dropdownm2", 'kv.DropdownM2(label="Colour", options=[kv.DropdownOption("red", text="Red")], width=200)',
             "combo box", "Colour"),
    ),
    *family(
        "textinputs",
        Case("textfield", 'kv.TextField(label="Name", value="Ann", width=200)', "text", "Name", text="Ann",
             states=("editable", *FOCUSABLE)),
        Case("textfield", 'kv.TextField(label="Fixed", value="Same", read_only=True, width=200)', "text", "Fixed",
             states=("read only",)),
        Case("textfield", 'kv.TextField(label="Secret", password=True, width=200)', "password text", "Secret"),
        Case("cupertinotextfield", 'kv.CupertinoTextField(placeholder_text="City", width=200)', "text", "City"),
        Case("autocomplete", 'kv.AutoComplete(label="Pick", suggestions=[{"key": "One", "value": "one"}], width=200)',
             "text", "Pick", states=("editable",)),
        Case("searchbar", 'kv.SearchBar(bar_hint_text="Search mail", width=200)', "push button", "Search mail"),
        Case("autofillgroup", 'kv.AutofillGroup(kv.TextField(label="Street", width=200))', "text", "Street"),
        Case("selectionarea", 'kv.SelectionArea(kv.Text("Select me"))', "label", "Select me"),
    ),
    *family(
        "lists",
        Case("listtile", 'kv.ListTile(kv.Text("Wi-Fi"), subtitle=kv.Text("Home"), on_click=lambda e: None)',
             "list item", "Wi-Fi Home", actions=("Press",)),
        Case("cupertinolisttile", 'kv.CupertinoListTile(kv.Text("General"), on_click=lambda e: None)', "list item",
             "General"),
        Case("expansiontile", 'kv.ExpansionTile(kv.Text("Advanced"), controls=[kv.Text("Inside")])', "list item",
             "Advanced", description="collapsed", actions=("Press",)),
        Case("expansionpanellist", 'kv.ExpansionPanelList([kv.ExpansionPanel(header=kv.Text("Shipping"), '
             'content=kv.Text("Free"))])', "push button", "Expand", description="collapsed"),
        Case("datatable", 'kv.DataTable(columns=[kv.DataColumn(kv.Text("Fruit"))], '
             'rows=[kv.DataRow([kv.DataCell(kv.Text("Apple"))])])', "table cell", "Apple"),
    ),
    *family(
        "navigation",
        Case("tabs", 'kv.Tabs([kv.Tab("Day", content=kv.Text("Today")), kv.Tab("Week", content=kv.Text("Later"))], '
             'height=100)', "page tab", "Day", states=("selected",)),
        Case("navigationbar", 'kv.NavigationBar([kv.NavigationBarDestination("Inbox", icon="inbox"), '
             'kv.NavigationBarDestination("Saved", icon="bookmark")])', "page tab", "Inbox", states=("selected",)),
        Case("cupertinonavigationbar", 'kv.CupertinoNavigationBar([kv.NavigationBarDestination("Home", icon="home"), '
             'kv.NavigationBarDestination("More", icon="menu")], selected_index=1)', "page tab", "More",
             states=("selected",)),
        Case("navigationrail", 'kv.NavigationRail([kv.NavigationRailDestination("Files", icon="folder")], '
             'height=100)', "page tab", "Files"),
        Case("navigationdrawer", 'kv.NavigationDrawer([kv.NavigationDrawerDestination("Drafts", icon="drafts")], '
             'open=True)', "page tab", "Drafts", overlay=True, scene="drawer"),
        Case("appbar", 'kv.AppBar(title=kv.Text("Mail"))', "tool bar"),
        Case("appbar", 'kv.AppBar(title=kv.Text("Mail title"))', "label", "Mail title"),
        Case("cupertinoappbar", 'kv.CupertinoAppBar(title=kv.Text("Notes"))', "tool bar"),
        Case("bottomappbar", 'kv.BottomAppBar(kv.Text("Bottom"))', "tool bar"),
        Case("menubar", 'kv.MenuBar([kv.SubMenuButton(kv.Text("File"), controls=[kv.MenuItemButton(kv.Text("New"))])])',
             "menu bar"),
        Case("submenubutton", 'kv.MenuBar([kv.SubMenuButton(kv.Text("Edit"), controls=[kv.MenuItemButton(kv.Text("Cut"))])])',
             "push button", "Edit"),
        Case("menuitembutton", 'kv.MenuItemButton(kv.Text("Print"), on_click=lambda e: None)', "menu item", "Print"),
    ),
    *family(
        "gestures",
        Case("gesturedetector", 'kv.GestureDetector(kv.Text("Tap area"), on_tap=lambda e: None)', "push button",
             "Tap area", actions=("Press",)),
        Case("gesturedetector", 'kv.GestureDetector(kv.Text("Quiet area"), on_tap=lambda e: None, '
             'exclude_from_semantics=True)', "label", "Quiet area"),
        Case("draggable", 'kv.Draggable(kv.Text("Drag this"))', "label", "Drag this"),
        Case("dragtarget", 'kv.DragTarget(kv.Text("Drop here"))', "label", "Drop here"),
        Case("dismissible", 'kv.Dismissible(kv.Text("Swipe away"))', "label", "Swipe away"),
        Case("interactiveviewer", 'kv.InteractiveViewer(kv.Text("Zoom me"), height=40)', "label", "Zoom me"),
        Case("transparentpointer", 'kv.TransparentPointer(kv.Text("Through"))', "label", "Through"),
        Case("reorderabledraggable", 'kv.ReorderableListView([kv.ReorderableDraggable(kv.Text("Handle"), index=0)], '
             'height=40)', "label", "Handle"),
        Case("semantics", 'kv.Semantics(kv.Text("Go"), label="Go on", button=True, on_click=lambda e: None)',
             "push button", "Go on", actions=("Press",)),
        Case("semantics", 'kv.Semantics(kv.Text("Hidden words"), label="Shown", exclude_semantics=True)', "label",
             "Shown", absent=("Hidden words",)),
        Case("mergesemantics", 'kv.MergeSemantics(kv.Row([kv.Text("One"), kv.Text("Two")]))', "panel", "One Two",
             absent=("One", "Two")),
    ),
    *family(
        "canvas",
        Case("canvas", 'kv.Canvas([kv.CircleShape(x=10, y=10, radius=5)], width=40, height=40)', None),
    ),
    *family(
        "charts",
        Case("linechart", 'kv.LineChart([kv.LineChartData([kv.LineChartDataPoint(0, 1), kv.LineChartDataPoint(1, 2)])], '
             'height=80)', "chart"),
        Case("barchart", 'kv.BarChart([kv.BarChartGroup(x=0, rods=[kv.BarChartRod(to_y=3)])], height=80)', "chart"),
        Case("piechart", 'kv.PieChart([kv.PieChartSection(1), kv.PieChartSection(2)], height=80)', "chart"),
    ),
    *family(
        "services",
        Case("filepicker", 'kv.FilePicker()', None, overlay=True),
        Case("hapticfeedback", 'kv.HapticFeedback()', None, overlay=True),
        Case("shakedetector", 'kv.ShakeDetector()', None, overlay=True),
        Case("semanticsservice", 'kv.SemanticsService()', None, overlay=True),
    ),
    # Each route alone: a second one would take the first one's place.
    Case("alertdialog", 'kv.AlertDialog(title="Delete?", content=kv.Text("For good."), '
         'actions=[kv.TextButton("Keep")], open=True)', "dialog", "Delete?", states=("modal",), overlay=True,
         scene="alertdialog"),
    Case("cupertinoalertdialog", 'kv.CupertinoAlertDialog(title=kv.Text("Leave?"), '
         'actions=[kv.CupertinoDialogAction("Stay")], open=True)', "dialog", "Leave?", overlay=True,
         scene="cupertinoalertdialog"),
    Case("cupertinodialogaction", 'kv.CupertinoAlertDialog(title=kv.Text("Quit?"), '
         'actions=[kv.CupertinoDialogAction("Quit now")], open=True)', "push button", "Quit now", overlay=True,
         scene="cupertinodialogaction"),
    Case("bottomsheet", 'kv.BottomSheet(kv.Text("Sheet words"), open=True)', "dialog", overlay=True,
         scene="bottomsheet"),
    Case("cupertinobottomsheet", 'kv.CupertinoBottomSheet(kv.Text("iOS sheet"), open=True)', "dialog", overlay=True,
         scene="cupertinobottomsheet"),
    Case("datepicker", 'kv.DatePicker(open=True)', "dialog", "Select date", overlay=True, scene="datepicker"),
    Case("timepicker", 'kv.TimePicker(open=True)', "dialog", "Select time", overlay=True, scene="timepicker"),
    *family(
        "pickers",
        Case("cupertinodatepicker", 'kv.CupertinoDatePicker()', "spin button", "Hour"),
        Case("cupertinotimerpicker", 'kv.CupertinoTimerPicker()', "spin button", "hours"),
        Case("cupertinopicker", 'kv.CupertinoPicker(controls=[kv.Text("One"), kv.Text("Two")])', "spin button"),
    ),
    *family(
        "messages",
        Case("snackbar", 'kv.SnackBar(kv.Text("Saved"), open=True)', "alert", overlay=True),
        Case("banner", 'kv.Banner(kv.Text("Offline"), actions=[kv.TextButton("Retry")], open=True)', "alert",
             overlay=True),
    ),
    *family(
        "cupertinodialogs",
        Case("cupertinoactionsheet", 'kv.CupertinoActionSheet(title=kv.Text("Photo"), '
             'actions=[kv.CupertinoActionSheetAction("Save photo")])', "dialog"),
        Case("cupertinoactionsheetaction", 'kv.CupertinoActionSheet('
             'actions=[kv.CupertinoActionSheetAction("Share photo")])', "push button", "Share photo"),
        Case("cupertinocontextmenu", 'kv.CupertinoContextMenu(content=kv.Text("Hold me"), '
             'actions=[kv.CupertinoContextMenuAction("Copy")])', "push button"),
        Case("cupertinocontextmenuaction", 'kv.CupertinoContextMenu(content=kv.Text("Hold"), '
             'actions=[kv.CupertinoContextMenuAction("Copy")])', "push button"),
        Case("cupertinoactivityindicator", 'kv.CupertinoActivityIndicator()', "animation", "Activity indicator"),
    ),
]
