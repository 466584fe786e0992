#!/usr/bin/env python3
"""The price ladders, the chip distribution and the replay of the trading day, driven as a person
does it: the real quotarium against the real quotesim (its clock in the afternoon) on an X server of
its own. A busy share's Level-2 K-line page shows the book's ladder, the queue ladder and the chip
distribution filling live; 行情回放 opens the replay control, whose buttons start, pause, go back ten
minutes, to the start and forward to 10:30, where the intraday page replays too; closing it ends the
replay. The screenshots are kept in DIR as replay_*.png.

    replay_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys
import time

import main_road
from main_road import BUSY_CODE, BUSY_ID, CHART_PANELS, Failure

DEPTH_MATRIX, QUEUE_MATRIX, CHIP, TICK_LIST, FRAME = 105, 107, 120, 102, 100
PLAY, FIRST, BACK, FORWARD, LAST = 1092, 1093, 1094, 1095, 1096
CHART_INTRADAY = 2


def stepped(hhmmss, step):
    """The replay clock after a step, kept in the trading hours as the page view keeps it."""
    total = max(0, hhmmss // 10000 * 3600 + hhmmss // 100 % 100 * 60 + hhmmss % 100 + step)
    t = total // 3600 * 10000 + total // 60 % 60 * 100 + total % 60
    if t < 93000:
        return 93000
    if 113000 <= t < 130000:
        return 113000 if step <= 0 else 130000
    return min(t, 150000)


def run(road):
    def connects():
        road.session()
        x, y, w, h = road.main_window()
        road.click(x + w - 51, y + 14)
        road.wait_state("the maximised window",
                        lambda s: s["status"]["rect"] and s["status"]["rect"][2] >= main_road.SCREEN[0] - 2, 10)
        road.sync()

    def the_level2_page_fills_live():
        road.open_code(BUSY_CODE)
        s = road.wait_state(f"the page of {BUSY_CODE} with the book's ladder and the chip distribution",
                            lambda s: road.panels(s, (DEPTH_MATRIX,)) and road.panels(s, (CHIP,))
                            and any(p["stock"] == BUSY_ID for p in road.panels(s, CHART_PANELS)), 20)
        # The ladder moves live once it is drawn with the day's trades.
        s = road.wait_state("the book's ladder drawn with its trades", lambda s: any(
            p["ladder"]["tradeRows"] > 0 for p in road.panels(s, (DEPTH_MATRIX,))), 20)
        road.sync()
        road.moves("the book's ladder", road.panel(s, (DEPTH_MATRIX,), "book ladder")["rect"], 20, least=20)
        # The chip distribution lies at the chart's prices: red and green rows.
        chip = road.panel(s, (CHIP,), "chip distribution")["rect"]

        def red_and_green(shot):
            rise = fall = 0
            for y in range(chip[1], chip[3], 2):
                for x in range(chip[0], chip[2], 2):
                    c = shot.pixel(x, y)
                    r, g, b = c & 0xFF, c >> 8 & 0xFF, c >> 16
                    rise += 1 if r > 180 and g < 90 and b < 90 else 0
                    fall += 1 if g > 150 and r < 90 and b < 90 else 0
            if rise < 30 or fall < 30:
                raise Failure(f"the chip distribution shows {rise} rise and {fall} fall pixels")

        road.shows("the chip distribution drawn", red_and_green, 10)
        # "五档" of the frame under the book shows its second sub-panel: the queue ladder.
        def inside(inner, outer):
            return all(inner[i] >= outer[i] for i in (0, 1)) and all(inner[i] <= outer[i] for i in (2, 3))

        frames = [p for p in road.panels(s, (FRAME,))
                  if any(inside(t["rect"], p["rect"]) for t in road.panels(s, (TICK_LIST,)))]
        if not frames:
            raise Failure("no panel frame shows the tick trades")
        f = frames[0]["rect"]
        road.click(f[0] + 62, f[1] + 13)
        s = road.wait_state("the queue ladder", lambda s: road.panels(s, (QUEUE_MATRIX,)), 10)
        road.moves("the queue ladder", road.panel(s, (QUEUE_MATRIX,), "queue ladder")["rect"], 20, least=20)
        road.screen().save_png(os.path.join(road.out, "replay_live.png"))

    def control(s, ident):
        for d in s["dialogs"]:
            if d["caption"].startswith("回放"):
                for c in d["controls"]:
                    if c["id"] == ident:
                        return c["rect"]
        raise Failure(f"no control {ident} on the replay control: {s['dialogs']}")

    def press(ident):
        r = control(road.state(), ident)
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)

    def caption(s):
        return next((d["caption"] for d in s["dialogs"] if d["caption"].startswith("回放")), None)

    def the_control_starts_and_pauses():
        road.choose_menu("工具", "行情回放")
        road.wait_state("the replay control", lambda s: caption(s) is not None, 10)
        press(PLAY)
        s = road.wait_state("the replay running", lambda s: s["replay"]["mode"] and s["replay"]["running"], 10)
        start = s["replay"]["time"]
        s = road.wait_state("the clock on", lambda s: s["replay"]["time"] >= start + 60, 15)
        press(PLAY)
        s = road.wait_state("the replay paused", lambda s: not s["replay"]["running"], 10)
        paused = s["replay"]["time"]
        time.sleep(2)  # a clock that stands still shows nothing to wait for: it is watched this long
        if road.state()["replay"]["time"] != paused:
            raise Failure("the clock went on while paused")
        road.wait_state("the clock in the caption", lambda s: caption(s) == "回放%d:%02d:%02d" % (
            paused // 10000, paused // 100 % 100, paused % 100), 5)
        # The ladders show no figures while the page replays: the book's is its frame's background.
        s = road.state()
        for chart in road.panels(s, CHART_PANELS):
            if chart["chart"]["replayTime"] != paused:
                raise Failure(f"a chart replays at {chart['chart']['replayTime']}, the clock is {paused}")
        for ticks in road.panels(s, (TICK_LIST,)):
            if ticks["ticks"]["lastTime"] > paused:
                raise Failure(f"the tick list shows {ticks['ticks']['lastTime']} at {paused}")
        road.screen().save_png(os.path.join(road.out, "replay_paused.png"))

    def back_ten_minutes_and_on_to_1030():
        before = road.state()["replay"]["time"]
        press(BACK)
        road.wait_state(f"ten minutes back from {before}", lambda s: s["replay"]["time"] == stepped(before, -600), 10)
        press(FIRST)
        road.wait_state("the start of the day", lambda s: s["replay"]["time"] == 93000, 10)
        for _ in range(6):
            t = road.state()["replay"]["time"]
            press(FORWARD)
            road.wait_state(f"ten minutes on from {t}", lambda s: s["replay"]["time"] == stepped(t, 600), 10)
        s = road.wait_state("the clock at 10:30", lambda s: s["replay"]["time"] == 103000, 5)
        # F5 takes the intraday page of the stock, which replays at the same clock.
        chart = road.panel(s, CHART_PANELS, "chart")["rect"]
        road.click((chart[0] + chart[2]) // 2, (chart[1] + chart[3]) // 3)
        road.key("F5")
        s = road.wait_state("the intraday page at 10:30", lambda s: any(
            p["chart"]["kind"] == CHART_INTRADAY and p["chart"]["replayTime"] == 103000
            and p["chart"]["lastValidTime"] % 10000 == 1030 for p in road.panels(s, CHART_PANELS)), 15)
        road.wait_state("the caption at 10:30", lambda s: caption(s) == "回放10:30:00", 5)
        # Live trades keep coming meanwhile: the tick list shows none of them.
        market = road.state()["marketTime"]
        road.wait_state("the live market's next quotes", lambda s: s["marketTime"] != market, 20)
        s = road.sync()
        for ticks in road.panels(s, (TICK_LIST,)):
            if ticks["ticks"]["lastTime"] > 103000:
                raise Failure(f"the tick list shows {ticks['ticks']['lastTime']} at 10:30")
        road.screen().save_png(os.path.join(road.out, "replay_1030.png"))

    def closing_ends_the_replay():
        press(LAST)
        road.wait_state("the end of the day", lambda s: s["replay"]["time"] == 150000, 10)
        road.key("Escape")
        s = road.wait_state("the replay over", lambda s: not s["replay"]["mode"] and caption(s) is None, 10)

        def live(s):
            intraday = [p for p in road.panels(s, CHART_PANELS) if p["chart"]["kind"] == CHART_INTRADAY]
            return all(p["chart"]["replayTime"] == 0 for p in road.panels(s, CHART_PANELS)) and not (
                intraday and intraday[0]["chart"]["lastValidTime"] % 10000 <= 1030)

        s = road.state_when(live, 10)
        for chart in road.panels(s, CHART_PANELS):
            if chart["chart"]["replayTime"] != 0:
                raise Failure("a chart still replays")
        intraday = [p for p in road.panels(s, CHART_PANELS) if p["chart"]["kind"] == CHART_INTRADAY]
        if intraday and intraday[0]["chart"]["lastValidTime"] % 10000 <= 1030:
            raise Failure(f"the intraday chart did not come back live: {intraday[0]['chart']}")
        road.screen().save_png(os.path.join(road.out, "replay_over.png"))

    road.step("the quote session", connects)
    road.step("the Level-2 page's ladders and chip distribution fill live", the_level2_page_fills_live)
    road.step("the replay control starts and pauses", the_control_starts_and_pauses)
    road.step("back ten minutes, to the start and on to 10:30", back_ten_minutes_and_on_to_1030)
    road.step("closing the control ends the replay", closing_ends_the_replay)


if __name__ == "__main__":
    # quotesim's clock in the afternoon: the morning is there to replay.
    main_road.SESSION_START = "143000"
    sys.exit(main_road.main(run, "the price ladders, the chip distribution and the replay work"))
