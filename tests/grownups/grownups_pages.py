#!/usr/bin/env python3
"""The About and cross-promotion pages through the real program, at five window shapes.

Drives the program in scripted mode through its standard input: the home screen's help icon, the
parent gate (the question read off a dump and answered), the About page at the top and scrolled step
by step to its end, back home, then the cross-promotion page. At each stop it writes a screenshot
and checks the frame's draw list:
  - on About, no text and no picture of the page is under the back button, the footer's text is
    whole on the screen at the end of the scroll, and "Write a review" stands on the row of the
    other two links;
  - on the cross-promotion page, every product tile (picture, title and its button) is inside the
    canvas and on the screen.
Then, with a user settings file whose catalogue lacks an address and has too many entries, that
the program logs what it skips and lists the good ones.
  grownups_pages.py --program PROGRAM --pack PACK --out DIR [--window WxH ...]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from start_over_script import number, read_dump  # noqa: E402  the gate's question in words -> its digits

WINDOWS = ["2048x1536", "1920x1080", "2960x1440", "1536x2048", "800x600"]
BACK = "UI/options/back"
CANVAS_H = 1536


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def inside(r, x0, y0, x1, y1, slack=0.5):
    return r[0] >= x0 - slack and r[1] >= y0 - slack and r[0] + r[2] <= x1 + slack and r[1] + r[3] <= y1 + slack


class Program:
    def __init__(self, program, pack, window, out, user_settings=None):
        self.out = out
        self.data = tempfile.TemporaryDirectory()
        self.n = 0
        if user_settings is not None:  # the user's own settings file, which the program reads at start
            with open(os.path.join(self.data.name, "settings.json"), "w") as f:
                json.dump(user_settings, f)
        self.proc = subprocess.Popen([program, "--assets", pack, "--data-dir", self.data.name, "--script", "-",
                                      "--screenshots", out, "--window", window],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def dump(self, name=None):
        self.n += 1
        name = name or f"dump{self.n}"
        path = os.path.join(self.out, name + ".json")
        if os.path.exists(path):
            os.remove(path)
        self.send(f"dump {name}")
        try:
            return read_dump(self.proc, path, "grownups_pages")
        except SystemExit:
            if self.proc.poll() is not None:
                print(self.proc.stderr.read(), file=sys.stderr)
            raise

    def tap_rect(self, r):
        self.send(f"tap {r[0] + r[2] / 2:.0f} {r[1] + r[3] / 2:.0f}", "wait 0.2")

    def finish(self):
        """Ends the program; returns its log."""
        self.send("quit")
        self.proc.stdin.close()
        log = self.proc.stderr.read()
        self.proc.wait(timeout=60)
        self.data.cleanup()
        return log


def picture(items, path):
    found = [i["rect"] for i in items if i["kind"] == "image" and i["path"] == path]
    if not found:
        raise SystemExit(f"grownups_pages: no picture {path!r} in the frame")
    return found[0]


def pass_gate(p):
    items = p.dump()
    question = next(i["text"] for i in items if i["kind"] == "text" and i["path"] == "parentgate_question")
    keys = {i["path"].rsplit("/", 1)[1]: i["rect"] for i in items if i["path"].startswith("UI/parentgate/")}
    for d in number(question):
        p.tap_rect(keys[d])
    p.send("wait 1.2")


def check_about(items, where, faults, end):
    back = picture(items, BACK)
    for i in items:
        if i["rect"] is None or i["path"] == BACK:
            continue
        page_item = i["kind"] == "text" or i["path"].startswith("UI/about/") and i["path"] not in ("UI/about/about_bg", "UI/about/about_text")
        if page_item and overlap(i["rect"], back):
            faults.append(f"{where}: {i['kind']} {i['path']} {i.get('text', '')!r} at {i['rect']} is under the back button {back}")
    texts = [i for i in items if i["kind"] == "text"]
    if end:
        footer = [i for i in texts if i["path"] == "about_footer"]
        if not footer:
            faults.append(f"{where}: no footer at the end of the page")
        for i in footer:
            if not inside(i["rect"], -1e9, 0, 1e9, CANVAS_H):
                faults.append(f"{where}: the footer {i['rect']} is not whole on the screen")
        rows = {path: picture(items, path)[1] for path in ("UI/about/review", "UI/about/website", "UI/about/feedback")}
        if len(set(rows.values())) != 1:
            faults.append(f"{where}: the link row is not one row: {rows}")


def stretch(window):
    """The extra width shown beyond each side of the canvas, design units."""
    w, h = (int(v) for v in window.split("x"))
    return max(0.0, (w * CANVAS_H / h - 2048) / 2)


def check_cross(items, where, faults, window):
    tiles = [i for i in items if i["kind"] == "image" and i["path"] == "UI/CrossSell/tile"]
    if not tiles:
        faults.append(f"{where}: no product tiles")
    b = stretch(window)
    for i in items:
        product = i["path"] in ("UI/CrossSell/tile", "product_title", "UI/common/arrow_left", "UI/common/arrow_right") or \
            i["path"].startswith("UI/CrossSell/products/")
        if product and not inside(i["rect"], 0, 0, 2048, CANVAS_H):
            faults.append(f"{where}: {i['kind']} {i['path']} {i.get('text', '')!r} at {i['rect']} leaves the canvas")
        if i["path"] == "UI/CrossSell/close_button" and not inside(i["rect"], -b, 0, 2048 + b, CANVAS_H):
            faults.append(f"{where}: the close button at {i['rect']} is off the screen")


def run(args, window, faults):
    out = os.path.join(args.out, window)
    os.makedirs(out, exist_ok=True)
    p = Program(args.program, args.pack, window, out)
    p.send("wait 6")
    p.tap_rect(picture(p.dump(), "UI/home/help"))
    pass_gate(p)
    p.send("wait 1", "shot about-top")
    check_about(p.dump("about-top"), f"{window} About at the top", faults, False)
    for step in range(8):  # a drag of 600 units a step scrolls the page to its end
        p.send("down 1000 1300", "move 1000 1000", "move 1000 700", "up", "wait 0.5")
        items = p.dump(f"about-{step}")
        check_about(items, f"{window} About after {step + 1} drags", faults, step == 7)
    p.send("shot about-end")
    p.tap_rect(picture(p.dump(), BACK))
    p.send("wait 1")
    home = p.dump()
    p.tap_rect(picture(home, "UI/home/more-dot"))
    p.send("wait 0.5", "shot cross-promotion")
    items = p.dump("cross-promotion")
    check_cross(items, f"{window} cross-promotion", faults, window)
    nexts = [i["rect"] for i in items if i["path"] == "UI/common/arrow_right"]
    if nexts:
        p.tap_rect(nexts[0])
        p.send("wait 0.3", "shot cross-promotion-2")
        check_cross(p.dump("cross-promotion-2"), f"{window} cross-promotion, second page", faults, window)
    p.finish()


def titles(items):
    return [i["text"] for i in items if i["kind"] == "text" and i["path"] == "product_title"]


def damaged_catalogue(args, faults):
    """A user settings file whose catalogue has an entry without an address and too many entries:
    the program says which it skips and lists the first twelve good ones, page by page."""
    with open(os.path.join(args.pack, "settings.json")) as f:
        shipped = json.load(f)["catalogue"]
    entries = [dict(e) for e in shipped]
    del entries[1]["address"]
    entries[2]["title"] = "A Much Longer Title of a Book for Grown-ups to Read Aloud"  # smaller, then cut
    while len(entries) < 15:
        n = len(entries) + 1
        entries.append({"title": f"Extra {n}", "address": f"https://books.example.org/extra-{n}"})
    good = [e["title"] for e in entries if "address" in e][:12]
    out = os.path.join(args.out, "damaged-catalogue")
    os.makedirs(out, exist_ok=True)
    p = Program(args.program, args.pack, "2048x1536", out, {"catalogue": entries})
    p.send("wait 6")
    p.tap_rect(picture(p.dump(), "UI/home/more-dot"))
    p.send("wait 0.5", "shot first-page")
    shown = []
    for page in range(3):
        items = p.dump(f"page{page}")
        shown += titles(items)
        nexts = [i["rect"] for i in items if i["path"] == "UI/common/arrow_right"]
        if nexts:
            p.tap_rect(nexts[0])
    p.send("shot last-page")
    log = p.finish()
    same = len(shown) == len(good) and all(t == g or t.endswith("...") and g.startswith(t[:-3]) for t, g in zip(shown, good))
    if not same:
        faults.append(f"damaged catalogue: the pages list {shown}, not {good}")
    for line in (f'catalogue entry 2 ("{entries[1]["title"]}") has no address; skipped',
                 "catalogue: 2 entries from entry 14 on left out; the page lists 12 products"):
        if line not in log:
            faults.append(f"damaged catalogue: the log does not say {line!r}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--window", action="append")
    args = ap.parse_args()
    faults = []
    for window in args.window or WINDOWS:
        run(args, window, faults)
    damaged_catalogue(args, faults)
    for f in faults:
        print(f)
    print(f"grownups_pages: {len(faults)} faults; screenshots in {args.out}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
