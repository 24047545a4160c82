"""The app the side-by-side benchmark packs: the same four scenarios the peer toolkits run.

KELVANE_BENCH_SCENARIO picks one of hello, buttons1k, labels10k, update1k; the time at which the
page starts being built goes, as CLOCK_MONOTONIC seconds, to the file KELVANE_BENCH_OUT.
"""
import os
import time

import kelvane as kv

SCENARIO = os.environ.get("KELVANE_BENCH_SCENARIO", "hello")
LAYOUT = os.environ.get("KELVANE_BENCH_LAYOUT", "column")  # a scrolling column or a list view
UPDATE_INDEX = 3  # a label inside the visible viewport


def item_texts():
    if SCENARIO == "buttons1k":
        return ["Button %d" % i for i in range(1000)]
    if SCENARIO == "labels10k":
        return ["Label %d" % i for i in range(10000)]
    if SCENARIO == "update1k":
        return ["Label %d" % i for i in range(1000)]
    return []


def note_build_start():
    path = os.environ.get("KELVANE_BENCH_OUT")
    if path:
        with open(path, "w") as out:
            out.write("build0 %.9f\n" % time.monotonic())


def main(page):
    note_build_start()
    if SCENARIO == "hello":
        page.add(kv.Text("Hello"))
        return
    make = kv.FilledButton if SCENARIO == "buttons1k" else kv.Text
    items = [make(text, key="l%d" % i) for i, text in enumerate(item_texts())]
    holder = (kv.ListView if LAYOUT == "list" else kv.Column)(items, expand=1)  # fills the page
    if LAYOUT != "list":
        holder.scroll = "auto"
    if SCENARIO == "update1k":
        label = items[UPDATE_INDEX]
        count = [0]

        def bump(_):
            count[0] += 1
            label.value = "Label %d, update %d" % (UPDATE_INDEX, count[0])

        page.add(kv.FilledButton("Update", key="bump", on_click=bump), holder)  # one message, one first frame
        return
    page.add(holder)


kv.app(main)
