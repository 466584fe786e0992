#!/usr/bin/env python3
"""The main window's commands and notices, driven as a person does it: the real quotarium against the
real quotesim on an X server of its own. The title bar's tabs open their pages; another program of
the user asks the live prices of two stocks on the local quote socket; a drawing tool picked from the
floating bar draws on a chart; "设置" switches to a second skin made for the road; the appearance
dialog recolours the quote list; "升级..." offers the server's newer version; the fly tip and the
report-season notice answer. Screenshots are kept in DIR.

    commands_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --skinpack BIN --out DIR
"""

import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import time
import zlib

import drawing_road
import main_road
from main_road import LIST_PANEL, Failure

SECOND_SKIN = "琥珀"
DEFAULT_SKIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources", "skin", "深海蓝")
TREND_LINE = 34955
SELECT_TOOL = 34951
KEY_COLOUR = 90 | 89 << 8 | 103 << 16


# ---------------------------------------------------------------------------------------------
# A second skin: the default one with red and blue swapped in every picture and colour but the
# see-through ones, packed as the program packs its own.

KEY_COLOURS = {(5, 3, 94), (90, 89, 103), (255, 0, 255)}

def swap_png(path):
    """Rewrites an 8-bit RGB or RGBA PNG with its red and blue swapped."""
    data = open(path, "rb").read()
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IDAT":
            idat += body
        else:
            chunks.append((kind, body))
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    if depth != 8 or colour not in (2, 6):
        return
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = previous[i], previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    out = bytearray()
    for line in rows:
        swapped = bytearray(line)
        for i in range(0, stride, bpp):
            if (line[i], line[i + 1], line[i + 2]) not in KEY_COLOURS:
                swapped[i], swapped[i + 2] = line[i + 2], line[i]
        out += b"\0" + swapped

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", chunks[0][1]))
        f.write(chunk(b"IDAT", zlib.compress(bytes(out), 6)))
        f.write(chunk(b"IEND", b""))


def make_second_skin(road):
    source = os.path.join(road.home, "second-skin")
    shutil.copytree(DEFAULT_SKIN, source)
    for folder, _, files in os.walk(source):
        for name in files:
            path = os.path.join(folder, name)
            if name.lower().endswith(".png"):
                swap_png(path)
            elif name == "ZtSkin.xml":
                text = open(path, encoding="utf-8").read()
                text = re.sub(r"RGB\((\d+),(\d+),(\d+)\)", lambda m: m[0] if tuple(map(int, m.groups())) in KEY_COLOURS
                              else f"RGB({m[3]},{m[2]},{m[1]})", text)
                open(path, "w", encoding="utf-8").write(text)
            elif name == "theme.ini":
                lines = []
                for line in open(path, encoding="utf-8").read().splitlines():
                    key, _, value = line.partition("=")
                    parts = value.split()
                    lines.append(f"{key}={parts[2]} {parts[1]} {parts[0]}" if len(parts) == 3 else line)
                open(path, "w", encoding="utf-8").write("\n".join(lines) + "\n")
    packs = os.path.join(road.home, "program", "Skin")
    os.makedirs(packs, exist_ok=True)
    subprocess.run([road.args.skinpack, source, os.path.join(packs, SECOND_SKIN + ".skn"),
                    os.path.join(road.home, "second-skin.cpp")], check=True, stdout=subprocess.DEVNULL)


# ---------------------------------------------------------------------------------------------
# Reading the screen and the state.

def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def dialog(road, caption, seconds=10):
    s = road.wait_state(f"the dialog {caption}", lambda s: any(d["caption"] == caption for d in s["dialogs"]), seconds)
    return [d for d in s["dialogs"] if d["caption"] == caption][0]


def gone(road, caption):
    road.wait_state(f"the dialog {caption} closed", lambda s: not any(d["caption"] == caption for d in s["dialogs"]), 10)


def control(d, cid, pages=False):
    found = [c for c in d["controls"] if c["id"] == cid and c["visible"]]
    if pages:
        found += [c for p in d["pages"] if p["visible"] for c in p["controls"] if c["id"] == cid and c["visible"]]
    if not found:
        raise Failure(f"no control {cid} in {d['caption']}")
    return found[0]


def with_text(road, text, seconds=10):
    """The visible dialog that shows the text, and the control that shows it."""
    def find(s):
        return [(d, c) for d in s["dialogs"] for c in d["controls"] if c["visible"] and c["text"] == text]
    s = road.wait_state(f"a dialog that says {text}", lambda s: find(s), seconds)
    return find(s)[0]


def settings_page(road, d, control_id):
    """Clicks along the settings dialog's tab strip until the page holding control_id shows."""
    tabs = control(d, 1100)["rect"]
    for step in range(0, 16):
        d = dialog(road, "设置")
        if any(c["id"] == control_id for p in d["pages"] if p["visible"] for c in p["controls"] if c["visible"]):
            return d
        road.click(tabs[0] + 20 + step * 16, tabs[1] + 10)
        road.sync()  # the tab's page shown
    raise Failure(f"no settings page with the control {control_id}")


def save_zoom(screen, rect, scale, path):
    left, top, right, bottom = screen.clip(rect)
    rows = bytearray()
    for y in range(top, bottom):
        line = bytearray()
        for x in range(left, right):
            c = screen.pixel(x, y)
            line += bytes((c & 255, (c >> 8) & 255, (c >> 16) & 255)) * scale
        for _ in range(scale):
            rows += b"\0" + line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", (right - left) * scale, (bottom - top) * scale, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
        f.write(chunk(b"IEND", b""))


def ask_quotes(road, ids):
    """Asks the terminal's local quote socket for the ids as another program would; (price, name)."""
    path = os.path.join(road.home, "runtime", "ztBourseX", "quote-query")
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    client.settimeout(5)
    client.connect(path)
    records = b"".join(struct.pack("<II", i, 0) + b"\0" * 16 for i in ids)
    client.sendall(struct.pack("<II", 100, len(records)) + records)
    answer = b""
    while len(answer) < 8 + len(records):
        part = client.recv(65536)
        if not part:
            break
        answer += part
    client.close()
    kind, size = struct.unpack("<II", answer[:8])
    if kind != 101 or size != len(records):
        raise Failure(f"the quote socket answered kind {kind} with {size} bytes")
    out = []
    for k in range(len(ids)):
        r = answer[8 + 24 * k:8 + 24 * (k + 1)]
        out.append((struct.unpack("<I", r[4:8])[0], r[8:16].rstrip(b"\0 ").decode("gbk")))
    return out


# ---------------------------------------------------------------------------------------------
# The road

def run(road):
    make_second_skin(road)

    def drawn(before, rect, what):
        """Waits until a window that came up over rect is drawn: a quarter of its pixels changed."""
        road.changed_from(f"{what} drawn", before, rect, (rect[2] - rect[0]) * (rect[3] - rect[1]) // 4)

    def see_through(x, y, failure):
        """Waits until the pixel at (x, y) shows what lies under a colour-keyed window; returns that
        screenshot."""
        def under(shot):
            if shot.pixel(x, y) == KEY_COLOUR:
                raise Failure(failure)

        return road.shows("the window shaped by its key colour", under, 5)

    def connects():
        drawing_road.connect(road)

    def tabs_open_their_pages():
        watched = []
        for text, page in (("行情", 5000), ("自选", 7000), ("资讯", 6100), ("首页", 111)):
            s = road.state()
            tab = [t for t in s["tabs"] if t["text"] == text][0]
            road.click(*centre(tab["rect"]))
            s = road.wait_state(f"the page of {text}", lambda s: s["page"].endswith(f"/{page}.CHT"), 15)
            if page == 5000:
                # Five stocks of the market list become the user's watch list.
                s = road.wait_state("the quote list with rows",
                                    lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
                rows = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"]
                watched = list(dict.fromkeys(r["stock"] for r in rows))[:5]
                path = os.path.join(road.home, "program", "Group", "自定义板块", "自选股.BLK")
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(b"".join(struct.pack("<I", i) for i in watched))
            if page == 7000:
                s = road.wait_state("the watch list's rows", lambda s: any(
                    p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 15)
                shown = [r["stock"] for r in road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"]]
                if sorted(set(shown)) != sorted(watched):
                    raise Failure(f"the 自选 page lists {shown}, the watch list holds {watched}")
            road.sync()
            road.screen().save_png(os.path.join(road.out, f"tab-{page}.png"))
        # The quote list of 行情 is live.
        road.click(*centre([t for t in road.state()["tabs"] if t["text"] == "行情"][0]["rect"]))
        s = road.wait_state("the quote list with rows", lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        road.moves("the 行情 list", road.panel(s, (LIST_PANEL,), "quote list")["rect"], 20, least=200)

    def a_local_client_gets_live_prices():
        grid = road.panel(road.state(), (LIST_PANEL,), "quote list")
        ids = list(dict.fromkeys(r["stock"] for r in grid["list"]["rows"] if r["stock"] % 1000000 >= 1))[:2]
        first = ask_quotes(road, ids)
        for (price, name), i in zip(first, ids):
            if price <= 0 or not name:
                raise Failure(f"the quote socket gave {price} and {name!r} for {i}")
        end = time.time() + 30 * main_road.PATIENCE
        while time.time() < end:
            time.sleep(2)
            if ask_quotes(road, ids) != first:
                print(f"    {ids}: {first}", flush=True)
                return
        raise Failure(f"the prices of {ids} stayed {first} for {30 * main_road.PATIENCE:.0f} s")

    def a_tool_picked_from_the_floating_bar_draws():
        s = drawing_road.open_day_chart(road)
        before = road.screen()
        drawing_road.chart_menu(road, "画线工具")
        s = road.wait_state("the drawing bar", lambda s: s["drawBar"]["visible"]
                            and any(b["enabled"] for b in s["drawBar"]["buttons"]), 5)
        bar = s["drawBar"]
        drawn(before, bar["rect"], "the drawing bar")
        # The bar's rounded corners show the chart under them, not the frame's key colour, once the
        # frame has taken its shape from its first paint.
        shot = see_through(bar["rect"][0], bar["rect"][1], "the floating frame's key colour is not see-through")
        save_zoom(shot, [bar["rect"][0] - 4, bar["rect"][1] - 4, bar["rect"][2] + 4, bar["rect"][3] + 4], 4,
                  os.path.join(road.out, "drawing-bar.png"))
        button = [b for b in bar["buttons"] if b["id"] == TREND_LINE][0]
        road.click(*centre(button["rect"]))
        road.wait_state("the trend line picked", lambda s: [b for b in s["drawBar"]["buttons"] if b["checked"]][0]["id"]
                        == TREND_LINE, 5)
        rect = drawing_road.chart_of(road, road.state())["rect"]
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        road.drag((rect[0] + w * 30 // 100, rect[1] + h * 40 // 100), (rect[0] + w * 55 // 100, rect[1] + h * 25 // 100))
        tools = drawing_road.tools_painted(road, 1)
        if tools[0]["name"] != "QSLineTool":
            raise Failure(f"the bar's trend line drew {tools[0]['name']}")
        road.wait_state("the select tool again", lambda s: [b for b in s["drawBar"]["buttons"] if b["checked"]][0]["id"]
                        == SELECT_TOOL, 5)
        road.screen().save_png(os.path.join(road.out, "drawn-from-the-bar.png"))
        drawing_road.chart_menu(road, "画线工具")
        road.wait_state("the drawing bar hidden", lambda s: not s["drawBar"]["visible"], 5)

    def settings_switch_to_the_second_skin():
        before = road.screen()
        s = road.state()
        gear = [b for b in s["titleButtons"] if b["command"] == 58007][0]["rect"]
        road.click(*centre(gear))
        road.menu("the gear's menu")
        x, y, w, h = road.main_window()
        road.click(x + w - 150 + 30, y + 20 + 12)  # 设置, the menu's first item
        d = dialog(road, "设置")
        # The network page's skinned drop-downs, then the skins.
        d = settings_page(road, d, 1143)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "settings-network.png"))
        d = settings_page(road, d, 10002)
        road.screen().save_png(os.path.join(road.out, "settings-skins.png"))
        road.click(*centre(control(d, 10002, pages=True)["rect"]))
        road.sync()
        road.click(*centre(control(d, 1)["rect"]))
        road.wait_state(f"the skin {SECOND_SKIN}", lambda s: s["skin"] == SECOND_SKIN, 10)
        gone(road, "设置")
        title = [0, 0, main_road.SCREEN[0], 28]
        try:
            after = road.changed_from("the title bar in the new skin", before, title, 2000)
        except Failure:
            raise Failure("the title bar did not change with the skin")
        after.save_png(os.path.join(road.out, "second-skin.png"))
        # The settings dialog itself wears the new skin.
        road.choose_menu("设置", "设置")
        d = dialog(road, "设置")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "settings-second-skin.png"))
        d = settings_page(road, d, 1143)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "settings-network-second-skin.png"))
        road.click(*centre(control(d, 2)["rect"]))
        gone(road, "设置")

    def the_appearance_dialog_recolours_the_list():
        road.click(*centre([t for t in road.state()["tabs"] if t["text"] == "行情"][0]["rect"]))
        road.wait_state("the quote list", lambda s: road.panels(s, (LIST_PANEL,)), 15)
        road.choose_menu("设置", "外观设置...")
        d = dialog(road, "外观设置")
        road.sync()  # laid out and given the keyboard
        road.screen().save_png(os.path.join(road.out, "appearance.png"))
        items = control(d, 1172)["rect"]
        road.click(items[0] + 30, items[1] + 8)  # 背景, the first item
        road.key(*["Down"] * 6)  # 股票名称
        road.click(*centre(control(d, 1203)["rect"]))  # the swatch RGB(255,96,255)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "appearance-chosen.png"))
        road.click(*centre(control(d, 1)["rect"]))
        gone(road, "外观设置")
        pink = 255 | 96 << 8 | 255 << 16
        r = road.panel(road.state(), (LIST_PANEL,), "quote list")["rect"]

        def pink_names(shot):
            lit = sum(1 for x in range(r[0], min(r[2], r[0] + 300)) for y in range(r[1] + 30, r[3], 3)
                      if shot.pixel(x, y) == pink)
            if lit <= 80:
                raise Failure(f"the stock names did not take the chosen colour ({lit} pixels)")

        road.shows("the list drawn in the chosen colour", pink_names).save_png(
            os.path.join(road.out, "appearance-applied.png"))

    def upgrade_offers_the_newer_version():
        road.choose_menu("系统功能", "升级...")
        d, text = with_text(road, "网上的有新版本, 需要更新吗?")
        road.sync()
        road.screen().save_png(os.path.join(road.out, f"upgrade-{road.state()['skin']}.png"))
        road.click(*centre(control(d, 7)["rect"]))  # 否
        road.wait_state("the question answered", lambda s: not any(
            c["text"] == "网上的有新版本, 需要更新吗?" for d in s["dialogs"] for c in d["controls"]), 10)

    def fly_tip_and_report_notice_answer():
        before = road.screen()
        road.command("flytip")
        s = road.wait_state("the fly tip", lambda s: any(c["id"] == 1158 and c["visible"] for d in s["dialogs"]
                                                         for c in d["controls"]), 10)
        tip = [d for d in s["dialogs"] if any(c["id"] == 1158 for c in d["controls"])][0]
        drawn(before, tip["rect"], "the fly tip")
        shot = see_through(tip["rect"][0] + 1, tip["rect"][1] + 1, "the fly tip's key colour is not see-through")
        save_zoom(shot, tip["rect"], 2, os.path.join(road.out, "fly-tip.png"))
        road.click(*centre(control(tip, 1158)["rect"]))
        road.wait_state("the fly tip's answer", lambda s: s["flyTip"] is not None and s["flyTip"][0] == 1, 10)
        road.command("reportnotice")
        d = dialog(road, "Pilotrade")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "report-notice.png"))
        road.click(*centre(control(d, 1527)["rect"]))
        road.click(*centre(control(d, 2287)["rect"]))
        gone(road, "Pilotrade")
        road.command("reportnotice")  # run at once: a notice would show before the command is done
        if any(d["caption"] == "Pilotrade" for d in road.sync()["dialogs"]):
            raise Failure("the notice came back in the month it was turned off")

    for name, step in [("connects", connects), ("the tabs open their pages", tabs_open_their_pages),
                       ("a local client gets live prices", a_local_client_gets_live_prices),
                       ("a tool picked from the floating bar draws", a_tool_picked_from_the_floating_bar_draws),
                       ("升级 offers the newer version in the first skin", upgrade_offers_the_newer_version),
                       ("设置 switches to a second skin", settings_switch_to_the_second_skin),
                       ("the appearance dialog recolours the list", the_appearance_dialog_recolours_the_list),
                       ("升级 offers the newer version", upgrade_offers_the_newer_version),
                       ("the fly tip and the report notice answer", fly_tip_and_report_notice_answer)]:
        road.step(name, step)
        if name == "connects" and road.failures:
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the commands road works", drawing_road.prepare))
