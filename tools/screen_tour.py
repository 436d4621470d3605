#!/usr/bin/env python3
"""A tour of every screen of the real program at several window shapes, for review.

The program runs in scripted mode from the standard input, one run a window shape, side by side.
The driver finds what to press from the program's dumps (picture paths, text styles), saves a
screenshot of each screen and, from the dump's control areas, the smallest press area on the
screen in design units (of the areas that show in the window, inside their scroll views).
It also lists what is drawn cut by the window's edge (what fills the canvas excepted; what is parked
out of sight is not listed). On a window wider or taller than the canvas the bars beside it show the
stretched background and the header's buttons, which move out to the window's edges.

  screen_tour.py --program P --pack K --out DIR [--sizes 2048x1536,1920x1080,...] [--check]

With --check it ends with status 1 when anything is cut by the window's edge on any screen.

DIR gets one folder a size with the screenshots, `targets.md` (a table: screen, smallest press
area, where it is, at each size) and `index.html` (every screenshot, screen by screen).
"""

import argparse
import concurrent.futures
import html
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "playthrough"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import play_through as pt  # noqa: E402
from start_over_script import number  # noqa: E402

DESIGN_W, DESIGN_H = 2048, 1536
# What a child drags: the letter tiles, the word tiles and the letter columns' cells are pressed
# where they are drawn, not through a control.
DRAGGED = {"objectHolder_box_blue", "textHolder_bigBlueBox", "DICE_blue"}
SIZES = ["2048x1536", "1920x1080", "2960x1440", "1536x2048", "800x600"]


def clipped(rect, clip):
    x, y, w, h = rect
    cx, cy, cw, ch = clip
    x0, y0 = max(x, cx), max(y, cy)
    x1, y1 = min(x + w, cx + cw), min(y + h, cy + ch)
    return [x0, y0, max(0, x1 - x0), max(0, y1 - y0)]


def shown(item, window):
    """The part of an item or a press area that shows in the window, inside its scroll view."""
    r = clipped(item["rect"], window)
    if "clip" in item:
        r = clipped(r, item["clip"])
    return r if r[2] >= 1 and r[3] >= 1 else None


def smallest_target(controls, window, over=0):
    """The press area with the smallest side, of those that show in the window and are drawn after
    the first `over` draw commands (an overlay's panel: what lies under it cannot be reached). A
    press area partly scrolled out of view counts whole: scrolling brings it in."""
    best = None
    for c in controls:
        if not shown(c, window) or c["after"] < over:
            continue
        r = c["rect"]
        side = min(r[2], r[3])
        if best is None or side < best[0]:
            best = (side, r)
    return best


class Tour:
    def __init__(self, program, pack, out, size):
        self.size = size
        self.out = os.path.join(out, size)
        os.makedirs(self.out, exist_ok=True)
        self.data = tempfile.mkdtemp(prefix="tour-data-")
        self.p = pt.Program(program, pack, self.data, self.out, os.path.join(self.out, "log.txt"), size)
        self.child = pt.Child(self.p, [], {})
        self.screens = []  # (name, smallest side, its rect)
        self.outside = []  # (screen, what)
        w, h = (int(v) for v in size.split("x"))
        # The window in design units: the canvas fitted into it, and the bars beside it.
        scale = min(w / DESIGN_W, h / DESIGN_H)
        self.window = [-(w / scale - DESIGN_W) / 2, -(h / scale - DESIGN_H) / 2, w / scale, h / scale]

    def raw_dump(self):
        self.p.dumps += 1
        name = "tour-%d" % self.p.dumps
        path = os.path.join(self.out, name + ".json")
        self.p.send("dump " + name)
        self.p.wait_for_file(path)
        with open(path) as f:
            data = json.load(f)
        os.remove(path)
        return data

    def screen(self, name, panel=None):
        """Records the screen on show now; `panel` is the picture path of an overlay's panel, whose
        press areas are the ones a child can reach."""
        data = self.raw_dump()
        self.p.send("shot " + name)
        over = 0
        if panel:
            found = [k for k, i in enumerate(data["items"]) if i["path"] == panel]
            if not found:
                raise pt.Failure("%s: no %s drawn" % (name, panel))
            over = found[-1]
        controls = data["controls"] + [{"rect": i["rect"], "after": k} for k, i in enumerate(data["items"])
                                        if i["path"] in DRAGGED]
        best = smallest_target(controls, self.window, over)
        self.screens.append((name, best))
        for i in data["items"]:
            x, y, w, h = clipped(i["rect"], i["clip"]) if "clip" in i else i["rect"]
            if w >= DESIGN_W - 1 or h >= DESIGN_H - 1 or w < 1 or h < 1:
                continue  # a background, or scrolled out of its view
            vx, vy, vw, vh = self.window
            if x >= vx - 2 and y >= vy - 2 and x + w <= vx + vw + 2 and y + h <= vy + vh + 2:
                continue
            seen = clipped([x, y, w, h], self.window)
            if seen[2] <= 0 or seen[3] <= 0:
                continue  # out of sight (parked, or sliding in)
            self.outside.append((name, "%s %r at %s" % (i["path"], i["text"][:20], [round(v) for v in i["rect"]])))
        return pt.Frame(data)

    def frame(self):
        return pt.Frame(self.raw_dump())

    def tap_item(self, path, what=None, seconds=10):
        item = self.child.until(what or path, lambda f: f.first(path=path), seconds, step=0.1)
        self.child.tap(pt.centre(item))
        return item

    def answer_gate(self):
        frame = self.child.until("the parent gate", lambda f: f if f.first(path="parentgate_question") else None, 5,
                                 step=0.1)
        question = frame.first(path="parentgate_question")["text"]
        keys = {i["path"].rsplit("/", 1)[1]: i for i in frame.items if i["path"].startswith("UI/parentgate/")}
        for d in number(question):
            self.child.tap(pt.centre(keys[d]))
        self.child.wait(1.3)

    def run(self):
        c = self.child
        play = c.home("home")
        self.screen("home")
        # The settings page, the gate before "Start over", its confirm and Cancel.
        self.tap_item("UI/home/settings")
        c.wait(1)
        self.screen("settings")
        self.tap_item("UI/options/reset")
        c.wait(0.5)
        self.screen("settings-gate", panel="UI/parentgate/box")
        self.answer_gate()
        self.screen("settings-start-over", panel="UI/options/reset_bg")
        frame = self.frame()
        cancel = next((i for i in frame.items if "cancel" in i["path"].lower() or i["text"] == "Cancel"), None)
        if cancel:
            c.tap(pt.centre(cancel))
            c.wait(0.5)
        # The parents' corner behind its gate: the list of children, a child's page, its confirm.
        self.tap_item("UI/options/parents_corner")
        c.wait(0.5)
        self.answer_gate()
        c.wait(1)
        self.screen("parents-corner")
        self.tap_item("UI/profiles/add")
        c.wait(0.5)
        frame = self.frame()
        rows = frame.find(path="UI/profiles/row")
        c.tap(pt.centre({"rect": [rows[0]["rect"][0] + 100, rows[0]["rect"][1], 600, rows[0]["rect"][3]]}))
        c.wait(1)
        self.screen("child-page")
        self.tap_item("UI/parents/clear")
        c.wait(0.5)
        self.screen("child-page-clear-confirm", panel="UI/parents/confirm_bg")
        self.p.send("back")  # the confirm closes
        c.wait(0.5)
        self.p.send("back")  # the list of children
        c.wait(0.5)
        self.p.send("back")  # the settings page
        c.wait(1)
        self.screen("settings-after-corner")
        self.tap_item("UI/options/back")
        c.home("home-from-settings")
        # The About page behind its gate, at the top and scrolled to its end.
        self.tap_item("UI/home/help")
        c.wait(0.5)
        self.screen("help-gate", panel="UI/parentgate/box")
        self.answer_gate()
        c.wait(1)
        self.screen("about-top")
        for _ in range(4):
            c.drag((1000, 1300), (1000, 300))
            c.wait(0.5)
        c.wait(1)
        self.screen("about-end")
        self.p.send("back")
        c.home("home-from-about")
        # The cross-promotion page.
        self.tap_item("UI/home/more-dot")
        c.wait(1)
        frame = self.frame()
        if frame.first(path="parentgate_question"):
            self.screen("more-gate", panel="UI/parentgate/box")
            self.answer_gate()
            c.wait(1)
        self.screen("cross-promotion")
        self.p.send("back")
        # A scene, the level popup, and the game of each level.
        play = c.home("home-from-cross-promotion")
        c.press_play(play)
        c.settled("the activity word", pt.activity, 20)
        self.screen("scene-picture")
        # The scene chooser and the level screen behind it, and back into the first scene.
        self.tap_item("UI/gameplay/back")
        c.wait(1.5)
        self.screen("scene-chooser")
        self.tap_item("UI/gameplay/back")
        c.wait(1.5)
        self.screen("level-screen")
        self.tap_item("UI/level/l1_n")
        c.wait(1.5)
        self.tap_item("UI/menu/scene1")
        c.settled("the activity word", pt.activity, 20)
        for level in (2, 3, 4, 1):
            self.tap_item("UI/gameplay/levels")
            c.wait(1)
            self.screen("level-popup-from-%d" % (level - 1 if level > 1 else 4), panel="UI/gameselect/popup-bg")
            self.tap_item("UI/gameselect/level%d" % level)
            word = c.settled("the activity word", pt.activity, 20)
            c.tap(pt.centre(word))
            c.until("the game of level %d" % level, lambda f: pt.game_of_level(level, f), 10, step=0.25)
            c.wait(1.5)
            self.screen("game-level-%d" % level)
        # Level 1's first scene played to its end-of-scene popup.
        self.p.send("back")
        c.wait(1)
        self.tap_item("UI/gameplay/levels")
        c.wait(1)
        self.tap_item("UI/gameselect/level1")
        for n in range(3):
            popup = c.subscene(1, "s%d" % n)
        c.wait(2)
        self.screen("scene-end-popup", panel=popup)
        self.p.send("quit")
        self.p.proc.stdin.close()
        self.p.proc.wait(timeout=60)
        shutil.rmtree(self.data, ignore_errors=True)
        return self


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--sizes", default=",".join(SIZES))
    ap.add_argument("--check", action="store_true", help="fail when anything is cut by the window's edge")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    sizes = a.sizes.split(",")
    with concurrent.futures.ThreadPoolExecutor(len(sizes)) as pool:
        tours = list(pool.map(lambda s: Tour(a.program, a.pack, a.out, s).run(), sizes))
    names = [n for n, _ in tours[0].screens]
    lines = ["| screen | " + " | ".join(t.size for t in tours) + " |", "|---" * (len(tours) + 1) + "|"]
    for k, name in enumerate(names):
        cells = []
        for t in tours:
            best = t.screens[k][1] if k < len(t.screens) else None
            cells.append("%.0f (%s)" % (best[0], ", ".join("%.0f" % v for v in best[1])) if best else "-")
        lines.append("| %s | %s |" % (name, " | ".join(cells)))
    outside = ["", "Cut by the window's edge:"] + ["- %s %s: %s" % (t.size, s, w) for t in tours for s, w in t.outside]
    with open(os.path.join(a.out, "targets.md"), "w") as f:
        f.write("Smallest press area on each screen, design units (its side; its rectangle x, y, w, h)\n\n")
        f.write("\n".join(lines + outside) + "\n")
    with open(os.path.join(a.out, "index.html"), "w") as f:
        f.write("<!doctype html><title>Screen tour</title><body>")
        for name in names:
            f.write("<h2>%s</h2>" % html.escape(name))
            for t in tours:
                f.write('<img src="%s/%s.png" style="max-width:30%%;margin:4px" title="%s">'
                        % (t.size, html.escape(name), t.size))
        f.write("</body>")
    print("\n".join(lines))
    print("%d things cut by the window's edge (see targets.md)" % (len(outside) - 2))
    if a.check and len(outside) > 2:
        print("\n".join(outside[2:]))
        sys.exit(1)


if __name__ == "__main__":
    main()
