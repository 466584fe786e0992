#!/usr/bin/env python3
"""The information panels, driven as a person does it: the real quotarium against the real quotesim
on an X server of its own. The title bar's 资讯 tab opens the information page: four columns and
the tab host of the experts' columns (one row per author, with their icons) and the exchange's
notices fill from the server and keep their index files; Ctrl+PageDown steps a column, the tab bar
switches the host's list. A share's company information opens from its order book's F10 button:
the sections fill from the server, the chosen section's text arrives in 4,096-byte chunks and is
written at its place in the company text file, and Right and a click choose other sections. The
information pop-up shows the share's partner news list beside its announcements. The screenshots are
kept in DIR as info_*.png.

    info_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from drawing_road import connect
from main_road import BUSY_CODE, BUSY_ID, CHART_PANELS, Failure

INFO_LIST, INFO_EX, INFO_TAB, COMPANY, PANEL_FRAME = 4, 50, 54, 12, 100
EXPERTS, NOTICES = 801, 802
# The information menu of quotesim's columns, as scripts/run writes it.
ZXMENU = ["[Orvane]", "num=1", "name0=盘中快讯", "name1=机构视点",
          "[zx]", "num=3",
          "[zx1]", "name=衡川信息", "num=6", "ZX1=宏观经济", "ZX2=行业动态", "ZX3=公司新闻", "ZX4=市场评论",
          "ZX5=债券基金", "ZX6=海外市场",
          "[zx2]", "name=综合资讯", "num=2", "ZX1=今日新闻", "ZX2=券商信息",
          "[zx3]", "name=服务器资讯", "num=3", "ZX1=个股研报", "ZX2=专家专栏", "ZX3=交易所公告"]


def middle(r):
    return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


def files_under(folder, suffix):
    found = []
    for top, _, names in os.walk(folder):
        found += [os.path.join(top, n) for n in names if n.lower().endswith(suffix)]
    return found


def run(road):
    program = os.path.join(road.home, "program")

    def connects():
        # The information menu is read at start-up: the terminal starts again with it.
        os.makedirs(os.path.join(program, "L2Data"), exist_ok=True)
        with open(os.path.join(program, "L2Data", "ZXMenu.ini"), "wb") as f:
            f.write("\r\n".join(ZXMENU + [""]).encode("gbk"))
        road.quit()
        road.launch()
        connect(road)

    def lists(s, types=(INFO_LIST, INFO_EX)):
        return [p for p in road.panels(s, types)]

    def the_information_page_fills():
        tab = [t for t in road.state()["tabs"] if t["text"] == "资讯"]
        if not tab:
            raise Failure("no 资讯 tab in the title bar")
        road.click(*middle(tab[0]["rect"]))
        s = road.wait_state("the information page's five lists", lambda s: len(
            [p for p in lists(s) if p["info"]["items"] > 0]) == 5, 30)
        columns = sorted(p["info"]["category"] for p in lists(s))
        if columns != [1, 201, 202, 300, EXPERTS]:
            raise Failure(f"the information page shows the columns {columns}")
        # One row for each author of the experts' twenty entries (quotesim has six).
        experts = road.panel(s, (INFO_EX,), "experts' list")["info"]
        if not 3 <= experts["items"] <= 6:
            raise Failure(f"the experts' list holds {experts['items']} rows")
        road.wait_state("every list's rows drawn", lambda s: all(
            len(p["info"]["rows"]) == min(p["info"]["items"], len(p["info"]["rows"]) or 99) > 0 for p in lists(s)), 10)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_page.png"))
        # Every list keeps what arrived in its index file.
        names = ("300.idx", "qsxx.idx", "1.idx", f"{s['marketDate']:08d}.idx")

        def indexes():
            return [os.path.basename(p) for p in files_under(program, ".idx")]

        road.state_when(lambda s: all(name in indexes() for name in names), 10)
        for name in names:
            if name not in indexes():
                raise Failure(f"no index file {name} (there are {sorted(indexes())})")

    def ctrl_page_down_steps_a_column():
        s = road.state()
        column = [p for p in lists(s, (INFO_LIST,)) if p["info"]["category"] == 1][0]
        road.click(*middle(column["info"]["rows"][0]))
        road.key("ctrl+Next")
        s = road.wait_state("the provider's second column", lambda s: any(
            p["info"]["category"] == 2 and p["info"]["items"] > 0 for p in lists(s, (INFO_LIST,))), 15)
        title = [p for p in lists(s, (INFO_LIST,)) if p["info"]["category"] == 2][0]["info"]["title"]
        if title != "行业动态":
            raise Failure(f"the second column is titled {title!r}")
        for _ in range(5):  # six columns: round to the first again
            road.key("ctrl+Next")
        road.wait_state("the first column again", lambda s: any(
            p["info"]["category"] == 1 and p["info"]["items"] > 0 for p in lists(s, (INFO_LIST,))), 15)

    def the_tab_bar_switches_the_hosts_list():
        s = road.state()
        host = road.panel(s, (INFO_TAB,), "tab host")
        tabs = host["infoTab"]["tabs"]
        if [t["text"] for t in tabs] != ["专家观点", "通知公告"]:
            raise Failure(f"the tab host's tabs are {tabs}")
        # A click on an expert's row and Down: the next author's row is chosen.
        experts = road.panel(s, (INFO_EX,), "experts' list")
        road.click(*middle(experts["info"]["rows"][1]))
        road.key("Down")
        road.wait_state("the third expert chosen",
                        lambda s: road.panel(s, (INFO_EX,), "experts' list")["info"]["selectedRow"] == 2, 5)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_experts.png"))
        road.click(*middle(tabs[1]["rect"]))
        s = road.wait_state("the exchange's notices", lambda s: road.panel(s, (INFO_TAB,), "tab host")["infoTab"][
            "shown"] == 1 and any(p["info"]["category"] == NOTICES and p["info"]["items"] > 0
                                  for p in lists(s, (INFO_LIST,))), 15)
        if road.panels(s, (INFO_EX,)):
            raise Failure("the experts' list is still shown beside the notices")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_notices.png"))
        road.click(*middle(tabs[0]["rect"]))
        road.wait_state("the experts' list again", lambda s: road.panels(s, (INFO_EX,)), 5)

    def text_view(s):
        company = road.panel(s, (COMPANY,), "company information")
        views = [p for p in s["panels"] if "text" in p and p["rect"][1] >= company["rect"][1]
                 and p["rect"][0] >= company["rect"][0] and p["rect"][2] <= company["rect"][2]]
        if not views:
            raise Failure("no text view under the section tiles")
        return company, views[0]

    def section_text_is_whole(s, what):
        company, view = text_view(s)
        text = view["text"]
        if text["received"] != text["size"] or text["size"] <= 4096 or not text["header"].startswith("第1页/共"):
            raise Failure(f"{what}: the text view holds {text}")
        return company, view

    def the_company_information_opens_from_f10():
        road.open_code(BUSY_CODE)
        s = road.wait_state(f"the chart page of {BUSY_CODE}",
                            lambda s: any(p["stock"] == BUSY_ID for p in road.panels(s, CHART_PANELS)), 15)
        frames = [p for p in road.panels(s, (PANEL_FRAME,)) if any(b["text"] == "F10" for b in p["frameButtons"])]
        if not frames:
            raise Failure("no order book with an F10 button beside the chart")
        f10 = [b for b in frames[0]["frameButtons"] if b["text"] == "F10"][0]
        road.click(*middle(f10["rect"]))
        s = road.wait_state("the company information with its sections and the latest news's text", lambda s: any(
            p["stock"] == BUSY_ID and p["company"]["sections"] > 4 for p in road.panels(s, (COMPANY,))) and all(
            "text" not in p or p["text"]["received"] == p["text"]["size"] > 0 for p in s["panels"]), 30)
        if not s["page"].endswith("666.CHT"):
            raise Failure(f"the F10 button opened {s['page']}")
        company, view = section_text_is_whole(s, "the latest news")
        c = company["company"]
        if c["tiles"][c["selected"]]["title"] != "最新动态":
            raise Failure(f"the chosen section is {c['tiles'][c['selected']]['title']}")
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_company.png"))
        check_written(view["text"])
        # PageDown turns the section's page, Home goes back.
        road.click(company["rect"][0] + 40, company["rect"][3] - 40)
        road.key("Next")
        road.wait_state("the latest news's second page", lambda s: text_view(s)[1]["text"]["header"].startswith("第2页"), 5)
        road.key("Home")
        road.wait_state("the latest news's first page", lambda s: text_view(s)[1]["text"]["header"].startswith("第1页"), 5)

    def check_written(text):
        # The section's text lies in the share's company text file at its offset, whole.
        texts = [p for p in files_under(program, ".txt") if f"{BUSY_ID % 1000000:06d}" in os.path.basename(p)]
        if not texts:
            raise Failure(f"no company text file of {BUSY_CODE}")
        with open(texts[0], "rb") as f:
            data = f.read()
        part = data[text["textOffset"]:text["textOffset"] + text["size"]]
        if len(part) != text["size"] or part.count(b"\0") > 0:
            raise Failure(f"the text file {texts[0]} holds {len(part)} bytes of the section at {text['textOffset']}")

    def keys_and_clicks_choose_sections():
        s = road.state()
        company, view = text_view(s)
        first = view["text"]["textOffset"]
        chosen = company["company"]["selected"]
        road.key("Right")
        s = road.wait_state("the next section's text", lambda s: text_view(s)[1]["text"]["textOffset"] != first and
                            text_view(s)[1]["text"]["received"] == text_view(s)[1]["text"]["size"] > 0, 15)
        company, view = text_view(s)
        if company["company"]["selected"] != (chosen + 1) % company["company"]["sections"]:
            raise Failure(f"Right chose section {company['company']['selected']} after {chosen}")
        check_written(view["text"])
        tile = company["company"]["tiles"][1]
        road.click(*middle(tile["rect"]))
        s = road.wait_state(f"the section {tile['title']}", lambda s: text_view(s)[0]["company"]["selected"] == 1 and
                            text_view(s)[1]["text"]["received"] == text_view(s)[1]["text"]["size"] > 0, 15)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_company_section.png"))
        check_written(text_view(s)[1]["text"])

    def the_pop_up_shows_the_shares_news():
        road.key("Escape")
        s = road.wait_state(f"the chart page of {BUSY_CODE} again",
                            lambda s: any(p["stock"] == BUSY_ID for p in road.panels(s, CHART_PANELS)), 15)
        road.command("info-popup")
        # The share's partner news list beside its announcements, which fill from the server (the
        # partner's answers reach the pop-up through the page's pop-up information panel).
        s = road.wait_state("the information grid's announcements", lambda s: sorted(
            (p["info"]["category"], p["stock"], p["info"]["items"] > 0) for p in road.panels(s, (INFO_LIST,))) ==
            [(700, BUSY_ID, False), (800, BUSY_ID, True)], 30)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "info_popup.png"))

    steps = [
        ("connects with the information menu", connects),
        ("the 资讯 page fills its lists and keeps their files", the_information_page_fills),
        ("Ctrl+PageDown steps a column", ctrl_page_down_steps_a_column),
        ("the tab bar switches the host's list", the_tab_bar_switches_the_hosts_list),
        ("F10 opens the company information with the section's text", the_company_information_opens_from_f10),
        ("Right and a click choose other sections", keys_and_clicks_choose_sections),
        ("the pop-up shows the share's news and announcements", the_pop_up_shows_the_shares_news),
    ]
    for name, step in steps:
        road.step(name, step)
        if road.failures and name.startswith("connects"):
            break


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the information panels work"))
