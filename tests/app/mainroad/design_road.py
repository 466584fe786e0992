#!/usr/bin/env python3
"""The page designer's road, driven as a person does it: the real quotarium against the real quotesim
on an X server of its own, in layout-edit mode. On the start page the quote list's cell becomes a
slide tab holding a live quote list and an intraday chart (the command file's "fill-slide-tabs" fills
it as the screening panel would); a click on the closed list's bar slides the chart's bar down and
opens the list. The news list's cell becomes a tab panel, "添加按钮" adds a button through "添加tab按钮", the page is
saved, and after a restart the button is still there. The screenshots are kept in DIR as
slide_chart.png, slide_list.png, tab_dialog.png, tab_button.png and tab_button_again.png.

    design_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from drawing_road import connect
from main_road import CHART_PANELS, INFO_LIST_PANEL, LIST_PANEL, Failure, inset

SLIDE_TAB, TAB_PANEL = 44, 32
BAR = 25


def switch_layout_edit_on(road):
    """The layout-edit switch in the profile, in the section the terminal may have written already."""
    with open(road.profile, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if "[SystemL2]" in text:
        text = text.replace("[SystemL2]", "[SystemL2]\nShowMyStyle=1", 1)
    else:
        text += "\n[SystemL2]\nShowMyStyle=1\n"
    with open(road.profile, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text.replace("\r\n", "\n"))


def run(road):
    def connects_in_layout_edit_mode():
        connect(road)
        road.quit()
        switch_layout_edit_on(road)
        road.launch()
        connect(road)

    def a_slide_tab_switches_between_a_live_list_and_a_chart():
        s = road.wait_state("the quote list with rows",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        grid = road.panel(s, (LIST_PANEL,), "quote list")["rect"]
        road.click((grid[0] + grid[2]) // 2, (grid[1] + grid[3]) // 2)
        road.choose_menu("版面设计", "设置滑动tab控件", sub="窗口类型")
        road.wait_state("a slide tab in the list's cell", lambda s: road.panels(s, (SLIDE_TAB,)), 10)
        road.command("fill-slide-tabs")
        tab = road.panel(road.state(), (SLIDE_TAB,), "slide tab")["rect"]
        # The slide tab's own panels, not the start page's chart beside it.
        within = lambda s, types: [p for p in road.panels(s, types)
                                   if tab[0] <= p["rect"][0] and p["rect"][2] <= tab[2]
                                   and tab[1] <= p["rect"][1] and p["rect"][3] <= tab[3]]
        s = road.wait_state("the chart open in the slide tab, the list closed",
                            lambda s: within(s, CHART_PANELS) and not road.panels(s, (LIST_PANEL,)), 20)
        tab = road.panel(s, (SLIDE_TAB,), "slide tab")["rect"]
        chart = within(s, CHART_PANELS)[0]["rect"]
        if chart[1] != tab[1] + 2 * BAR or chart[3] != tab[3]:
            raise Failure(f"the chart lies at {chart} in the slide tab at {tab}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "slide_chart.png"))
        road.click(tab[0] + 200, tab[1] + BAR // 2)
        s = road.wait_state("the live list open under its bar, the chart's bar at the bottom",
                            lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,)))
                            and not within(s, CHART_PANELS), 20)
        grid = road.panel(s, (LIST_PANEL,), "quote list")["rect"]
        if grid[1] != tab[1] + BAR or grid[3] != tab[3] - BAR:
            raise Failure(f"the list lies at {grid} in the slide tab at {tab}")
        # Live: it goes on changing, also after a new session (the first of the day comes a few
        # seconds after the connection) took the requests of the old one away.
        for look in ("", " again"):
            road.moves(f"the list in the slide tab{look}", inset(grid, 2, 30, 2, 2), 20, least=100)
        road.screen().save_png(os.path.join(road.out, "slide_list.png"))

    def a_tab_button_is_kept_with_the_page():
        s = road.state()
        # The start page's news list becomes the tab panel.
        cell = road.panel(s, (INFO_LIST_PANEL,), "news list")["rect"]
        road.click((cell[0] + cell[2]) // 2, (cell[1] + cell[3]) // 2)
        road.choose_menu("版面设计", "设置Tab控件", sub="窗口类型")
        s = road.wait_state("a tab panel in the cell", lambda s: road.panels(s, (TAB_PANEL,)), 10)
        bar = road.panel(s, (TAB_PANEL,), "tab panel")["rect"]
        strip = [bar[0], bar[1], bar[0] + 120, bar[1] + 24]
        before = road.screen()
        # The layout-edit menu's first item is "添加按钮"; the dialog starts on the button level.
        road.click(bar[0] + 200, bar[1] + 10)
        road.click(bar[0] + 200, bar[1] + 10, button=3)
        road.menu("the layout-edit menu")
        road.key("Down", "Return")
        road.dialog("添加tab按钮")
        road.sync()  # laid out and given the keyboard
        road.screen().save_png(os.path.join(road.out, "tab_dialog.png"))
        road.key("End", "BackSpace", "BackSpace")  # the level was -1
        road.type("0")
        road.key("Tab")
        road.type("DAY")
        road.key("Tab", "Tab", "ctrl+a")
        road.type("455")
        road.key("Return")
        road.gone("添加tab按钮")
        road.sync()
        added = road.settled("the tab panel drawn again", strip)
        if before.changed(added, strip) < 50:
            raise Failure("no button appeared on the tab panel")
        added.save_png(os.path.join(road.out, "tab_button.png"))
        road.choose_menu("版面设计", "保存")
        road.quit()
        road.launch()
        connect(road)
        s = road.wait_state("the tab panel again", lambda s: road.panels(s, (TAB_PANEL,)), 30)
        road.sync()
        again = road.settled("the tab panel drawn after the restart", strip)
        again.save_png(os.path.join(road.out, "tab_button_again.png"))
        if before.changed(again, strip) < 50:
            raise Failure("after the restart the tab panel does not show the button")

    steps = [
        ("connects in layout-edit mode", connects_in_layout_edit_mode),
        ("a slide tab switches between a live list and a chart", a_slide_tab_switches_between_a_live_list_and_a_chart),
        ("a tab button is kept with the page", a_tab_button_is_kept_with_the_page),
    ]
    for name, step in steps:
        road.step(name, step)
        if road.failures:
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the page designer's tools work", main_road.designer))
