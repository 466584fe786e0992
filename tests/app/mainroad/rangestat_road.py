#!/usr/bin/env python3
"""A chart's box and the screener as a person uses them: the real quotarium against the real
quotesim on an X server of its own. A box dragged with the mouse over the busy share's day chart
offers 区域统计, 股价预测, 放大 and 形态匹配设计...; 区域统计's figures must be the sums over the
boxed bars (the net money flow not 0), and 股价预测 shows its target. 性价比换股器 is opened from the
main menu (the chart on the page gives it its stock), screens 全部股票 (their day bars come as the
data download asks for them; the stocks paged through in the quote list have a last price) into
选股结果板块\\性价比换股, which must hold what the criteria evaluated by hand select. A pattern
designed from a box is in Self\\Match.dat and in 条件选股's tree after a restart. In layout-edit mode
a star chart's 设置... puts another statistic across, and its points move. The screenshots are
kept in DIR as rangestat_*.png.

    rangestat_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from design_road import switch_layout_edit_on
from drawing_road import chart_of, connect, open_day_chart
from main_road import Failure, LIST_PANEL

STAR_CHART, SECTOR_LIST = 18, 16
STAR_CHART_COMMAND, INDUSTRY_BOARDS_COMMAND = 32857, 47003
PATTERN = "RoadBox"
IDOK = 1


def big_number(value):
    """The terminal's big number: plain below 100,000, else in 万 or 亿 with a few decimals."""
    v = int(value)
    sign = "-" if v < 0 else ""
    v = abs(v)
    if v < 100000:
        return f"{sign}{v}"
    steps = [(1000000, 100, 2, "万"), (10000000, 1000, 1, "万"), (100000000, 10000, 0, "万"),
             (1000000000, 100000, 3, "亿"), (10000000000, 1000000, 2, "亿"), (100000000000, 10000000, 1, "亿"),
             (None, 100000000, 0, "亿")]
    for bound, divisor, decimals, unit in steps:
        if bound is not None and v >= bound:
            continue
        b = (v + divisor // 2) // divisor
        text = str(b) if decimals == 0 else f"{b // 10 ** decimals}.{b % 10 ** decimals:0{decimals}d}"
        return f"{sign}{text}{unit}"


def date_text(d):
    return f"{d // 10000:04d}-{d // 100 % 100:02d}-{d % 100:02d}"


def run(road):
    state = {}

    def centre(rect):
        return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2

    def probe(line):
        with open(road.command_file + ".new", "w") as f:
            f.write(line + "\n")
        os.replace(road.command_file + ".new", road.command_file)

    def texts(d):
        return {c["id"]: c["text"] for c in d["controls"]}

    def box_menu():
        """Drags a box over the middle of the day chart's main pane; the range menu's items."""
        s = open_day_chart(road) if "chart" not in state else road.state()
        state["chart"] = True
        pane = chart_of(road, s)["chart"]["mainPane"]
        w, h = pane[2] - pane[0], pane[3] - pane[1]
        start = (pane[0] + w * 35 // 100, pane[1] + h * 30 // 100)
        end = (pane[0] + w * 62 // 100, pane[1] + h * 70 // 100)
        road.drag(start, end)
        return road.menu("the range menu")

    def choose(items, text):
        found = [i for i in items if i["text"] == text]
        if not found:
            raise Failure(f"no {text} in the range menu: {[i['text'] for i in items]}")
        road.click(*centre(found[0]["rect"]))

    def connects_and_pages_the_quote_list():
        # The screener looks at the stocks the terminal holds day bars and a last price of: the
        # day bars of 全部股票 are downloaded, then a person pages through the quote list. The first
        # start is ended before it connects, so that the next one knows the trading day.
        road.quit()
        road.launch()
        connect(road)
        probe("screening-download")
        road.wait_state("the day bars of 全部股票", lambda s: (s.get("screening") or {}).get("download") == "done", 300)
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        road.click(*centre(road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"][1]["rect"]))
        for _ in range(6):
            first = road.panel(road.state(), (LIST_PANEL,), "quote list")["list"]["firstRow"]
            road.key("Next")
            s = road.wait_state("the next page quoted", lambda s: (g := road.panel(s, (LIST_PANEL,), "quote list")["list"])
                                ["firstRow"] > first and all(r["quoted"] for r in g["rows"]), 15)
            state.setdefault("paged", []).extend(r["stock"] for r in road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"])

    def a_box_gives_the_sums_over_its_bars():
        items = box_menu()
        if [i["text"] for i in items] != ["区域统计", "股价预测", "放大", "形态匹配设计..."]:
            raise Failure(f"the range menu of the day chart offers {[i['text'] for i in items]}")
        choose(items, "区域统计")
        d = road.dialog("区域统计")
        box = chart_of(road, road.state())["chart"]["rangeBox"]
        t = texts(d)
        want = {
            1144: date_text(box["firstTime"]), 1145: date_text(box["lastTime"]),
            1146: str(box["last"] - box["first"] + 1), 1151: f"{box['before']:.2f}", 1154: f"{box['close']:.2f}",
            1152: f"{box['high']:.2f}", 1153: f"{box['low']:.2f}", 1157: big_number(box["volume"]) + "手",
            1160: big_number(box["amount"] * box["amountUnit"]), 1164: big_number(box["flow"] * box["amountUnit"]),
            1155: f"{box['amount'] * box['amountUnit'] / (box['volume'] * 100):.2f}",
        }
        wrong = {cid: (t.get(cid), text) for cid, text in want.items() if t.get(cid) != text}
        if wrong:
            raise Failure(f"区域统计 shows {wrong} (shown, summed) over the bars {box}")
        if box["flow"] == 0:
            raise Failure("the net money flow of the box is 0")
        if not t.get(1162):
            raise Failure("no balance price")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "rangestat_statistics.png"))
        road.press(d, IDOK)
        road.gone("区域统计")

    def the_forecast_shows_its_target():
        choose(box_menu(), "股价预测")
        s = road.wait_state("the forecast", lambda s: any(d["caption"].endswith(" 股价预测") for d in s.get("dialogs", [])), 10)
        d = [d for d in s["dialogs"] if d["caption"].endswith(" 股价预测")][0]
        t = texts(d)
        if not t.get(1321) or not t.get(1327) or not t.get(1319):
            raise Failure(f"the forecast shows {t}")
        # Return in the judging price recomputes and the dialog stays.
        road.enter_text(d["caption"], 1319, "1")
        road.key("Return")
        road.sync()
        if not any(x["caption"] == d["caption"] for x in road.state().get("dialogs", [])):
            raise Failure("Return closed the forecast")
        road.screen().save_png(os.path.join(road.out, "rangestat_forecast.png"))
        road.key("Escape")
        road.gone(d["caption"])

    def a_pattern_is_designed_from_a_box():
        choose(box_menu(), "形态匹配设计...")
        d = road.dialog("形态匹配设计")
        road.enter_text("形态匹配设计", 1007, PATTERN)
        road.press(road.dialog("形态匹配设计"), 1305)  # 高级>>
        road.wait_state("the match-method page", lambda s: any(
            p["visible"] for x in s.get("dialogs", []) if x["caption"] == "形态匹配设计" for p in x.get("pages", [])), 10)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "rangestat_pattern.png"))
        road.press(road.dialog("形态匹配设计"), IDOK)
        road.gone("形态匹配设计")
        path = os.path.join(road.home, "program", "Self", "Match.dat")
        with open(path, "rb") as f:
            if PATTERN.encode() not in f.read():
                raise Failure(f"{PATTERN} is not in Self\\Match.dat")

    def the_screener_selects_what_the_criteria_select():
        road.choose_menu("工具", "性价比换股器...")
        d = road.dialog("性价比换股器")
        # 全部股票 as the source, without the activity: the shares smaller than the chart's, that
        # earn and hold something, cheaper than 100 yuan.
        road.press(d, 1177)
        road.press(d, 1182)
        for cid, bound in ((1051, "0"), (1055, "0"), (1059, "100")):
            road.enter_text("性价比换股器", cid, bound)
        road.press(road.dialog("性价比换股器"), 1066)  # 执行选股
        road.wait_state("the screen done", lambda s: s.get("valueSwap") and not s["valueSwap"]["running"] and any(
            c["id"] == 1066 and c["text"] == "执行选股" for x in s["dialogs"] if x["caption"] == "性价比换股器"
            for c in x["controls"]), 300)
        probe("valueswap-check")
        s = road.wait_state("the check", lambda s: (s.get("valueSwap") or {}).get("check"), 20)
        check = s["valueSwap"]["check"]
        if not check["same"] or check["direct"] == 0 or check["examined"] < 100:
            raise Failure(f"the result board against the criteria by hand: {check}, source {s['valueSwap']['source']}, "
                          f"paged {state.get('paged', [])[:12]}")
        status = texts(road.dialog("性价比换股器"))[1069]
        if f"选中数量:{check['direct']}," not in status:
            raise Failure(f"the status reads {status} for {check['direct']} stocks")
        board = os.path.join(road.home, "program", "Group", "选股结果板块", "性价比换股.BLK")
        if not os.path.exists(board) or os.path.getsize(board) != 4 * check["direct"]:
            raise Failure(f"the result board {board} does not hold {check['direct']} stocks")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "rangestat_valueswap.png"))
        road.press(road.dialog("性价比换股器"), IDOK)  # 退出
        road.gone("性价比换股器")

    def the_pattern_is_there_after_a_restart():
        road.quit()
        switch_layout_edit_on(road)  # for the star chart next
        road.launch()
        connect(road)
        road.choose_menu("工具", "条件选股...")

        def tree(s):
            return ((s.get("screening") or {}).get("dialog") or {}).get("tree", [])

        s = road.wait_state("条件选股's tree", lambda s: any(i["text"] == "形态匹配" for i in tree(s)), 20)
        node = [i for i in tree(s) if i["text"] == "形态匹配"][0]
        road.click(*centre(node["rect"]), repeat=2)  # the patterns open under their node
        road.wait_state(f"{PATTERN} in 条件选股's tree", lambda s: any(i["text"] == PATTERN for i in tree(s)), 20)
        road.screen().save_png(os.path.join(road.out, "rangestat_restarted.png"))
        road.key("Escape")
        road.gone("条件选股")

    def the_star_charts_settings_move_its_points():
        road.key("ctrl+b")
        s = road.wait_state("the board monitor", lambda s: road.panels(s, (SECTOR_LIST,)) and road.panels(s, (LIST_PANEL,)), 15)
        sectors = road.panel(s, (SECTOR_LIST,), "sector list")["rect"]
        road.click(*centre(sectors))
        road.command(INDUSTRY_BOARDS_COMMAND)
        road.click(*centre(road.panel(s, (LIST_PANEL,), "quote list")["rect"]))
        road.command(STAR_CHART_COMMAND)
        s = road.wait_state("the star chart's blocks", lambda s: (c := road.panels(s, (STAR_CHART,)))
                            and len(c[0]["star"]["dots"]) >= 10, 20)
        star = road.panel(s, (STAR_CHART,), "star chart")
        before = star["star"]["fields"]
        road.click(star["rect"][0] + 40, star["rect"][1] + 40, button=3)
        choose(road.menu("the star chart's menu"), "设置...")
        d = road.dialog("设置星空图")
        # 横向栏目: the list opened with the mouse, the next entry taken with the keys.
        road.press(d, 1091)
        road.key("Down", "Return")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "rangestat_starmap.png"))
        road.press(road.dialog("设置星空图"), IDOK)
        road.gone("设置星空图")
        s = road.wait_state("the other statistic across", lambda s: road.panel(s, (STAR_CHART,), "star")["star"]["fields"][0]
                            != before[0], 10)
        after = road.panel(s, (STAR_CHART,), "star chart")
        moved = [d for d in after["star"]["dots"]
                 if (d["x"], d["y"]) != next(((b["x"], b["y"]) for b in star["star"]["dots"] if b["block"] == d["block"]), None)]
        if not moved:
            raise Failure(f"the points stay where they were with {after['star']['fields']}")
        road.screen().save_png(os.path.join(road.out, "rangestat_star.png"))

    steps = [
        ("connects and pages the quote list", connects_and_pages_the_quote_list),
        ("a box gives the sums over its bars", a_box_gives_the_sums_over_its_bars),
        ("the forecast shows its target", the_forecast_shows_its_target),
        ("a pattern is designed from a box", a_pattern_is_designed_from_a_box),
        ("the screener selects what the criteria select", the_screener_selects_what_the_criteria_select),
        ("the pattern is there after a restart", the_pattern_is_there_after_a_restart),
        ("the star chart's settings move its points", the_star_charts_settings_move_its_points),
    ]
    for name, step in steps:
        road.step(name, step)
        if road.failures:
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the range statistics, the screener, the pattern design and the star-map settings work"))
