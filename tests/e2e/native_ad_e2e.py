#!/usr/bin/env python3
"""End-to-end: a native ad through the automation host. A picture is served
from 127.0.0.1 (a free port); the host message makes the ad canvas and sends a
big-picture ad; the game downloads the picture, reports the show, and the
player's click and close are reported after it, in that order.

    native_ad_e2e.py PATH/TO/brawncity
"""
import functools
import http.server
import json
import os
import struct
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game as Driver  # noqa: E402


def tiny_png(width=8, height=6):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes((30, 180, 170) * width) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    requested = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.requested.append(self.path)
        super().do_GET()


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Game(Driver):
    """The game headless, its log lines kept in a file."""

    def __init__(self, binary, prefs, log_path):
        self.log = open(log_path, "w", encoding="utf-8")
        self.log_path = log_path
        super().__init__(binary, prefs, seed=5, stderr=self.log)

    def logged(self, text):
        with open(self.log_path, encoding="utf-8") as f:
            return text in f.read()


def main():
    binary = sys.argv[1]
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "ad.png"), "wb") as f:
            f.write(tiny_png())
        server = serve(folder)
        url = "http://127.0.0.1:%d/ad.png" % server.server_address[1]
        game = Game(binary, os.path.join(folder, "settings.json"), os.path.join(folder, "game.log"))
        try:
            game.control({"control": "advance", "seconds": 6})
            game.message("ADDetailsShow")
            game.control({"control": "advance", "seconds": 0.1})
            check(game.control({"control": "find", "path": "AdCanvas/NativeAd"}).get("found"),
                  "the ad canvas is made under the receiver")
            ad = {"code": 200, "config": {"closeBtnWidth": 90, "closeBtnHeight": 90,
                                          "closePosX": -10, "closePosY": 10},
                  "adList": [{"adId": "e2e-1", "title": "Ride the night bus",
                              "source": "City Transit", "clickBtnTxt": "Open",
                              "creativeType": 2, "imgUrlList": [url]}]}
            game.message("callNaviteData", json.dumps(ad))
            # The download runs on real time beside the game's frames: keep the game
            # stepping until the picture is in, for at most 30 s of real time.
            deadline = time.monotonic() + 30
            while not game.logged("图片加载完成") and time.monotonic() < deadline:
                game.control({"control": "advance", "seconds": 0.1})
                time.sleep(0.02)
            check(game.logged("图片加载完成"), "the picture arrived")
            check(QuietHandler.requested.count("/ad.png") == 2, "two downloads of the picture")
            shown = game.control({"control": "find", "path": "AdCanvas/NativeAd"})
            check(shown.get("active") is True, "the ad is shown")
            title = game.control({"control": "find", "path": "AdCanvas/AdTitle"})
            check(title.get("text") == "Ride the night bus", "the title is drawn")

            check(game.control({"control": "tap", "path": "AdCanvas/AdImageGroup"}) ==
                  {"tapped": "AdCanvas/AdImageGroup"}, "the picture is tapped")
            game.control({"control": "advance", "seconds": 0.1})
            game.control({"control": "tap", "path": "AdCanvas/AdCloseIcon"})
            game.control({"control": "advance", "seconds": 0.1})
            closed = game.control({"control": "find", "path": "AdCanvas/NativeAd"})
            check(closed.get("active") is False, "the close hides the ad")
            game.control({"control": "quit"})
        finally:
            game.process.wait(timeout=30)
            server.shutdown()

        reports = [c for c in game.commands if c[0].startswith("report")]
        check(reports == [("reportAdShow", "e2e-1"), ("reportAdClick", "e2e-1"),
                          ("reportAdclose", "e2e-1")], "reports in order, got %r" % reports)
        check(game.process.returncode == 0, "the game quits cleanly")

    for failure in failures:
        print("FAILED:", failure)
    print("native ad end to end:", "ok" if not failures else "%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
