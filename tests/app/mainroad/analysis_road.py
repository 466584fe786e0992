#!/usr/bin/env python3
"""The stock doctor's scores from the analysis cache, as a person sees them: a real memcached,
seeded by the real quotesim with its market's analysis documents and dot scores, and the real
quotarium on an X server of its own, pointed at that memcached by the shared folder's qshost.ini.
On the 行情 tab's quote list the header menu's 股票医生 puts 综评 and 诊断评级 in place of two
columns the list is not sorted by; their cells must show each stock's row of "sdstockscore" as the memcached holds it. The
screenshots are kept in DIR as analysis_*.png.

    analysis_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import socket
import subprocess
import sys
import time

import main_road
from main_road import Failure, LIST_PANEL

SCORE, GRADE = -8004, -8008  # 综评 and 诊断评级


class Memcached:
    """memcached on a free loopback port, as nobody when the road runs as root."""

    def __init__(self):
        self.process = None
        self.port = 0

    def start(self):
        for _ in range(4):  # a free port found a moment ago may be taken by another test by then
            self.port = main_road.free_port()
            user = ["-u", "nobody"] if os.geteuid() == 0 else []
            self.process = subprocess.Popen(["memcached", "-l", "127.0.0.1", "-p", str(self.port), *user],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            end = time.time() + 10
            while time.time() < end and self.process.poll() is None:
                try:
                    socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                    return
                except OSError:
                    time.sleep(0.05)
            self.stop()
        raise Failure("memcached did not start (scripts/setup installs it)")

    def get(self, key):
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
            s.sendall(f"get {key}\r\n".encode())
            data = b""
            while not data.endswith(b"END\r\n"):
                chunk = s.recv(1 << 16)
                if not chunk:
                    break
                data += chunk
        if not data.startswith(b"VALUE "):
            return None
        head, _, rest = data.partition(b"\r\n")
        return rest[:int(head.split()[3])].decode("utf-8")

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait(30)
        self.process = None


def prepare(road):
    """memcached first, quotesim told to seed it, and the shared folder's qshost.ini naming it."""
    cache = Memcached()
    cache.start()
    road.cache = cache
    memcached = ["--memcached", f"127.0.0.1:{cache.port}"]
    road.sim.args += memcached
    use_ports = road.sim.use_ports

    def ports_and_cache(port, news_port):
        use_ports(port, news_port)
        road.sim.args += memcached

    road.sim.use_ports = ports_and_cache
    launch, stop = road.launch, road.stop

    def launch_with_hosts():
        with open(os.path.join(road.home, "program", "qshost.ini"), "w", newline="\r\n") as f:
            f.write(f"[Host]\nQSCount=1\nQSIP1=127.0.0.1\nQSPort1={cache.port}\n")
        launch()

    def stop_all():
        stop()
        cache.stop()

    road.launch, road.stop = launch_with_hosts, stop_all


def run(road):
    state = {}

    def centre(rect):
        return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2

    def the_list(s=None):
        return road.panel(s or road.state(), (LIST_PANEL,), "quote list")

    def connects():
        road.connect_maximised()
        road.sync()

    def the_market_tab_shows_its_list():
        tab = [t for t in road.state()["tabs"] if t["text"] == "行情"][0]
        road.click(*centre(tab["rect"]))
        road.wait_state("the quote list of 行情 with rows", lambda s: s["page"].endswith("/5000.CHT") and any(
            p["list"]["rows"] and p["list"]["columns"] for p in road.panels(s, (LIST_PANEL,))), 30)

    def pick_doctor_column(text, field):
        """The header's menu on a column after the code that the list is not sorted by, 股票医生, then
        the field: it takes that column's place."""
        lst = the_list()["list"]
        free = [c for c in lst["columns"][3:] if c["column"] != lst["sortColumn"] and c["field"] not in (SCORE, GRADE)]
        header = free[0]["header"]
        road.click(*centre(header), button=3)
        items = road.menu("the header menu")
        doctor = [i for i in items if i["text"] == "股票医生"]
        if not doctor:
            raise Failure(f"no 股票医生 in the header menu: {[i['text'] for i in items]}")
        road.xdotool("mousemove", *map(str, centre(doctor[0]["rect"])))
        s = road.wait_state("the 股票医生 sub-menu", lambda s: any(i["text"] == text for i in s.get("menu") or []), 10)
        road.click(*centre([i for i in s["menu"] if i["text"] == text][0]["rect"]))
        s = road.wait_state(f"the column {text}", lambda s: any(
            c["field"] == field for c in the_list(s)["list"]["columns"]), 10)
        shown = [c for c in the_list(s)["list"]["columns"] if c["field"] == field][0]
        if shown["title"] != text:
            raise Failure(f"the column of field {field} is titled {shown['title']!r}")

    def doctor_adds_the_overall_score_and_the_grade():
        pick_doctor_column("综评", SCORE)
        pick_doctor_column("诊断评级", GRADE)
        road.sync()

    def seeded_rows():
        text = road.cache.get("sdstockscore")
        if not text:
            raise Failure("the memcached holds no sdstockscore")
        rows = {}
        for row in text.split("|"):
            fields = row.split(",")
            if len(fields) == 10:
                rows[int(fields[0])] = fields
        return rows

    def cells_equal_the_seeded_rows():
        seeded = seeded_rows()

        def mismatches(s):
            """Rows whose cells differ from their seeded row, and how many rows carry a seeded one."""
            wrong, matched = [], 0
            for row in the_list(s)["list"]["rows"]:
                doctor = row.get("doctor")
                if doctor is None:
                    return ["rows without their scores"], 0
                fields = seeded.get(row["stock"] % 1000000) if row["stock"] // 1000000 <= 1 else None
                if fields is None:
                    if doctor["scores"][4] != 0 or doctor["gradeText"]:
                        wrong.append((row["stock"], doctor))
                    continue
                v = doctor["scores"][4]
                cell = f"{v // 100}.{v % 100 // 10}"
                if cell != fields[5] or doctor["gradeText"] != fields[9]:
                    wrong.append((row["stock"], cell, doctor["gradeText"], fields[5], fields[9]))
                else:
                    matched += 1
            return wrong, matched

        s = road.state_when(lambda s: not mismatches(s)[0] and mismatches(s)[1] >= 5, 60)
        wrong, matched = mismatches(s)
        if wrong or matched < 5:
            raise Failure(f"{matched} rows match their seeded scores; differing: {wrong[:5]}")
        state["matched"] = [r["stock"] for r in the_list(s)["list"]["rows"] if "doctor" in r][:3]
        print(f"    {matched} rows show their seeded 综评 and 诊断评级", flush=True)
        road.xdotool("mousemove", "800", str(main_road.SCREEN[1] - 60))
        road.sync()
        lst = the_list()
        road.settled("the quote list", lst["rect"], 10)
        road.screen().save_png(os.path.join(road.out, "analysis_doctor_columns.png"))
        road.screen().save_png(os.path.join(road.out, "analysis_list.png"), lst["rect"])

    steps = [
        ("connects", connects),
        ("the 行情 tab shows its quote list", the_market_tab_shows_its_list),
        ("股票医生 puts 综评 and 诊断评级 on the list", doctor_adds_the_overall_score_and_the_grade),
        ("the cells show the seeded dot scores", cells_equal_the_seeded_rows),
    ]
    for name, step in steps:
        road.step(name, step)
        if road.failures:
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the analysis road works", prepare))
