#!/usr/bin/env python3
"""Formulas as a person writes them: the real quotarium against the real quotesim on an X server of
its own. 39786 opens the formula manager; 新建 writes a formula in the editor, whose test first finds
a fault and selects it, then passes; the chart's 选择指标... puts the formula on a pane of the busy
share's day chart and its values are read; 输出 exports it with a file password; the formula is
deleted and 引入 brings it back from the file, its password asked, and on the chart it gives the
same values as before. Then the editor protects it with a password, which opens it again; it moves
to 均线型 by drag; and the chart's 修改指标公式 changes a line, which the pane shows at once. The
screenshots are kept in DIR as formula_*.png.

    formula_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR

The function catalogue Func.dat is taken from beside Sys2.daf, as the build writes both.
"""

import os
import shutil
import sys

import drawing_road
import main_road
from main_road import Failure

NAME = "ROADMA"
PARAMS = "N(2,100,8);"
FAULTY = "A:MA(CLOSE,N)+;"
TEXT = ["A:MA(CLOSE,N);", "B:REF(A,1)*2;"]  # two lines
FILE_PASSWORD = "road58"
FORMULA_PASSWORD = "f58"
MANAGER, EDITOR, PICKER, EXPORT, IMPORT = "公式编辑", "技术指标公式编辑器", "选择指标", "输出公式", "引入公式"
PASSWORDS = ("校验密码", "输入密码")


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def run(road):
    seen = {}

    def tree_items(d, cid):
        return road.control(d, cid).get("items", [])

    def tree_item(caption, cid, text, seconds=10):
        """The item of the dialog's tree with that text, waited for on the screen."""
        s = road.wait_state(f"{text} in the tree of {caption}", lambda s: any(
            i["text"] == text for d in s["dialogs"] if d["caption"] == caption
            for c in d["controls"] if c["id"] == cid for i in c.get("items", [])), seconds)
        d = [d for d in s["dialogs"] if d["caption"] == caption][0]
        return [i for i in tree_items(d, cid) if i["text"] == text][0]

    def expand(caption, cid, text):
        """Opens the tree's node with that text (selected, then the right arrow key)."""
        click_item(caption, cid, text)
        road.key("Right")
        road.sync()

    def click_item(caption, cid, text):
        road.click(*centre(tree_item(caption, cid, text)["rect"]))
        road.wait_state(f"{text} selected", lambda s: any(
            i["text"] == text and i["selected"] for d in s["dialogs"] if d["caption"] == caption
            for c in d["controls"] if c["id"] == cid for i in c.get("items", [])), 5)

    def text_of(caption, cid):
        return road.control(road.dialog(caption), cid)["text"]

    def gone(caption, seconds=10):
        road.wait_state(f"the dialog {caption} closed", lambda s: all(d["caption"] != caption for d in s["dialogs"]),
                        seconds)

    def type_into(d, cid, text):
        """Replaces the text of the dialog's edit (the main window keeps Ctrl+A for itself)."""
        road.press(d, cid)
        road.key("ctrl+Home", "ctrl+shift+End", "Delete")
        for i, line in enumerate(text if isinstance(text, list) else [text]):
            if i > 0:
                road.key("Return")
            road.type(line)

    def chart(s):
        return drawing_road.chart_of(road, s)

    def pane_of(s, indicator):
        panes = [p for p in chart(s)["chart"]["panes"] if p["indicator"] == indicator]
        return panes[0] if panes else None

    def connects():
        road.connect_maximised()
        drawing_road.open_day_chart(road)

    def the_manager_opens():
        road.choose_menu("设置", "公式管理...")
        d = road.dialog(MANAGER)
        roots = [i["text"] for i in tree_items(d, 1009) if i["data"] == 0]
        if roots[:4] != ["技术指标", "条件选股", "交易系统", "五彩K线"]:
            raise Failure(f"the manager's classes: {roots}")
        if road.control(d, 1003)["enabled"] or road.control(d, 1004)["enabled"]:
            raise Failure("修改 and 删除 are enabled with no formula chosen")
        if any(c["id"] == 1006 and c["visible"] for c in d["controls"]):
            raise Failure("系统 shows although System/SysUser is 0")
        expand(MANAGER, 1009, "技术指标")
        tree_item(MANAGER, 1009, "其他")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_manager.png"))

    def the_editor_finds_the_fault_then_passes():
        click_item(MANAGER, 1009, "其他")
        road.press(road.dialog(MANAGER), 1010)
        d = road.dialog(EDITOR)
        type_into(d, 1007, NAME)
        type_into(d, 1008, "road formula")
        type_into(d, 1029, PARAMS)
        type_into(d, 1031, FAULTY)
        road.press(d, 1023)
        road.wait_state("the test's message", lambda s: text_of(EDITOR, 1014) not in ("", "测试成功"), 5)
        seen["fault"] = text_of(EDITOR, 1014)
        text = road.control(road.dialog(EDITOR), 1031)
        a, b = text["selection"]
        if not 0 <= a < b <= len(text["text"]) or a < FAULTY.index("+"):
            raise Failure(f"the fault's span is not selected: {text['selection']} of {text['text']!r}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_editor_fault.png"))
        type_into(road.dialog(EDITOR), 1031, TEXT)
        road.wait_state("the formula's two lines typed", lambda s: text_of(EDITOR, 1031).split() == TEXT, 5)
        road.press(road.dialog(EDITOR), 1023)
        road.wait_state("测试成功", lambda s: text_of(EDITOR, 1014) == "测试成功", 5)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_editor.png"))
        road.press(road.dialog(EDITOR), 1)
        gone(EDITOR)
        tree_item(MANAGER, 1009, NAME)
        road.press(road.dialog(MANAGER), 1)
        gone(MANAGER)
        if NAME.encode() not in open(self_daf(), "rb").read():
            raise Failure("Self/Self.daf does not hold the new formula after the manager closed")
        print(f"    the fault: {seen['fault']}")

    def self_daf():
        return os.path.join(road.home, "program", "Self", "Self.daf")

    def lowest_pane_menu(text):
        """A right click on the chart's lowest pane, then its item of the menu."""
        r = chart(road.state())["chart"]["panes"][-1]["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2, button=3)
        road.choose_popup(text, "the chart's menu")

    def pick_on_the_lowest_pane():
        """The chart's 选择指标... on its lowest pane; ROADMA picked there in 其他."""
        lowest_pane_menu("选择指标...")
        road.dialog(PICKER)
        expand(PICKER, 1009, "技术指标")
        expand(PICKER, 1009, "其他")
        click_item(PICKER, 1009, NAME)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_picker.png"))
        road.press(road.dialog(PICKER), 1)
        gone(PICKER)
        s = road.wait_state(f"{NAME} on a pane with values", lambda s: (pane_of(s, NAME) or {}).get("lines") and all(
            v is not None for line in pane_of(s, NAME)["lines"] for v in line["last"]), 15)
        return {line["name"]: line["last"] for line in pane_of(s, NAME)["lines"]}

    def the_chart_shows_the_formula():
        seen["values"] = pick_on_the_lowest_pane()
        values = seen["values"]
        if sorted(values) != ["A", "B"] or len(values["A"]) < 2:
            raise Failure(f"the pane's lines: {values}")
        # B is twice A of the bar before.
        for prev, now in zip(values["A"], values["B"][1:]):
            if abs(now - 2 * prev) > 1e-3 * abs(now):
                raise Failure(f"B is not REF(A,1)*2: {values}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_chart.png"))
        print(f"    A {values['A']}, B {values['B']}")

    def save_as(caption, path):
        """The file dialog of that caption takes the whole path typed into its name."""
        road.dialog(caption)
        road.sync()  # laid out and given the keyboard
        r = road.dialog(caption)["rect"]
        road.click(r[0] + 300, r[3] - 53)  # its file name, the line above the file types
        road.key("End", "shift+Home")
        road.type(path)
        road.key("Return")
        gone(caption)

    def boxes(s):
        return [d for d in s["dialogs"] if d["caption"] not in (MANAGER, EDITOR, PICKER, EXPORT, IMPORT) + PASSWORDS]

    def message(what, seconds=10):
        """The message box that follows, its texts read, closed with Enter (its first button)."""
        box = boxes(road.wait_state(what, lambda s: boxes(s), seconds))[0]
        road.screen().save_png(os.path.join(road.out, f"formula_message_{seen.setdefault('boxes', 0)}.png"))
        seen["boxes"] += 1
        road.key("Return")
        road.wait_state(f"{what} closed", lambda s: not boxes(s), 5)
        return [c["text"] for c in box["controls"] if c["text"]]

    def password(caption, text, right=True):
        """Types the password into the box of that caption and confirms it; a wrong one gets its
        message, over the box that stays for another try."""
        d = road.dialog(caption)
        road.press(d, 1010)
        road.key("End", "shift+Home", "BackSpace")
        road.type(text)
        road.press(road.dialog(caption), 1)
        if right:
            gone(caption)
        elif "密码错误!" not in message(f"{caption} refusing {text}"):
            raise Failure(f"{caption} takes the wrong password {text}")

    def tick(caption, text):
        """Ticks the formula in the file dialog's tree: its class opened, the name typed to reach
        it, a click on its check box, which begins the item's place."""
        expand(caption, 1152, "技术指标")
        road.type(text)
        item = tree_item(caption, 1152, text)
        road.click(item["rect"][0] + 10, (item["rect"][1] + item["rect"][3]) // 2)
        road.wait_state(f"{text} ticked", lambda s: tree_item(caption, 1152, text)["checked"], 5)

    def it_is_exported_with_a_file_password():
        road.choose_menu("设置", "公式管理...")
        road.press(road.dialog(MANAGER), 1007)
        d = road.dialog(EXPORT)
        tick(EXPORT, NAME)
        road.press(d, 1017)
        road.wait_state("the password edit enabled", lambda s: road.control(road.dialog(EXPORT), 1018)["enabled"], 5)
        road.press(road.dialog(EXPORT), 1018)
        road.type(FILE_PASSWORD)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_export.png"))
        road.press(road.dialog(EXPORT), 1)
        password("校验密码", FILE_PASSWORD)
        save_as("另存为", seen["file"])
        texts = message("the export's message")
        if "共输出1个公式!" not in texts:
            raise Failure(f"the export says {texts}")
        road.press(road.dialog(EXPORT), 2)
        gone(EXPORT)
        if not os.path.exists(seen["file"]):
            raise Failure(f"no file {seen['file']}")

    def it_is_deleted():
        expand(MANAGER, 1009, "技术指标")
        expand(MANAGER, 1009, "其他")
        click_item(MANAGER, 1009, NAME)
        road.press(road.dialog(MANAGER), 1004)
        if "是否真的删除该指标？" not in message("the delete question"):  # Enter answers 是
            raise Failure("no question before the delete")
        road.wait_state(f"{NAME} gone from the tree", lambda s: all(
            i["text"] != NAME for i in tree_items(road.dialog(MANAGER), 1009)), 5)
        road.press(road.dialog(MANAGER), 1)
        gone(MANAGER)
        if NAME.encode() in open(self_daf(), "rb").read():
            raise Failure("Self/Self.daf still holds the deleted formula")

    def it_is_imported_with_its_password():
        road.choose_menu("设置", "公式管理...")
        road.press(road.dialog(MANAGER), 1008)
        save_as("打开", seen["file"])
        password("输入密码", "wrong", right=False)
        password("输入密码", FILE_PASSWORD)
        road.dialog(IMPORT)
        tick(IMPORT, NAME)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_import.png"))
        road.press(road.dialog(IMPORT), 1)
        gone(IMPORT)
        expand(MANAGER, 1009, "技术指标")
        expand(MANAGER, 1009, "其他")
        tree_item(MANAGER, 1009, NAME)
        road.press(road.dialog(MANAGER), 1)
        gone(MANAGER)
        if NAME.encode() not in open(self_daf(), "rb").read():
            raise Failure("Self/Self.daf does not hold the imported formula")

    def the_imported_formula_gives_the_same_values():
        values = pick_on_the_lowest_pane()
        # The last bar moves with the live price; the days before are fixed.
        if {k: v[:-1] for k, v in values.items()} != {k: v[:-1] for k, v in seen["values"].items()}:
            raise Failure(f"imported {values}, written {seen['values']}")

    def modify():
        """The manager's 修改 on ROADMA in 技术指标 › 其他."""
        expand(MANAGER, 1009, "技术指标")
        expand(MANAGER, 1009, "其他")
        click_item(MANAGER, 1009, NAME)
        road.press(road.dialog(MANAGER), 1003)

    def it_is_protected_with_a_password():
        road.choose_menu("设置", "公式管理...")
        modify()
        d = road.dialog(EDITOR)
        road.press(d, 1017)
        road.wait_state("the password edit enabled", lambda s: road.control(road.dialog(EDITOR), 1018)["enabled"], 5)
        road.press(road.dialog(EDITOR), 1018)
        road.type(FORMULA_PASSWORD)
        road.press(road.dialog(EDITOR), 1)
        password("校验密码", "wrong", right=False)
        password("校验密码", FORMULA_PASSWORD)
        gone(EDITOR)
        # Opened again, the formula asks its password: a wrong one is refused, the right one opens it.
        modify()
        password("校验密码", "wrong", right=False)
        password("校验密码", FORMULA_PASSWORD)
        d = road.dialog(EDITOR)
        if road.control(d, 1031)["text"].split() != TEXT:
            raise Failure("the protected formula does not open with its text")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_protected.png"))
        road.press(d, 2)
        gone(EDITOR)

    def it_moves_to_another_group_by_drag():
        item = tree_item(MANAGER, 1009, NAME)
        target = tree_item(MANAGER, 1009, "均线型")
        road.drag(centre(item["rect"]), centre(target["rect"]), steps=16, what="均线型 taken as the drop target",
                  over=lambda s: any(i["text"] == "均线型" and i["selected"] for i in tree_items(road.dialog(MANAGER), 1009)))
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_dropped.png"))
        road.press(road.dialog(MANAGER), 1)
        gone(MANAGER)
        if "均线型".encode("gbk") not in open(self_daf(), "rb").read():
            raise Failure("the formula is not stored in 均线型")
        road.choose_menu("设置", "公式管理...")
        expand(MANAGER, 1009, "技术指标")
        expand(MANAGER, 1009, "均线型")
        road.type(NAME)
        tree_item(MANAGER, 1009, NAME)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_moved.png"))
        road.press(road.dialog(MANAGER), 1)
        gone(MANAGER)

    def the_chart_edits_it_and_recomputes():
        """The chart's menu item 设置ROADMA on the lowest pane: the password first, B made REF(A,1)*3,
        and the pane shows the new B."""
        lowest_pane_menu("设置" + NAME)
        password("校验密码", FORMULA_PASSWORD)
        d = road.dialog(EDITOR)
        type_into(d, 1031, [TEXT[0], TEXT[1].replace("*2", "*3")])
        road.wait_state("the changed line typed", lambda s: "*3" in text_of(EDITOR, 1031), 5)
        # The password edit opens empty: the password typed again keeps it, and is confirmed.
        road.press(road.dialog(EDITOR), 1018)
        road.type(FORMULA_PASSWORD)
        road.press(road.dialog(EDITOR), 1)
        password("校验密码", FORMULA_PASSWORD)
        gone(EDITOR)

        def tripled(s):
            pane = pane_of(s, NAME)
            lines = {line["name"]: line["last"] for line in (pane or {}).get("lines", [])}
            return len(lines.get("B", [])) > 1 and all(
                v is not None and now is not None and abs(now - 3 * v) <= 1e-3 * abs(now)
                for v, now in zip(lines["A"], lines["B"][1:]))

        road.wait_state("B at three times the A before", tripled, 10)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "formula_chart_edited.png"))
        if b"*3" not in open(self_daf(), "rb").read():
            raise Failure("Self/Self.daf does not hold the changed formula")

    seen["file"] = os.path.join(road.out, "road_formula.DAF")
    if os.path.exists(seen["file"]):
        os.remove(seen["file"])
    steps = [
        ("connects", connects),
        ("the manager opens", the_manager_opens),
        ("the editor finds the fault then passes", the_editor_finds_the_fault_then_passes),
        ("the chart shows the formula", the_chart_shows_the_formula),
        ("it is exported with a file password", it_is_exported_with_a_file_password),
        ("it is deleted", it_is_deleted),
        ("it is imported with its password", it_is_imported_with_its_password),
        ("the imported formula gives the same values", the_imported_formula_gives_the_same_values),
        ("it is protected with a password", it_is_protected_with_a_password),
        ("it moves to another group by drag", it_moves_to_another_group_by_drag),
        ("the chart edits it and recomputes", the_chart_edits_it_and_recomputes),
    ]
    for name, step in steps:
        road.step(name, step)
        if road.failures:
            break


def prepare(road):
    """The function catalogue goes into the program folder with the system formulas; the panels'
    menus are on (layout-edit mode), for the chart's indicator items."""
    main_road.layout_edit(road)
    launch = road.launch

    def launch_with_catalogue():
        shutil.copy(os.path.join(os.path.dirname(road.args.daf), "Func.dat"),
                    os.path.join(road.home, "program", "Func.dat"))
        launch()

    road.launch = launch_with_catalogue


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the formula road works", prepare))
