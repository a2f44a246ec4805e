#!/usr/bin/env python3
"""The web page in headless Chromium, played with real browser input (touch, mouse, keys):
title -> hub -> stage 1-1 in a page that letterboxes the game, the sound started by the first touch,
the back key at the hub, a save kept over a reload, the hub's picture against the desktop build's headless one,
and English for a browser that prefers it, switched back to Korean in the settings panel.

usage: web_test.py SITE_DIR DESKTOP_EXE WORK_DIR
"""
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png  # noqa: E402

SITE, DESKTOP, WORK = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
CANVAS_W, CANVAS_H = 1280, 720


def page_point(view_w, view_h, x, y):
    """Where a screen point (origin bottom-left) shows in a page of view_w x view_h: the canvas fills
    the page and the game's picture is scaled to fit and centred."""
    k = min(view_w / CANVAS_W, view_h / CANVAS_H)
    return (view_w - CANVAS_W * k) / 2 + x * k, (view_h - CANVAS_H * k) / 2 + (CANVAS_H - y) * k


class Page:
    """The game page in a browser of its own, served from SITE on a port of its own."""

    def __init__(self, work, width, height):
        handler = functools.partial(QuietHandler, directory=SITE)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/index.html" % self.server.server_address[1]
        self.width, self.height = width, height
        self.browser = cdp.Browser(work, width, height)

    def close(self):
        self.browser.close()
        self.server.shutdown()
        self.server.server_close()

    def open(self, reload=False):
        started = time.monotonic()
        self.browser.evaluate("window.brasswickOldPage = true")  # to tell the new page from the old
        if reload:
            self.browser.reload()
        else:
            self.browser.navigate(self.url)
        self.browser.wait_for("!window.brasswickOldPage && typeof Module != 'undefined' && (Module.brasswickFirstFrame || "
                              "document.getElementById('status').className == 'failed')", 120,
                              "the first frame")
        status = self.browser.evaluate("document.getElementById('status').className")
        assert status != "failed", self.browser.evaluate("document.getElementById('status').textContent")
        return time.monotonic() - started

    def query(self, request):
        return self.browser.evaluate(
            "Module.ccall('brasswick_web_query', 'string', ['string'], [%s])" % json_text(request))

    def run(self, lines):
        answer = self.query("run " + lines)
        assert answer == "ok", "%s: %s" % (lines, answer)

    def wait_until(self, check, timeout=15):
        deadline = time.monotonic() + timeout
        answer = ""
        while time.monotonic() < deadline:
            answer = self.query("run " + check)
            if answer == "ok":
                return
            time.sleep(0.05)
        raise AssertionError("waited %d s for %s: %s" % (timeout, check, answer))

    def where(self, name):
        answer = self.query("point " + name)
        assert answer, "no object " + name
        x, y = (float(v) for v in answer.split())
        return page_point(self.width, self.height, x, y)

    def click(self, name):
        self.browser.click(*self.where(name))

    def touch(self, name):
        self.browser.touch(*self.where(name))

    def resize(self, width, height):
        self.width, self.height = width, height
        self.browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=1, mobile=False)

    def shown(self, name):
        text = self.query("shown " + name)
        assert text, "no text shown by " + name
        return text

    def prefer_languages(self, languages):
        """The browser's preferred languages (navigator.languages), best first: "ko-KR,ko"."""
        agent = self.browser.evaluate("navigator.userAgent")
        self.browser.send("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage=languages)

    def forget_storage(self):
        """A first visit again: the saves and the settings in the page's storage are dropped."""
        self.browser.navigate("about:blank")
        self.browser.wait_for("location.href == 'about:blank'", 10)
        origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        self.browser.send("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")

    def audio_state(self):
        return self.browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? "
                                     "Module.SDL2.audioContext.state : 'none'")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def json_text(s):
    import json
    return json.dumps(s)


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not SITE or not os.path.isfile(os.path.join(SITE, "index.wasm")):
            raise AssertionError("no web page in %s: build it with scripts/web.sh" % SITE)
        os.makedirs(WORK, exist_ok=True)
        cls.work = tempfile.mkdtemp(prefix="page-", dir=WORK)
        # A page that is not 16:9: black bars above and below the game.
        cls.page = Page(cls.work, 1000, 900)
        # The first visit picks the language from the browser's: Korean, as the desktop's headless runs.
        cls.page.prefer_languages("ko-KR,ko")

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_play_from_the_title_into_stage_1_1_and_keep_the_save_over_a_reload(self):
        page = self.page
        first = page.open()
        times = page.browser.evaluate("[Module.brasswickMain, Module.brasswickBuilt, Module.brasswickFirstFrame]")
        print("after navigation start: main %.0f ms, game built %.0f ms, first frame %.0f ms (%.2f s to the test)"
              % (times[0], times[1], times[2], first))
        page.run("expect-scene 0")
        self.assertEqual(page.audio_state(), "suspended", "no sound before a gesture")
        page.run("set account.Tutorialing false")

        # A touch on the title's start button: the sound starts with it, the hub opens.
        page.touch("Canvas/StartButton")
        page.wait_until("expect-scene 1")
        page.browser.wait_for("Module.SDL2.audioContext.state == 'running'", 5, "the sound to start")

        # The back key at the hub cannot close a page: the game stays, and plays on.
        time.sleep(0.6)
        page.browser.key("Escape", "Escape", 27)
        time.sleep(0.3)
        page.run("expect-scene 1")

        # The mouse through the stage panel into the first stage.
        page.click("Canvas/BattleButton")
        page.wait_until("expect-state StageSelectScript StageSelect")
        time.sleep(0.5)
        page.click("Canvas/StageSelectScript/Body/Map/Round1")
        time.sleep(0.3)
        page.click("Canvas/StageSelectScript/Body/Info/PlayButton")
        page.wait_until("expect-scene 7")
        page.run("expect game.SelectedStage == 0")

        # The back key opens the round's menu.
        time.sleep(0.6)
        page.run("expect-active RoundMenu false")
        page.browser.key("Escape", "Escape", 27)
        page.wait_until("expect-active RoundMenu true", 3)

        # A save, written back to the browser's storage, and read by the page after a reload.
        synced = page.browser.evaluate("Module.brasswickSaves.synced")
        page.run("set account.GameGold 4321")
        page.browser.wait_for("Module.brasswickSaves.synced > %d && !Module.brasswickSaves.busy" % synced,
                              10, "the save to reach the browser storage")
        self.assertEqual(page.browser.evaluate("Module.brasswickSaves.failed"), 0)
        page.open(reload=True)
        page.run("expect-scene 0")
        self.assertEqual(page.query("field account.GameGold"), "4321")
        self.assertEqual(page.query("field account.Tutorialing"), "false")

    def test_the_hub_looks_as_the_desktop_draws_it(self):
        page = self.page
        page.resize(CANVAS_W, CANVAS_H)
        page.open(reload=True)
        page.run("set account.Tutorialing false\nset account.GameGold 4321")
        page.click("Canvas/StartButton")
        page.wait_until("expect-scene 1")
        time.sleep(2)
        web = os.path.join(self.work, "hub-web.png")
        page.browser.screenshot(web)

        # The desktop build draws the same hub from the same account, headless.
        data = os.path.join(self.work, "desktop-data")
        os.makedirs(data, exist_ok=True)
        script = os.path.join(self.work, "account.script")
        with open(script, "w") as f:
            f.write("boot\nset account.Tutorialing false\nset account.GameGold 4321\n")
        subprocess.run([DESKTOP, "--script", script, "--data-dir", data], check=True)
        desktop = os.path.join(self.work, "hub-desktop.png")
        subprocess.run([DESKTOP, "--headless", "--scene", "1", "--frames", "120", "--screenshot", desktop,
                        "--data-dir", data], check=True)
        a, b = png.read(web), png.read(desktop)
        self.assertEqual((a.width, a.height), (b.width, b.height))
        close, mean = png.compare(a, b, 40)
        print("hub: %.1f %% of the pixels within 40 levels of the desktop's, mean difference %.1f" %
              (100 * close, mean))
        shutil.copy(web, os.path.join(WORK, "hub-web.png"))  # kept to look at
        shutil.copy(desktop, os.path.join(WORK, "hub-desktop.png"))
        self.assertGreaterEqual(close, 0.985, "the web hub differs from the desktop's (kept in %s)" % WORK)
        self.assertLessEqual(mean, 3)

    def test_english_for_a_browser_that_prefers_it_and_korean_from_the_settings_row(self):
        page = self.page
        page.forget_storage()
        page.prefer_languages("en-US,en")
        try:
            page.open()
            self.assertEqual(page.shown("Canvas/StartText"), "Touch the screen to start")
            page.run("set account.Tutorialing false")
            page.click("Canvas/StartButton")
            page.wait_until("expect-scene 1")
            time.sleep(1)
            shop = page.shown("Canvas/ShopButton/Label")
            self.assertFalse(has_hangul(shop), shop)
            english = os.path.join(WORK, "hub-web-english.png")
            page.browser.screenshot(english)  # kept to look at

            # The settings panel's language row: Korean at once, and kept over a reload.
            page.click("Canvas/SettingButton")
            time.sleep(0.6)
            page.click("Canvas/Setting/Body/DesktopSettingsButton")
            time.sleep(0.6)
            row = "Canvas/DesktopSettings/Body/Language/Switch"
            self.assertEqual(page.shown(row + "/Value"), "English")
            page.click(row)
            time.sleep(0.3)
            self.assertTrue(has_hangul(page.shown(row + "/Value")))
            self.assertTrue(has_hangul(page.shown("Canvas/ShopButton/Label")))
            page.open(reload=True)
            self.assertEqual(page.shown("Canvas/StartText"), "화면을 터치하여 시작하세요")
        finally:
            page.prefer_languages("ko-KR,ko")
            page.forget_storage()


def has_hangul(text):
    return any("\uac00" <= c <= "\ud7a3" for c in text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
