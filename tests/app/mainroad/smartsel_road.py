#!/usr/bin/env python3
"""The screening page as a person uses it: the real quotarium against the real quotesim on an X
server of its own. The title bar's 选股 opens page 8000 with the screening panel in smart mode;
conditions ticked with the mouse at once list the stocks quotesim matched, which must be those a
test stock by stock over the goods table finds; the choice is kept under a name typed into
"保存条件", cleared, applied again from 我的条件 and still there after a restart. The panel's menu
turns it to diagnostic mode, which screens the goods table itself into the board
自定义板块\\诊断选股1, again against the test stock by stock. The quote list's 选择板块 opens the
board picker, whose board the list then shows, and a chart's 叠加股票 the stock picker, whose typed
code lays that stock over the chart. The screenshots are kept in DIR as smartsel_*.png.

    smartsel_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys
import time

import main_road
from drawing_road import connect
from main_road import CHART_DAY, CHART_PANELS, LIST_PANEL, Failure

SCREENING_PANEL = 46
SC_CLOSE = 61536
SMART_TABS = ["我的条件", "选择范围", "行情指标", "股本规模"]
DIAGNOSTIC_TABS = ["我的条件", "选择范围", "股本财务", "行情指标", "综合评级"]
SET_NAME = "小盘沪市"
WIZARD_EDIT = 1048


def prepare(road):
    # The panel's own menu, with 选股, belongs to layout editing.
    main_road.layout_edit(road)


def passes(check, *args):
    """Whether check(*args) raises no Failure."""
    try:
        check(*args)
        return True
    except Failure:
        return False


def run(road):
    state = {}

    def centre(rect):
        return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2

    def shot(name):
        road.sync()
        road.screen().save_png(os.path.join(road.out, f"smartsel_{name}.png"))

    def panel(s):
        found = [p for p in road.panels(s, (SCREENING_PANEL,)) if "smartSel" in p]
        return found[0] if found else None

    def sel(s):
        p = panel(s)
        return p["smartSel"] if p else {}

    def grid(s):
        p = panel(s)
        inside = [g for g in road.panels(s, (LIST_PANEL,)) if p and g["rect"][0] >= p["rect"][0] + 500]
        return inside[0]["list"] if inside else None

    def tab(s, title):
        found = [t for t in road.state()["tabs"] if t["text"] == title]
        if not found:
            raise Failure(f"no title-bar tab {title}")
        road.click(*centre(found[0]["rect"]))

    def open_page(title):
        """Opens the page of the slide tab titled so, unless it is open."""
        s = road.state()
        bar = [t for t in sel(s)["tabs"] if t["title"] == title]
        if not bar:
            raise Failure(f"no slide tab {title}: {[t['title'] for t in sel(s)['tabs']]}")
        road.click(*centre(bar[0]["rect"]))
        road.sync()  # the click taken: the bars slide, the page shows when they stand
        road.wait_state(f"the page {title} open", lambda s: sel(s).get("open"), 10)

    def item_of(s, group, text):
        """The place of a condition's item in the open row editor (group given) or tab editor."""
        page = sel(s).get("open") or {}
        if page.get("kind") == "rows":
            for g in page["groups"]:
                if g["name"] == group:
                    for i in g["items"]:
                        if i["text"] == text and i["rect"]:
                            return i["rect"]
        if page.get("kind") == "tabs":
            for c in page["cells"]:
                if c["text"] == text:
                    return c["rect"]
        raise Failure(f"no item {group} : {text} on the open page {page}")

    def tick(group, text, count):
        s = road.wait_state(f"the item {group} : {text} on the open page", lambda s: passes(item_of, s, group, text), 10)
        road.click(*centre(item_of(s, group, text)))
        return road.wait_state(f"{count} conditions chosen", lambda s: len(sel(s).get("chosen", [])) == count, 10)

    def direct():
        """What the chosen conditions select, tested stock by stock by the probe."""
        path = os.path.join(road.home, "direct.txt")
        if os.path.exists(path):
            os.remove(path)
        with open(road.command_file + ".new", "w") as f:
            f.write(f"smartsel-direct {path}\n")
        os.replace(road.command_file + ".new", road.command_file)
        end = time.time() + 10 * main_road.PATIENCE
        while not os.path.exists(path):
            if time.time() > end:
                raise Failure("the probe wrote no direct screening")
            time.sleep(0.2)
        with open(path) as f:
            return [int(line) for line in f if line.strip()]

    def board_ids(cls, name):
        with open(os.path.join(road.home, "program", "Group", cls, name + ".BLK"), "rb") as f:
            data = f.read()
        return [int.from_bytes(data[i:i + 4], "little") for i in range(0, len(data) - 3, 4)]

    def the_grid_lists(ids, what):
        """The result grid settles on exactly ids: its count, and every row shown is one of them."""
        want = set(ids)
        s = road.wait_state(f"the grid listing {len(ids)} stocks ({what})", lambda s: grid(s) is not None
                            and grid(s)["totalRows"] == len(ids) and (not ids or grid(s)["rows"])
                            and all(r["stock"] in want for r in grid(s)["rows"]), 20)
        return s

    def tree_item(caption, text, s=None, level=None):
        """The item of the dialog's tree with that text (at that depth), the wheel scrolling the tree
        until it shows."""
        for _ in range(30):
            d = [x for x in (s or road.state()).get("dialogs", []) if x["caption"] == caption]
            if not d:
                raise Failure(f"no dialog {caption}")
            tree = road.control(d[0], 1034)
            found = [i for i in tree["items"] if i["text"] == text and level in (None, i["level"])]
            if found:
                return found[0]
            if s is not None:
                raise Failure(f"no {text} in the tree of {caption}")
            road.xdotool("mousemove", *map(str, centre(tree["rect"])))
            road.xdotool("click", "5")
            road.sync()  # the next look sees the tree scrolled
        raise Failure(f"no {text} in the tree of {caption}: {[i['text'] for i in tree['tree']]}")

    def connects():
        connect(road)

    def the_tab_opens_the_screening_page():
        tab(road.state(), "选股")
        s = road.wait_state("the screening panel", lambda s: sel(s).get("tabs"), 20)
        if not s["page"].endswith("/8000.CHT") or sel(s)["mode"] != 0:
            raise Failure(f"page {s['page']} in mode {sel(s)['mode']}")
        titles = [t["title"] for t in sel(s)["tabs"]]
        if titles != SMART_TABS:
            raise Failure(f"the slide tabs: {titles}")
        if sel(s)["board"] != ["股票池", "快速选股"]:
            raise Failure(f"the result board {sel(s)['board']}")
        shot("page")

    def a_condition_lists_what_quotesim_matched():
        open_page("股本规模")
        s = tick("流通股本", "1~5亿股", 1)
        chosen = sel(s)["chosen"][0]
        if (chosen["groupId"], chosen["op"], chosen["min"], chosen["max"]) != (505, 0x21, 10000, 50000):
            raise Failure(f"the chosen condition {chosen}")
        ids = direct()
        if len(ids) < 20:
            raise Failure(f"only {len(ids)} stocks have 1 to 5 hundred million shares afloat")
        s = the_grid_lists(ids, "流通股本 1~5亿股")
        # Ticked as the page opened, the list stays as the server screened it when the page's later
        # requests come. Whether any comes shows nothing to wait for: the list is watched this long.
        road.sync()
        time.sleep(3)
        if grid(road.state())["totalRows"] != len(ids):
            raise Failure(f"the list fell to {grid(road.state())['totalRows']} stocks")
        boxes = [b for b in sel(s)["strip"] if b["condition"]]
        if [(b["condition"], b["filter"]) for b in boxes] != [("流通股本", "1~5亿股")] or not boxes[0]["mark"]:
            raise Failure(f"the strip shows {sel(s)['strip']}")
        state["one"] = len(ids)
        shot("one_condition")

    def a_market_narrows_the_list():
        open_page("选择范围")
        s = tick("市场", "沪市A股", 2)
        if sel(s)["chosen"][1]["groupId"] != 2:
            raise Failure(f"the market carries {sel(s)['chosen'][1]}")
        ids = direct()
        if not 0 < len(ids) < state["one"] or any(i >= 1000000 for i in ids):
            raise Failure(f"{len(ids)} Shanghai stocks of {state['one']}")
        the_grid_lists(ids, "流通股本 and 沪市A股")
        state["two"] = ids
        shot("two_conditions")

    def the_choice_is_kept_under_a_name():
        save = [b for b in sel(road.state())["strip"] if not b["condition"]][-1]
        road.click(*centre(save["box"]))
        road.dialog("保存条件")
        shot("name_dialog")
        road.enter_text("保存条件", 1126, SET_NAME)
        road.key("Return")
        s = road.wait_state("the set kept", lambda s: SET_NAME in sel(s).get("sets", []), 10)
        if any(d["caption"] == "保存条件" for d in s.get("dialogs", [])):
            raise Failure("the name dialog stayed open")
        saved = os.path.join(road.home, "program", "XGSelfConfig.xml")
        with open(saved, "rb") as f:
            text = f.read()
        if SET_NAME.encode("gbk") not in text or b'encoding="gb2312"' not in text:
            raise Failure(f"XGSelfConfig.xml: {text[:200]!r}")

    def cleared_and_applied_again():
        clear = [b for b in sel(road.state())["strip"] if not b["condition"]][-2]
        road.click(*centre(clear["box"]))
        road.wait_state("nothing chosen", lambda s: not sel(s)["chosen"], 10)
        open_page("我的条件")
        s = road.wait_state("the saved list", lambda s: (sel(s).get("open") or {}).get("kind") == "saved"
                            and sel(s)["open"]["rows"], 10)
        shot("saved_list")
        road.click(*centre(sel(s)["open"]["rows"][0]))
        s = road.wait_state("the set applied", lambda s: len(sel(s)["chosen"]) == 2, 10)
        the_grid_lists(state["two"], "the set applied")
        shot("applied")

    def the_set_survives_a_restart():
        road.quit()
        road.launch()
        connect(road)
        tab(road.state(), "选股")
        s = road.wait_state("the screening panel again", lambda s: sel(s).get("tabs"), 20)
        if SET_NAME not in sel(s)["sets"]:
            raise Failure(f"the sets after the restart: {sel(s)['sets']}")

    def the_menu_turns_to_diagnostic_screening():
        s = road.state()
        p = panel(s)["rect"]
        # The gap between the tabs and the right column belongs to the panel itself.
        x, y = p[0] + 509, (p[1] + p[3]) // 2
        road.click(x, y, button=3)
        road.menu("the panel's menu")
        road.xdotool("mousemove", str(x + 50), str(y + 12))  # 选股, the menu's first item, opens its sub-menu
        road.wait_state("the sub-menu of 选股", lambda s: any(i["text"] == "诊断选股" for i in s.get("menu", [])), 10)
        road.xdotool("mousemove", str(x + 190), str(y + 12))
        road.click(x + 190, y + 36)  # 诊断选股, the sub-menu's second item
        s = road.wait_state("the diagnostic mode kept", lambda s: sel(s)["mode"] == 1, 10)
        # The close button ends the program as a person does, which keeps the page with its mode (and
        # the day's data of the goods).
        close = [b for b in s["titleButtons"] if b["command"] == SC_CLOSE][0]
        road.click(*centre(close["rect"]))
        end = time.time() + 30 * main_road.PATIENCE
        while road.terminal.poll() is None:
            if time.time() > end:
                raise Failure("the program did not end")
            time.sleep(0.2)
        road.launch()
        connect(road)
        tab(road.state(), "选股")
        s = road.wait_state("the diagnostic page", lambda s: sel(s).get("tabs") and sel(s)["mode"] == 1, 20)
        titles = [t["title"] for t in sel(s)["tabs"]]
        if titles != DIAGNOSTIC_TABS:
            raise Failure(f"the diagnostic slide tabs: {titles}")
        shot("diagnostic_page")

    def diagnostic_screening_writes_its_board():
        def screened(count, what):
            s = road.wait_state(f"{count} conditions screened", lambda s: len(sel(s)["chosen"]) == count
                                and sel(s)["board"][0] == "自定义板块" and sel(s)["board"][1].startswith("诊断选股"), 10)
            ids = direct()
            name = sel(s)["board"][1]
            board = board_ids("自定义板块", name)
            if sorted(board) != sorted(ids):
                raise Failure(f"{what}: {name} holds {len(board)} stocks, the test stock by stock {len(ids)}")
            the_grid_lists(ids, f"{what} in {name}")
            return name, ids

        # After a restart the goods table holds every stock's market and the quotes of those shown:
        # two markets, then the fallers among them.
        open_page("选择范围")
        tick("市场", "沪市A股", 1)
        first, shanghai = screened(1, "沪市A股")
        tick("市场", "深市A股", 2)
        second, both = screened(2, "沪市A股 or 深市A股")
        if {first, second} != {"诊断选股0", "诊断选股1"} or not 0 < len(shanghai) < len(both):
            raise Failure(f"boards {first}, {second} with {len(shanghai)} and {len(both)} stocks")
        shot("diagnostic_markets")
        open_page("行情指标")
        tick("涨跌幅", "下跌", 3)
        state["board"], fallers = screened(3, "the fallers of both markets")
        if len(fallers) >= len(both):
            raise Failure(f"{len(fallers)} fallers of {len(both)}")
        shot("diagnostic_result")

    def the_board_picker_chooses_the_lists_board():
        tab(road.state(), "行情")
        s = road.wait_state("the quote list", lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))),
                            20)
        rows = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"]
        road.click(*centre(rows[1]["rect"]))
        road.click(*centre(rows[1]["rect"]), button=3)
        road.menu("the list's menu")
        # 打开, 加入自选股, 加入板块..., 上一页, 下一页, 多股同列, 显示网格线, then 选择板块.
        road.key(*["Down"] * 8, "Return")
        road.dialog("选择板块")
        node = tree_item("选择板块", "自定义板块", level=0)
        road.click(node["rect"][0] - 10, centre(node["rect"])[1])  # its expand button
        board = tree_item("选择板块", state["board"])
        road.click(*centre(board["rect"]))
        road.wait_state("the board selected", lambda s: tree_item("选择板块", state["board"], s)["selected"], 10)
        d = road.dialog("选择板块")
        shot("board_picker")
        road.press(d, 1)  # 确定
        ids = set(board_ids("自定义板块", state["board"]))
        road.wait_state("the list of the picked board", lambda s: any(
            p["list"]["totalRows"] == len(ids) and p["list"]["rows"] and all(r["stock"] in ids for r in p["list"]["rows"])
            for p in road.panels(s, (LIST_PANEL,))), 20)
        s = road.state()
        state["rows"] = [r["stock"] for r in road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"]]
        shot("picked_board")

    def the_stock_picker_lays_a_typed_stock_over_the_chart():
        s = road.state()
        rows = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"]
        stock, overlay = rows[0]["stock"], state["rows"][1]
        road.click(*centre(rows[0]["rect"]))
        road.key("Return")
        s = road.wait_state("the stock's chart", lambda s: road.on_chart_page(s, stock), 20)
        chart = road.panel(s, CHART_PANELS, "chart")
        r = chart["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 3)
        if chart["chart"]["kind"] != CHART_DAY:  # over the day chart
            road.key("F5")
        # 主图叠加... of the menu of the chart's main pane.
        s = road.wait_state("the day chart", lambda s: road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] == CHART_DAY, 10)
        p = road.panel(s, CHART_PANELS, "chart")["chart"]["panes"][0]["rect"]
        road.click((p[0] + p[2]) // 2, (p[1] + p[3]) // 2, button=3)
        road.choose_popup("主图叠加...", "the chart's menu")
        d = road.dialog("选择股票")
        shot("stock_picker")
        code = f"{overlay % 1000000:06d}"
        road.type(code[0])
        road.wait_state("the keyboard wizard from the first digit", lambda s: any(
            c["id"] == WIZARD_EDIT and c["text"] == code[0] for d in s.get("dialogs", []) for c in d["controls"]), 10)
        road.type(code[1:])
        shot("stock_picker_wizard")
        road.key("Return")
        road.wait_state(f"{code} over the chart", lambda s: any(overlay in p["chart"].get("overlays", [])
                                                               for p in road.panels(s, CHART_PANELS) if "chart" in p), 15)
        question = "是否将主图坐标设为百分比坐标?"

        def asking(s):
            return any(c["text"] == question for d in s.get("dialogs", []) for c in d["controls"])

        road.wait_state("the chart's question", asking, 10)
        road.sync()  # given the keyboard
        road.key("Return")  # the main pane in percent, yes
        road.wait_state("the question answered", lambda s: not asking(s), 10)
        shot("overlay")

    road.step("the quote session", connects)
    road.step("选股 opens the screening page", the_tab_opens_the_screening_page)
    road.step("a condition lists what quotesim matched", a_condition_lists_what_quotesim_matched)
    road.step("a market narrows the list", a_market_narrows_the_list)
    road.step("the choice is kept under a name", the_choice_is_kept_under_a_name)
    road.step("cleared and applied again from 我的条件", cleared_and_applied_again)
    road.step("the set survives a restart", the_set_survives_a_restart)
    road.step("the menu turns the page to diagnostic screening", the_menu_turns_to_diagnostic_screening)
    road.step("diagnostic screening writes its board", diagnostic_screening_writes_its_board)
    road.step("the board picker chooses the list's board", the_board_picker_chooses_the_lists_board)
    road.step("the stock picker lays a typed stock over the chart", the_stock_picker_lays_a_typed_stock_over_the_chart)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the screening page works", prepare))
