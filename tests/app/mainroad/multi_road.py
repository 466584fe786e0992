#!/usr/bin/env python3
"""Many charts at once, driven as a person does it: the real quotarium against the real quotesim
on an X server of its own. From the quote list "&D:多股同列" opens the multi-stock page over the
list's board, "9股同列" gives it nine live intraday cells; Page Down pages the board and F8 ("08") switches every cell
to day bars. The market overview shows the common indices, and its next button slides them by. The
screenshots are kept in DIR as multi_page.png, multi_paged.png, multi_day.png, carousel.png and
carousel_slid.png.

    multi_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from drawing_road import connect
from main_road import LIST_PANEL, CHART_DAY, CHART_INTRADAY, Failure, inset

MULTI_PAGE = 901
CELL = 118
CAROUSEL = 31
# The carousel frame's next button: 2 pixels in from the right, its middle 12 pixels above the
# frame's.
NEXT_FROM_RIGHT = 2


def cells(road, s):
    return [p for p in road.panels(s, (CELL,)) if p["visible"]]


def run(road):
    def connects():
        connect(road)

    def list_opens_the_multi_stock_page():
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        grid = road.panel(s, (LIST_PANEL,), "quote list")
        row = grid["list"]["rows"][1]["rect"]
        road.click((row[0] + row[2]) // 2, (row[1] + row[3]) // 2)
        road.choose_menu("画面", "多股同列")
        road.wait_state("four cells of the board on page 901", lambda s: s["page"].endswith(f"{MULTI_PAGE}.CHT") and len(
            [c for c in cells(road, s) if c["stock"] != 0]) == 4, 30)
        # 9股同列 of the page's menu, in layout-edit mode.
        r = cells(road, road.state())[0]["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2, button=3)
        road.choose_popup("9股同列", "the multi-stock page's menu")
        s = road.wait_state("nine live intraday cells", lambda s: len(
            [c for c in cells(road, s) if c["stock"] != 0 and c["chart"]["kind"] == CHART_INTRADAY
             and c["chart"]["bars"] > 10]) == 9, 30)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "multi_page.png"))
        first = cells(road, s)[0]
        road.moves("the first cell", inset(first["rect"], 2, 2, 2, 2), 20, least=10)

    def page_down_pages_the_board():
        s = road.state()
        before = sorted(c["stock"] for c in cells(road, s))
        r = cells(road, s)[4]["rect"]
        road.click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        road.key("Next")
        s = road.wait_state("nine other stocks", lambda s: sorted(c["stock"] for c in cells(road, s)) != before
                            and all(c["stock"] not in before for c in cells(road, s) if c["stock"] != 0), 15)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "multi_paged.png"))

    def shortcut_switches_every_cell():
        road.key("F8")  # the shortcut "08": the next period, from today's minutes the day bars
        road.wait_state("nine cells on day bars", lambda s: len(cells(road, s)) == 9 and all(
            c["chart"]["kind"] == CHART_DAY and (c["stock"] == 0 or c["chart"]["bars"] > 20) for c in cells(road, s)),
            30)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "multi_day.png"))

    def the_common_indices_slide_by():
        road.choose_menu("画面", "市场全景 - 中小板")
        s = road.wait_state("the market overview with the carousel",
                            lambda s: any(p["visible"] for p in road.panels(s, (CAROUSEL,))), 20)
        frame = road.panel(s, (CAROUSEL,), "carousel")
        r = frame["rect"]
        page = frame["carousel"]["page"]
        road.sync()
        before = road.screen()
        before.save_png(os.path.join(road.out, "carousel.png"))
        middle = (r[1] + r[3]) // 2 - 12
        road.click(r[2] - NEXT_FROM_RIGHT - 6, middle)
        road.wait_state("the carousel slid to the next indices", lambda s: road.panel(s, (CAROUSEL,), "carousel")[
            "carousel"]["page"] != page and not road.panel(s, (CAROUSEL,), "carousel")["carousel"]["sliding"], 10)
        road.sync()
        after = road.screen()
        after.save_png(os.path.join(road.out, "carousel_slid.png"))
        band = inset(r, 40, 4, 40, 20)
        n = before.changed(after, band)
        if n < 500:
            raise Failure(f"the carousel did not slide ({n} pixels changed)")

    road.step("the quote session", connects)
    road.step("&D:多股同列 opens nine live cells", list_opens_the_multi_stock_page)
    road.step("Page Down pages the board", page_down_pages_the_board)
    road.step("F8 switches every cell", shortcut_switches_every_cell)
    road.step("the common indices slide by", the_common_indices_slide_by)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "many charts at once work", main_road.layout_edit))
