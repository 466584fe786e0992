#!/usr/bin/env python3
"""The Level-2 statistics and market lists, driven as a person does it: the real quotarium against the
real quotesim on an X server of its own. A share's chart page shows its order statistics (龙虎看盘 and
成交统计) and its big trades, filled and kept live by quotesim; the chart's cursor shows a bar's
statistics. The market page 板块全景 - 盘口 shows the industries' main-force flow, the main-force
rankings, the market's big trades, the focus lists and the cancellation rankings; a double click in
a ranking opens its stock's chart, one in the focus list opens the stock's chart at the signal date.
The screenshots are kept in DIR as level2_*.png.

    level2_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import BUSY_CODE, BUSY_ID, CHART_PANELS, LIST_PANEL, Failure

FRAME, BIG_STOCK, BIG_ORDER, FOCUS, ZL_RANK, ZL_FLOW, CANCEL, CANCEL_TOTAL = 100, 8, 7, 27, 28, 33, 108, 109
TICK_STAT, SIZE_STAT = 116, 117


def centre(r):
    return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


def run(road):
    def frame_showing(s, sub):
        return [p for p in road.panels(s, (FRAME,)) if p["frame"]["sub"] == sub]

    def connects():
        road.session()
        x, y, w, h = road.main_window()
        road.click(x + w - 51, y + 14)
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        row = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"][2]["rect"]
        road.click(*centre(row))
        road.open_code(BUSY_CODE)
        road.wait_state(f"the chart page of {BUSY_CODE}",
                        lambda s: any(p["stock"] == BUSY_ID for p in road.panels(s, CHART_PANELS)), 15)

    def the_stock_page_shows_its_order_statistics():
        s = road.wait_state("龙虎看盘 with the day's orders",
                            lambda s: any(p["tickstat"]["buyTotal"] > 0 for p in frame_showing(s, TICK_STAT)), 20)
        stats = frame_showing(s, TICK_STAT)[0]
        if stats["tickstat"]["title"] != "已成交委托单统计":
            raise Failure(f"the live table's title: {stats['tickstat']['title']}")
        s = road.wait_state("个股大单 with the share's big trades",
                            lambda s: any(p["bigtrades"]["count"] > 0 for p in road.panels(s, (BIG_STOCK,))), 20)
        big = road.panel(s, (BIG_STOCK,), "big trades")
        road.moves("the stock's panels", stats["rect"], 20, least=20)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "level2_stock.png"))
        state["tickFrame"] = stats
        state["bigStock"] = big

    def the_chart_cursor_shows_a_bars_statistics():
        s = road.state()
        chart = road.panel(s, CHART_PANELS, "chart")
        r = chart["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 3)
        # The cursor comes on the last bar, today's, which carries the day's order classes.
        road.key("Left")
        d = s["marketDate"]
        today = f"{d // 10000}/{d // 100 % 100:02d}/{d % 100:02d}委托单统计"
        try:
            road.wait_state("today's bar's statistics", lambda s: any(
                p["tickstat"]["title"] == today and p["tickstat"]["buyTotal"] > 0 for p in frame_showing(s, TICK_STAT)), 10)
        except Failure:
            s = road.state()
            raise Failure(f"the table shows {[p['tickstat'] for p in frame_showing(s, TICK_STAT)]}, the chart "
                          f"{road.panel(s, CHART_PANELS, 'chart')['locate']}, not {today}")
        cursor = lambda s: road.panel(s, CHART_PANELS, "chart")["locate"]["cursor"]
        last = cursor(road.state())
        # The chart moves the mouse pointer to its cursor; that move comes back later, maybe after
        # the next key, and leaves the cursor where the keys put it.
        road.key("Left")
        road.sync()
        yesterday = road.wait_state("the bar before", lambda s: cursor(s) == last - 1 and any(
            p["tickstat"]["title"] not in (today, "已成交委托单统计") for p in frame_showing(s, TICK_STAT)), 10)
        if "委托单统计" not in frame_showing(yesterday, TICK_STAT)[0]["tickstat"]["title"]:
            raise Failure(f"the title of the bar before: {frame_showing(yesterday, TICK_STAT)[0]['tickstat']['title']}")
        road.key("Right")
        road.sync()
        road.wait_state("today's bar again", lambda s: cursor(s) == last and any(
            p["tickstat"]["title"] == today for p in frame_showing(s, TICK_STAT)), 10)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "level2_bar_statistics.png"))

    def the_second_button_shows_the_size_classes():
        frame = state["tickFrame"]
        road.click(*centre(frame["frame"]["buttons"][1]))
        s = road.wait_state("成交统计 with the day's trades", lambda s: any(
            p["sizestat"]["trades"] > 0 and p["sizestat"]["orders"] > 0 for p in frame_showing(s, SIZE_STAT)), 20)
        size = frame_showing(s, SIZE_STAT)[0]
        if not any(line.startswith("最大分布:(") for line in size["sizestat"]["lines"]):
            raise Failure(f"no largest class: {size['sizestat']['lines']}")
        trades = size["sizestat"]["trades"]
        # The counting mode, then the buy orders in the selector's right column.
        road.click(*centre(size["sizestat"]["modeButton"]))
        road.wait_state("the count mode", lambda s: frame_showing(s, SIZE_STAT)[0]["sizestat"]["mode"] == 1, 5)
        sel = size["sizestat"]["selector"]
        road.click(sel[2] - 6, sel[1] + (sel[3] - sel[1]) // 2)
        s = road.wait_state("委托买入 chosen", lambda s: frame_showing(s, SIZE_STAT)[0]["sizestat"]["view"] == 4, 5)
        line = frame_showing(s, SIZE_STAT)[0]["sizestat"]["lines"][0]
        if not line.startswith("委托买入:") or not line.endswith("单"):
            raise Failure(f"the view's first line: {line}")
        road.wait_state("new trades counted", lambda s: frame_showing(s, SIZE_STAT)[0]["sizestat"]["trades"] > trades, 30)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "level2_size_classes.png"))

    def the_market_page_fills():
        road.choose_menu("画面", "板块全景 - 盘口")
        s = road.wait_state("the market page's lists", lambda s: (
            any(p["zlrank"]["rebuilds"] > 0 for p in road.panels(s, (ZL_RANK,)))
            and any(len(p["zlflow"]["cells"]) == 6 for p in road.panels(s, (ZL_FLOW,)))
            and any(p["bigtrades"]["count"] > 0 for p in road.panels(s, (BIG_ORDER,)))
            and any(p["focus"]["state"] == 2 and p["focus"]["stocks"] for p in road.panels(s, (FOCUS,)))
            and all(p["cancel"]["sell"] > 0 and p["cancel"]["buy"] > 0 for p in road.panels(s, (CANCEL, CANCEL_TOTAL)))
            and len(road.panels(s, (CANCEL, CANCEL_TOTAL))) == 2), 40)
        flow = road.panel(s, (ZL_FLOW,), "main-force flow")
        shot = road.screen()
        shot.save_png(os.path.join(road.out, "level2_market.png"))
        # A net buying bar is red, a net selling bar green: the middle of each group's first cell
        # just above the bars' foot.
        names = flow["zlflow"]["names"]
        cells = flow["zlflow"]["cells"]
        for (id_, value, left, right), rising in ((cells[0], True), (cells[3], False)):
            x = flow["rect"][0] + (left + right) // 2
            c = shot.pixel(x, names[1] - 12)
            r, g = c & 0xFF, (c >> 8) & 0xFF
            if value != 0 and (r > g) != rising:
                raise Failure(f"the bar of {id_} ({value}) at x {x} has colour {c:06x}")
        road.moves("the market's big trades", road.panel(s, (BIG_ORDER,), "big trades")["rect"], 30, least=20)
        state["market"] = s

    def a_ranking_scrolls_and_opens_the_row_shown():
        s = road.state()
        rank = road.panel(s, (ZL_RANK,), "main-force ranking")
        info = rank["zlrank"]
        col = info["columns"][0]
        x = (col[0] + col[2]) // 2 - 20
        # The wheel turns the list the mouse last clicked in.
        road.click(x, col[1] + 4 * info["rowHeight"])
        road.xdotool("click", "5")
        road.xdotool("click", "5")
        s = road.wait_state("the first column scrolled", lambda s: road.panel(s, (ZL_RANK,), "ranking")["zlrank"]["first"][0] > 0, 5)
        info = road.panel(s, (ZL_RANK,), "ranking")["zlrank"]
        if info["first"][1] != 0:
            raise Failure(f"the second column moved too: {info['first']}")
        top = info["topIds"][0]
        road.sync()
        road.screen().save_png(os.path.join(road.out, "level2_ranking_scrolled.png"))
        # The ranking moves live: the row shown may have changed since, so the stock at the top just
        # before the click counts too.
        shown = {top, road.panel(road.state(), (ZL_RANK,), "ranking")["zlrank"]["topIds"][0]}
        road.click(x, col[1] + 2 * info["rowHeight"] + info["rowHeight"] // 2, repeat=2)
        road.wait_state(f"the chart page of one of {sorted(shown)}",
                        lambda s: any(p["stock"] in shown for p in road.panels(s, CHART_PANELS)), 20)
        road.choose_menu("画面", "板块全景 - 盘口")
        road.wait_state("the market page again", lambda s: road.panels(s, (FOCUS,)) != [], 15)

    def unticking_a_sector_hides_its_stocks():
        s = road.wait_state("the focus lists", lambda s: road.panels(s, (FOCUS,))[0]["focus"]["state"] == 2, 20)
        focus = road.panel(s, (FOCUS,), "focus lists")["focus"]
        before = len(focus["stocks"])
        box = focus["box"]
        y = focus["columns"][1][1] + focus["titleHeight"] + focus["rowHeight"] // 2 + 1
        road.click((box[0] + box[2]) // 2, y)
        s = road.wait_state("fewer stocks shown", lambda s: len(road.panel(s, (FOCUS,), "focus")["focus"]["stocks"]) < before, 5)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "level2_focus_unticked.png"))
        road.click((box[0] + box[2]) // 2, y)
        road.wait_state("the stocks back", lambda s: len(road.panel(s, (FOCUS,), "focus")["focus"]["stocks"]) == before, 5)

    def a_focus_stock_opens_its_chart_at_the_signal_date():
        s = road.state()
        focus = road.panel(s, (FOCUS,), "focus lists")["focus"]
        date, stock = focus["date"], focus["stocks"][0]
        column = focus["columns"][2]
        y = column[1] + focus["titleHeight"] + focus["rowHeight"] // 2 + 1
        road.click(column[0] + 30, y, repeat=2)

        def located(s):
            charts = [p for p in road.panels(s, CHART_PANELS) if p["stock"] == stock]
            return charts and charts[0]["locate"]["key"] == date and charts[0]["chart"]["bars"] > 0 and \
                charts[0]["locate"]["first"] <= charts[0]["locate"]["bar"] < charts[0]["locate"]["end"]
        s = road.wait_state(f"the chart of {stock} at {date}", located, 20)
        chart = [p for p in road.panels(s, CHART_PANELS) if p["stock"] == stock][0]
        if s["page"].replace("\\", "/").split("/")[-1] != "455.CHT":
            raise Failure(f"the page opened: {s['page']}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "level2_focus_chart.png"))
        state["located"] = chart["locate"]

    state = {}
    road.step("connects and opens a share's chart", connects)
    if road.failures:
        return
    road.step("the stock page shows its order statistics and big trades", the_stock_page_shows_its_order_statistics)
    road.step("the chart's cursor shows a bar's statistics", the_chart_cursor_shows_a_bars_statistics)
    road.step("the second button shows the size classes, live", the_second_button_shows_the_size_classes)
    road.step("the market page fills", the_market_page_fills)
    road.step("a ranking column scrolls and opens the row shown", a_ranking_scrolls_and_opens_the_row_shown)
    road.step("unticking a sector hides its stocks", unticking_a_sector_hides_its_stocks)
    road.step("a focus stock opens its chart at the signal date", a_focus_stock_opens_its_chart_at_the_signal_date)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the Level-2 statistics and market lists work"))
