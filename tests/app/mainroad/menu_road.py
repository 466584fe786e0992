#!/usr/bin/env python3
"""The main menu across the title bar, driven as a person does it: the real quotarium, in the
designer's set (System/SysUser 1, with 版面设计), against the real quotesim on an X server of its
own. At the window's least size every title and tab has its place in the title bar; a click opens
each drop-down under its title, the mouse over another title moves there, the arrow keys walk the
titles and open 指数. Every enabled item then opens what it stands for, a dialog, a page, a period
of the chart, a panel of the page, and Esc closes it; Ctrl+A and Ctrl+B open their pages; 退出 ends
the program, and started again 收盘作业 shows its downloads. Each open drop-down is kept in DIR as menu_<n>.png, the title bar as
title_bar.png, and every window an item opened as item_<title>_<n>.png.

    menu_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys
import time

import main_road
from main_road import BUSY_CODE, BUSY_ID, CHART_PANELS, Failure

TITLES = ["系统功能", "画面", "大盘分析", "分析周期", "工具", "设置", "版面设计", "Arcanix", "帮助"]
TABS = ["首页", "自选", "行情", "资讯", "选股", "诊股", "微博"]
LEAST = (960, 630)

# What an enabled item opens, by its text: a page (its number), a chart period (the chart's kind),
# the connection made again, or a dialog (anything else, closed with Esc).
PAGES = {"市场全景 - 资讯": 111, "市场全景 - 中小板": 112, "板块监测": 222, "板块全景 - 盘口": 224, "分类报价": 555,
         "多股同列": 901, "H股报价": 555, "创业板报价": 555, "股指期货": 555, "全部指数": 555, "沪市指数": 555,
         "深市指数": 555, "重点指数": 555, "上证领先指标": 333, "深证领先指标": 333}
PERIODS = {"每笔": 13, "即时": 2, "1分钟": 3, "5分钟": 3, "15分钟": 3, "30分钟": 3, "60分钟": 3, "3分钟": 3,
           "日线": 4, "周线": 4, "月线": 4, "季线": 4, "半年线": 4, "年线": 4, "正10日线": 4}
RECONNECTS = {"网络连接...", "换号登陆"}
# The web pages open only once their addresses are set; the road sets the change-password page's
# only, whose form the program's own browser window posts (the others go to the desktop's browser,
# which the road's X server has none of).
WEB_PAGES = {"Orvane主页(&P)...", "服务信箱(&M)...", "用户反馈", "客服在线"}
PASSWORD_PAGE = "https://127.0.0.1:9/updatepwd"
# Left to their own steps: the closing job and 退出 come last; 资源管理器 starts a program of the
# desktop, which the road's X server has none of; 版面设计 works on a page of its own.
LATER = {"收盘作业", "退出", "资源管理器"}
# The panel types of the layout commands; the kinds of panel not built yet give a plain panel (0).
PANEL_KINDS = [("设置报表窗(&G)", 2), ("设置主分析窗(&F)", 21), ("设置辅助分析窗(&M)", 100), ("设置板块报表窗", 16),
               ("设置信息窗", 4), ("设置F10窗", 12), ("设置板块星空", 18), ("设置指数报价", 19), ("设置多股同列", 20),
               ("设置综合排名", 24), ("设置涨跌排名", 25), ("设置公告窗", 0), ("设置板块聚焦", 27), ("设置Corvalin", 28),
               ("设置X版标题栏", 29), ("设置市场指数界面", 31), ("设置市场指数主力净买排名", 33), ("设置Tab控件", 32),
               ("设置报表排名界面", 34), ("设置x版信息窗", 35), ("设置附加信息的分析窗", 36), ("设置底部弹出框", 0),
               ("设置Web窗", 0), ("设置诊股质地窗口", 0), ("设置文本控件", 40), ("设置诊股综评", 0), ("设置诊股小贴士", 0),
               ("设置珍股技术走势", 0), ("设置滑动tab控件", 44), ("设置智能选股器", 46), ("设置股票医生标题", 47),
               ("设置报表导航", 48), ("设置名家解盘", 50), ("设置诊股首页", 0), ("设置主页中排名报表", 51),
               ("设置微博窗口", 0), ("设置资讯综览Tab", 54),
               # Last: the advertisement is made without a page node, and leaves the page none to change.
               ("设置广告窗口", 52)]


def middle(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Menus:
    """The title bar's drop-downs as the state file tells them."""

    def __init__(self, road):
        self.road = road

    def titles(self, s=None):
        return (s or self.road.state())["menuTitles"]

    def open_title(self, s):
        return next((i for i, t in enumerate(s["menuTitles"]) if t["open"]), -1)

    def wait_open(self, index, what=None, first=None):
        """Waits for the drop-down of the title on the screen (its first item's text, when given)."""
        return self.road.wait_state(what or f"the drop-down of {TITLES[index]}", lambda s: s["menu"] and self.open_title(
            s) == index and (first is None or s["menu"][0]["text"] == first), 10)

    def click_title(self, index):
        self.road.click(*middle(self.titles()[index]["rect"]))
        return self.wait_open(index)

    def close(self):
        """Esc until no drop-down is open: one for an open sub-menu, one for the drop-down. An Esc more
        would reach the page, which goes back a page."""
        def closed(s):
            return not s["menu"] and self.open_title(s) < 0

        for _ in range(3):
            if closed(self.road.state()):
                return
            self.road.key("Escape")
            try:
                self.road.wait_state("the drop-down closed", closed, 2)
                return
            except Failure:
                continue
        raise Failure("a drop-down stays open after Esc")

    def choose(self, index, text, sub=None):
        """Opens the title's drop-down with a click and clicks the item (in the sub-menu, when given)."""
        s = self.click_title(index)
        if sub is not None:
            self.road.xdotool("mousemove", *map(str, middle(item(s, sub)["rect"])))
            s = self.road.wait_state(f"the sub-menu {sub}", lambda s: s["menu"] and any(i["text"] == text for i in s["menu"]),
                                     10)
        found = item(s, text)
        if not found["enabled"]:
            raise Failure(f"{text} of {TITLES[index]} is greyed")
        self.road.click(*middle(found["rect"]))


def item(s, text):
    found = [i for i in s["menu"] if i["text"] == text]
    if not found:
        raise Failure(f"no item {text} in the drop-down: {[i['text'] for i in s['menu']]}")
    return found[0]


def page_number(s):
    name = os.path.basename(s["page"] or "")
    return int(name.split(".")[0]) if name.split(".")[0].isdigit() else 0


def run(road):
    menus = Menus(road)
    shots = {"n": 0}

    def shot(name, rect=None):
        screen = road.screen()
        if rect is None:
            x, y, w, h = road.main_window()
            rect = (x, y, x + w, y + h)
        screen.save_png(os.path.join(road.out, name), rect)

    def drop_down_shot(s, index):
        """The open drop-down with its title, kept as menu_<n>.png."""
        title = s["menuTitles"][index]["rect"]
        right = max(i["rect"][2] for i in s["menu"]) + 4
        bottom = max(i["rect"][3] for i in s["menu"]) + 6
        time.sleep(0.2)  # the pop-up's first paint reaches the frame buffer
        shot(f"menu_{shots['n']}.png", (title[0] - 6, title[1], max(right, title[2] + 6), bottom))
        shots["n"] += 1

    def the_titles_fit_the_least_window():
        s = road.session()
        x, y, w, h = road.main_window()
        if (w, h) != LEAST:
            raise Failure(f"the window starts at {w} x {h}, not {LEAST}")
        if [t["text"] for t in s["menuTitles"]] != TITLES or [t["text"] for t in s["tabs"]] != TABS:
            raise Failure(f"the title bar shows {[t['text'] for t in s['menuTitles']]} and {[t['text'] for t in s['tabs']]}")
        places = [t["rect"] for t in s["menuTitles"]] + [t["rect"] for t in s["tabs"]] + [b["rect"] for b in s["titleButtons"]]
        bar_bottom = s["menuTitles"][0]["rect"][3]
        for i, r in enumerate(places):
            if r[0] < x or r[2] > x + w or r[1] < y or r[3] > bar_bottom:
                raise Failure(f"{r} lies outside the title bar")
            for other in places[:i]:
                if overlap(r, other):
                    raise Failure(f"{r} lies over {other}")
            if overlap(r, s["box"]["rect"]):
                raise Failure(f"{r} lies under the keyboard box {s['box']['rect']}")
        lefts = [r[0] for r in places[:len(TITLES) + len(TABS)]]
        if lefts != sorted(lefts):
            raise Failure("the titles and tabs are not in their order")
        shot("title_bar.png", (x, y, x + w, bar_bottom + 30))

    def each_drop_down_opens_under_its_title():
        for i in range(len(TITLES)):
            s = menus.click_title(i)
            title = s["menuTitles"][i]["rect"]
            first = s["menu"][0]["rect"]
            if not (title[3] <= first[1] <= title[3] + 8 and abs(first[0] - title[0]) <= 6):
                raise Failure(f"the drop-down of {TITLES[i]} starts at {first[:2]}, not under {title}")
            drop_down_shot(s, i)
            menus.close()

    def the_mouse_moves_between_titles():
        menus.click_title(0)
        for i in (1, 3, 2):
            road.xdotool("mousemove", *map(str, middle(menus.titles()[i]["rect"])))
            menus.wait_open(i, f"the drop-down of {TITLES[i]} under the mouse")
        menus.close()

    def the_arrows_walk_the_titles_and_the_index_menu():
        menus.click_title(1)
        road.key("Right")
        menus.wait_open(2, "大盘分析 after Right")
        road.key("Left", "Left")
        menus.wait_open(0, "系统功能 after Left twice")
        road.key("Left")
        menus.wait_open(len(TITLES) - 1, "帮助 after Left from the first")
        road.key("Right", "Right")
        menus.wait_open(1, "画面 after Right twice")
        road.key("Up", "Right")
        s = menus.wait_open(1, "指数 opened by Right", first="全部指数")
        drop_down_shot(s, 1)
        road.key("Left")
        menus.wait_open(1, "指数 closed by Left", first="市场全景 - 资讯")
        road.key("Right", "Down", "Return")
        road.wait_state("沪市指数's page", lambda s: not s["menu"] and page_number(s) == 555, 15)
        # An item's letter chooses it: U for 升级历程(&U).
        menus.click_title(0)
        before = len(road.state()["dialogs"])
        road.key("u")
        road.wait_state("升级历程 chosen by its letter", lambda s: not s["menu"] and len(s["dialogs"]) > before, 10)
        close_window("升级历程", before)

    def close_window(what, before):
        """Esc, once for each dialog the item opened (a message box over its window), until they are gone; a
        question without a way back (是 and 否) is answered 否."""
        for _ in range(3):
            s = road.state()
            if len(s["dialogs"]) <= before:
                return
            no = [c for d in s["dialogs"] for c in d["controls"] if c["text"].startswith("否") and c["visible"]]
            if no:
                road.click(*middle(no[0]["rect"]))
            else:
                if s["focus"] in ("CStockView", ""):
                    # A window shown without the keyboard (no window manager gives it one here) gets it
                    # by a click on its caption, as a person would click it.
                    r = s["dialogs"][-1]["rect"]
                    road.click(r[0] + 40, r[1] + 8)
                road.key("Escape")
            try:
                road.wait_state(f"{what} closed by Esc", lambda s: len(s["dialogs"]) <= before, 3)
                return
            except Failure:
                continue
        raise Failure(f"{what} stays after Esc: {[d['caption'] for d in road.state()['dialogs']]}")

    def open_item(index, text, n, sub=None):
        """Chooses the item and waits for what it opens; then closes it."""
        before = road.state()
        menus.choose(index, text, sub)
        name = f"item_{index}_{n}.png"
        if text in PAGES:
            page = PAGES[text]
            road.wait_state(f"page {page} of {text}", lambda s: not s["menu"] and page_number(s) == page, 15)
            shot(name)
            if page // 100 != 1:
                road.key("Escape")
                road.wait_state(f"page {page} closed by Esc", lambda s: page_number(s) != page, 10)
            return
        if text in PERIODS:
            kind = PERIODS[text]
            s = road.wait_state(f"the chart on {text}", lambda s: any(
                p["chart"]["kind"] == kind for p in road.panels(s, CHART_PANELS) if "chart" in p), 15)
            if s["page"] == before["page"]:
                s = menus.click_title(index)
                if not item(s, text)["checked"]:
                    raise Failure(f"{text} is not checked after it was chosen")
                menus.close()
            return
        if text in RECONNECTS:
            road.wait_state(f"the connection again after {text}", lambda s: s["connection"] == 4, 60)
            return
        s = road.wait_state(f"the window of {text}", lambda s: not s["menu"] and len(s["dialogs"]) > len(before["dialogs"]),
                            15)
        time.sleep(0.3)
        shot(name)
        caption = [d["caption"] for d in s["dialogs"]][-1]
        print(f"    {text}: {caption}", flush=True)
        close_window(text, len(before["dialogs"]))

    def every_enabled_item_opens_its_window(indices):
        def walk():
            menus.close()
            for index in indices:
                s = menus.click_title(index)
                items = [i for i in s["menu"] if i["enabled"]]
                subs = []
                if TITLES[index] == "画面":
                    road.xdotool("mousemove", *map(str, middle(item(s, "指数")["rect"])))
                    sub = road.wait_state("指数", lambda s: s["menu"] and s["menu"][0]["text"] == "全部指数", 10)
                    subs = [i for i in sub["menu"] if i["enabled"]]
                menus.close()
                chosen = [(i["text"], None) for i in items
                          if i["text"] not in LATER and i["text"] not in WEB_PAGES and i["text"] != "指数"]
                chosen += [(i["text"], "指数") for i in subs]
                # 即时 on the K-line page leads to the intraday page: it comes after the K-line periods.
                chosen.sort(key=lambda c: c[0] == "即时")
                for n, (text, sub) in enumerate(chosen):
                    open_item(index, text, n, sub)
                print(f"    {TITLES[index]}: {len(chosen)} items", flush=True)
        return walk

    def open_a_chart():
        road.connect_maximised()
        s = road.state()
        road.open_code(BUSY_CODE)
        road.wait_state(f"the chart page of {BUSY_CODE}", lambda s: road.on_chart_page(s, BUSY_ID), 15)
        s = road.state()
        if road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] != main_road.CHART_DAY:
            road.key("F5")
        s = road.wait_state("the day chart", lambda s: road.panel(s, CHART_PANELS, "chart")["chart"]["kind"] == 4, 15)
        road.click(*middle(road.panel(s, CHART_PANELS, "chart")["rect"]))

    def the_page_design_works_on_a_new_page():
        menus.choose(6, "新建")
        road.wait_state("a new page", lambda s: os.path.basename(s["page"]) == "NewFile.CHT" and len(
            [p for p in s["panels"] if p["visible"]]) == 1, 10)
        for text, panel_type in PANEL_KINDS:
            menus.choose(6, text, sub="窗口类型")
            road.wait_state(f"the page's panel after {text}", lambda s: [p["type"] for p in s["panels"] if p["visible"]][
                :1] == [panel_type], 10)
        shot("item_6_kinds.png")
        menus.choose(6, "新建")
        road.wait_state("the new page again", lambda s: [p["type"] for p in s["panels"] if p["visible"]] == [0], 10)
        menus.choose(6, "设置报表窗(&G)", sub="窗口类型")
        road.wait_state("a quote list", lambda s: [p["type"] for p in s["panels"] if p["visible"]][:1] == [2], 10)
        for text in ("打开...", "另存为...", "编辑窗口事件", "编辑背景风格", "编辑键盘事件"):
            before = len(road.state()["dialogs"])
            menus.choose(6, text)
            road.wait_state(f"the window of {text}", lambda s: len(s["dialogs"]) > before, 15)
            shot(f"item_6_{text.strip('.')}.png")
            close_window(text, before)
        for text in ("固定分割条", "同步股票", "同步板块"):
            was = item(menus.click_title(6), text)["checked"]
            menus.close()
            menus.choose(6, text)
            now = item(menus.click_title(6), text)["checked"]
            menus.close()
            if now == was:
                raise Failure(f"{text} is {'checked' if now else 'not checked'} as before")
        count = lambda s: len([p for p in s["panels"] if p["visible"]])
        panels = count(road.state())
        for text, change in (("垂直分割(&V)", 1), ("水平分割(&H)", 1), ("删除活动窗(&D)", -1)):
            menus.choose(6, text)
            panels += change
            # Where a panel other than a plain one puts its content is asked first.
            s = road.wait_state(f"{panels} panels after {text}", lambda s: count(s) == panels or any(
                d["caption"] == "分割选择" for d in s["dialogs"]), 10)
            if count(s) != panels:
                shot(f"item_6_split_{change}.png")
                road.key("Return")
                road.wait_state(f"{panels} panels after {text}", lambda s: count(s) == panels, 10)
        menus.choose(6, "保存")
        program = os.path.join(road.home, "program", "L2Charts", "NewFile.CHT")
        end = time.time() + 10
        while not os.path.exists(program):
            if time.time() > end:
                raise Failure("保存 wrote no NewFile.CHT")
            time.sleep(0.2)

    def the_accelerators_open_their_pages():
        road.click(*middle([p for p in road.state()["panels"] if p["visible"]][0]["rect"]))
        road.key("ctrl+a")
        road.wait_state("page 111 after Ctrl+A", lambda s: page_number(s) == 111, 15)
        road.key("ctrl+b")
        road.wait_state("page 222 after Ctrl+B", lambda s: page_number(s) == 222, 15)

    def the_closing_job_shows_its_downloads():
        road.launch()
        road.wait_state("the quote session again", lambda s: s["connection"] == 4, 90)
        before = len(road.state()["dialogs"])
        menus.choose(0, "收盘作业")
        s = road.wait_state("the closing job's window", lambda s: len(s["dialogs"]) > before, 15)
        shot("item_0_closing.png")
        print(f"    收盘作业: {s['dialogs'][-1]['caption']}", flush=True)

    def quitting_ends_the_program():
        menus.choose(0, "退出")
        end = time.time() + 30
        while road.terminal.poll() is None:
            if time.time() > end:
                raise Failure("退出 did not end the program")
            time.sleep(0.2)
        road.terminal_log.flush()
        with open(os.path.join(road.out, "quotarium.log"), errors="replace") as f:
            log = f.read()
        # The sanitizers' leak check at the end finds what the desktop's own libraries keep.
        if "runtime error" in log or "ERROR: AddressSanitizer" in log or (
                road.terminal.returncode != 0 and "ERROR: LeakSanitizer" not in log):
            raise Failure(f"the program ended with code {road.terminal.returncode} (see quotarium.log)")

    road.step("the titles fit the least window", the_titles_fit_the_least_window)
    if road.failures:
        return
    road.step("each drop-down opens under its title", each_drop_down_opens_under_its_title)
    road.step("the mouse moves between the titles", the_mouse_moves_between_titles)
    road.step("the arrows and a letter walk the titles and 指数", the_arrows_walk_the_titles_and_the_index_menu)
    road.step("a day chart", open_a_chart)
    road.step("分析周期's items change the chart", every_enabled_item_opens_its_window([3]))
    road.step("every other enabled item opens its window", every_enabled_item_opens_its_window([0, 1, 2, 4, 5, 7, 8]))
    road.step("版面设计 works on a new page", the_page_design_works_on_a_new_page)
    road.step("Ctrl+A and Ctrl+B open their pages", the_accelerators_open_their_pages)
    road.step("退出 ends the program", quitting_ends_the_program)
    road.step("收盘作业 shows its downloads", the_closing_job_shows_its_downloads)


def prepare(road):
    road.settings = {"System": {"SysUser": "1"}, "WebPages": {"ChangePassword": PASSWORD_PAGE}}


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the main menu works", prepare))
