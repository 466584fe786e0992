#!/usr/bin/env python3
"""Keys, buttons and dialogs of the first hour, driven as a person does it: the real quotarium
against the real quotesim on an X server of its own, on a bare profile. The 资讯 tab names every
column of the information page; the 自选 tab shows the watch list at once, first with the two
indices an empty watch list gets, then with a share added by a panel's "+自选" button, which every
watch button of the share's page then reads as "-自选"; Down in the keyboard box's drop-down moves
its highlight and Enter opens the stock highlighted; a quote-list column dragged to another place
keeps the sort mark over the column the rows are sorted by; in 设置 the first Esc closes an open
drop-down list and the second the dialog; 检查是否有可用更新 asks about the newer version, whose
"是(&Y)" answers to Alt+Y, and says that the package downloaded did not pass its check (the profile
holds no publisher key). The screenshots are kept in DIR as buttons_*.png.

    buttons_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import CHART_PANELS, INFO_LIST_PANEL, LIST_PANEL, Failure

SHARE_CODE, SHARE_ID = "600002", 600002
FRAME_PANEL = 100
INDICES = {1, 1399001}  # what an empty watch list holds
PROXY_TYPE = 1138  # 设置 → 网络设置: the proxy type's drop-down list
CHECK_UPDATE = 1149  # 设置 → 常规: 检查是否有可用更新
SETTINGS_GEAR = 58007
FIELD_VOLUME, FIELD_OPEN = 500, 1
UPGRADE_QUESTION = "网上的有新版本, 需要更新吗?"
PACKAGE_REJECTED = "下载的升级包未通过校验, 没有保存。"


def centre(r):
    return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


def page_is(s, number):
    return s["page"].replace("\\", "/").endswith(f"/{number}.CHT")


def security_id(code):
    """The security id of a share's six-digit code: Shanghai codes start with 5, 6 or 9."""
    return int(code) + (0 if code[0] in "569" else 1000000)


def run(road):
    def shot(name):
        road.screen().save_png(os.path.join(road.out, f"buttons_{name}.png"))

    def tab(text):
        found = [t for t in road.state()["tabs"] if t["text"] == text]
        if not found:
            raise Failure(f"no {text} tab in the title bar")
        road.click(*centre(found[0]["rect"]))

    def grid(s):
        return road.panel(s, (LIST_PANEL,), "quote list")

    def dialog_with(text):
        def find(s):
            return [d for d in s["dialogs"] if any(c["visible"] and c["text"] == text for c in d["controls"])]

        return find(road.wait_state(f"a dialog that says {text}", find, 15))[0]

    def open_settings():
        """设置 from the title bar's settings button and its menu."""
        gear = [b for b in road.state()["titleButtons"] if b["command"] == SETTINGS_GEAR][0]["rect"]
        road.click(*centre(gear))
        s = road.wait_state("the settings menu", lambda s: any(m["text"] == "设置" for m in s["menu"]), 10)
        road.click(*centre([m for m in s["menu"] if m["text"] == "设置"][0]["rect"]))
        return road.dialog("设置", 10)

    def settings_tab(index, control):
        d = road.dialog("设置")
        road.click(*centre(road.control(d, 1100)["tabs"][index]))
        road.wait_state(f"the settings page of control {control}", lambda s: any(
            c["id"] == control and c["visible"] for d in s["dialogs"] if d["caption"] == "设置"
            for p in d["pages"] if p["visible"] for c in p["controls"]), 10)
        return road.dialog("设置")

    def connects():
        road.connect_maximised()
        road.wait_state("the quote list with rows", lambda s: any(p["list"]["rows"] for p in road.panels(
            s, (LIST_PANEL,))), 30)

    def information_columns_are_named():
        # A first start installs the information menu: no column of the page is "未 知".
        tab("资讯")
        s = road.wait_state("the information page's four columns", lambda s: len(
            [p for p in road.panels(s, (INFO_LIST_PANEL,)) if p["info"]["items"] > 0]) == 4, 30)
        titles = {p["info"]["category"]: p["info"]["title"] for p in road.panels(s, (INFO_LIST_PANEL,))}
        shot("information")
        unnamed = [c for c, t in titles.items() if not t.strip() or t.replace(" ", "") == "未知"]
        if unnamed:
            raise Failure(f"the information columns {unnamed} have no title: {titles}")

    def watch_list_follows_the_buttons():
        tab("自选")
        s = road.wait_state("the watch list with the two indices", lambda s: page_is(s, 7000) and {
            r["stock"] for r in grid(s)["list"]["rows"]} == INDICES, 15)
        road.moves("the watch list's rows", grid(s)["rect"], 20, least=10)
        # Still there once the server answered for them.
        road.wait_state("the watch list still with the two indices", lambda s: page_is(s, 7000) and {
            r["stock"] for r in grid(s)["list"]["rows"]} == INDICES, 10)
        shot("watch_list_indices")
        # The share's page, and its first panel frame's "+自选".
        road.type(SHARE_CODE)
        road.wait_state(f"the box's first row for {SHARE_CODE}", lambda s: s["box"]["dropDown"] and s["box"]["rows"] and
                        s["box"]["rows"][0].startswith(SHARE_CODE + "  "), 10)
        road.key("Return")

        def frames(s):
            return [p for p in road.panels(s, (FRAME_PANEL,)) if p["stock"] == SHARE_ID and p["frameButtons"]]

        s = road.wait_state(f"the page of {SHARE_CODE} with its panel frames",
                            lambda s: road.on_chart_page(s, SHARE_ID) and len(frames(s)) >= 2, 15)

        def watch_buttons(s):
            return [b for p in frames(s) for b in p["frameButtons"] if b["text"] in ("+自选", "-自选")]

        if any(b["text"] != "+自选" for b in watch_buttons(s)):
            raise Failure(f"the share is on the watch list already: {watch_buttons(s)}")
        road.click(*centre(watch_buttons(s)[0]["rect"]))
        s = road.wait_state("every watch button of the page reading -自选", lambda s: watch_buttons(s) and all(
            b["text"] == "-自选" for b in watch_buttons(s)), 10)
        shot("watch_buttons")
        tab("自选")
        s = road.wait_state("the watch list with the share", lambda s: page_is(s, 7000) and {
            r["stock"] for r in grid(s)["list"]["rows"]} == INDICES | {SHARE_ID}, 15)
        shot("watch_list_share")

    def the_highlight_moves_and_enter_opens_it():
        # Shares only: the typed codes 6, 60 and 600 lead to pages and stand first.
        road.type("6000")
        s = road.wait_state("the box's drop-down for 6000", lambda s: s["box"]["text"] == "6000" and
                            s["box"]["dropDown"] and len(s["box"]["rows"]) > 3, 10)
        line = s["box"]["rows"][2]
        code = line.split()[0]
        if len(code) != 6 or not code.isdigit():
            raise Failure(f"the drop-down's third line is no share: {s['box']['rows']}")
        road.key("Down", "Down")
        road.sync()
        shot("drop_down_highlight")
        road.key("Return")
        s = road.wait_state(f"the page of {line}", lambda s: road.on_chart_page(s, security_id(code)), 15)
        chart = [p for p in road.panels(s, CHART_PANELS) if p["stock"] == security_id(code)][0]
        road.moves("the highlighted share's chart", chart["rect"], 20, least=20)

    def a_dragged_column_keeps_the_sort():
        tab("首页")
        s = road.wait_state("the start page's list sorted by a column", lambda s: page_is(s, 111) and grid(s)["list"][
            "rows"] and grid(s)["list"]["sortColumn"] > 1, 15)

        def sorted_field(s):
            lst = grid(s)["list"]
            return lst["headers"][lst["sortColumn"]]["field"]

        headers = grid(s)["list"]["headers"]
        fields = [h["field"] for h in headers]
        field = grid(s)["list"]["sortField"]
        if sorted_field(s) != field or FIELD_VOLUME not in fields or FIELD_OPEN not in fields:
            raise Failure(f"the list is sorted by {field} under the column of {sorted_field(s)}: {fields}")
        # 总手 onto 开盘, the column right of 代码.
        road.drag(centre(headers[fields.index(FIELD_VOLUME)]["rect"]), centre(headers[fields.index(FIELD_OPEN)]["rect"]))
        s = road.wait_state("总手 in the place of 开盘", lambda s: [h["field"] for h in grid(s)["list"]["headers"]].index(
            FIELD_VOLUME) == fields.index(FIELD_OPEN), 10)
        road.sync()
        shot("column_dragged")
        s = road.state()
        if sorted_field(s) != grid(s)["list"]["sortField"] or grid(s)["list"]["sortField"] != field:
            raise Failure(f"after the drag the rows are sorted by {grid(s)['list']['sortField']} and the mark stands "
                          f"over the column of {sorted_field(s)}")

    def escape_closes_the_open_list_first():
        open_settings()
        d = settings_tab(1, PROXY_TYPE)
        box = road.control(d, PROXY_TYPE)["rect"]
        below = [box[0], box[3] + 4, box[2], box[3] + 60]  # where the open list lies
        road.xdotool("mousemove", *map(str, centre(box)))  # the pointer over the box in both looks
        closed = road.settled("the network page", below)
        road.click(*centre(box))
        road.changed_from("the proxy types' list open", closed, below, 200)
        shot("settings_list_open")
        road.key("Escape")
        road.wait_screen("the proxy types' list closed", lambda shot: closed.changed(shot, below) < 20, 10)
        s = road.sync()
        if not any(d["caption"] == "设置" for d in s["dialogs"]):
            raise Failure("Esc in the open list closed 设置")
        shot("settings_list_closed")
        road.key("Escape")
        road.gone("设置")

    def the_upgrade_says_what_came_of_it():
        open_settings()
        d = settings_tab(0, CHECK_UPDATE)
        road.press(d, CHECK_UPDATE)
        question = dialog_with(UPGRADE_QUESTION)
        road.settled("the question", question["rect"])
        shot("upgrade_question")
        road.key("alt+y")  # the mnemonic of 是(&Y)
        answer = dialog_with(PACKAGE_REJECTED)
        road.settled("the answer", answer["rect"])
        shot("upgrade_rejected")
        road.press(answer, 1)
        road.wait_state("the answer read", lambda s: not any(
            c["text"] == PACKAGE_REJECTED for d in s["dialogs"] for c in d["controls"]), 10)
        road.press(road.dialog("设置"), 2)
        road.gone("设置")

    road.step("the quote session", connects)
    road.step("the information page names its columns", information_columns_are_named)
    road.step("the watch list follows the watch buttons", watch_list_follows_the_buttons)
    road.step("Down moves the drop-down's highlight and Enter opens it", the_highlight_moves_and_enter_opens_it)
    road.step("a dragged column keeps the sort", a_dragged_column_keeps_the_sort)
    road.step("Esc closes an open drop-down list first", escape_closes_the_open_list_first)
    road.step("the upgrade says what came of it", the_upgrade_says_what_came_of_it)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the keys, buttons and dialogs work"))
