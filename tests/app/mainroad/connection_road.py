#!/usr/bin/env python3
"""Changing servers and living through an outage, driven as a person does it: the real quotarium
against the real quotesim on an X server of its own, at the window's first size. A server is added
through 设置 → 网络设置 with a typed port (a port out of range refused, the port box's keys and
drop-down arrow tried) and 设置 is cancelled: the profile stays as it was, also after a restart.
quotesim is stopped for 15 and for 60 seconds: the status bar says the connection is lost while it
is, and the quote list is live again soon after the restart, without a click. Stopped once more,
the status bar's tip opens 连接主站, which lists the configured server and times it; cancelled, the
terminal goes on trying, and its 确定 connects. Screenshots are kept in DIR.

    connection_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import configparser
import os
import sys
import time

import main_road
from main_road import LIST_PANEL, Failure

TABS, NETWORK_TAB = 1100, 1
HOST_BOX, ADD_SERVER = 1143, 1149
NAME, ADDRESS, PORT = 1007, 1008, 1140
LOGIN_BOX, BEST = 1001, 1005
BEST_LIST, RETEST, BACK = 1092, 1023, 1093
PORT_REFUSED = "端口号必须是1到65535之间的整数。"
# Back within this long after quotesim listens again (each wait is patient on a loaded machine).
BACK_WITHIN = 30


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def shot(road, name):
    road.screen().save_png(os.path.join(road.out, name + ".png"))


def read_profile(road):
    profile = configparser.ConfigParser(strict=False, interpolation=None)
    profile.optionxform = str
    with open(road.profile, encoding="utf-8") as f:
        profile.read_file(f)
    return profile


def what_settings_write(road):
    """The parts of the profile 设置 writes: the balancer, the proxy and its pages' keys of System
    (the program writes other sections on its own while it runs)."""
    profile = read_profile(road)
    sections = {name: dict(profile[name]) if profile.has_section(name) else None for name in ("L2LB", "Socket")}
    system = dict(profile["System"]) if profile.has_section("System") else {}
    sections["System"] = {k: system.get(k) for k in ("AutoStart", "CloseType", "ShowScroll", "UpdateType")}
    return sections


def quotes_port(road):
    return road.sim.args[road.sim.args.index("--port") + 1]


def tip(state):
    """The connection-problem tip above the status bar, when it shows: a dialog without a caption
    whose one button is 设置."""
    found = [d for d in state.get("dialogs", [])
             if d["caption"] == "" and any(c["id"] == 1 and c["text"] == "设置" for c in d["controls"])]
    return found[0] if found else None


def type_port(road, text):
    """Empties the port box with the keyboard (selected whole, then deleted), then types text."""
    road.press(road.dialog("主机信息"), PORT)
    road.key("End", "shift+Home", "BackSpace")
    road.wait_state("the port box emptied", lambda s: road.control(road.dialog("主机信息"), PORT)["text"] == "", 10)
    road.enter_text("主机信息", PORT, text)


def no_login_dialog(state):
    if any(d["caption"] == "连接主站" for d in state.get("dialogs", [])):
        raise Failure("连接主站 came up by itself")
    return True


def run(road):
    def list_rect(state):
        return road.panel(state, (LIST_PANEL,), "quote list")["rect"]

    def list_is_live(what, seconds):
        s = road.wait_state(f"{what}: the quote list with rows",
                            lambda s: no_login_dialog(s) and any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))),
                            seconds)
        road.moves(f"{what}: the quote list", list_rect(s), seconds, least=200)

    def connects():
        road.session()
        list_is_live("the first start", 30)
        shot(road, "start")

    first_settings = {}

    def settings_keep_the_profile_on_cancel():
        before = what_settings_write(road)
        first_settings.update(before)
        road.choose_menu("设置", "设置")
        d = road.dialog("设置")
        tab = road.control(d, TABS)["tabs"][NETWORK_TAB]
        road.click(*centre(tab))
        road.wait_state("the page 网络设置", lambda s: any(
            c["id"] == HOST_BOX for d in s["dialogs"] if d["caption"] == "设置"
            for p in d["pages"] if p["visible"] for c in p["controls"]), 10)
        shot(road, "settings-network")
        road.press(road.dialog("设置"), ADD_SERVER)
        road.dialog("主机信息")
        road.enter_text("主机信息", NAME, "local")
        road.enter_text("主机信息", ADDRESS, "127.0.0.1")

        # A port out of range is refused with a message, and the dialog stays.
        type_port(road, "70000")
        road.press(road.dialog("主机信息"), 1)
        s = road.wait_state("the message about the port", lambda s: any(
            c["text"] == PORT_REFUSED for d in s["dialogs"] for c in d["controls"]), 10)
        box = [d for d in s["dialogs"] if any(c["text"] == PORT_REFUSED for c in d["controls"])][0]
        shot(road, "port-refused")
        road.press(box, 1)
        road.wait_state("the message closed", lambda s: not any(
            c["text"] == PORT_REFUSED for d in s["dialogs"] for c in d["controls"]), 10)
        road.dialog("主机信息", what="主机信息 still open after the message")

        # Up and Down step through the four ports; the drop-down arrow opens the list.
        def port():
            road.sync()
            return road.control(road.dialog("主机信息"), PORT)["text"]

        road.press(road.dialog("主机信息"), PORT)
        road.key("Up")
        if port() != "16801":
            raise Failure(f"Up in the port box shows {port()!r}, not the first port")
        road.key("Down")
        if port() != "80":
            raise Failure(f"Down in the port box shows {port()!r}, not the second port")
        r = road.control(road.dialog("主机信息"), PORT)["rect"]
        road.click(r[2] - 6, (r[1] + r[3]) // 2)
        road.sync()
        shot(road, "port-list")
        road.key("Down", "Return")
        if port() != "4000":
            raise Failure(f"the port list's third entry gave {port()!r}")

        type_port(road, "37479")
        shot(road, "host-dialog")
        road.press(road.dialog("主机信息"), 1)
        road.gone("主机信息")
        line = road.control(road.dialog("设置"), HOST_BOX)["text"]
        if line != "local 127.0.0.1:37479":
            raise Failure(f"the added server shows as {line!r}")
        shot(road, "settings-network-added")
        road.press(road.dialog("设置"), 2)
        road.gone("设置")
        road.sync()
        after = what_settings_write(road)
        if after != before:
            raise Failure(f"取消 on 设置 changed the profile: {before} became {after}")
        if os.path.exists(os.path.join(road.home, "program", "Self", "L2Host.dat")):
            raise Failure("取消 on 设置 wrote the user host file")

    def a_restart_finds_the_server():
        road.quit()
        road.launch()
        road.wait_state("the quote session after the restart", lambda s: s["connection"] == 4, 90)
        list_is_live("after the restart", 30)
        now = what_settings_write(road)
        if now["L2LB"] != {"Address": "127.0.0.1", "Port": quotes_port(road), "Protocol": "0"}:
            raise Failure(f"the balancer setting changed: {now['L2LB']}")
        if first_settings and now != first_settings:
            raise Failure(f"the settings changed over the restart: {first_settings} became {now}")

    def outage(seconds):
        road.sim.stop()
        stopped = time.time()
        road.wait_state("the lost connection", lambda s: s["connection"] != 4, 30)
        if seconds >= 10:
            road.wait_state("the status bar saying the connection is lost",
                            lambda s: no_login_dialog(s) and tip(s) is not None, 10)
            shot(road, f"connection-lost-{seconds}s")
        rest = seconds - (time.time() - stopped)
        if rest > 0:
            time.sleep(rest)  # the outage itself
        if seconds >= 10 and tip(road.state()) is None:
            raise Failure("the status bar no longer says the connection is lost")
        road.sim.start()
        back = time.time()
        road.wait_state("the session again", lambda s: no_login_dialog(s) and s["connection"] == 4, BACK_WITHIN)
        list_is_live("after the outage", BACK_WITHIN)
        print(f"    live again {time.time() - back:.1f} s after quotesim was back", flush=True)
        road.wait_state("the lost-connection tip gone", lambda s: tip(s) is None, 10)

    def login_from_the_tip():
        road.sim.stop()
        road.wait_state("the lost connection", lambda s: s["connection"] != 4, 30)
        s = road.wait_state("the connection-problem tip", lambda s: no_login_dialog(s) and tip(s) is not None, 15)
        t = tip(s)["rect"]
        road.click(t[0] + 135 + 12, t[1] + 35 + 6)  # its 设置 button
        return road.dialog("连接主站")

    def the_login_dialog_lists_and_times_the_server():
        d = login_from_the_tip()
        configured = f"127.0.0.1:{quotes_port(road)}"
        if road.control(d, LOGIN_BOX)["text"] != configured:
            raise Failure(f"连接主站 offers {road.control(d, LOGIN_BOX)['text']!r}, not {configured!r}")
        road.press(d, LOGIN_BOX)  # the list opens
        road.sync()
        shot(road, "login-list")
        road.press(d, LOGIN_BOX)  # and closes
        road.key("Down", "Up")
        d = road.dialog("连接主站")
        if road.control(d, LOGIN_BOX)["text"] != configured:
            raise Failure(f"the keys left {road.control(d, LOGIN_BOX)['text']!r} in the box")
        shot(road, "login")
        road.press(d, BEST)
        road.wait_state("the speed test's row", lambda s: any(
            d["caption"] == "优选主站" and any(c["id"] == BEST_LIST and c.get("items") == 1 for c in d["controls"])
            for d in s["dialogs"]), 10)
        shot(road, "best-server")
        road.press(road.dialog("优选主站"), RETEST)
        road.sync()
        if road.control(road.dialog("优选主站"), BEST_LIST).get("items") != 1:
            raise Failure("重新测试 lost the row")
        road.press(road.dialog("优选主站"), BACK)
        road.gone("优选主站")
        road.press(road.dialog("连接主站"), 2)
        road.gone("连接主站")
        # Cancelled: the terminal goes on trying, and says the connection is lost meanwhile.
        road.wait_state("the status bar saying the connection is lost",
                        lambda s: no_login_dialog(s) and tip(s) is not None, 15)
        road.sim.start()
        road.wait_state("the session after 取消", lambda s: no_login_dialog(s) and s["connection"] == 4, BACK_WITHIN)
        list_is_live("after 取消 on 连接主站", BACK_WITHIN)

    def the_login_dialogs_ok_connects():
        d = login_from_the_tip()
        road.sim.start()
        road.press(d, 1)
        road.gone("连接主站")
        road.wait_state("the session after 确定", lambda s: s["connection"] == 4, BACK_WITHIN)
        list_is_live("after 确定 on 连接主站", BACK_WITHIN)

    steps = [
        ("connects", connects),
        ("设置 adds a server with its port and 取消 keeps the profile", settings_keep_the_profile_on_cancel),
        ("a restart finds the same server", a_restart_finds_the_server),
        ("a 15 s outage", lambda: outage(15)),
        ("a 60 s outage", lambda: outage(60)),
        ("连接主站 lists and times the server, and 取消 goes on trying", the_login_dialog_lists_and_times_the_server),
        ("确定 on 连接主站 connects", the_login_dialogs_ok_connects),
    ]
    for name, step in steps:
        road.step(name, step)
        if name == "connects" and road.failures:
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the connection road works"))
