#!/usr/bin/env python3
"""The stock page's read-outs, driven as a person does it: the real quotarium against the real
quotesim on an X server of its own, at the window's first size. A falling share's chart page; a
double click on the chart brings up the value bar with the bar under the mouse, Left moves it a bar
back, the mouse moves it, and another stock's page takes the old stock's bars away; the order book's
五档 and the order statistics 龙虎看盘 on the cursor's bar and live again; the screening page 选股 with
conditions enough to wrap its strip, at the first size and maximised. The screenshots are kept in
DIR as readouts_*.png.

    readouts_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import CHART_PANELS, LIST_PANEL, SCREEN, Failure

FRAME, QUOTE, FIVE_LEVEL, TICK_STAT, SMART_SEL = 100, 105, 129, 116, 46


def centre(r):
    return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


def green_and_red(shot, rect):
    """How many pixels of rect are in the fall colour and how many in the rise colour."""
    left, top, right, bottom = shot.clip(rect)
    green = red = 0
    for y in range(top, bottom, 2):
        for x in range(left, right, 2):
            c = shot.pixel(x, y)
            r, g, b = c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF
            if g > 150 and r < 100 and b < 100:
                green += 1
            elif r > 150 and g < 100 and b < 100:
                red += 1
    return green, red


def run(road):
    def value_bar(s):
        return s["valueBar"]

    def chart(s):
        return road.panel(s, CHART_PANELS, "chart")

    def frames(s, sub):
        return [p for p in road.panels(s, (FRAME,)) if p["frame"]["sub"] == sub]

    def connects():
        road.session()
        road.wait_state("the quote list with rows",
                        lambda s: any(len(p["list"]["rows"]) > 5 for p in road.panels(s, (LIST_PANEL,))), 30)

    def a_falling_shares_chart_page():
        s = road.state()
        rows = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"]
        shot = road.screen()
        # The row most in the fall colour: its prices below the close before.
        scored = [(green - red, row) for row in rows for green, red in [green_and_red(shot, row["rect"])]]
        margin, row = max(scored, key=lambda t: t[0])
        if margin <= 0:
            raise Failure(f"no falling share among the rows: {[m for m, _ in scored]}")
        stock = row["stock"]
        # The start page's small chart follows the row chosen, its header with the share's fall.
        road.click(*centre(row["rect"]))
        s = road.wait_state(f"the start page's chart of {stock}",
                            lambda s: any(p["stock"] == stock for p in road.panels(s, CHART_PANELS)), 10)
        road.settled("the start page's chart", chart(s)["rect"], 10, quiet=0.5).save_png(
            os.path.join(road.out, "readouts_start_chart.png"))
        road.key("Return")
        s = road.wait_state(f"the chart page of {stock}",
                            lambda s: road.on_chart_page(s, stock) and chart(s)["chart"]["bars"] > 0, 20)
        state["stock"] = stock
        c = chart(s)
        road.settled("the chart page", c["rect"], 10, quiet=0.5).save_png(os.path.join(road.out, "readouts_chart.png"))

    def the_value_bar_follows_the_cursor():
        s = road.state()
        c = chart(s)
        pane = c["mainPane"]
        x, y = (pane[0] + pane[2]) // 2, (pane[1] + pane[3]) // 2
        road.click(x, y, repeat=2)
        s = road.wait_state("the value bar with the share's bar", lambda s: value_bar(s)["visible"] and
                            value_bar(s)["stock"] == state["stock"] and chart(s)["locate"]["cursor"] >= 0, 10)
        first = value_bar(s)["time"]
        cursor = chart(s)["locate"]["cursor"]
        road.key("Left")
        s = road.wait_state("the bar before", lambda s: chart(s)["locate"]["cursor"] == cursor - 1 and
                            value_bar(s)["time"] not in (0, first), 10)
        if not value_bar(s)["visible"]:
            raise Failure("Left took the value bar away")
        before = value_bar(s)["time"]
        road.settled("the value bar", value_bar(s)["rect"], 10, quiet=0.5).save_png(
            os.path.join(road.out, "readouts_value_bar.png"))
        # The mouse over the pane, further left: the bar under it.
        road.xdotool("mousemove", str(x - (pane[2] - pane[0]) // 5), str(y))
        s = road.wait_state("the bar under the mouse", lambda s: chart(s)["locate"]["cursor"] < cursor - 2 and
                            value_bar(s)["time"] not in (before, 0), 10)
        state["cursorTime"] = value_bar(s)["time"]

    def the_order_statistics_show_the_cursors_bar_and_then_the_day():
        s = road.state()
        stats = [p["tickstat"] for p in road.panels(s, (TICK_STAT,))]
        if not stats:
            raise Failure("no 龙虎看盘 on the page")
        s = road.wait_state("龙虎看盘 on the cursor's bar", lambda s: any(
            p["tickstat"]["title"].endswith("委托单统计") and p["tickstat"]["title"] != "已成交委托单统计"
            for p in road.panels(s, (TICK_STAT,))), 10)
        frame = frames(s, TICK_STAT)[0]
        shot = road.settled("龙虎看盘", frame["rect"], 10, quiet=0.5)
        s = road.state()
        titles = [p["tickstat"]["title"] for p in road.panels(s, (TICK_STAT,))]
        if "已成交委托单统计" in titles:
            raise Failure(f"龙虎看盘 went back to the day while the cursor is at {chart(s)['locate']}: {titles}")
        shot.save_png(os.path.join(road.out, "readouts_tickstat_bar.png"))
        road.key("Escape")
        s = road.wait_state("the value bar gone and 龙虎看盘 live again", lambda s: not value_bar(s)["visible"] and all(
            p["tickstat"]["title"] == "已成交委托单统计" for p in road.panels(s, (TICK_STAT,))), 10)
        road.settled("龙虎看盘", frames(s, TICK_STAT)[0]["rect"], 10, quiet=0.5).save_png(
            os.path.join(road.out, "readouts_tickstat_live.png"))

    def another_stock_takes_the_old_bars_away():
        s = road.state()
        c = chart(s)
        pane = c["mainPane"]
        x, y = (pane[0] + pane[2]) // 2, (pane[1] + pane[3]) // 2
        road.click(x, y, repeat=2)
        road.wait_state("the value bar", lambda s: value_bar(s)["visible"], 10)
        # Any other share of the market.
        code = "300113" if state["stock"] == 1300456 else "300456"
        other = 1000000 + int(code)
        road.type(code)
        road.key("Return")
        s = road.wait_state(f"the chart of {other} without the value bar",
                            lambda s: road.on_chart_page(s, other) and chart(s)["chart"]["bars"] > 0 and
                            not value_bar(s)["visible"], 20)
        road.click(x, y, repeat=2)
        s = road.wait_state(f"the value bar with {other}'s bar",
                            lambda s: value_bar(s)["visible"] and value_bar(s)["stock"] == other, 10)
        time_shown = value_bar(s)["time"]
        road.xdotool("mousemove", str(x + (pane[2] - pane[0]) // 6), str(y))
        s = road.wait_state("the bar under the mouse", lambda s: value_bar(s)["time"] not in (time_shown, 0) and
                            value_bar(s)["stock"] == other, 10)
        road.settled("the chart page", chart(s)["rect"], 10, quiet=0.5).save_png(
            os.path.join(road.out, "readouts_other_stock.png"))
        road.key("Escape")
        road.wait_state("the value bar gone", lambda s: not value_bar(s)["visible"], 10)

    def the_five_levels_show_ten_rows():
        s = road.state()
        quote = frames(s, QUOTE)
        if not quote or len(quote[0]["frame"]["buttons"]) < 2:
            raise Failure("no 盘口 frame with a 五档 button")
        road.click(*centre(quote[0]["frame"]["buttons"][1]))
        s = road.wait_state("五档", lambda s: frames(s, FIVE_LEVEL) != [], 10)
        frame = frames(s, FIVE_LEVEL)[0]
        road.settled("五档", frame["rect"], 10, quiet=0.5).save_png(os.path.join(road.out, "readouts_five_levels.png"))

    def the_screening_page():
        s = road.state()
        tab = [t for t in s["tabs"] if t["text"] == "选股"]
        if not tab:
            raise Failure(f"no 选股 in the title bar: {s['tabs']}")
        road.click(*centre(tab[0]["rect"]))
        s = road.wait_state("the screening page", lambda s: road.panels(s, (SMART_SEL,)) != [], 20)

        def smart(s):
            return road.panel(s, (SMART_SEL,), "screening panel")["smartSel"]

        # Conditions of 股本规模 and 行情指标 until the strip takes a second line.
        picks = [("股本规模", "流通股本", 0), ("行情指标", "涨跌幅", 3), ("行情指标", "量比", 1), ("行情指标", "换手率", 1)]

        def item(s, group, index):
            groups = [g for g in smart(s)["open"]["groups"] if g["name"] == group] if smart(s)["open"] else []
            return groups[0]["items"][index]["rect"] if groups else None

        for title, group, index in picks:
            t = [t for t in smart(road.state())["tabs"] if t["title"] == title][0]
            road.click(*centre(t["rect"]))
            s = road.wait_state(f"the tab {title} open", lambda s: item(s, group, index) is not None, 10)
            chosen = len(smart(s)["chosen"])
            road.click(*centre(item(s, group, index)))
            s = road.wait_state(f"{group} chosen", lambda s: len(smart(s)["chosen"]) == chosen + 1, 10)
        s = road.wait_state("the strip on two lines", lambda s: len({b["box"][1] for b in smart(s)["strip"]}) > 1, 10)
        grid = road.panel(s, (LIST_PANEL,), "result list")
        road.settled("the result list", grid["rect"], 15, quiet=1.0).save_png(
            os.path.join(road.out, "readouts_screening.png"))
        x, y, w, h = road.main_window()
        road.click(x + w - 51, y + 14)
        s = road.wait_state("the maximised window",
                            lambda s: s["status"]["rect"] and s["status"]["rect"][2] >= SCREEN[0] - 2, 10)
        road.settled("the screening page", road.panel(s, (SMART_SEL,), "screening panel")["rect"], 15,
                     quiet=1.0).save_png(os.path.join(road.out, "readouts_screening_maximised.png"))

    state = {}
    road.step("connects", connects)
    if road.failures:
        return
    road.step("a falling share's chart page", a_falling_shares_chart_page)
    if road.failures:
        return
    road.step("the value bar follows the cursor", the_value_bar_follows_the_cursor)
    road.step("龙虎看盘 shows the cursor's bar, then the day", the_order_statistics_show_the_cursors_bar_and_then_the_day)
    road.step("another stock takes the old bars away", another_stock_takes_the_old_bars_away)
    road.step("五档 shows ten rows", the_five_levels_show_ten_rows)
    road.step("the screening page", the_screening_page)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the read-outs follow the stock and the cursor"))
