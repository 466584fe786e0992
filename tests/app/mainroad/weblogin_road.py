#!/usr/bin/env python3
"""The partner's web login, driven as a person does it: the real quotarium against the real quotesim
(with its login page for one account) on an X server of its own. The login window comes before any
connection; a wrong password keeps it; the right one typed into the page's form closes it, and the
terminal connects and shows the live market. The screenshots are kept in DIR as weblogin_*.png.

    weblogin_road.py --quotarium BIN --quotesim BIN --daf Sys2.daf --key quotesim.pem --out DIR
"""

import os
import sys

import main_road
from main_road import LIST_PANEL, Failure

USER, PASSWORD = "demo", "demo123"
BROWSER = 1067
PAGE_RED = 0x404DFF  # the page's heading, #ff4d40


def prepare(road):
    road.sim.web_login = f"{USER}:{PASSWORD}"
    partner = f"http://127.0.0.1:{road.sim.news_port}"
    road.settings["System"] = {"LoginPage": partner + "/stock/sother/kvoxLogin.html",
                               "AccountInfoPage": partner + "/kvox/?_c=user&_a=getUserInfo"}


def run(road):
    def login_window():
        return road.dialog("登录", 60, "the login window")

    def log_in(password):
        # The page puts the caret in the user name; Tab moves to the password, Enter posts the form.
        road.type(USER)
        road.key("Tab")
        road.type(password)
        road.key("Return")

    def page_shown(rect, seconds=30):
        """Waits until the page's red heading shows in the browser's rectangle."""
        def heading(screen):
            left, top, right, bottom = screen.clip(rect)
            return any(screen.pixel(x, y) == PAGE_RED for y in range(top, min(bottom, top + 80), 2)
                       for x in range(left, right, 2))

        try:
            return road.wait_screen("the login page's heading", heading, seconds)
        except Failure:
            raise Failure("the login page does not show in the browser")

    def error_shown(rect):
        """Waits until the page shows its error line: orange text (#ffb347) on the dark page."""
        def orange(screen):
            left, top, right, bottom = screen.clip(rect)
            n = 0
            for y in range(top, bottom, 2):
                for x in range(left, right, 2):
                    c = screen.pixel(x, y)
                    r, g, b = c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF
                    n += 1 if r > 200 and 130 < g < 200 and b < 110 else 0
            return n >= 10

        road.wait_screen("the page again with its error", orange, 30)

    def the_login_page_comes_first():
        d = login_window()
        page_shown(road.control(d, BROWSER)["rect"])
        if road.state()["connection"] != 0:
            raise Failure("the terminal connected before the login")
        road.screen().save_png(os.path.join(road.out, "weblogin_page.png"))

    def a_wrong_password_keeps_the_window():
        log_in("wrong")
        d = login_window()
        error_shown(road.control(d, BROWSER)["rect"])
        d = login_window()
        page_shown(d["rect"])
        if road.state()["connection"] != 0:
            raise Failure("a wrong password connected")
        road.screen().save_png(os.path.join(road.out, "weblogin_wrong.png"))

    def the_right_password_connects():
        log_in(PASSWORD)
        road.wait_state("the login window closed", lambda s: not any(d["caption"] == "登录" for d in s.get("dialogs", [])),
                        30)
        road.session()
        road.wait_state("the quote list with rows",
                        lambda s: any(p["list"]["rows"] for p in road.panels(s, (LIST_PANEL,))), 30)
        road.sync()
        road.screen().save_png(os.path.join(road.out, "weblogin_connected.png"))

    road.step("the login page comes before the connection", the_login_page_comes_first)
    road.step("a wrong password keeps the login window", a_wrong_password_keeps_the_window)
    road.step("the right password closes it and connects", the_right_password_connects)


if __name__ == "__main__":
    sys.exit(main_road.main(run, "the web login works", prepare))
