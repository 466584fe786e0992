#!/usr/bin/env python3
"""The special charts' road, driven as a person does it: the real quotarium against the real
quotesim on an X server of its own, in layout-edit mode. On a share's K-line page the lower panel
frame gets its four small charts from the layout menu's commands (分时副图, 日线副图, 指数副图,
附加图形); each shows live data of the share (the index chart of its market), and they follow the
next share typed; the extra chart's "日" and "分" buttons switch its period. The page's chart cell
becomes an information chart, whose "日K" and "分时" buttons switch it and whose "+自选" button
adds the share to the watch list. The same menu gives the frame the share's related boards, their
strongest stocks and the sector overview. On the board monitor the sector list shows the industry boards
and the quote list's cell becomes a star chart of them, which moves with their statistics and
makes the block under the mouse its current one. Screenshots are kept in DIR as sub_<type>.png,
sub_next_share.png, sector_<type>.png, info_day.png, info_watch.png and star.png.

    subchart_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from design_road import switch_layout_edit_on
from drawing_road import connect
from main_road import BUSY_CODE, BUSY_ID, CHART_DAY, CHART_INTRADAY, INITIALS, INITIALS_ID, LIST_PANEL, Failure, inset

FRAME, INFO_CHART, STAR_CHART, SECTOR_LIST, MAIN_CHART = 100, 36, 18, 16, 21
SUB_CHARTS = (110, 111, 112, 113)
SECTOR_PANELS = (124, 125, 126)
SUB_PANEL_NAMES = {110: "分时副图", 111: "日线副图", 112: "指数副图", 113: "附加图形", 124: "关联板块", 125: "关联强势",
                   126: "板块强势"}
SHANGHAI_INDEX, SHENZHEN_INDEX = 1, 1399001


def market_index(stock):
    return SHENZHEN_INDEX if stock // 1000000 == 1 else SHANGHAI_INDEX


def run(road):
    def connects_in_layout_edit_mode():
        # The first start is ended before it connects, so that the next one fetches the code list.
        road.quit()
        switch_layout_edit_on(road)
        road.launch()
        connect(road)

    def sub(s, sub_type):
        found = [p for p in s["panels"] if p["type"] == sub_type]
        return found[0] if found else None

    def open_share(code, stock):
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        grid = road.panel(s, (LIST_PANEL,), "quote list")
        road.moves("the quote list", grid["rect"], 15, least=200)
        row = grid["list"]["rows"][2]["rect"]
        road.click((row[0] + row[2]) // 2, (row[1] + row[3]) // 2)
        road.sync()
        road.type(code)
        typed(code)
        road.key("Return")
        return road.wait_state(f"the chart page of {code}",
                               lambda s: any(p["stock"] == stock for p in road.panels(s, (MAIN_CHART,))), 10)

    def typed(text):
        """Waits until the title bar's code box holds the text typed, its choices shown."""
        road.wait_state(f"the code box holding {text}", lambda s: s["box"]["text"] == text.upper()
                        and s["box"]["dropDown"], 10)

    def frame_menu(sub_type):
        """The kind of sub-panel from 窗口属性 of the menu of the page's lower panel frame."""
        frames = sorted(road.panels(road.state(), (FRAME,)), key=lambda p: p["rect"][1])
        lower = frames[-1]["rect"]
        road.click((lower[0] + lower[2]) // 2, (lower[1] + lower[3]) // 2, button=3)
        road.choose_popup(SUB_PANEL_NAMES[sub_type], "the panel frame's menu", sub="窗口属性")

    def the_frames_sub_charts_show_the_share_live():
        s = open_share(BUSY_CODE, BUSY_ID)
        for sub_type in SUB_CHARTS:
            frame_menu(sub_type)
            want = market_index(BUSY_ID) if sub_type == 112 else BUSY_ID
            s = road.wait_state(f"the sub-chart {sub_type} shown with bars", lambda s: (p := sub(s, sub_type))
                                and p["visible"] and p["stock"] == want and p["chart"]["bars"] > 0, 20)
            p = sub(s, sub_type)
            if not p["chart"]["text"]:
                raise Failure(f"the sub-chart {sub_type} has no text line")
            # A day chart this small moves only where its last bar grows: a few pixels at a time.
            day = sub_type == 111
            road.moves(f"the sub-chart {sub_type}", inset(p["rect"], 2, 20, 2, 2), 60 if day else 30,
                       least=3 if day else 10)
            road.screen().save_png(os.path.join(road.out, f"sub_{sub_type}.png"))
        if sub(s, 112)["chart"]["text"] != "深证成指":
            raise Failure(f"the index sub-chart reads {sub(s, 112)['chart']['text']!r}")

    def the_extra_charts_buttons_switch_its_period():
        p = sub(road.state(), 113)
        buttons = p["extra"]["buttons"]
        if any(b[2] <= b[0] for b in buttons):
            raise Failure(f"the extra chart shows fewer than four buttons: {buttons}")
        day, minutes = buttons[2], buttons[3]
        road.click((day[0] + day[2]) // 2, (day[1] + day[3]) // 2)
        road.wait_state("the extra chart on day bars", lambda s: sub(s, 113)["chart"]["kind"] == CHART_DAY
                        and sub(s, 113)["chart"]["bars"] > 20, 15)
        road.screen().save_png(os.path.join(road.out, "sub_113_day.png"))
        road.click((minutes[0] + minutes[2]) // 2, (minutes[1] + minutes[3]) // 2)
        road.wait_state("the extra chart on today's minutes", lambda s: sub(s, 113)["chart"]["kind"] == CHART_INTRADAY, 15)

    def the_sub_charts_follow_the_next_share():
        road.type(INITIALS)
        typed(INITIALS)
        road.key("Return")
        want = {110: INITIALS_ID, 111: INITIALS_ID, 112: market_index(INITIALS_ID), 113: INITIALS_ID}
        road.wait_state("every sub-chart on the next share", lambda s: all(
            sub(s, t) and sub(s, t)["stock"] == want[t] for t in SUB_CHARTS), 15)
        s = road.wait_state("the shown sub-chart with bars", lambda s: sub(s, 113)["chart"]["bars"] > 0, 15)
        road.moves("the extra sub-chart of the next share", inset(sub(s, 113)["rect"], 2, 20, 2, 2), 30, least=10)
        road.screen().save_png(os.path.join(road.out, "sub_next_share.png"))

    def the_frame_shows_the_shares_boards():
        # The related boards (关联板块), their strongest stocks (关联强势) and the sector overview
        # (板块强势) from the same layout menu: each fills from quotesim's answers for the share.
        for sub_type in SECTOR_PANELS:
            frame_menu(sub_type)
            s = road.wait_state(f"the sector panel {sub_type} shown", lambda s: (p := sub(s, sub_type)) and p["visible"], 15)
            rect = inset(sub(s, sub_type)["rect"], 2, 24, 2, 2)

            def filled(shot):
                lit = sum(1 for y in range(rect[1], rect[3], 2) for x in range(rect[0], rect[2], 2)
                          if shot.pixel(x, y) & 0xF0F0F0)
                if lit <= 200:
                    raise Failure(f"the sector panel {sub_type} shows almost nothing ({lit} pixels lit)")

            shot = road.shows(f"the sector panel {sub_type} filled", filled, 15)
            shot.save_png(os.path.join(road.out, f"sector_{sub_type}.png"))

    def an_information_chart_switches_and_adds_to_the_watch_list():
        s = road.state()
        chart = road.panel(s, (MAIN_CHART,), "chart")["rect"]
        road.click((chart[0] + chart[2]) // 2, (chart[1] + chart[3]) // 2)
        road.choose_menu("版面设计", "设置附加信息的分析窗", sub="窗口类型")
        s = road.wait_state("the information chart of the share", lambda s: (c := road.panels(s, (INFO_CHART,)))
                            and c[0]["stock"] == INITIALS_ID and c[0]["chart"]["bars"] > 0, 15)
        info = road.panel(s, (INFO_CHART,), "information chart")
        if info["chart"]["kind"] != CHART_INTRADAY:
            raise Failure(f"the information chart starts on kind {info['chart']['kind']}")
        buttons = {b["text"]: b for b in info["infoChart"]["buttons"]}
        if buttons["+自选"]["visible"]:
            raise Failure("the watch-list button shows with its switch off")
        day = buttons["日K"]["rect"]
        road.click((day[0] + day[2]) // 2, (day[1] + day[3]) // 2)
        s = road.wait_state("the information chart on day bars", lambda s: road.panel(s, (INFO_CHART,), "chart")
                            ["chart"]["kind"] == CHART_DAY and road.panel(s, (INFO_CHART,), "chart")["chart"]["bars"] > 20, 15)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_day.png"))
        minutes = buttons["分时"]["rect"]
        road.click((minutes[0] + minutes[2]) // 2, (minutes[1] + minutes[3]) // 2)
        road.wait_state("the information chart on today's minutes",
                        lambda s: road.panel(s, (INFO_CHART,), "chart")["chart"]["kind"] == CHART_INTRADAY, 15)
        info = road.panel(road.state(), (INFO_CHART,), "information chart")["rect"]
        road.click((info[0] + info[2]) // 2, (info[1] + info[3]) // 2, button=3)
        road.choose_popup("显示加自选股按钮", "the information chart's menu")
        s = road.wait_state("the watch-list button shown", lambda s: any(
            b["text"] == "+自选" and b["visible"] for b in road.panel(s, (INFO_CHART,), "chart")["infoChart"]["buttons"]), 10)
        watch = [b for b in road.panel(s, (INFO_CHART,), "chart")["infoChart"]["buttons"] if b["text"] == "+自选"][0]
        r = watch["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        road.wait_state("the button reading -自选", lambda s: any(
            b["text"] == "-自选" for b in road.panel(s, (INFO_CHART,), "chart")["infoChart"]["buttons"]), 10)
        path = os.path.join(road.home, "program", "Group", "自定义板块", "自选股.BLK")
        with open(path, "rb") as f:
            data = f.read()
        ids = [int.from_bytes(data[i:i + 4], "little") for i in range(0, len(data) - 3, 4)]
        if INITIALS_ID not in ids:
            raise Failure(f"the watch list holds {ids}, not {INITIALS_ID}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_watch.png"))

    def a_star_chart_plots_the_industry_boards_live():
        road.key("ctrl+b")
        s = road.wait_state("the board monitor", lambda s: road.panels(s, (SECTOR_LIST,)) and road.panels(s, (LIST_PANEL,)), 15)
        sectors = road.panel(s, (SECTOR_LIST,), "sector list")["rect"]
        road.click((sectors[0] + sectors[2]) // 2, (sectors[1] + sectors[3]) // 2)
        road.click((sectors[0] + sectors[2]) // 2, (sectors[1] + sectors[3]) // 2, button=3)
        road.choose_popup("行业板块", "the sector list's menu")
        grid = road.panel(s, (LIST_PANEL,), "quote list")["rect"]
        road.click((grid[0] + grid[2]) // 2, (grid[1] + grid[3]) // 2)
        road.choose_menu("版面设计", "设置板块星空", sub="窗口类型")
        s = road.wait_state("the star chart's industry blocks", lambda s: (c := road.panels(s, (STAR_CHART,)))
                            and c[0]["star"]["group"] == 2 and len(c[0]["star"]["dots"]) >= 10, 20)
        star = road.panel(s, (STAR_CHART,), "star chart")
        if any(d["block"] // 1000 != 2 for d in star["star"]["dots"]):
            raise Failure("the star chart plots blocks outside the industry group")
        before = {d["block"]: (d["x"], d["y"]) for d in star["star"]["dots"]}
        road.moves("the star chart", inset(star["rect"], 2, 2, 2, 2), 40, least=10)
        s = road.wait_state("the blocks' statistics moved", lambda s: any(
            (d["x"], d["y"]) != before.get(d["block"]) for d in road.panel(s, (STAR_CHART,), "star")["star"]["dots"]), 30)
        star = road.panel(s, (STAR_CHART,), "star chart")
        other = [d for d in star["star"]["dots"] if d["block"] % 1000 != star["star"]["current"]][0]
        r = other["rect"]
        road.xdotool("mousemove", str((r[0] + r[2]) // 2), str((r[1] + r[3]) // 2))
        road.wait_state("the block under the mouse made current",
                        lambda s: road.panel(s, (STAR_CHART,), "star")["star"]["current"] == other["block"] % 1000 or
                        road.panel(s, (STAR_CHART,), "star")["star"]["current"] == other["block"], 10)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "star.png"))

    steps = [
        ("connects in layout-edit mode", connects_in_layout_edit_mode),
        ("the frame's sub-charts show the share live", the_frames_sub_charts_show_the_share_live),
        ("the extra chart's buttons switch its period", the_extra_charts_buttons_switch_its_period),
        ("the sub-charts follow the next share", the_sub_charts_follow_the_next_share),
        ("the frame shows the share's boards", the_frame_shows_the_shares_boards),
        ("an information chart switches and adds to the watch list",
         an_information_chart_switches_and_adds_to_the_watch_list),
        ("a star chart plots the industry boards live", a_star_chart_plots_the_industry_boards_live),
    ]
    for name, step in steps:
        road.step(name, step)
        if road.failures:
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the special charts work", main_road.designer))
