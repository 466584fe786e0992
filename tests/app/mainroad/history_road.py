#!/usr/bin/env python3
"""Local history, driven as a person does it: the real quotarium against the real quotesim on an X
server of its own. A share's day chart brings its bars from quotesim into Day.dat; the sheet
"数据管理" exports them into a .DAC file, deletes some days (the open chart loses them too) and
imports the file back; the Shanghai A shares' list, through "导出历史数据" of its menu (the list's
menu belongs to layout editing), then writes their text files with the fixed indicators. The screenshots are kept in DIR as history_*.png.

    history_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import struct
import sys

import main_road
from main_road import CHART_DAY, CHART_PANELS, LIST_PANEL, Failure

# A Shanghai A share of quotesim's market of seed 1, and the list code of the Shanghai A shares.
SHARE_CODE, SHARE_ID = "600002", 600002
SHANGHAI_A = "61"

# The sheet's pages and their controls.
EXPORT, IMPORT, DELETE = 0, 1, 2
PATH, RUN = 1045, 1144
DATE_FROM, DATE_TO = 1134, 1135
DELETE_FROM, DELETE_TO = 1061, 1062
# The history export dialog.
FIXED, FOLDER = 1098, 1047


def read_dac(path):
    """{security id: [bar times]} of a .DAC file, and whether it holds day bars."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:16] != struct.pack("<H", 14) + b"qdx data v1.00":
        raise Failure(f"{path} does not start with the .DAC tag: {data[:16]!r}")
    day = data[16] == 1
    blocks, at = {}, 17
    while at + 8 <= len(data):
        sid, n = struct.unpack_from("<II", data, at)
        at += 8
        blocks[sid] = [struct.unpack_from("<I", data, at + 40 * i)[0] for i in range(n)]
        at += 40 * n
    if at != len(data):
        raise Failure(f"{path} ends inside a block")
    return blocks, day


def prepare(road):
    road.export_dir = os.path.join(road.home, "export")
    os.makedirs(road.export_dir)
    road.settings["Output"] = {"Path": road.export_dir + "/"}
    # The quote list's own menu, with "导出历史数据", belongs to layout editing.
    main_road.layout_edit(road)


def run(road):
    state = {}

    dialog, control = road.dialog, road.control

    def centre(rect, dx=None):
        return ((rect[0] + rect[2]) // 2 if dx is None else rect[0] + dx, (rect[1] + rect[3]) // 2)

    def press(d, cid):
        road.click(*centre(control(d, cid)["rect"]))

    def fill(d, cid, text):
        """Clicks into the edit, selects its text with the keys and types the new one."""
        road.click(*centre(control(d, cid)["rect"]))
        road.key("End", "shift+Home")
        road.type(text)

    def sheet():
        return dialog("数据管理")

    def page(index):
        d = sheet()
        tabs = [c for c in d["controls"] if "tabs" in c][0]["tabs"]
        road.click(*centre(tabs[index]))
        road.sync()  # the page of the tab shown
        return sheet()

    def boxes(s):
        return [d for d in s.get("dialogs", []) if d["caption"] not in ("数据管理", "历史数据导出")]

    def answered(seconds=20):
        """Waits for the message box that ends a run and closes it with Enter."""
        try:
            s = road.wait_state("the message after the run", boxes, seconds)
        except Failure:
            raise Failure("no message after the run")
        road.sync()  # laid out and given the keyboard
        road.screen().save_png(os.path.join(road.out, f"history_{state.setdefault('box', 0)}_message.png"))
        state["box"] += 1
        road.key("Return")
        road.wait_state("the message closed", lambda s: not boxes(s), 10)
        return boxes(s)[0]

    def chart_bars():
        return road.panel(road.state(), CHART_PANELS, "chart")["chart"]["bars"]

    def connects():
        road.session()
        x, y, w, h = road.main_window()
        road.click(x + w - 51, y + 14)
        road.wait_state("the quote list with rows",
                        lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)

    def a_day_chart_caches_its_bars():
        grid = road.panel(road.state(), (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][2]["rect"]
        road.click(*centre(row))
        road.open_code(SHARE_CODE)
        s = road.wait_state(f"the chart of {SHARE_CODE}",
                            lambda s: any(p["stock"] == SHARE_ID for p in road.panels(s, CHART_PANELS)), 15)
        if road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] != CHART_DAY:
            road.key("F5")
        s = road.wait_state("the day chart with the server's bars", lambda s: any(
            p["stock"] == SHARE_ID and p["chart"]["kind"] == CHART_DAY and p["chart"]["bars"] > 20
            and p["chart"]["served"] for p in road.panels(s, CHART_PANELS)), 20)
        road.sync()
        state["bars"] = chart_bars()

    def export_to(name):
        d = page(EXPORT)
        fill(d, DATE_FROM, "19900101")
        path = os.path.join(road.home, name)
        fill(d, PATH, path)
        press(d, RUN)
        answered()
        return read_dac(path)

    def the_sheet_exports_the_days():
        road.choose_menu("系统功能", "数据管理...")
        sheet()
        road.sync()
        road.screen().save_png(os.path.join(road.out, "history_sheet.png"))
        blocks, day = export_to("all.dac")
        if not day or len(blocks.get(SHARE_ID, [])) < 20:
            raise Failure(f"the export holds {len(blocks.get(SHARE_ID, []))} day bars of {SHARE_ID} (day data: {day})")
        state["times"] = blocks[SHARE_ID]
        road.screen().save_png(os.path.join(road.out, "history_exported.png"))

    def a_delete_drops_the_days_from_file_and_chart():
        times = state["times"]
        # Three days a week back, clear of today's bar.
        gone = times[-8:-5]
        d = page(DELETE)
        road.screen().save_png(os.path.join(road.out, "history_delete_page.png"))
        for cid, date in ((DELETE_FROM, gone[0]), (DELETE_TO, gone[-1])):
            r = control(d, cid)["rect"]
            road.click(r[0] + 12, (r[1] + r[3]) // 2)  # the year
            road.type(f"{date:08d}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "history_delete_dates.png"))
        press(d, RUN)
        answered()
        road.wait_state("the open chart without those days", lambda s: any(
            p["stock"] == SHARE_ID and p["chart"]["bars"] == state["bars"] - 3 for p in road.panels(s, CHART_PANELS)), 10)
        blocks, _ = export_to("after-delete.dac")
        left = blocks.get(SHARE_ID, [])
        if left != [t for t in times if t not in gone]:
            raise Failure(f"after deleting {gone}: {left[-10:]}")

    def the_import_brings_them_back():
        d = page(IMPORT)
        fill(d, PATH, os.path.join(road.home, "all.dac"))
        road.screen().save_png(os.path.join(road.out, "history_import_page.png"))
        press(d, RUN)
        answered()
        road.wait_state("the open chart with the days again", lambda s: any(
            p["stock"] == SHARE_ID and p["chart"]["bars"] == state["bars"] for p in road.panels(s, CHART_PANELS)), 10)
        blocks, _ = export_to("after-import.dac")
        if blocks.get(SHARE_ID) != state["times"]:
            raise Failure(f"after the import: {blocks.get(SHARE_ID, [])[-10:]}")
        road.key("Escape")
        road.wait_state("the sheet closed", lambda s: not any(d["caption"] == "数据管理" for d in s.get("dialogs", [])), 10)

    def the_list_exports_the_fixed_indicators():
        # The list of the Shanghai A shares, as its code typed into the keyboard box opens it.
        road.open_code(SHANGHAI_A)
        s = road.wait_state("the Shanghai A shares", lambda s: any(
            p["list"]["rows"] and p["list"]["rows"][0]["stock"] < 1000000 for p in road.panels(s, (LIST_PANEL,))), 20)
        grid = road.panel(s, (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][1]["rect"]
        road.click(*centre(row))
        road.click(*centre(row), button=3)
        road.menu("the list's menu")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "history_list_menu.png"))
        # 打开, 加入自选股, 加入板块..., 上一页, 下一页, 多股同列, 显示网格线, 选择板块, 界面设置, 导出到文件,
        # then 导出历史数据.
        road.key(*["Down"] * 11, "Return")
        d = dialog("历史数据导出")
        road.sync()  # laid out and given the keyboard
        road.screen().save_png(os.path.join(road.out, "history_export_dialog.png"))
        fill(d, 1045, f"{state['times'][0]:08d}")
        press(d, FIXED)
        road.wait_state("the export dialog closed",
                        lambda s: not any(d["caption"] == "历史数据导出" for d in s.get("dialogs", [])), 60)
        path = os.path.join(road.export_dir, SHARE_CODE + ".txt")
        with open(path, "rb") as f:
            lines = f.read().decode("gbk").split("\r\n")
        rows = [line.split(",") for line in lines[1:] if line]
        if len(rows) < 20:
            raise Failure(f"{path} holds {len(rows)} rows")
        last = rows[-1]
        # The indicator columns are computed: numbers, not "——".
        if "——" in last or len(last) != 16:
            raise Failure(f"the last row: {last}")
        print(f"    {SHARE_CODE}.txt: {len(rows)} rows, the last {','.join(last)}")

    road.step("the quote session", connects)
    road.step("a day chart caches its bars", a_day_chart_caches_its_bars)
    road.step("the sheet exports the day bars", the_sheet_exports_the_days)
    road.step("a delete drops the days from the file and the chart", a_delete_drops_the_days_from_file_and_chart)
    road.step("the import brings them back", the_import_brings_them_back)
    road.step("the list exports the fixed indicators", the_list_exports_the_fixed_indicators)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "local history works", prepare))
