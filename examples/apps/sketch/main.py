"""A sketch on a canvas: a gradient sky, a sun that grows, a dashed horizon, a path, text, and
the canvas's size as it is drawn.

    python3 -m kelvane run examples/apps/sketch
"""
import kelvane as kv


def main(page: kv.Page) -> None:
    page.title = "Sketch"
    size = kv.Text("not drawn yet", key="size")
    sun_size = kv.Text("Sun radius 30", key="sun_size")
    sun = kv.CircleShape(x=300, y=80, radius=30, key="sun",
                         paint={"color": "amber", "blur_image": 1})

    def resized(e: kv.Event) -> None:
        size.value = f"{e.value.w:g} × {e.value.h:g}"

    def grow(e: kv.Event) -> None:
        sun.radius = (sun.radius or 0) + 10
        sun_size.value = f"Sun radius {sun.radius:g}"

    canvas = kv.Canvas([
        kv.FillShape(paint={"gradient": {"type": "linear", "begin": [0, 0], "end": [0, 300],
                                         "colors": ["lightblue100", "lightblue300"]}}),
        sun,
        kv.RectShape(x=0, y=200, width=400, height=100, paint={"color": "green400"}),
        kv.LineShape(x1=0, y1=200, x2=400, y2=200,
                     paint={"color": "green900", "stroke_width": 3, "stroke_dash_pattern": [12, 6]}),
        kv.PathShape(elements=[{"type": "moveto", "x": 40, "y": 200},
                               {"type": "lineto", "x": 110, "y": 110},
                               {"type": "lineto", "x": 180, "y": 200},
                               {"type": "close"}],
                     paint={"color": "brown400"}),
        kv.ArcShape(x=60, y=40, width=80, height=40, start_angle=3.1416, sweep_angle=3.1416,
                    paint={"color": "white", "style": "stroke", "stroke_width": 4, "stroke_cap": "round"}),
        kv.TextShape("Kelvane", x=200, y=260, alignment=kv.Alignment(0, 0),
                     style={"size": 28, "weight": "bold", "color": "white"}),
    ], width=400, height=300, key="canvas", on_resize=resized)

    page.add(canvas, size, sun_size, kv.FilledButton("Grow the sun", key="grow", on_click=grow))


if __name__ == "__main__":
    kv.app(main)
