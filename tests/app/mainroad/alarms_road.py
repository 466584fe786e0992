#!/usr/bin/env python3
"""The formula alarms, driven as a person does it: the real quotarium against the real quotesim on
an X server of its own. The alarm dialog 预警 opens by the command of the main menu's 系统预警...;
新增条件 opens the condition editor, where a click in the formula tree chooses 价格预警, 加入 and a
typed code add the share of the start page's first quote row and its first limit is typed just
under the share's live price. 启动预警 starts the scan: its first pass gives one hit row
("现价/盈亏" as price/gain%), one beep, the pop-up's line and the bell by the status bar's clock;
the next pass a minute later gives none, and neither does the scan the program starts again by
itself after it was closed and started anew, on its pass a minute after the start. The screenshots are kept in DIR as alarms_*.png.

    alarms_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import math
import os
import re
import sys
import time

import main_road
from main_road import LIST_PANEL, PATIENCE, Failure

NEW, START, CONDITIONS, HITS = 1002, 1144, 1202, 1205
TREE, ADD, NAME, OK = 1152, 1002, 1007, 1
WIZARD_EDIT = 1048
SC_CLOSE = 61536
PRICE_AND_GAIN = re.compile(r"^\d+\.\d\d/-?\d+\.\d\d%$")


def centre(r):
    return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


def run(road):
    share = {}

    def shot(name):
        road.screen().save_png(os.path.join(road.out, f"alarms_{name}.png"))

    def alarms(s):
        return s["alarms"]

    def editor(s):
        return alarms(s)["editor"]

    def connects():
        road.connect_maximised()
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        share["id"] = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"][0]["stock"]
        share["code"] = f"{share['id'] % 1000000:06d}"

    def the_command_opens_the_dialog():
        # The menu item 系统预警... sends this command; the dialog is the frame's, made at start-up.
        road.choose_menu("工具", "系统预警...")
        d = road.dialog("预警")
        if road.control(d, START)["text"] != "启动预警":
            raise Failure(f"the start button reads {road.control(d, START)['text']!r}")
        shot("dialog")

    def a_price_alarm_is_set():
        road.press(road.dialog("预警"), NEW)
        d = road.dialog("预警条件设定")
        items = [i for i in road.control(d, TREE)["items"] if i["text"] == "价格预警"]
        if not items:
            raise Failure("no 价格预警 in the formula tree")
        road.click(*centre(items[0]["rect"]))
        s = road.wait_state("价格预警 chosen, named and with its two limits", lambda s: editor(s) is not None and len(
            editor(s)["params"]) == 2 and road.control(road.dialog("预警条件设定"), NAME)["text"] == "价格", 10)

        # 加入: the stock picker, where a typed code opens the keyboard wizard.
        code, sid = share["code"], share["id"]
        road.press(road.dialog("预警条件设定"), ADD)
        road.dialog("选择股票")
        road.type(code[0])
        road.wait_state("the keyboard wizard from the first digit", lambda s: any(
            c["id"] == WIZARD_EDIT and c["text"] == code[0] for d in s.get("dialogs", []) for c in d["controls"]),
                        10)
        road.type(code[1:])
        road.wait_state(f"{code} in the wizard", lambda s: any(
            c["id"] == WIZARD_EDIT and c["text"] == code for d in s.get("dialogs", []) for c in d["controls"]), 10)
        road.sync()
        road.key("Return")
        s = road.wait_state(f"{code} monitored", lambda s: editor(s) is not None and [
            x["id"] for x in editor(s)["stocks"]] == [sid] and editor(s)["stocks"][0]["last"] > 0, 15)
        road.gone("选择股票")

        # N1 just under the live price.
        last = editor(s)["stocks"][0]["last"]
        limit = f"{math.floor(last * 0.99 / 10) / 100:.2f}"
        road.click(*centre(editor(s)["params"][0]["rect"]))
        road.key("ctrl+a", "BackSpace")
        road.type(limit)
        road.wait_state(f"the limit {limit}", lambda s: editor(s)["params"][0]["text"] == limit, 10)
        shot("editor")
        road.press(road.dialog("预警条件设定"), OK)
        road.gone("预警条件设定")
        s = road.wait_state("the condition's row", lambda s: [c["cells"] for c in alarms(s)["conditions"]] == [
            ["价格", "价格预警", "1只", "0"]], 10)
        print(f"    {code} at {last / 1000:.3f}, the limit {limit}", flush=True)

    def the_scan_hits_once():
        code = share["code"]
        s = road.state()
        clock = alarms(s)["clock"]["rect"]
        before = road.screen()
        road.press(road.dialog("预警"), START)
        s = road.wait_state("one hit row, one beep, the pop-up's line and the bell", lambda s: len(
            alarms(s)["hits"]) == 1 and alarms(s)["beeps"] == 1 and alarms(s)["popup"]["visible"] and len(
            alarms(s)["popup"]["alarms"]) == 1 and alarms(s)["clock"]["bell"], 20)
        hit = alarms(s)["hits"][0]["cells"]
        if not hit[0].startswith(code) or hit[1] != "价格" or not PRICE_AND_GAIN.match(hit[3]):
            raise Failure(f"the hit row reads {hit}")
        if not re.match(r"^\d\d/\d\d \d\d:\d\d \d+\.\d\d$", hit[2]):
            raise Failure(f"the hit's time and price read {hit[2]!r}")
        line = alarms(s)["popup"]["alarms"][0]
        if not re.match(rf"^\d\d:\d\d:\d\d 价格 .+ {code}$", line):
            raise Failure(f"the pop-up's line reads {line!r}")
        if not alarms(s)["popup"]["caption"].startswith("预警总数:1 新增:1"):
            raise Failure(f"the pop-up's caption reads {alarms(s)['popup']['caption']!r}")
        if road.control(road.dialog("预警"), START)["text"] != "停止预警":
            raise Failure("the start button does not read 停止预警")
        road.changed_from("the bell before the clock", before, clock, 20)
        shot("hit")

    def no_second_hit_on_the_next_pass():
        road.wait_state("the scan's next pass, a minute on", lambda s: alarms(s)["passes"] >= 2, 100)
        s = road.sync()
        if len(alarms(s)["hits"]) != 1 or alarms(s)["beeps"] != 1 or alarms(s)["records"] != 1:
            raise Failure(f"after the second pass: {len(alarms(s)['hits'])} rows, {alarms(s)['beeps']} beeps")
        shot("next_pass")

    def no_second_hit_after_a_restart():
        # The close button ends the program as a person does: the scan is stopped and its states
        # written, and the next start starts it again.
        close = [b for b in road.state()["titleButtons"] if b["command"] == SC_CLOSE][0]
        road.click(*centre(close["rect"]))
        end = time.time() + 30 * PATIENCE
        while road.terminal.poll() is None:
            if time.time() > end:
                raise Failure("the program did not end")
            time.sleep(0.2)
        road.launch()
        road.connect_maximised()
        road.wait_state("the scan started again by itself", lambda s: alarms(s)["running"], 30)
        # Its first pass came at the start, before the quotes; the next one a minute later reads them.
        s = road.wait_state("the restarted scan's pass on live quotes", lambda s: alarms(s)["passes"] >= 2, 100)
        s = road.sync()
        if alarms(s)["records"] != 1 or alarms(s)["beeps"] != 0 or alarms(s)["popup"]["alarms"]:
            raise Failure(f"after the restart: {alarms(s)['records']} records, {alarms(s)['beeps']} beeps")
        road.wait_state("the bell before the clock", lambda s: alarms(s)["clock"]["bell"], 10)
        road.choose_menu("工具", "系统预警...")
        d = road.dialog("预警")
        s = road.wait_state("the stored hit listed", lambda s: len(alarms(s)["hits"]) == 1, 10)
        if road.control(d, START)["text"] != "停止预警":
            raise Failure("the start button does not read 停止预警 after the restart")
        shot("restart")

    road.step("the quote session", connects)
    road.step("the alarm command opens 预警", the_command_opens_the_dialog)
    road.step("a price alarm just under the live price is set", a_price_alarm_is_set)
    road.step("the scan's first pass hits once", the_scan_hits_once)
    road.step("the next pass hits no more", no_second_hit_on_the_next_pass)
    road.step("a restart hits no more", no_second_hit_after_a_restart)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the formula alarms work"))
