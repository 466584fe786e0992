#!/usr/bin/env python3
"""Condition screening as a person does it: the real quotarium against the real quotesim on an X
server of its own. The day bars of 全部股票 come as the data download asks for them; 39824 opens
"条件选股", MACD is picked in the formula tree with the mouse, DIF 上穿 DEA set up with the keyboard
over this year's bars, and 执行选股 screens the market. The hits must be those a loop written by hand
finds over the same bars, and the result board Group\\选股结果板块\\条件选股.BLK must hold their
stocks; 39900 lists them. The tree's menu on 组合条件 makes a combined condition of a fundamentals
condition set up in 修改条件, saved and chosen in the tree; a click on a row shows that stock's day
chart at the hit bar, the chart's 系统指示 opens the condition editor without a period of its
own, and 显示结果 opens the page of the result board. The screenshots are kept in DIR as screening_*.png.

    screening_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import Failure


def run(road):
    state = {}

    def dialog(caption, seconds=10):
        s = road.wait_state(f"the {caption} window", lambda s: any(d["caption"] == caption for d in s.get("dialogs", [])),
                            seconds)
        return [d for d in s["dialogs"] if d["caption"] == caption][0]

    def control(d, cid):
        found = [c for c in d["controls"] if c["id"] == cid and c["visible"]]
        if not found:
            raise Failure(f"no control {cid} in {d['caption']}")
        return found[0]

    def centre(rect):
        return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2

    def press(d, cid):
        road.click(*centre(control(d, cid)["rect"]))

    def screening(s):
        return s.get("screening") or {}

    def probe(line):
        with open(road.command_file + ".new", "w") as f:
            f.write(line + "\n")
        os.replace(road.command_file + ".new", road.command_file)

    def connects():
        road.session()

    def the_day_bars_arrive():
        probe("screening-download")
        try:
            road.wait_state("the day bars of 全部股票", lambda s: screening(s).get("download") == "done", 300)
        except Failure as e:  # where the download and the import stand
            raise Failure(f"{e}; queues: {screening(road.state()).get('queues')}")

    def the_command_opens_the_dialog():
        road.choose_menu("工具", "条件选股...")
        d = dialog("条件选股")
        s = road.wait_state("the formula tree", lambda s: (screening(s).get("dialog") or {}).get("tree"), 10)
        roots = [i["text"] for i in s["screening"]["dialog"]["tree"]]
        if roots[:6] != ["技术指标", "条件选股", "交易系统", "五彩K线", "组合条件", "形态匹配"] or "基本面条件" not in roots:
            raise Failure(f"the tree's roots: {roots}")
        state["dialog"] = d
        road.screen().save_png(os.path.join(road.out, "screening_dialog.png"))

    def macd_is_picked_and_its_cross_set_up():
        d = state["dialog"]
        tabs = control(d, 1015)["rect"]
        road.click(tabs[0] + (tabs[2] - tabs[0]) * 3 // 8, (tabs[1] + tabs[3]) // 2)  # "全部"
        technical = road.wait_state("the tree by class", lambda s: any(
            i["text"] == "技术指标" for i in (screening(s).get("dialog") or {}).get("tree", [])), 10)
        node = [i for i in technical["screening"]["dialog"]["tree"] if i["text"] == "技术指标"][0]
        road.click(node["rect"][0] - 8, centre(node["rect"])[1], repeat=1)  # the expand button
        tree = control(d, 1009)["rect"]
        for _ in range(40):  # the wheel brings MACD into view
            items = (screening(road.state()).get("dialog") or {}).get("tree", [])
            if any(i["text"] == "MACD" for i in items):
                break
            road.xdotool("mousemove", str(centre(tree)[0]), str(centre(tree)[1]))
            road.xdotool("click", "5")
            road.sync()  # the next look sees the tree scrolled
        item = [i for i in screening(road.state())["dialog"]["tree"] if i["text"] == "MACD"][0]
        road.click(*centre(item["rect"]))
        road.wait_state("MACD chosen", lambda s: any(
            i["text"] == "MACD" and i["selected"] for i in (screening(s).get("dialog") or {}).get("tree", [])), 10)
        d = dialog("条件选股")
        line = control(d, 1057)
        if line["text"] != "DIF":
            raise Failure(f"the line box shows {line['text']!r}")
        value = control(d, 1082)["rect"]
        text_at = (value[0] + (value[2] - value[0]) // 3, centre(value)[1])  # in value 1's edit, not on its button
        road.click(*text_at)
        road.key("shift+Tab")  # back to the operators, chosen with the keys: 大于 to 上穿
        road.key("Home", "Down", "Down", "Down", "Down")
        road.sync()
        road.click(*text_at)  # value 1: the other line's name in place of "5"
        road.key("End", "BackSpace", "BackSpace", "BackSpace")
        road.type("DEA")
        press(d, 1125)  # 历史阶段选股: this year's bars
        d = road.wait_state("the dates enabled", lambda s: any(
            c["id"] == 1061 and c["enabled"] for x in s.get("dialogs", []) if x["caption"] == "条件选股"
            for c in x["controls"]), 10)
        d = dialog("条件选股")
        if control(d, 1081)["text"] != "上穿" or control(d, 1082)["text"] != "DEA":
            raise Failure(f"the comparison reads {control(d, 1081)['text']} {control(d, 1082)['text']}")
        state["dialog"] = d
        road.screen().save_png(os.path.join(road.out, "screening_condition.png"))

    def the_market_is_screened():
        d = state["dialog"]
        press(d, 1066)  # 执行选股
        s = road.wait_state("the scan done", lambda s: (screening(s).get("dialog") or {}).get("running") is False
                            and "已完成100%" in screening(s)["dialog"]["progress"], 120)
        progress = s["screening"]["dialog"]["progress"]
        if "选中数量:0," in progress:
            raise Failure(f"nothing selected: {progress}")
        state["progress"] = progress
        road.screen().save_png(os.path.join(road.out, "screening_done.png"))

    def the_hits_are_those_of_a_loop_by_hand():
        road.choose_menu("工具", "上一次选股结果")
        s = road.wait_state("the result list", lambda s: (screening(s).get("results") or {}).get("rows"), 10)
        probe("screening-check")
        s = road.wait_state("the check", lambda s: screening(s).get("check"), 20)
        check = s["screening"]["check"]
        if not check["sameHits"] or not check["sameBoard"] or check["hand"] == 0:
            raise Failure(f"the hits against the loop by hand: {check}")
        if s["screening"]["results"]["records"] != check["hand"]:
            raise Failure(f"{s['screening']['results']['records']} rows for {check['hand']} hits")
        board = os.path.join(road.home, "program", "Group", "选股结果板块", "条件选股.BLK")
        if not os.path.exists(board) or os.path.getsize(board) == 0:
            raise Failure("no result board")
        state["rows"] = s["screening"]["results"]["rows"]
        road.screen().save_png(os.path.join(road.out, "screening_results.png"))

    def a_combined_condition_is_made_in_the_trees_menu():
        road.choose_menu("工具", "条件选股...")  # the tree filled anew by its groups, its roots in view
        s = road.wait_state("the tree by groups", lambda s: any(
            i["text"] == "组合条件" for i in (screening(s).get("dialog") or {}).get("tree", [])), 10)
        node = [i for i in s["screening"]["dialog"]["tree"] if i["text"] == "组合条件"][0]
        road.click(*centre(node["rect"]), button=3)
        road.menu("the tree's menu")
        road.key("Down", "Return")  # 新增组合条件, the node's only command
        road.enter_text("组合条件", 1007, "大盘股")
        combined = dialog("组合条件")
        press(combined, 1010)  # 新增条件
        editor = dialog("修改条件")
        road.click(*centre(control(editor, 1009)["rect"]))
        road.key("End")  # 基本面条件, the last root
        editor = road.wait_state("the fundamentals field", lambda s: any(
            c["id"] == 1057 and c["visible"] and c["text"] == "总股本" for x in s.get("dialogs", [])
            if x["caption"] == "修改条件" for c in x["controls"]), 10)
        editor = dialog("修改条件")
        if control(editor, 1081)["text"] != "大于" or control(editor, 1082)["text"] != "5":
            raise Failure(f"the fundamentals comparison reads {control(editor, 1081)['text']} "
                          f"{control(editor, 1082)['text']}")
        road.screen().save_png(os.path.join(road.out, "screening_condition_editor.png"))
        press(editor, 1)
        road.wait_state("the editor closed", lambda s: not any(d["caption"] == "修改条件" for d in s.get("dialogs", [])),
                        10)
        road.screen().save_png(os.path.join(road.out, "screening_combined.png"))
        press(dialog("组合条件"), 1)
        road.wait_state("the combined dialog closed", lambda s: not any(
            d["caption"] == "组合条件" for d in s.get("dialogs", [])), 10)
        node = [i for i in screening(road.state())["dialog"]["tree"] if i["text"] == "组合条件"][0]
        road.click(*centre(node["rect"]))
        road.key("Right", "Down")  # the node opened, its new condition chosen
        road.wait_state("the combined condition chosen in the tree", lambda s: any(
            i["text"] == "大盘股" and i["selected"] for i in (screening(s).get("dialog") or {}).get("tree", [])), 10)
        road.screen().save_png(os.path.join(road.out, "screening_combined_chosen.png"))
        saved = os.path.join(road.home, "program", "Self", "XG_Ind_ZH20.dat")
        if not os.path.exists(saved) or os.path.getsize(saved) == 0:
            raise Failure("the combined conditions were not saved")

    def a_row_opens_the_stocks_chart():
        press(dialog("条件选股"), 1)  # 退出 hides the dialog over the chart
        road.wait_state("the dialog hidden", lambda s: not any(d["caption"] == "条件选股" for d in s.get("dialogs", [])),
                        10)
        row = state["rows"][min(3, len(state["rows"]) - 1)]
        road.click(*centre(row["rect"]))
        s = road.wait_state("the hit opened", lambda s: (screening(s).get("results") or {}).get("current", {}).get("id"),
                            10)
        current = s["screening"]["results"]["current"]
        stock, hit = current["id"], current["time"]

        def at_the_hit(s):
            return any(p.get("stock") == stock and p.get("locate", {}).get("key") == hit and
                       p["locate"]["first"] <= p["locate"]["bar"] < p["locate"]["end"] for p in s["panels"] if p["visible"])
        road.wait_state("its day chart at the hit bar", at_the_hit, 20)
        # The server's older bars come in front of those on disk: the hit stays in view.
        road.wait_state("the server's bars in the chart", lambda s: any(
            p.get("stock") == stock and p.get("chart", {}).get("served") for p in s["panels"] if p["visible"]), 20)
        road.sync()
        road.wait_state("its day chart still at the hit bar", at_the_hit, 5)
        road.screen().save_png(os.path.join(road.out, "screening_chart.png"))

    def the_system_indicator_opens_the_editor():
        road.command(39867)
        editor = dialog("系统指示")
        if any(c["id"] == 1056 and c["visible"] for c in editor["controls"]):
            raise Failure("the period of the chart is offered")
        road.screen().save_png(os.path.join(road.out, "screening_system_indicator.png"))
        press(editor, 2)
        road.wait_state("the editor closed", lambda s: not any(d["caption"] == "系统指示" for d in s.get("dialogs", [])),
                        10)

    def the_result_page_lists_the_result_board():
        road.choose_menu("工具", "条件选股...")
        press(dialog("条件选股"), 1024)  # 显示结果
        s = road.wait_state("the result page", lambda s: s["page"].endswith("/555.CHT"), 20)
        press(dialog("条件选股"), 1)  # 退出: the page in view
        road.wait_state("the dialog hidden", lambda s: not any(d["caption"] == "条件选股" for d in s.get("dialogs", [])),
                        10)
        road.screen().save_png(os.path.join(road.out, "screening_result_page.png"))

    road.step("the quote session", connects)
    road.step("the day bars of 全部股票 arrive", the_day_bars_arrive)
    road.step("39824 opens 条件选股 with its formula tree", the_command_opens_the_dialog)
    road.step("MACD is picked with the mouse and DIF 上穿 DEA set up", macd_is_picked_and_its_cross_set_up)
    road.step("执行选股 screens 全部股票 over this year", the_market_is_screened)
    road.step("the hits and the result board are those of a loop by hand", the_hits_are_those_of_a_loop_by_hand)
    road.step("a combined condition is made in the tree's menu", a_combined_condition_is_made_in_the_trees_menu)
    road.step("a click on a hit shows that stock's chart at the hit", a_row_opens_the_stocks_chart)
    road.step("系统指示 opens the condition editor on the chart's period", the_system_indicator_opens_the_editor)
    road.step("显示结果 opens the page of the result board", the_result_page_lists_the_result_board)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "condition screening works"))
