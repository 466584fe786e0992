#!/usr/bin/env python3
"""The keys and the typed codes, driven as a person does it: the real quotarium against the real
quotesim on an X server of its own. Typed into the main window, "81" lists the comprehensive ranking
of the Shanghai A shares first and Enter opens it live on page 777; a share's code (600002, the
first Shanghai share of quotesim's market) opens its chart page, where + puts it on the watch list.
On its intraday page 周K and 30分 open the K-line page in weeks and in 30 minutes, and 分时 there
comes back; there F1 opens the share's tick trades, F2 its price table and F10 its company
information. "06" opens the watch list's quote page with the share. The screenshots are kept in
DIR as keys_*.png.

    keys_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import CHART_DAY, CHART_INTRADAY, CHART_PANELS, LIST_PANEL, RANK_PANEL, Failure

SHARE_CODE, SHARE_ID = "600002", 600002
TICK_LIST, PRICE_TABLE, COMPANY = 102, 104, 12
CHART_MINUTES = 3
RANKING_ROW = "81      上Ａ综合排名"
SHANGHAI_A = 1  # the system board the ranking 81 ranks


def centre(r):
    return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


def page_is(s, number):
    return s["page"].replace("\\", "/").endswith(f"/{number}.CHT")


def run(road):
    def shot(name):
        road.screen().save_png(os.path.join(road.out, f"keys_{name}.png"))

    def type_code(code, first_row):
        """Types the code into the main window and waits until the box's drop-down shows a first row
        that first_row accepts."""
        road.type(code)
        road.wait_state(f"the box's first row for {code}",
                        lambda s: s["box"]["dropDown"] and s["box"]["rows"] and first_row(s["box"]["rows"][0]), 10)

    def focus_page(s):
        """The keyboard to the page: a click in the upper part of its biggest panel."""
        r = max((p for p in s["panels"] if p["visible"]),
                key=lambda p: (p["rect"][2] - p["rect"][0]) * (p["rect"][3] - p["rect"][1]))["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 3)

    def chart(s):
        found = [p for p in road.panels(s, CHART_PANELS) if p["stock"] == SHARE_ID]
        return found[0] if found else None

    def connects():
        road.connect_maximised()
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        row = road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"][1]["rect"]
        road.click(*centre(row))

    def ranking_code():
        type_code("81", lambda row: row == RANKING_ROW)
        shot("typed_81")
        road.key("Return")
        s = road.wait_state("page 777 on the ranking of 上证Ａ股", lambda s: page_is(s, 777) and any(
            p["board"]["type"] == SHANGHAI_A for p in road.panels(s, (RANK_PANEL,))), 15)
        grid = road.panel(s, (RANK_PANEL,), "ranking grid")
        road.moves("the ranking lists", grid["rect"], 20, least=100)
        shot("ranking_81")

    def watch_list_code():
        type_code("06", lambda row: row.startswith("06      自选股"))
        road.key("Return")
        # The share that + put on the watch list, live.
        s = road.wait_state("page 555 on the watch list with the share", lambda s: page_is(s, 555) and any(
            p["board"]["name"] == "自选股" and any(r["stock"] == SHARE_ID for r in p["list"]["rows"])
            for p in road.panels(s, (LIST_PANEL,))), 15)
        row = [r for r in road.panel(s, (LIST_PANEL,), "quote list")["list"]["rows"] if r["stock"] == SHARE_ID][0]
        road.moves("the watch list's row", row["rect"], 20, least=10)
        shot("watch_list_06")

    def share_code():
        type_code(SHARE_CODE, lambda row: row.startswith(SHARE_CODE + "  "))
        road.key("Return")
        s = road.wait_state(f"the chart page of {SHARE_CODE}",
                            lambda s: road.on_chart_page(s, SHARE_ID) and chart(s)["chart"]["bars"] > 0, 15)
        road.moves("the share's chart", chart(s)["rect"], 20, least=20)
        shot("share")
        # + on a stock page puts the page's stock on the watch list.
        focus_page(s)
        road.key("KP_Add")

    def function_keys():
        cases = [("F1", 1000, TICK_LIST), ("F2", 1100, PRICE_TABLE), ("F10", 666, COMPANY)]
        for key, page, panel in cases:
            focus_page(road.state())
            road.key(key)

            def shown(s):
                return page_is(s, page) and any(p["stock"] == SHARE_ID for p in road.panels(s, (panel,)))

            s = road.wait_state(f"{key}: page {page} of {SHARE_CODE}", shown, 15)
            if panel == TICK_LIST:
                s = road.wait_state("the share's trades", lambda s: any(
                    p["ticks"]["count"] > 0 for p in road.panels(s, (TICK_LIST,)) if p["stock"] == SHARE_ID), 20)
                road.moves("the tick trades", road.panel(s, (TICK_LIST,), "tick list")["rect"], 20, least=20)
            elif panel == COMPANY:
                road.wait_state("the company's sections", lambda s: any(
                    p["company"]["sections"] > 0 for p in road.panels(s, (COMPANY,))), 20)
            else:
                road.moves("the price table", road.panel(s, (panel,), "price table")["rect"], 20, least=20)
            shot(f"{key}_{page}")

    def button(s, text):
        found = [b for b in chart(s)["chart"]["buttons"] if b["text"] == text]
        if not found:
            raise Failure(f"no {text} on the chart's title strip")
        return centre(found[0]["rect"])

    def periods():
        # From the share's chart page to its intraday page, then to the K-line page and back.
        s = road.wait_state(f"the chart page of {SHARE_CODE}", lambda s: road.on_chart_page(s, SHARE_ID), 5)
        cases = [("分时", 444, CHART_INTRADAY, 0), ("周K", 455, CHART_DAY, 2), ("分时", 444, CHART_INTRADAY, 0),
                 ("30分", 455, CHART_MINUTES, 30), ("分时", 444, CHART_INTRADAY, 0)]
        for text, page, kind, sub in cases:
            road.click(*button(s, text))

            def shown(s):
                c = chart(s)
                return page_is(s, page) and c is not None and c["chart"]["kind"] == kind and c["chart"]["sub"] == sub \
                    and c["chart"]["bars"] > 0

            s = road.wait_state(f"{text}: page {page} in kind {kind}, {sub}", shown, 15)
            shot(f"period_{page}_{kind}_{sub}")

    road.step("the quote session", connects)
    road.step("81 lists its ranking first and opens it", ranking_code)
    road.step("a share's code opens its chart", share_code)
    road.step("周K and 30分 open the K-line page in their period", periods)
    road.step("F1, F2 and F10 open the share's pages", function_keys)
    road.step("06 opens the watch list", watch_list_code)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the keys and the typed codes work"))
