#!/usr/bin/env python3
"""The statistics list and the parameter box, driven as a person does it: the real quotarium against
the real quotesim on an X server of its own. A probe window lists quotesim's shares (code, name,
change, volume) in the statistics list inside its scroll-bar frame; header clicks sort, Shift-click
adds a secondary key, the frame's bar scrolls; the parameter box shows MACD's parameters from
Sys2.daf. The screenshots are kept in DIR as statlist_*.png.

    statlist_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys
import time

import main_road
from main_road import LIST_PANEL, Failure

CODE, NAME, CHANGE, VOLUME = 1, 2, 3, 4


def number(text):
    return {"<新增>": 1e8, "<退出>": -1e8}.get(text, float(text or 0))


def in_order(rows, keys):
    """Whether each row follows the one before by the sort keys [(column, direction)]."""
    for above, below in zip(rows, rows[1:]):
        for column, direction in keys:
            a, b = above[column], below[column]
            if column in (CHANGE, VOLUME, CODE):
                a, b = number(a), number(b)
            else:
                a, b = a.encode("gbk"), b.encode("gbk")
            if a != b:
                if (a > b) != (direction < 0):
                    return False
                break
    return True


def run(road):
    state = {}

    def connects():
        road.session()
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        # Paging the quote list brings the quotes of a few hundred shares: each page is waited for
        # until the server's rows of it are shown, the last until its rows have their quotes. The
        # list takes every Page Down, also once the selected row has left the screen and a new
        # session has started meanwhile.
        row = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"][1]["rect"]
        road.click((row[0] + row[2]) // 2, (row[1] + row[3]) // 2)

        def the_list(s):
            return road.panel(s, (LIST_PANEL,), "quote list")["list"]

        for page in range(8):
            grid = the_list(road.sync())
            shown = {r["stock"] for r in grid["rows"]}
            road.key("Next")
            if the_list(road.sync())["firstRow"] == grid["firstRow"]:
                raise Failure(f"the list takes no Page Down on page {page + 1}")
            road.wait_state(f"the list's page {page + 2} from the server", lambda s: len(
                {r["stock"] for r in the_list(s)["rows"]} - shown - {0}) > len(shown) // 2, 10)
        road.wait_state("the rows' quotes", lambda s: all(r["quoted"] for r in the_list(s)["rows"]), 10)

    def the_window_lists_the_shares():
        with open(road.command_file + ".new", "w") as f:
            f.write("statlist\n")
        os.replace(road.command_file + ".new", road.command_file)
        s = road.wait_state("the statistics list with shares",
                            lambda s: s.get("statList") and s["statList"]["rowCount"] > 50, 20)
        road.wait_state("the grouped header laid out", lambda s: s["statList"]["headerHeight"] > 40, 10)
        s = road.state_when(lambda s: s["statList"]["vbar"]["visible"], 10)
        lst = s["statList"]
        if not lst["vbar"]["visible"]:
            raise Failure("the frame shows no vertical bar over a long list")
        if [r[0] for r in lst["rows"][:5]] != ["1", "2", "3", "4", "5"]:
            raise Failure(f"the number column: {lst['rows'][:5]}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "statlist_opened.png"))
        state["list"] = lst

    def header_clicks_sort():
        def click(column, shift=False):
            r = road.state()["statList"]["header"][column]  # where the header lies now, after its re-layout
            x, y = (r[0] + r[2]) // 2, r[1] + (r[3] - r[1]) * 2 // 3
            # Past the double-click interval: a second click soon on the same header is a double click,
            # which sorts nothing. The interval counts from the click before as the terminal took it.
            road.sync()
            time.sleep(0.5)
            if shift:
                road.xdotool("keydown", "shift")
            road.click(x, y)
            if shift:
                road.xdotool("keyup", "shift")

        click(VOLUME)
        s = road.wait_state("sorted by volume", lambda s: s["statList"]["keys"] == [[VOLUME, 1]], 10)
        if not in_order(s["statList"]["rows"], [(VOLUME, 1)]):
            raise Failure(f"not ascending by volume: {s['statList']['rows'][:8]}")
        click(VOLUME)
        s = road.wait_state("volume reversed", lambda s: s["statList"]["keys"] == [[VOLUME, -1]], 10)
        rows = s["statList"]["rows"]
        if not in_order(rows, [(VOLUME, -1)]) or number(rows[0][VOLUME]) <= number(rows[-1][VOLUME]):
            raise Failure(f"not descending by volume: {rows[:8]}")
        click(CHANGE)
        click(CHANGE)
        click(CODE, shift=True)
        s = road.wait_state("change descending, then code", lambda s: s["statList"]["keys"] == [[CHANGE, -1], [CODE, 1]],
                            10)
        if not in_order(s["statList"]["rows"], [(CHANGE, -1), (CODE, 1)]):
            raise Failure(f"not sorted by change then code: {s['statList']['rows'][:8]}")
        if [r[0] for r in s["statList"]["rows"][:3]] != ["1", "2", "3"]:
            raise Failure("the number column was not renumbered")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "statlist_sorted.png"))

    def the_frame_bar_scrolls_the_list():
        s = road.state()
        bar = s["statList"]["vbar"]["rect"]
        x = (bar[0] + bar[2]) // 2
        road.xdotool("mousemove", str(x), str(bar[3] - 40))  # the page-down region, held until it pages
        road.xdotool("mousedown", "1")
        try:
            s = road.wait_state("a page further", lambda s: s["statList"]["top"] > 0, 10)
        finally:
            road.xdotool("mouseup", "1")
        top = s["statList"]["top"]
        road.xdotool("mousemove", str(x), str(bar[3] - 8))  # the second arrow
        road.xdotool("mousedown", "1")
        try:  # held: steps at 200 ms, then every 100 ms
            s = road.wait_state("lines further", lambda s: s["statList"]["top"] > top + 5, 10)
        finally:
            road.xdotool("mouseup", "1")
        s = road.sync()
        if s["statList"]["vbar"]["pos"] != s["statList"]["top"]:
            raise Failure(f"the bar at {s['statList']['vbar']['pos']}, the list at {s['statList']['top']}")
        if not in_order(s["statList"]["rows"], [(CHANGE, -1), (CODE, 1)]):
            raise Failure("the rows further down are out of order")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "statlist_scrolled.png"))

    def the_box_shows_the_parameters():
        s = road.state()
        box = s["statList"]["box"]
        texts = [e["text"] for e in box["edits"]]
        ids = [e["id"] for e in box["edits"]]
        if texts != ["12", "26", "9"] or ids != [2000, 2002, 2004]:
            raise Failure(f"MACD's edits: {box['edits']}")
        if "PARAM#" in box["text"]:
            raise Failure(f"a token shows: {box['text']}")
        e = box["edits"][0]["rect"]
        road.click((e[0] + e[2]) // 2, (e[1] + e[3]) // 2)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "statlist_params.png"))

    road.step("the quote session", connects)
    road.step("the probe window lists the shares in the framed list", the_window_lists_the_shares)
    road.step("header clicks sort, Shift-click adds a key", header_clicks_sort)
    road.step("the frame's bar scrolls the list", the_frame_bar_scrolls_the_list)
    road.step("the box shows MACD's parameters", the_box_shows_the_parameters)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the statistics list and the parameter box work"))
