#!/usr/bin/env python3
"""A trading-system test as a person reads it: the real quotarium against the real quotesim on an X
server of its own. A probe window downloads the day bars of 全部股票 as the data download asks for
them, tests the shipped MA cross system over them with every stock in one account, and shows the
report, the summary and the settings in rich edits (labels black, values blue and red) beside the
result and transaction lists. The screenshots are kept in DIR as systest_*.png.

    systest_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import LIST_PANEL, Failure


def colours(screen, rect):
    """How many pixels of rect are black, blue and red text."""
    left, top, right, bottom = screen.clip(rect)
    black = blue = red = 0
    for y in range(top, bottom):
        for x in range(left, right):
            c = screen.pixel(x, y)
            r, g, b = c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF
            if r < 60 and g < 60 and b < 60:
                black += 1
            elif b > 180 and r < 80 and g < 80:
                blue += 1
            elif r > 180 and g < 80 and b < 80:
                red += 1
    return black, blue, red


def run(road):
    state = {}

    def connects():
        road.session()
        # The code list is in once the quote list shows its rows: only then is 全部股票 the market.
        road.wait_state("the quote list with rows",
                        lambda s: any(len(p["list"]["rows"]) > 12 for p in road.panels(s, (LIST_PANEL,))), 60)

    def the_test_runs_over_all_stocks():
        with open(road.command_file + ".new", "w") as f:
            f.write("systest\n")
        os.replace(road.command_file + ".new", road.command_file)
        road.wait_state("the probe window", lambda s: s.get("sysTest"), 20)
        try:
            s = road.wait_state("the test done", lambda s: s["sysTest"]["phase"] in ("done", "failed"), 300)
        except Failure as e:  # where the download and the import stand
            t = road.state().get("sysTest") or {}
            raise Failure(f"{e}; phase {t.get('phase')}, applied {t.get('applied')} of {t.get('stocks')}, "
                          f"downloading {t.get('downloading')}")
        t = s["sysTest"]
        if t["phase"] != "done":
            raise Failure(f"the test did not complete: {t}")
        if t["stocks"] < 1000 or t["transactions"] < 100:
            raise Failure(f"too small a test: {t}")
        if t["results"]["rows"] != t["stocks"] + 1:
            raise Failure(f"{t['results']['rows']} result rows for {t['stocks']} stocks and the summary")
        if t["trades"]["rows"] != t["transactions"]:
            raise Failure(f"{t['trades']['rows']} rows for {t['transactions']} transactions")
        state["test"] = t

    def the_report_shows_black_labels_and_blue_and_red_values():
        def coloured(screen):
            for part, least_red in (("report", 40), ("summary", 0)):
                black, blue, red = colours(screen, state["test"][part])
                if black < 500 or blue < 500 or red < least_red:
                    raise Failure(f"the {part}: {black} black, {blue} blue and {red} red pixels")

        screen = road.shows("the report and the summary drawn", coloured, 10)
        screen.save_png(os.path.join(road.out, "systest_report.png"))

    def the_transaction_list_scrolls_to_its_sales():
        r = state["test"]["trades"]["rect"]
        road.click((r[0] + r[2]) // 2, r[1] + 40)
        road.key("End")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "systest_trades.png"))

    road.step("the quote session", connects)
    road.step("the MA cross system runs over 全部股票 in one account", the_test_runs_over_all_stocks)
    road.step("the report shows black labels and blue and red values",
              the_report_shows_black_labels_and_blue_and_red_values)
    road.step("End shows the last transactions", the_transaction_list_scrolls_to_its_sales)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the system test's report texts and lists work"))
