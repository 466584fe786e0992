#!/usr/bin/env python3
"""The main road, driven as a person drives it: the real quotarium against the real quotesim on an
X server of its own (Xvfb), with real key presses and mouse clicks (xdotool), and what the screen
shows read back from its pixels (xwd). The program's state file (--state-file) says which page and
stocks are on screen and where each panel lies, so that the pixels are looked at in the right place.

    main_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR

QUOTARIUM_ROAD_DISPLAY and QUOTARIUM_ROAD_PORT pin the X display number and the quote server's port
(the news interface on the next); without them free ones are taken.

Every step prints what it checked; a failing step saves the screen as DIR/<step>.png and the run
ends with a non-zero exit code.
"""

import argparse
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN = (1600, 900)
# Every wait's time-out is this many times the seconds a step names: a loaded machine takes longer
# for everything, and a wait ends as soon as what it waits for is there.
PATIENCE = float(os.environ.get("QUOTARIUM_ROAD_PATIENCE", "3"))
SESSION_START = "100000"
# Of quotesim's market of seed 1: a busy share, typed by its code (its security id is market ×
# 1,000,000 + code), and a share found by its name's pinyin initials (华达科技).
BUSY_CODE, BUSY_ID = "300142", 1300142
INITIALS, INITIALS_ID = "hdkj", 600002
INDEX_ID = 1  # 上证指数, opened by F3

# Panel types of the pages.
LIST_PANEL = 2
INFO_LIST_PANEL = 4
RANK_PANEL = 24
CHART_PANELS = (21, 36)
CHART_INTRADAY, CHART_DAY = 2, 4


class Failure(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# The screen


class Screen:
    """One screenshot of the whole screen, read from the frame buffer the X server keeps in a file,
    or of one top-level window by its id; kept as the X server's own rows of 32-bit pixels. The
    server's file holds what the screen shows: asking the server for the root window's image
    (xwd -root) shows pop-ups mapped later as black, and fails outright while one is mapped."""

    def __init__(self, display, window=None, framebuffer=None):
        if framebuffer is not None:
            with open(framebuffer, "rb") as f:
                raw = f.read()
        else:
            which = ["-id", window] if window is not None else ["-root"]
            raw = subprocess.run(["xwd", *which, "-silent", "-display", display], check=True,
                                 stdout=subprocess.PIPE).stdout
        fields = struct.unpack(">25I", raw[:100])
        header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
        bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
        if bits_per_pixel not in (24, 32):
            raise Failure(f"the screen has {bits_per_pixel} bits a pixel (depth {depth})")
        start = header_size + ncolors * 12
        self.width, self.height, self.stride = width, height, bytes_per_line
        self.bpp = bits_per_pixel // 8
        self.data = raw[start:start + bytes_per_line * height]
        self.little = fields[7] == 0  # byte order: LSBFirst

    def row(self, y, left, right):
        return self.data[y * self.stride + left * self.bpp:y * self.stride + right * self.bpp]

    def clip(self, rect):
        left, top, right, bottom = rect
        return max(0, left), max(0, top), min(self.width, right), min(self.height, bottom)

    def changed(self, other, rect):
        """How many pixels of rect differ between two screenshots."""
        left, top, right, bottom = self.clip(rect)
        n = 0
        for y in range(top, bottom):
            a, b = self.row(y, left, right), other.row(y, left, right)
            if a == b:
                continue
            for x in range(0, len(a), self.bpp):
                if a[x:x + 3] != b[x:x + 3]:
                    n += 1
        return n

    def pixel(self, x, y):
        """The colour at (x, y) as a Windows colour value (0x00bbggrr)."""
        p = self.row(y, x, x + 1)
        r, g, b = (p[2], p[1], p[0]) if self.little else (p[-3], p[-2], p[-1])
        return r | g << 8 | b << 16

    def save_png(self, path, rect=None):
        """Saves the screenshot, or the part of it in rect, as a PNG file."""
        left, top, right, bottom = self.clip(rect or (0, 0, self.width, self.height))
        rows = bytearray()
        for y in range(top, bottom):
            rows.append(0)
            line = self.row(y, left, right)
            for x in range(0, len(line), self.bpp):
                p = line[x:x + self.bpp]
                rows += bytes((p[2], p[1], p[0])) if self.little else bytes(p[-3:])

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
            f.write(chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# The processes


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Quotesim:
    def __init__(self, binary, key, port, log):
        self.pinned = bool(os.environ.get("QUOTARIUM_ROAD_PORT"))
        self.binary, self.key = binary, key
        self.use_ports(port, port + 1 if self.pinned else free_port())
        self.log = log
        self.process = None
        self.started = False  # once started, the terminal's profile holds the ports
        self.web_login = None  # "USER:PASSWORD": the partner's login page on the news port

    def use_ports(self, port, news_port):
        self.news_port = news_port
        self.args = [self.binary, "--port", str(port), "--seed", "1", "--start", SESSION_START, "--key", self.key,
                     "--news-port", str(self.news_port)]

    def start(self):
        # A free port found a moment ago may be taken by then by another test of the run: the first
        # start tries others.
        expected = ["listening", "news on"] + (["login page on"] if self.web_login else [])
        what = ["quotesim", "quotesim's news interface", "quotesim's login page"]
        for attempt in range(1 if self.pinned or self.started else 4):
            if attempt:
                self.stop()
                self.use_ports(free_port(), free_port())
            args = self.args + (["--web-login", self.web_login] if self.web_login else [])
            self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self.log, text=True)
            failed = None
            for i, word in enumerate(expected):
                line = self.process.stdout.readline()
                if word not in line:
                    failed = f"{what[i]} did not start: {line!r}"
                    break
            if failed is None:
                self.started = True
                return
        raise Failure(failed)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(30)
        self.process = None

    def pause(self):
        """Holds the server still: the connection stays, nothing more is sent until resume()."""
        os.kill(self.process.pid, signal.SIGSTOP)

    def resume(self):
        os.kill(self.process.pid, signal.SIGCONT)


def layout_edit(road):
    """The profile puts the program in layout-edit mode, where the panels have their menus."""
    road.settings.setdefault("SystemL2", {})["ShowMyStyle"] = 1


def designer(road):
    """The designer's set of the main menu (System/SysUser 1), with 版面设计 and its kinds of panel."""
    road.settings.setdefault("System", {})["SysUser"] = "1"


class Road:
    """The terminal on its own X server, and the helpers that drive and read it."""

    def __init__(self, args):
        self.args = args
        self.out = args.out
        os.makedirs(self.out, exist_ok=True)
        self.home = tempfile.mkdtemp(prefix="quotarium-road-")
        self.state_file = os.path.join(self.home, "state.json")
        self.command_file = os.path.join(self.home, "commands")
        self.failures = []
        self.syncs = 0
        self.xvfb = self.terminal = None
        self.first_look = None
        self.settings = {}  # more settings of the profile: {section: {key: value}}
        port = int(os.environ.get("QUOTARIUM_ROAD_PORT", "0")) or free_port()
        self.sim = Quotesim(args.quotesim, args.key, port,
                            open(os.path.join(self.out, "quotesim.log"), "w"))

    # Start and stop.

    def start(self):
        fixed = os.environ.get("QUOTARIUM_ROAD_DISPLAY")  # a display number of one's own, or any free one
        fbdir = os.path.join(self.home, "framebuffer")
        os.makedirs(fbdir, exist_ok=True)
        self.framebuffer = os.path.join(fbdir, "Xvfb_screen0")
        if fixed:
            self.xvfb = subprocess.Popen(["Xvfb", ":" + fixed, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                                          "-fbdir", fbdir, "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
            self.display = ":" + fixed
            socket_file = f"/tmp/.X11-unix/X{fixed}"
            end = time.time() + 30 * PATIENCE
            while not os.path.exists(socket_file):
                if self.xvfb.poll() is not None or time.time() > end:
                    raise Failure(f"Xvfb did not start on {self.display}")
                time.sleep(0.1)
            self.start_terminal()
            return
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      f"{SCREEN[0]}x{SCREEN[1]}x24", "-fbdir", fbdir, "-nolisten", "tcp"],
                                     pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            c = os.read(read, 1)
            if not c:
                raise Failure("Xvfb did not start")
            number += c
        os.close(read)
        self.display = ":" + number.decode().strip()
        self.start_terminal()

    def start_terminal(self):
        self.sim.start()
        program = os.path.join(self.home, "program")
        config = os.path.join(self.home, "config", "ztBourseX")
        os.makedirs(program)
        os.makedirs(config)
        shutil.copy(self.args.daf, os.path.join(program, "Sys2.daf"))
        port = self.sim.args[self.sim.args.index("--port") + 1]
        self.profile = os.path.join(config, "ztBourseX.ini")
        with open(self.profile, "w", newline="\r\n") as f:
            more = {section: "".join(f"{k}={v}\n" for k, v in keys.items()) for section, keys in self.settings.items()}
            f.write(f"[System]\nPath={program}/\nSharePath={program}/\nNewsApiHost=127.0.0.1:{self.sim.news_port}\n"
                    + more.pop("System", "") + f"[L2LB]\nAddress=127.0.0.1\nPort={port}\nProtocol=0\n"
                    + "".join(f"[{section}]\n{lines}" for section, lines in more.items()))
        self.terminal_log = open(os.path.join(self.out, "quotarium.log"), "w")
        self.launch()

    def launch(self):
        """Starts the terminal on the profile made by start(); again after quit() it finds its files."""
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, DISPLAY=self.display, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_DATA_HOME=os.path.join(self.home, "data"), XDG_RUNTIME_DIR=runtime, TZ="Asia/Shanghai")
        env.pop("QT_QPA_PLATFORM", None)
        if os.path.exists(self.state_file):
            os.remove(self.state_file)
        self.terminal = subprocess.Popen([self.args.quotarium, "--state-file", self.state_file,
                                          "--command-file", self.command_file], env=env,
                                         stdout=self.terminal_log, stderr=subprocess.STDOUT)

    def quit(self):
        if self.terminal is not None and self.terminal.poll() is None:
            self.terminal.send_signal(signal.SIGKILL)
            self.terminal.wait(30)

    def stop(self):
        self.quit()
        self.sim.stop()
        if self.xvfb is not None:
            self.xvfb.terminate()
            self.xvfb.wait(30)
        shutil.rmtree(self.home, ignore_errors=True)

    # Reading.

    def alive(self):
        if self.terminal.poll() is not None:
            raise Failure(f"quotarium ended with code {self.terminal.returncode} (see quotarium.log)")

    def state(self):
        self.alive()
        try:
            with open(self.state_file) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def on_chart_page(self, state, stock):
        """Whether a stock's chart page is shown with its chart: the start page's own chart, which
        follows the quote list's row, does not count."""
        return not state["page"].endswith("/111.CHT") and any(p["stock"] == stock
                                                               for p in self.panels(state, CHART_PANELS))

    def wait_state(self, what, test, seconds):
        """Waits until test(state) is true; returns that state."""
        end = time.time() + seconds * PATIENCE
        last = None
        while True:
            last = self.state()
            if last is not None and test(last):
                return last
            if time.time() > end:
                break
            time.sleep(0.25)
        raise Failure(f"{what}: not within {seconds * PATIENCE:.0f} s "
                      f"(last state: {json.dumps(last, ensure_ascii=False)[:600]})")

    def sync(self, seconds=20):
        """Waits until the terminal has taken every key and click sent so far, and has run what
        they posted; returns the state written after that."""
        self.syncs += 1
        n = self.syncs
        self.xdotool("set_window", "--icon-name", f"sync {n}", self.main_window_id())
        return self.wait_state("the terminal taking the input sent", lambda s: s.get("inputSync", 0) >= n, seconds)

    def gone(self, caption, seconds=10):
        """Waits until no dialog of that caption is on the screen."""
        return self.wait_state(f"the dialog {caption} closed",
                               lambda s: all(d["caption"] != caption for d in s.get("dialogs", [])), seconds)

    def wait_screen(self, what, test, seconds):
        """Waits until test(screen) is true for a screenshot; returns that screenshot."""
        end = time.time() + seconds * PATIENCE
        while True:
            self.alive()
            shot = self.screen()
            if test(shot):
                return shot
            if time.time() > end:
                raise Failure(f"{what}: not within {seconds * PATIENCE:.0f} s")
            time.sleep(0.25)

    def settled(self, what, rect, seconds=10, quiet=1.0):
        """Waits until rect of the screen has stayed as it is for `quiet` seconds; returns that
        screenshot."""
        end = time.time() + seconds * PATIENCE
        last, since = self.screen(), time.time()
        while True:
            time.sleep(0.25)
            now = self.screen()
            if now.changed(last, rect):
                last, since = now, time.time()
            elif time.time() - since >= quiet:
                return now
            if time.time() > end:
                raise Failure(f"{what}: still changing after {seconds * PATIENCE:.0f} s")

    def changed_from(self, what, before, rect, least, seconds=10):
        """Waits until at least `least` pixels of rect differ from the screenshot before."""
        return self.wait_screen(f"{what} ({least} pixels changed)", lambda shot: before.changed(shot, rect) >= least,
                                seconds)

    def shows(self, what, check, seconds=10, take=None):
        """Waits until check(screenshot) raises no Failure: the screen shows what the step checks
        once it is drawn. Returns that screenshot; on a time-out raises the check's last failure.
        take() gives the screenshot in place of the whole screen."""
        end = time.time() + seconds * PATIENCE
        while True:
            self.alive()
            shot = take() if take is not None else self.screen()
            try:
                check(shot)
                return shot
            except Failure as e:
                if time.time() > end:
                    raise Failure(f"{e} (waited {seconds * PATIENCE:.0f} s for {what})")
            time.sleep(0.25)

    def state_when(self, test, seconds):
        """The first state for which test holds, waited for; after the time-out the last state, for
        the step's own checks to say what is wrong with it."""
        end = time.time() + seconds * PATIENCE
        while True:
            last = self.state()
            if last is not None and test(last):
                return last
            if time.time() > end:
                return last
            time.sleep(0.25)

    def menu(self, what="the pop-up menu", seconds=10):
        """Waits for a pop-up menu on the screen; returns its items."""
        return self.wait_state(what, lambda s: s.get("menu"), seconds)["menu"]

    def choose_popup(self, text, what="the pop-up menu", seconds=10, sub=None):
        """Waits for the pop-up menu that holds the item and clicks it; with sub, the mouse opens
        that sub-menu of it first."""
        def holding(name):
            return self.wait_state(f"{name} in {what}", lambda s: any(i["text"] == name for i in s.get("menu") or []),
                                   seconds)["menu"]

        if sub is not None:
            r = [i for i in holding(sub) if i["text"] == sub][0]["rect"]
            self.xdotool("mousemove", str((r[0] + r[2]) // 2), str((r[1] + r[3]) // 2))
        items = holding(text)
        found = [i for i in items if i["text"] == text][0]
        if not found["enabled"]:
            raise Failure(f"{text} of {what} is greyed")
        r = found["rect"]
        self.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)

    def screen(self):
        return Screen(self.display, framebuffer=self.framebuffer)

    def panels(self, state, types):
        return [p for p in state["panels"] if p["type"] in types and p["visible"]]

    def panel(self, state, types, what):
        found = self.panels(state, types)
        if not found:
            raise Failure(f"no {what} on the page {state['page']}")
        return max(found, key=lambda p: (p["rect"][2] - p["rect"][0]) * (p["rect"][3] - p["rect"][1]))

    # Input.

    def dialog(self, caption, seconds=10, what=None):
        """The dialog of that caption on the screen, waited for."""
        s = self.wait_state(what or f"the dialog {caption}",
                            lambda s: any(d["caption"] == caption for d in s.get("dialogs", [])), seconds)
        return [d for d in s["dialogs"] if d["caption"] == caption][0]

    @staticmethod
    def control(d, cid):
        """The visible control of the dialog with that id, or of its page on show."""
        controls = d["controls"] + [c for p in d.get("pages", []) if p["visible"] for c in p["controls"]]
        found = [c for c in controls if c["id"] == cid and c["visible"]]
        if not found:
            raise Failure(f"no control {cid} in {d['caption']}")
        return found[0]

    def press(self, d, cid):
        """Clicks the middle of the dialog's control."""
        r = self.control(d, cid)["rect"]
        self.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)

    def xdotool(self, *words):
        subprocess.run(["xdotool", *words], env=dict(os.environ, DISPLAY=self.display), check=True)
        time.sleep(0.15)

    def click(self, x, y, button=1, repeat=1):
        self.xdotool("mousemove", str(x), str(y))
        self.xdotool("click", "--repeat", str(repeat), "--delay", "90", str(button))

    def key(self, *names):
        for name in names:
            self.xdotool("key", name)

    def command(self, *ids):
        """Sends the main window command ids as the buttons of a bar that is not on screen would."""
        with open(self.command_file + ".new", "w") as f:
            f.write("".join(f"{i}\n" for i in ids))
        os.replace(self.command_file + ".new", self.command_file)
        end = time.time() + 5 * PATIENCE
        while os.path.exists(self.command_file):
            if time.time() > end:
                raise Failure(f"the commands {ids} were not taken")
            time.sleep(0.1)
        self.sync()

    def drag(self, start, end, steps=12, over=None, what="the drag over its target"):
        """Presses the left button at start, moves to end in steps and releases it there. With
        over(state), the button is held at end until the terminal shows that state: a loaded
        terminal takes the moves it was sent as one, and a drag that begins on a move sees the
        next; the pointer is nudged by a pixel meanwhile."""
        self.xdotool("mousemove", str(start[0]), str(start[1]))
        self.xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=dict(os.environ, DISPLAY=self.display),
                           check=True)
            time.sleep(0.03)
        if over is not None:
            deadline = time.time() + 10 * PATIENCE
            nudge = 0
            while not over(self.sync()):
                if time.time() > deadline:
                    self.xdotool("mouseup", "1")
                    raise Failure(f"{what}: not within {10 * PATIENCE:.0f} s")
                nudge = 1 - nudge
                self.xdotool("mousemove", str(end[0] + nudge), str(end[1]))
        self.xdotool("mouseup", "1")

    def type(self, text):
        self.xdotool("type", "--delay", "80", text)

    def choose_menu(self, title, text, sub=None):
        """Chooses an item of the title bar's main menu as a person does: a click on its title, the
        mouse over the sub-menu when given, a click on the item."""
        def middle(r):
            return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2

        def shown(s, name):
            return next((i for i in s.get("menu") or [] if i["text"] == name), None)

        titles = [t for t in self.state()["menuTitles"] if t["text"] == title]
        if not titles:
            raise Failure(f"no title {title} in the main menu")
        self.click(*middle(titles[0]["rect"]))
        s = self.wait_state(f"the drop-down of {title}", lambda s: shown(s, sub or text), 10)
        if sub is not None:
            self.xdotool("mousemove", *map(str, middle(shown(s, sub)["rect"])))
            s = self.wait_state(f"the sub-menu {sub}", lambda s: shown(s, text), 10)
        found = shown(s, text)
        if not found["enabled"]:
            raise Failure(f"{text} of {title} is greyed")
        self.click(*middle(found["rect"]))

    def open_code(self, code):
        """Types a code or initials at the page (the keyboard box takes them) and presses Enter once
        the box shows the text with its match first, as a person waits to see it."""
        self.type(code)
        self.wait_state(f"{code} first in the keyboard box", lambda s: s["box"]["text"] == code.upper() and
                        s["box"]["rows"][:1] and s["box"]["rows"][0].split()[0] == code.upper(), 10)
        self.key("Return")

    def enter_text(self, caption, cid, text, tries=3):
        """Types text into the dialog's edit one character at a time, each until the edit shows it:
        on a loaded screen a character that has no key of its own can be lost while xdotool lends
        it one."""
        def shown():
            return self.control(self.dialog(caption), cid)["text"]

        self.press(self.dialog(caption), cid)
        old = shown()
        if old:
            self.xdotool("key", "End")
            self.xdotool("key", "--repeat", str(len(old)), "--delay", "30", "BackSpace")
            self.sync()  # the edit emptied before the first character is looked for
        for i, ch in enumerate(text):
            for _ in range(tries):
                if shown() == text[:i + 1]:
                    break
                if shown() != text[:i]:
                    raise Failure(f"the edit {cid} of {caption} shows {shown()!r}, not {text[:i]!r}")
                self.xdotool("type", "--delay", "200", ch)
                end = time.time() + 2
                while time.time() < end and shown() != text[:i + 1]:
                    time.sleep(0.1)
            if shown() != text[:i + 1]:
                raise Failure(f"the edit {cid} of {caption} does not take {text!r}: it shows {shown()!r}")

    def main_window_id(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quotarium$"],
                             env=dict(os.environ, DISPLAY=self.display), stdout=subprocess.PIPE, text=True).stdout
        ids = out.split()
        if not ids:
            raise Failure("no main window on the screen")
        return ids[0]

    def main_window(self):
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.main_window_id()],
                                  env=dict(os.environ, DISPLAY=self.display), stdout=subprocess.PIPE,
                                  text=True).stdout
        g = dict(line.split("=") for line in geometry.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def day_begun(self):
        """The trading day the terminal has begun (SystemL2/InitDate of its profile), 0 before."""
        try:
            with open(self.profile, "rb") as f:
                found = re.search(rb"\bInitDate=(\d+)", f.read())
        except OSError:
            return 0
        return int(found.group(1)) if found else 0

    def session(self, seconds=90):
        """Waits for the quote session of the trading day: the first session of a day (a new
        profile's too) clears the day before and connects again a few seconds in."""
        self.wait_state("the quote session", lambda s: s["connection"] == 4, seconds)
        self.wait_state("the trading day begun", lambda s: self.day_begun() == s["marketDate"], seconds)
        return self.wait_state("the day's quote session", lambda s: s["connection"] == 4, seconds)

    def connect_maximised(self):
        """Waits for the quote session; the window starts at its least size, and its maximise
        button fills the screen."""
        self.session()
        x, y, w, h = self.main_window()
        self.click(x + w - 51, y + 14)
        self.wait_state("the maximised window", lambda s: s["status"]["rect"] and s["status"]["rect"][2] >= SCREEN[0] - 2,
                        10)

    # Steps.

    def step(self, name, run):
        print(f"--- {name}", flush=True)
        started = time.time()
        try:
            run()
            print(f"    passed ({time.time() - started:.1f} s)", flush=True)
        except (Failure, subprocess.CalledProcessError, KeyError, IndexError) as e:
            shot = os.path.join(self.out, name.replace(" ", "-") + ".png")
            try:
                self.screen().save_png(shot)
            except Exception as shot_error:  # the screen itself may be gone
                shot = f"none ({shot_error})"
            print(f"    FAILED: {e}\n    screen: {shot}", flush=True)
            self.failures.append(name)

    def moves(self, what, rect, seconds, least=40):
        """Waits until at least `least` pixels of rect have changed against the first look."""
        first = self.screen()
        end = time.time() + seconds * PATIENCE
        n = 0
        while time.time() < end:
            time.sleep(1)
            n = first.changed(self.screen(), rect)
            if n >= least:
                return n
        raise Failure(f"{what}: {n} pixels changed in {seconds * PATIENCE:.0f} s, fewer than {least}")


# ---------------------------------------------------------------------------------------------
# The road


def inset(rect, left=0, top=0, right=0, bottom=0):
    return [rect[0] + left, rect[1] + top, rect[2] - right, rect[3] - bottom]


def run(road):
    def connects():
        road.connect_maximised()
        road.sync()
        road.first_look = (time.time(), road.screen())

    def list_is_live():
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        grid = road.panel(s, (LIST_PANEL,), "quote list")
        road.moves("the quote list", grid["rect"], 15, least=200)

    def the_start_chart_follows_the_list():
        # The start page's intraday chart shows the stock of the row the user picks, and moves.
        grid = road.panel(road.state(), (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][4]
        road.click((row["rect"][0] + row["rect"][2]) // 2, (row["rect"][1] + row["rect"][3]) // 2)
        s = road.wait_state("the start page's chart on the picked row's stock",
                            lambda s: any(p["stock"] == row["stock"] for p in road.panels(s, CHART_PANELS)), 10)
        chart = [p for p in road.panels(s, CHART_PANELS) if p["stock"] == row["stock"]][0]
        road.moves("the start page's chart", chart["rect"], 15, least=20)

    def code_from_the_list_opens_its_chart():
        grid = road.panel(road.state(), (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][2]["rect"]
        road.click((row[0] + row[2]) // 2, (row[1] + row[3]) // 2)
        road.open_code(BUSY_CODE)
        road.wait_state(f"the chart page of {BUSY_CODE}", lambda s: road.on_chart_page(s, BUSY_ID), 15)

    def chart_page_is_live():
        s = road.state()
        chart = road.panel(s, CHART_PANELS, "chart")
        header = [chart["rect"][0], chart["rect"][1], chart["rect"][2], chart["rect"][1] + 30]
        others = [p for p in s["panels"] if p["visible"] and p["type"] not in CHART_PANELS and p["stock"] == BUSY_ID
                  and p["rect"][0] >= chart["rect"][2] - 2]
        if not others:
            raise Failure("no panel of the stock beside the chart")
        road.moves("the chart's quote header", header, 20, least=20)
        for p in others:
            road.moves(f"panel type {p['type']} beside the chart", p["rect"], 20, least=20)

    def page_down_changes_every_panel():
        s = road.state()
        chart = road.panel(s, CHART_PANELS, "chart")
        r = chart["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 3)
        before = road.screen()
        followers = [p for p in s["panels"] if p["visible"] and p["stock"] == BUSY_ID]
        road.key("Next")
        road.wait_state("every panel on the next stock", lambda s: all(
            p["stock"] not in (0, BUSY_ID) for p in s["panels"] if p["visible"] and p["stock"] != 0), 5)
        for p in followers:
            rect = inset(p["rect"], 2, 2, 2, 2)
            area = (rect[2] - rect[0]) * (rect[3] - rect[1])
            road.changed_from(f"panel type {p['type']} drawn for the next stock", before, rect, area // 100)

    def today_has_its_day_bar_and_the_index_volume_keeps():
        def day_chart(s):
            c = [p for p in road.panels(s, CHART_PANELS) if p["stock"] == INDEX_ID]
            return c and c[0]["chart"]["kind"] == CHART_DAY and c[0]["chart"]["bars"] > 5
        road.key("F3")
        s = road.wait_state("the index's chart", lambda s: any(p["stock"] == INDEX_ID for p in road.panels(s, CHART_PANELS)), 10)
        chart = road.panel(s, CHART_PANELS, "chart")
        if chart["chart"]["kind"] != CHART_DAY:
            road.key("F5")
        s = road.wait_state("the index's day chart", day_chart, 15)
        c = road.panel(s, CHART_PANELS, "chart")["chart"]
        if c["lastTime"] != s["marketDate"]:
            raise Failure(f"the last day bar is of {c['lastTime']}, not of the trading date {s['marketDate']}")
        if c["volumeBefore"] > 0 and c["lastVolume"] > 3 * c["volumeBefore"]:
            raise Failure(f"today's volume {c['lastVolume']} against {c['volumeBefore']} of the days before")
        road.key("F5")
        road.wait_state("the index's intraday chart",
                        lambda s: road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] == CHART_INTRADAY, 10)
        road.key("F5")
        s = road.wait_state("the index's day chart again", day_chart, 15)
        again = road.panel(s, CHART_PANELS, "chart")["chart"]
        if not 0.8 * c["lastVolume"] <= again["lastVolume"] <= 1.25 * c["lastVolume"] + 1:
            raise Failure(f"the index's volume was {c['lastVolume']} and is {again['lastVolume']} after F5 twice")
        if abs(again["volumeBefore"] - c["volumeBefore"]) > 0.01 * c["volumeBefore"] + 1:
            raise Failure(f"the history's volume was {c['volumeBefore']} and is {again['volumeBefore']} after F5 twice")

    def intraday_button_toggles():
        # 分时 and 日K lead the period buttons at the right of the chart's title strip.
        s = road.state()
        chart = road.panel(s, CHART_PANELS, "chart")
        r = chart["rect"]
        road.click(r[2] - 185, r[1] + 8)
        s = road.wait_state("the 分时 button's chart",
                            lambda s: road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] == CHART_INTRADAY, 10)
        # The intraday page may lay its chart out otherwise than the day chart's page.
        r = road.panel(s, CHART_PANELS, "chart")["rect"]
        road.click(r[2] - 144, r[1] + 8)
        road.wait_state("the 日K button's chart",
                        lambda s: road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] == CHART_DAY, 10)
        road.key("F5")
        road.wait_state("F5's intraday chart",
                        lambda s: road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] == CHART_INTRADAY, 10)
        road.key("F5")
        road.wait_state("F5's day chart", lambda s: road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] == CHART_DAY, 10)

    def initials_open_a_stock():
        s = road.state()
        chart = road.panel(s, CHART_PANELS, "chart")
        r = chart["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 3)
        road.open_code(INITIALS)
        road.wait_state(f"the chart of {INITIALS_ID} by its initials",
                        lambda s: any(p["stock"] == INITIALS_ID for p in road.panels(s, CHART_PANELS)), 10)

    def back_to_the_list():
        # One Escape at a time, each waited for: an Escape too many on the list's page goes back in
        # the page history again, to the page just left.
        for _ in range(6):
            s = road.state()
            if road.panels(s, (LIST_PANEL,)):
                break
            road.key("Escape")
            try:
                road.wait_state("the page after Escape", lambda t: t["page"] != s["page"]
                                or road.panels(t, (LIST_PANEL,)), 5)
            except Failure:
                pass
        return road.wait_state(
            "the quote list again", lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 10)

    def enter_and_double_click_open_a_row():
        grid = road.panel(back_to_the_list(), (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][3]
        road.click((row["rect"][0] + row["rect"][2]) // 2, (row["rect"][1] + row["rect"][3]) // 2)
        road.key("Return")
        road.wait_state(f"Enter on the row of {row['stock']}", lambda s: road.on_chart_page(s, row["stock"]), 10)
        grid = road.panel(back_to_the_list(), (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][5]
        road.click((row["rect"][0] + row["rect"][2]) // 2, (row["rect"][1] + row["rect"][3]) // 2, repeat=2)
        road.wait_state(f"a double click on the row of {row['stock']}", lambda s: road.on_chart_page(s, row["stock"]),
                        10)
        back_to_the_list()

    def page_down_pages_the_list():
        grid = road.panel(back_to_the_list(), (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][1]["rect"]
        road.click((row[0] + row[2]) // 2, (row[1] + row[3]) // 2)
        first = grid["list"]["firstRow"]
        rows = len(grid["list"]["rows"])
        road.key("Next")
        road.wait_state("the list's next page",
                        lambda s: road.panel(s, (LIST_PANEL,), "quote list")["list"]["firstRow"] >= first + rows - 2, 10)
        road.key("Prior")
        road.wait_state("the list's first page",
                        lambda s: road.panel(s, (LIST_PANEL,), "quote list")["list"]["firstRow"] == first, 10)

    def ranking_code_shows_live_lists():
        # The code 81 typed into the main window opens the comprehensive ranking of the Shanghai A
        # shares: nine top-ten lists that the server keeps live.
        road.type("81")
        road.wait_state("the ranking first in the keyboard box",
                        lambda s: s["box"]["rows"][:1] == ["81      上Ａ综合排名"], 10)
        road.key("Return")
        s = road.wait_state("the ranking page", lambda s: road.panels(s, (RANK_PANEL,)), 15)
        grid = road.panel(s, (RANK_PANEL,), "ranking grid")
        road.moves("the ranking lists", grid["rect"], 20, least=100)

    def status_bar_moves():
        status = road.state()["status"]["rect"]
        tickers = [status[0], status[1], status[0] + (status[2] - status[0]) // 3, status[3]]
        road.moves("the status bar's index tickers", tickers, 20, least=10)
        # The clock shows hours and minutes: a look more than a minute after the first one differs.
        clock = [status[2] - 260, status[1], status[2], status[3]]
        seen, first = road.first_look
        road.changed_from("the status bar's clock a minute after the first look", first, clock, 10,
                          max(1.0, seen + 62 - time.time()) / PATIENCE + 5)

    def news_arrives():
        # The maker's first column announces its newest item once, and the announcement is kept.
        end = time.time() + 30 * PATIENCE
        while True:
            with open(road.profile, encoding="utf-8", errors="replace") as f:
                profile = f.read()
            if f"InfoDate={road.state()['marketDate']}" in profile and "InfoTime=" in profile:
                break
            if time.time() > end:
                raise Failure("no information item was announced (System/InfoDate is not the trading date)")
            time.sleep(1)
        # The partner's focus news scroll between the index tickers and the clock.
        status = road.state()["status"]["rect"]
        strip = [status[0] + (status[2] - status[0]) // 3 + 20, status[1], status[2] - 300, status[3]]
        road.moves("the news strip", strip, 20, least=20)

    def the_information_tab_shows_its_columns():
        # The title bar's 资讯 tab opens the information page; its four columns fill from the server.
        tab = [t for t in road.state()["tabs"] if t["text"] == "资讯"]
        if not tab:
            raise Failure("no 资讯 tab in the title bar")
        r = tab[0]["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        s = road.wait_state("the information page's four columns",
                            lambda s: len([p for p in road.panels(s, (INFO_LIST_PANEL,))
                                           if p["info"]["items"] > 0]) == 4, 30)
        columns = sorted((p["info"]["category"], p["info"]["title"]) for p in road.panels(s, (INFO_LIST_PANEL,)))
        if [c for c, _ in columns] != [1, 201, 202, 300] or columns[1][1] != "今 日 新 闻":
            raise Failure(f"the information page shows the columns {columns}")
        # Its rows are drawn: light text on the dark list under the title strip.
        column = [p for p in road.panels(s, (INFO_LIST_PANEL,)) if p["info"]["category"] == 300][0]
        r = column["rect"]
        screen = road.screen()
        lit = sum(1 for y in range(r[1] + 30, min(r[3], r[1] + 100)) for x in range(r[0] + 30, r[2] - 10, 2)
                  if sum((screen.pixel(x, y) >> k) & 0xFF for k in (0, 8, 16)) > 450)
        if lit < 100:
            raise Failure(f"the maker's column shows no rows ({lit} light pixels)")

    def dialog(what, caption, seconds=10):
        return road.dialog(caption, seconds, what)

    control, press = road.control, road.press

    def editing_again(caption):
        # The editing buttons come back when the tree's label edit is done.
        return dialog("the finished edit", caption) if road.wait_state(
            "the editing buttons again", lambda s: any(c["id"] == 1036 and c["enabled"] for d in s.get("dialogs", [])
                                                       if d["caption"] == caption for c in d["controls"]), 10) else None

    def listed_stocks(count):
        grid = road.panel(road.state(), (LIST_PANEL,), "quote list")
        ids = [r["stock"] for r in grid["list"]["rows"] if r["stock"] % 1000000 >= 300000]
        ids = list(dict.fromkeys(ids))
        if len(ids) < count:
            raise Failure(f"the quote list shows {len(ids)} stocks with six-digit codes, fewer than {count}")
        return ids[:count]

    def board_ids(cls, name):
        path = os.path.join(road.home, "program", "Group", cls, name + ".BLK")
        with open(path, "rb") as f:
            data = f.read()
        return [int.from_bytes(data[i:i + 4], "little") for i in range(0, len(data) - 3)]

    def blocks_are_defined():
        stocks = listed_stocks(3)
        road.choose_menu("设置", "板块设置...")
        d = dialog("the 板块定义 dialog", "板块定义")
        press(d, 1036)  # 新建类
        road.sync()
        road.key("ctrl+a")
        road.type("L2Road")
        road.key("Return")
        d = editing_again("板块定义")
        press(d, 1037)  # 新建板块
        road.sync()
        road.key("ctrl+a")
        road.type("Picks")
        road.key("Return")
        d = editing_again("板块定义")
        for stock in stocks:
            code = f"{stock % 1000000:06d}"
            road.type(code[0])  # the first character opens the keyboard wizard
            road.wait_state("the keyboard wizard", lambda s: any(c["id"] == 1049 for d in s.get("dialogs", [])
                                                                 for c in d["controls"]), 10)
            road.type(code[1:])
            road.sync()
            road.key("Return")
            road.sync()
        d = road.wait_state("three stocks in the block", lambda s: any(
            c["id"] == 1117 and c["text"] == "3支股票" for d in s.get("dialogs", []) for c in d["controls"]), 10)
        road.screen().save_png(os.path.join(road.out, "block-definition.png"))
        saved = board_ids("L2Road", "Picks")
        missing = [i for i in stocks if i not in saved]
        if missing:
            raise Failure(f"the block file lacks {missing}")
        d = dialog("the 板块定义 dialog", "板块定义")
        press(d, 1118)  # 确  定
        road.wait_state("the dialog closed", lambda s: not any(d["caption"] == "板块定义" for d in s.get("dialogs", [])),
                        10)

    def twelve_stocks_join_the_watch_list():
        stocks = listed_stocks(12)
        # The watch list of a new profile holds the two indices only, under its button 创建自选.
        tab = [t for t in road.state()["tabs"] if t["text"] == "自选"][0]["rect"]
        road.click((tab[0] + tab[2]) // 2, (tab[1] + tab[3]) // 2)
        s = road.wait_state("the watch list's 创建自选", lambda s: any(
            p["list"].get("createButton") for p in road.panels(s, (LIST_PANEL,))), 15)
        button = [p for p in road.panels(s, (LIST_PANEL,)) if p["list"].get("createButton")][0]["list"]["createButton"]
        road.click((button[0] + button[2]) // 2, (button[1] + button[3]) // 2)
        d = dialog("the 添加自选股 dialog", "添加自选股")
        r = control(d, 1161)["rect"]
        road.click(r[0] + 150, (r[1] + r[3]) // 2)  # the second tab, 批量添加股票
        d = road.wait_state("the batch tab", lambda s: any(
            c["id"] == 1 and c["visible"] for d in s.get("dialogs", []) if d["caption"] == "添加自选股"
            for c in d["controls"]), 10)
        for stock in stocks:  # the keyboard stays in the stock search
            road.type(f"{stock % 1000000:06d}")
            road.sync()
            road.key("Return")
            road.sync()
        road.screen().save_png(os.path.join(road.out, "add-watch-list.png"))
        d = dialog("the 添加自选股 dialog", "添加自选股")
        if not control(d, 1)["enabled"]:
            raise Failure("保存 is not enabled after twelve picks")
        press(d, 1)  # 保存
        road.wait_state("the dialog closed", lambda s: not any(d["caption"] == "添加自选股" for d in s.get("dialogs", [])),
                        10)
        saved = board_ids("自定义板块", "自选股")
        missing = [i for i in stocks if i not in saved]
        if missing:
            raise Failure(f"the watch list lacks {len(missing)} of the twelve stocks: {missing}")

    def reconnects():
        road.sim.stop()
        road.wait_state("the lost connection", lambda s: s["connection"] != 4, 30)
        time.sleep(5)
        road.sim.start()
        road.wait_state("the session again", lambda s: s["connection"] == 4, 60)
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        road.moves("the quote list after reconnecting", road.panel(s, (LIST_PANEL,), "quote list")["rect"], 20,
                   least=200)

    steps = [
        ("connects", connects),
        ("the list is live", list_is_live),
        ("the start page's chart follows the list", the_start_chart_follows_the_list),
        ("a code typed at the list opens its chart", code_from_the_list_opens_its_chart),
        ("the chart page is live", chart_page_is_live),
        ("PageDown changes every panel", page_down_changes_every_panel),
        ("initials open a stock", initials_open_a_stock),
        ("分时, 日K and F5 switch the chart", intraday_button_toggles),
        ("the day bar of today and the index volume", today_has_its_day_bar_and_the_index_volume_keeps),
        ("Esc leads back to the list", back_to_the_list),
        ("Enter and a double click open a row", enter_and_double_click_open_a_row),
        ("PageDown pages the list", page_down_pages_the_list),
        ("the status bar moves", status_bar_moves),
        ("news arrives", news_arrives),
        ("blocks are defined with their stocks", blocks_are_defined),
        ("twelve stocks join the watch list", twelve_stocks_join_the_watch_list),
        ("reconnects after the server was gone", reconnects),
        ("the 资讯 tab shows the information columns", the_information_tab_shows_its_columns),
        ("81 shows nine live ranking lists", ranking_code_shows_live_lists),
    ]
    for name, step in steps:
        road.step(name, step)
        if name == "connects" and road.failures:
            break


def main(drive=run, works="the main road works", prepare=None):
    """Parses the command line, starts the processes, drives them with drive(road) and stops them;
    prepare(road), when given, sets the road up before anything starts."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--quotarium", required=True)
    parser.add_argument("--quotesim", required=True)
    parser.add_argument("--daf", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--skinpack", help="the skin packer, for roads that make a skin of their own")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xwd"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing (scripts/setup installs it)")
            return 1
    road = Road(args)
    if prepare is not None:
        prepare(road)
    try:
        road.start()
        drive(road)
    except Failure as e:
        print(f"FAILED: {e}")
        road.failures.append("start")
    finally:
        road.stop()
    if road.failures:
        print(f"{len(road.failures)} step(s) failed: {', '.join(road.failures)}")
        return 1
    print(works)
    return 0


if __name__ == "__main__":
    sys.exit(main())
