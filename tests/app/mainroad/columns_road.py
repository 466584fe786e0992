#!/usr/bin/env python3
"""The quote list's computed columns, the rapid-screening grid and the interval statistics, driven
as a person does it: the real quotarium against the real quotesim on an X server of its own. Day
charts of three listed shares fetch their bars, which reach the day cache; an MA column placed from
the header menu fills for exactly those shares and, clicked, sorts the list by its values; widened by a
drag and run live with the feed then held still, the list drawn again cell by cell reply after reply
shows what its whole paint after a resize shows, pixel for pixel; a probe
window stands in for the screening panel and its result grid lists and pages quotesim's screening
of an industry board; "阶段行情统计" runs over an industry board picked in the board tree of its
picker and saves a chosen row into the results board. The screenshots are kept in DIR as columns_*.png.

    columns_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import struct
import sys
import time

import main_road
from main_road import CHART_DAY, CHART_PANELS, LIST_PANEL, SCREEN, Failure

CHARTED_ROWS = (4, 8, 12)  # shares further down the first page, so that the sort moves them up
MENU_INDICATOR = 9  # 技术指标 in the header menu: 股票名称 … 股本数据, 财务数据, then 技术指标


def cached_day_ids(road):
    """The keys of the day cache's directory (a 1 MB header: the count at 44, 48-byte entries from 256)."""
    path = os.path.join(road.home, "program", "L2Data", "Day.dat")
    with open(path, "rb") as f:
        head = f.read(1 << 20)
    count = struct.unpack_from("<I", head, 44)[0]
    return {struct.unpack_from("<2I", head, 256 + 48 * i)[0]: struct.unpack_from("<2I", head, 256 + 48 * i)[1]
            for i in range(count)}


def board_ids(road, cls, name):
    with open(os.path.join(road.home, "program", "Group", cls, name + ".BLK"), "rb") as f:
        data = f.read()
    return [int.from_bytes(data[i:i + 4], "little") for i in range(0, len(data) - 3, 4)]


def run(road):
    state = {}

    def the_list():
        return road.panel(road.state(), (LIST_PANEL,), "quote list")

    def control(caption, cid):
        return road.control(road.dialog(caption, what=f"the {caption} dialog"), cid)

    def press(caption, cid):
        road.press(road.dialog(caption, what=f"the {caption} dialog"), cid)

    def closed(caption):
        road.wait_state(f"{caption} closed", lambda s: not any(d["caption"] == caption for d in s.get("dialogs", [])), 10)

    def choose_in_tree(caption, text):
        """Clicks the item of the dialog's formula tree with that text, waited for on the screen."""
        def item(s):
            found = [i for d in s["dialogs"] if d["caption"] == caption for c in d["controls"] if c["id"] == 1152
                     for i in c.get("items", []) if i["text"] == text]
            return found[0] if found else None

        r = item(road.wait_state(f"{text} in the tree of {caption}", item, 10))["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        road.wait_state(f"{text} selected", lambda s: (item(s) or {}).get("selected"), 5)

    def connects():
        road.connect_maximised()
        road.wait_state("the quote list with rows",
                        lambda s: len([p for p in road.panels(s, (LIST_PANEL,)) if len(p["list"]["rows"]) > 12]) > 0,
                        30)
        road.sync()

    def charts_store_their_bars():
        # The list follows live prices, so the chart tells which share a row was.
        state["charted"] = []
        for k in CHARTED_ROWS:
            r = the_list()["list"]["rows"][k]["rect"]
            road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
            road.key("Return")
            s = road.wait_state("a chart page", lambda s: not s["page"].endswith("/111.CHT")
                                and any(p["stock"] for p in road.panels(s, CHART_PANELS)), 15)
            chart = road.panel(s, CHART_PANELS, "chart")
            stock = chart["stock"]
            if chart["chart"]["kind"] != CHART_DAY:
                road.key("F5")
            road.wait_state(f"the day bars of {stock}", lambda s: any(
                p["stock"] == stock and p["chart"]["kind"] == CHART_DAY and p["chart"]["bars"] > 60
                for p in road.panels(s, CHART_PANELS)), 15)
            if stock not in state["charted"]:
                state["charted"].append(stock)
            road.key("Escape")
            road.wait_state("the list again", lambda s: road.panels(s, (LIST_PANEL,)), 10)
            road.sync()
        if len(state["charted"]) != len(CHARTED_ROWS):
            raise Failure(f"the rows opened {state['charted']}")
        held = cached_day_ids(road)
        short = [i for i in state["charted"] if held.get(i, 0) < 60]
        if short:
            raise Failure(f"the day cache holds no history of {short}: {held}")

    def an_ma_column_fills_from_the_cached_bars():
        grid = the_list()
        r = grid["rect"]
        road.click(r[2] - 40, r[1] + 14, button=3)  # the header right of the last column
        road.wait_state("the header menu", lambda s: s.get("menu"), 10)
        for _ in range(MENU_INDICATOR):
            road.key("Down")
        road.key("Return")
        # The indicator dialog: MA of 均线型 in its formula tree, its first line.
        choose_in_tree("选择指标", "均线型")
        road.key("Right")
        choose_in_tree("选择指标", "MA")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "columns_indicator.png"))
        press("选择指标", 1)
        closed("选择指标")

        def filled(s):
            # The run done, and its values in the rows, which the list fills once told of the end.
            lists = [p for p in road.panels(s, (LIST_PANEL,)) if p["list"]["computed"]]
            if not lists or lists[0]["list"]["computing"] or lists[0]["list"]["computed"][0]["valued"] < 3:
                return False
            cells = {row["stock"]: row["computed"][0] for row in lists[0]["list"]["rows"]}
            return all(cells.get(stock) for stock in state["charted"])

        s = road.wait_state("MA values of the charted shares", filled, 30)
        grid = [p for p in road.panels(s, (LIST_PANEL,)) if p["list"]["computed"]][0]
        column = grid["list"]["computed"][0]
        if not column["title"].startswith("MA") or column["valued"] != len(state["charted"]):
            raise Failure(f"the column: {column} (three shares have bars)")
        cells = {row["stock"]: row["computed"][0] for row in grid["list"]["rows"]}
        for stock in state["charted"]:
            if not cells.get(stock) or cells[stock] <= 0:
                raise Failure(f"no MA for {stock}: {cells}")
        others = [v for k, v in cells.items() if k not in state["charted"] and v is not None]
        if others:
            raise Failure(f"shares without bars show values: {others}")
        state["header"] = column["header"]
        road.xdotool("mousemove", "800", str(SCREEN[1] - 200))
        road.sync()
        road.screen().save_png(os.path.join(road.out, "columns_ma.png"))

    def a_click_sorts_the_list_by_it():
        h = state["header"]
        road.click((h[0] + h[2]) // 2, (h[1] + h[3]) // 2)
        s = road.wait_state("the list sorted by MA", lambda s: any(
            p["list"]["sortField"] == -9999 and p["list"]["rows"] and p["list"]["firstRow"] == 0
            for p in road.panels(s, (LIST_PANEL,))), 15)

        def top_three(s):
            rows = [p for p in road.panels(s, (LIST_PANEL,)) if p["list"]["sortField"] == -9999][0]["list"]["rows"]
            return [(r["stock"], r["computed"][0]) for r in rows[:4]]

        s = road.wait_state("the charted shares first", lambda s: sorted(x[0] for x in top_three(s)[:3]) == sorted(
            state["charted"]), 15)
        top = top_three(s)
        values = [v for _, v in top[:3]]
        if values != sorted(values, reverse=True) or top[3][1] is not None:
            raise Failure(f"not the largest MA first, then the empty cells: {top}")
        road.xdotool("mousemove", "800", str(SCREEN[1] - 200))
        road.sync()
        road.screen().save_png(os.path.join(road.out, "columns_sorted.png"))

    def cells_drawn_again_show_what_a_whole_paint_shows():
        # The MA column widened by a drag of its header's right edge; then the list runs live, each
        # reply drawing again only the cells it changed (the MA cells hatch as prices move on).
        def ma_header(s):
            return [p for p in road.panels(s, (LIST_PANEL,)) if p["list"]["computed"]][0]["list"]["computed"][0]["header"]

        h = ma_header(road.state())
        road.drag((h[2], h[1] + 6), (h[2] + 40, h[1] + 6))
        road.wait_state("the MA column wider", lambda s: ma_header(s)[2] >= h[2] + 20, 10)
        time.sleep(20)  # the list runs live this long: its cells are drawn again reply after reply
        s = road.state()
        r = main_road.inset(road.panel(s, (LIST_PANEL,), "quote list")["rect"], 1, 1, 1, 1)
        road.xdotool("mousemove", "800", str(SCREEN[1] - 20))
        # With the feed held still, a resize of the window by a pixel and back paints the list whole
        # (a page switch would compute the MA column again).
        road.sim.pause()
        try:
            drawn = road.settled("the list with the replies on their way drawn", r, 20, quiet=2.0)
            window = road.main_window_id()
            x, y, w, h = road.main_window()
            width = road.panel(s, (LIST_PANEL,), "quote list")["rect"][2]

            def list_right(s):
                return road.panel(s, (LIST_PANEL,), "quote list")["rect"][2]

            road.xdotool("windowsize", window, str(w - 1), str(h))
            road.wait_state("the list a pixel narrower", lambda s: list_right(s) < width, 10)
            road.xdotool("windowsize", window, str(w), str(h))
            road.wait_state("the list as wide as before", lambda s: list_right(s) == width, 10)
            road.sync()
            whole = road.settled("the list painted whole", r, 20, quiet=2.0)
        finally:
            road.sim.resume()
        drawn.save_png(os.path.join(road.out, "columns_cells_drawn.png"))
        whole.save_png(os.path.join(road.out, "columns_whole_paint.png"))
        n = drawn.changed(whole, r)
        if n > 4:
            raise Failure(f"{n} pixels of the list differ between its cells drawn reply by reply and its whole paint "
                          "(columns_cells_drawn.png, columns_whole_paint.png)")
        road.wait_state("the session still", lambda s: s["connection"] == 4, 30)

    def the_screening_grid_lists_and_pages():
        folder = os.path.join(road.home, "program", "Group", "行业板块")
        boards = {n[:-4]: board_ids(road, "行业板块", n[:-4]) for n in os.listdir(folder) if n.endswith(".BLK")}
        name = max(boards, key=lambda n: len(boards[n]))
        members = set(boards[name])
        road.command(f"rapidsel {name}")
        s = road.wait_state("the screening result", lambda s: s.get("rapidSel") and s["rapidSel"]["list"]["rows"], 20)
        grid = s["rapidSel"]["list"]
        first = [r["stock"] for r in grid["rows"]]
        if not set(first) <= members:
            raise Failure(f"rows outside {name}: {sorted(set(first) - members)}")
        if not len(first) < grid["totalRows"] <= len(members):
            raise Failure(f"{grid['totalRows']} results of {len(members)} members, {len(first)} on a page")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "columns_screening.png"))
        r = grid["rows"][1]["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        road.key("Next")
        s = road.wait_state("the next page of results", lambda s: s["rapidSel"]["list"]["firstRow"] == len(first) and set(
            x["stock"] for x in s["rapidSel"]["list"]["rows"]) - set(first), 10)
        second = [x["stock"] for x in s["rapidSel"]["list"]["rows"]]
        if not set(second) <= members or set(second) & set(first):
            raise Failure(f"the second page: {second}, the first {first}")
        road.screen().save_png(os.path.join(road.out, "columns_screening_paged.png"))

    def interval_statistics_run_over_a_board():
        caption = "阶段行情统计"
        listed = [r["stock"] for r in the_list()["list"]["rows"]]
        road.choose_menu("工具", "阶段行情统计")
        road.dialog(caption, what=f"the {caption} dialog")
        road.sync()  # laid out and placed
        press(caption, 1126)  # 统计板块
        picker = "选择板块"
        road.dialog(picker, what="the board picker")
        folder = os.path.join(road.home, "program", "Group", "行业板块")
        boards = {n[:-4]: board_ids(road, "行业板块", n[:-4]) for n in os.listdir(folder) if n.endswith(".BLK")}
        # The board with the most listed shares: those have quotes, so today's bar at least.
        name = max(boards, key=lambda n: len(set(boards[n]) & set(listed)))
        quoted = set(boards[name]) & set(listed)

        def tree_item(text, level):
            # The wheel scrolls the picker's board tree down until the item shows at its depth.
            for _ in range(40):
                tree = control(picker, 1034)
                found = [i for i in tree["items"] if i["text"] == text and i["level"] == level]
                if found:
                    return found[0]
                road.xdotool("mousemove", str((tree["rect"][0] + tree["rect"][2]) // 2),
                             str((tree["rect"][1] + tree["rect"][3]) // 2))
                road.xdotool("click", "5")
                road.sync()  # the next look sees the tree scrolled
            raise Failure(f"{text} is not in the picker's tree")

        industries = tree_item("行业板块", 0)  # the class, not the system board of that name
        road.click(industries["rect"][0] - 10, (industries["rect"][1] + industries["rect"][3]) // 2)  # expands
        road.sync()
        board = tree_item(name, 1)
        road.click((board["rect"][0] + board["rect"][2]) // 2, (board["rect"][1] + board["rect"][3]) // 2)
        road.wait_state(f"{name} chosen in the picker", lambda s: any(
            i["text"] == name and i["level"] == 1 and i["selected"] for d in s.get("dialogs", []) if d["caption"] == picker
            for c in d["controls"] if c["id"] == 1034 for i in c.get("items", [])), 10)
        press(picker, 1)
        closed(picker)
        if control(caption, 1127)["text"] != name:
            raise Failure(f"the source board reads {control(caption, 1127)['text']}")
        press(caption, 1076)  # 开始统计
        road.wait_state("the run's end", lambda s: any(
            c["id"] == 1076 and c["text"] == "开始统计" for d in s.get("dialogs", []) if d["caption"] == caption
            for c in d["controls"]) and any(c["id"] == 1069 and c["text"].startswith("已完成100")
                                           for d in s["dialogs"] if d["caption"] == caption for c in d["controls"]), 30)
        rows = control(caption, 1058)["items"]
        if not len(quoted) <= rows <= len(boards[name]):
            raise Failure(f"{rows} rows over {name} ({len(boards[name])} shares, {len(quoted)} of them quoted)")
        save = control(caption, 1012)
        if save["enabled"]:
            raise Failure("保存到板块... is enabled with no row chosen")
        lst = control(caption, 1058)["rect"]
        road.click(lst[0] + 60, lst[1] + 30)  # the first row, under the header
        road.wait_state("保存到板块... enabled", lambda s: any(
            c["id"] == 1012 and c["enabled"] for d in s.get("dialogs", []) if d["caption"] == caption
            for c in d["controls"]), 10)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "columns_interval.png"))
        press(caption, 1012)
        result_picker = "请选择结果板块"
        road.dialog(result_picker, what="the result board's picker")
        chosen = [i["text"] for i in control(result_picker, 1034)["items"] if i["selected"]]
        if chosen != ["阶段统计"]:
            raise Failure(f"the picker opens on {chosen}")
        press(result_picker, 1)
        closed(result_picker)
        saved = board_ids(road, "选股结果板块", "阶段统计")
        if len(saved) != 1 or saved[0] not in boards[name]:
            raise Failure(f"the results board holds {saved}")
        press(caption, 1)  # 退出
        closed(caption)

    road.step("the quote session", connects)
    if road.failures:
        return
    road.step("day charts store their bars in the cache", charts_store_their_bars)
    road.step("an MA column fills from the cached bars", an_ma_column_fills_from_the_cached_bars)
    road.step("a click on its header sorts the list by it", a_click_sorts_the_list_by_it)
    road.step("cells drawn again show what a whole paint shows", cells_drawn_again_show_what_a_whole_paint_shows)
    road.step("the screening grid lists and pages the server's result", the_screening_grid_lists_and_pages)
    road.step("interval statistics run over a board and save a row", interval_statistics_run_over_a_board)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the computed columns, the screening grid and the interval statistics work"))
