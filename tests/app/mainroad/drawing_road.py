#!/usr/bin/env python3
"""Drawing on a day chart, driven as a person does it: the real quotarium against the real quotesim
on an X server of its own. The mouse draws a trend line and a golden section (the tools are picked
by sending their commands, as the drawing bar's buttons do); the terminal is started again and the
two sit on the same bars and values; the value bar shows over the chart and the mouse drags it by
its body. The screenshots are kept in DIR as drawn.png, valuebar.png and restarted.png.

    drawing_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import (BUSY_CODE, BUSY_ID, CHART_DAY, CHART_PANELS, LIST_PANEL, SCREEN, Failure, Road, Screen)

TREND_LINE, GOLDEN_SECTION = 34955, 34957
# The golden section's levels in thousandths; the whole ones are drawn solid.
GOLDEN_LEVELS = (0, 236, 382, 500, 618, 1000, 1618, 2618)


def chart_of(road, state):
    charts = [p for p in road.panels(state, CHART_PANELS) if p["stock"] == BUSY_ID]
    if not charts:
        raise Failure(f"no chart of {BUSY_ID} on the page {state['page']}")
    return charts[0]


def open_day_chart(road):
    """From the quote list the busy share's chart page, on its day chart, with the keyboard on it."""
    s = road.wait_state("the quote list with rows",
                        lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
    grid = road.panel(s, (LIST_PANEL,), "quote list")
    row = grid["list"]["rows"][2]["rect"]
    road.click((row[0] + row[2]) // 2, (row[1] + row[3]) // 2)
    road.open_code(BUSY_CODE)
    s = road.wait_state(f"the chart page of {BUSY_CODE}",
                        lambda s: any(p["stock"] == BUSY_ID for p in road.panels(s, CHART_PANELS)), 15)
    r = chart_of(road, s)["rect"]
    road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 3)
    if chart_of(road, road.state())["chart"]["kind"] != CHART_DAY:
        road.key("F5")
    return road.wait_state("the day chart with its bars", lambda s: chart_of(road, s)["chart"]["kind"] == CHART_DAY
                           and chart_of(road, s)["chart"]["bars"] > 20, 15)


def chart_menu(road, text):
    """A right click on the busy share's chart, then the item of its menu (in layout-edit mode)."""
    r = chart_of(road, road.state())["chart"]["mainPane"]
    road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2, button=3)
    road.choose_popup(text, "the chart's menu")


def pick_tool(road, tool):
    """A click on the drawing bar's button of the tool, until it is the one picked."""
    s = road.wait_state("the drawing bar", lambda s: s["drawBar"]["visible"]
                        and any(b["enabled"] for b in s["drawBar"]["buttons"]), 5)
    r = [b for b in s["drawBar"]["buttons"] if b["id"] == tool][0]["rect"]
    road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
    road.wait_state(f"the tool {tool} picked", lambda s: any(b["id"] == tool and b["checked"]
                                                            for b in s["drawBar"]["buttons"]), 5)


def prepare(road):
    """The panels' menus are on (layout-edit mode): the chart's holds 画线工具."""
    main_road.layout_edit(road)


def connect(road):
    road.connect_maximised()
    road.sync()  # the maximised window laid out


def tools_painted(road, count):
    """Waits until the chart holds count tools, painted; returns them."""
    s = road.wait_state(f"{count} drawn tools on the chart", lambda s: len(chart_of(road, s)["chart"]["tools"]) == count
                        and all(t["points"][0] > 0 for t in chart_of(road, s)["chart"]["tools"]), 10)
    return chart_of(road, s)["chart"]["tools"]


def lit(shot, color, points):
    return sum(1 for x, y in points if shot.pixel(x, y) == color)


def check_on_screen(road, shot, tools, rect, pane):
    """The trend line runs through both its points across the pane; the golden section's levels lie
    at their ratios between its points, the whole ones solid across the chart, those within the
    main pane's plot."""
    line, gold = tools
    x1, y1, x2, y2 = line["points"]
    near = [(x, y) for t in (0.25, 0.5, 0.75) for x, y in [(round(x1 + (x2 - x1) * t), round(y1 + (y2 - y1) * t))]
            for x, y in [(x, y - 1), (x, y), (x, y + 1)]]
    if lit(shot, line["color"], near) < 3:
        raise Failure(f"the trend line is not drawn between {line['points'][:2]} and {line['points'][2:]}")
    beyond = [(x1 - 40, round(y1 - (y2 - y1) * 40 / (x2 - x1)) + d) for d in (-1, 0, 1)]
    if lit(shot, line["color"], beyond) < 1:
        raise Failure("the trend line does not reach on beyond its first point")
    gx1, gy1, gx2, gy2 = gold["points"]
    for ratio in GOLDEN_LEVELS:
        y = gy1 + (gy2 - gy1) * ratio // 1000
        if not pane[1] < y < pane[3]:
            continue
        row = [(x, y) for x in range(rect[0] + 60, rect[2] - 80)]
        n = lit(shot, gold["color"], row)
        if ratio % 1000 == 0 and n < len(row) * 0.9:
            raise Failure(f"the golden section's {ratio / 10:.1f} % level at y {y} is not solid ({n} of {len(row)})")
        if ratio % 1000 != 0 and not 0 < n < len(row) * 0.9:
            raise Failure(f"the golden section's {ratio / 10:.1f} % level at y {y} is not dotted ({n} of {len(row)})")


def check_anchors(tools):
    """Each point lies on the bar and value it keeps."""
    for t in tools:
        time1, value1, time2, value2 = t["under"]
        if (time1, time2) != (t["time1"], t["time2"]):
            raise Failure(f"{t['name']} keeps the bars {t['time1']}, {t['time2']} and is drawn on {time1}, {time2}")
        for kept, drawn in ((t["value1"], value1), (t["value2"], value2)):
            if abs(kept - drawn) > 0.004 * abs(kept) + 0.01:
                raise Failure(f"{t['name']} keeps the value {kept} and is drawn at {drawn}")


def grab_value_bar(road, state, path):
    """The value bar is a window of its own: it is read by its id, as a root capture shows it black;
    waited for until it is drawn."""
    def drawn(shot):
        lit = sum(1 for y in range(shot.height) for x in range(0, shot.width, 2) if shot.pixel(x, y) != 0)
        if lit < shot.width * shot.height // 20:
            raise Failure(f"the value bar shows almost nothing ({lit} pixels lit)")

    road.shows("the value bar drawn", drawn, 10, take=lambda: Screen(road.display, str(state["valueBar"]["window"]))
               ).save_png(path)


def run(road):
    seen = {}

    def draws():
        connect(road)
        s = open_day_chart(road)
        rect = chart_of(road, s)["rect"]
        chart_menu(road, "画线工具")
        road.wait_state("the drawing switch on", lambda s: chart_of(road, s)["chart"]["drawing"], 5)
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        at = lambda fx, fy: (rect[0] + round(w * fx), rect[1] + round(h * fy))
        pick_tool(road, TREND_LINE)
        road.drag(at(0.30, 0.42), at(0.50, 0.28))
        tools_painted(road, 1)
        # The golden section from a low to a high, short enough that its 261.8 % level stays below
        # the pane's title strip whatever the day's prices.
        pick_tool(road, GOLDEN_SECTION)
        road.drag(at(0.62, 0.46), at(0.70, 0.36))
        tools = tools_painted(road, 2)
        names = [t["name"] for t in tools]
        if names != ["QSLineTool", "GoldLineTool"] or any(t["pane"] for t in tools):
            raise Failure(f"the main pane holds {names} on the panes {[t['pane'] for t in tools]}")
        check_anchors(tools)
        pane = chart_of(road, road.state())["chart"]["mainPane"]
        shot = road.shows("the two tools drawn", lambda shot: check_on_screen(road, shot, tools, rect, pane))
        shot.save_png(os.path.join(road.out, "drawn.png"))
        seen["tools"], seen["rect"] = tools, rect

    def value_bar_shows():
        road.key("Left")
        s = road.wait_state("the value bar", lambda s: s["valueBar"]["visible"], 5)
        grab_value_bar(road, s, os.path.join(road.out, "valuebar-window.png"))
        road.screen().save_png(os.path.join(road.out, "valuebar.png"))
        bar = s["valueBar"]["rect"]
        if bar[2] - bar[0] < 60 or bar[3] - bar[1] < 150:
            raise Failure(f"the value bar is {bar}")
        # A press on the bar's body drags it with its frame, as far as the mouse goes.
        way = (160 if bar[0] < SCREEN[0] // 2 else -160, 90 if bar[1] < SCREEN[1] // 2 else -90)
        press = (bar[0] + 30, bar[1] + 100)
        road.drag(press, (press[0] + way[0], press[1] + way[1]))
        moved = [bar[0] + way[0], bar[1] + way[1], bar[2] + way[0], bar[3] + way[1]]
        s = road.wait_state("the value bar where the mouse took it", lambda s: s["valueBar"]["rect"] == moved, 5)
        if not s["valueBar"]["visible"]:
            raise Failure("the value bar went when it was dragged")
        road.key("Escape")

    def restarts_with_the_tools_in_place():
        road.quit()
        road.launch()
        connect(road)
        s = open_day_chart(road)
        c = chart_of(road, s)["chart"]
        if c["drawing"] or len(c["tools"]) != 2:
            raise Failure(f"after the restart the chart holds {len(c['tools'])} tools, drawing {c['drawing']}")
        chart_menu(road, "画线工具")
        tools_painted(road, 2)

        def anchored(s):
            # Drawn again once the server's bars, which come in front of those on disk, are in.
            c = chart_of(road, s)["chart"]
            try:
                check_anchors(c["tools"])
            except Failure:
                return False
            return c["served"]

        tools = chart_of(road, road.state_when(anchored, 15))["chart"]["tools"]
        for before, now in zip(seen["tools"], tools):
            for key in ("name", "pane", "color", "time1", "value1", "time2", "value2"):
                if before[key] != now[key]:
                    raise Failure(f"{before['name']}'s {key} was {before[key]} and is {now[key]} after the restart")
        check_anchors(tools)
        chart = chart_of(road, road.state())
        shot = road.shows("the two tools drawn again",
                          lambda shot: check_on_screen(road, shot, tools, chart["rect"], chart["chart"]["mainPane"]))
        shot.save_png(os.path.join(road.out, "restarted.png"))
        # The bar under the cursor, read off the tools drawn again.
        road.key("Left")
        s = road.wait_state("the value bar", lambda s: s["valueBar"]["visible"], 5)
        grab_value_bar(road, s, os.path.join(road.out, "restarted-valuebar-window.png"))
        road.screen().save_png(os.path.join(road.out, "restarted-valuebar.png"))

    for name, step in [("draws a trend line and a golden section", draws), ("the value bar shows", value_bar_shows),
                       ("the tools come back after a restart", restarts_with_the_tools_in_place)]:
        road.step(name, step)
        if road.failures:
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "drawing on the chart works", prepare))
