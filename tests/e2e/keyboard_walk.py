#!/usr/bin/env python3
"""The real program driven by keys only, in scripted mode: from home with Tab to the settings page and
back with Escape; to help, whose parent gate is answered by moving the focus ring over its keys with
the arrows and pressing Space, and back; with Space on Play into the first scene, then with
Escape to its chooser and the level screen; and from there by the level and scene tiles into level
1's first game, where a tile is lifted and put in its box with Enter. After each key the driver
reads the focus from a dump ("focus": the focused control's index among the controls drawn), so a
ring that skips a control, lands under the gate's mask or presses the wrong thing fails here.
Screenshots of the ring on each screen are written to OUT.

  keyboard_walk.py --program P --pack DIR --window WxH --out DIR
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from start_over_script import number  # noqa: E402  the gate's question in words -> its four digits


class Failure(Exception):
    pass


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def inside(point, rect):
    x, y, w, h = rect
    return x <= point[0] <= x + w and y <= point[1] <= y + h


class Program:
    def __init__(self, program, pack, data, out, window):
        self.out = out
        self.dumps = 0
        self.proc = subprocess.Popen(
            [program, "--assets", pack, "--data-dir", data, "--script", "-", "--screenshots", out, "--window", window],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)

    def send(self, *lines):
        try:
            self.proc.stdin.write("".join(line + "\n" for line in lines))
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise Failure("the program ended (status %s)" % self.proc.wait())

    def dump(self):
        self.dumps += 1
        name = "walk-%d" % self.dumps
        path = os.path.join(self.out, name + ".json")
        self.send("dump " + name)
        deadline = time.monotonic() + 60
        while True:
            if os.path.exists(path):
                try:
                    with open(path) as f:
                        frame = json.load(f)
                    os.remove(path)
                    return frame
                except ValueError:
                    pass  # still being written
            if self.proc.poll() is not None:
                raise Failure("the program ended (status %s) before writing %s" % (self.proc.returncode, path))
            if time.monotonic() > deadline:
                raise Failure("no %s after a minute" % path)
            time.sleep(0.002)

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        if self.proc.wait(timeout=60) != 0:
            raise Failure("the program ended with status %d" % self.proc.returncode)


def picture(frame, path):
    return next((i for i in frame["items"] if i["kind"] == "image" and i["path"] == path), None)


def text_item(frame, style):
    return next((i for i in frame["items"] if i["kind"] == "text" and i["path"] == style), None)


def focused_rect(frame):
    k = frame["focus"]
    return frame["controls"][k]["rect"] if k >= 0 else None


class Walker:
    def __init__(self, program, out):
        self.p = program
        self.out = out

    def until(self, what, test, seconds=20, step=0.25):
        waited = 0.0
        while True:
            frame = self.p.dump()
            if test(frame):
                return frame
            if waited >= seconds:
                raise Failure("%s did not come within %g s" % (what, seconds))
            self.p.send("wait %g" % step)
            waited += step

    def focus_on(self, path, key="tab"):
        """Moves the ring with `key` until it is on the control over the picture `path`."""
        frame = self.p.dump()
        target = picture(frame, path)
        if not target:
            raise Failure("%s is not on screen" % path)
        at = centre(target["rect"])
        seen = []
        for _ in range(2 * len(frame["controls"]) + 2):
            self.p.send("key " + key, "wait 0.05")
            frame = self.p.dump()
            rect = focused_rect(frame)
            if rect is None:
                raise Failure("%s shows no focus ring" % key)
            if inside(at, rect):
                return frame
            seen.append(rect)
        raise Failure("%s never brought the ring to %s (it went over %s)" % (key, path, seen))

    def focus_on_point(self, at, key="tab"):
        """Moves the ring with `key` until the focused control holds the point `at`."""
        seen = []
        for _ in range(60):
            self.p.send("key " + key, "wait 0.05")
            rect = focused_rect(self.p.dump())
            if rect and inside(at, rect):
                return
            seen.append(rect)
        raise Failure("%s never brought the ring to %s (it went over %s)" % (key, at, seen))

    def shot(self, name):
        self.p.send("shot " + name)

    def walk(self):
        p = self.p
        # Home, once its clip has ended and the help and settings buttons take presses.
        self.until("the home screen", lambda f: picture(f, "UI/home/play") and len(f["controls"]) >= 5, 40)
        self.focus_on("UI/home/settings")
        self.shot("home-focus")
        p.send("key enter", "wait 1")
        self.until("the settings page", lambda f: picture(f, "UI/options/bg"))
        p.send("key tab", "key tab", "wait 0.1")
        self.shot("settings-focus")
        p.send("key escape", "wait 1")
        self.until("home again", lambda f: picture(f, "UI/home/play") and not picture(f, "UI/options/bg"))

        # Help asks the gate; the answer is typed with the arrows and Enter.
        self.focus_on("UI/home/help", key="shift-tab")
        p.send("key enter", "wait 0.3")
        frame = self.until("the parent gate", lambda f: picture(f, "UI/parentgate/box"))
        question = next(i["text"] for i in frame["items"] if i["kind"] == "text" and i["path"] == "parentgate_question")
        mask = frame["items"].index(picture(frame, "UI/common/mask"))
        under = {k for k, c in enumerate(frame["controls"]) if c["after"] <= mask}
        self.shot("gate-question")
        for n, digit in enumerate(number(question)):
            frame = self.focus_on("UI/parentgate/" + digit, key="right")
            if frame["focus"] in under:
                raise Failure("the ring went under the gate's mask")
            if n == 1:
                self.shot("gate-focus")
            p.send("key space", "wait 0.05")
        p.send("wait 1.2")
        self.until("the help page", lambda f: picture(f, "UI/about/about_bg") and not picture(f, "UI/parentgate/box"))
        p.send("key escape", "wait 1")
        self.until("home after help", lambda f: picture(f, "UI/home/play") and not picture(f, "UI/about/about_bg"))

        # Play, pressed with Space, opens the first scene; its header's levels button the level screen.
        self.focus_on("UI/home/play")
        p.send("key space", "wait 2")
        self.until("the scene screen", lambda f: picture(f, "UI/gameplay/levels"))
        self.focus_on("UI/gameplay/levels")
        self.shot("scene-focus")
        p.send("key escape", "wait 1", "key escape", "wait 1")
        self.until("the level screen", lambda f: picture(f, "UI/level/main_bg"), 10)
        p.send("key tab", "key tab", "wait 0.2")
        if focused_rect(p.dump()) is None:
            raise Failure("no focus ring on the level screen")
        self.shot("level-focus")

        # Level 1 opens the first scene; Enter on its word opens the game, Enter on a tile lifts it
        # and the ring goes to the first empty box by itself.
        self.focus_on("UI/level/l1_n")
        p.send("key enter", "wait 1")
        self.until("the scene chooser", lambda f: picture(f, "UI/menu/scene1"))
        self.focus_on("UI/menu/scene1")
        self.shot("chooser-focus")
        p.send("key enter", "wait 2")
        frame = self.until("the first picture", lambda f: text_item(f, "objectHolder_scene"), 20)
        word = text_item(frame, "objectHolder_scene")
        self.focus_on_point(centre(word["rect"]))
        p.send("key enter", "wait 2")
        frame = self.until("the level-1 game", lambda f: text_item(f, "objectHolder_box_blue"), 10)
        boxes = [i for i in frame["items"] if i["path"] == "grey_box"]
        tile = next(i for i in frame["items"] if i["path"] == "objectHolder_box_blue" and i["text"] == boxes[0]["text"])
        self.focus_on_point(centre(tile["rect"]))
        p.send("key enter", "wait 0.3")
        frame = p.dump()
        if not inside(centre(boxes[0]["rect"]), focused_rect(frame) or [0, 0, 0, 0]):
            raise Failure("the ring did not go to the first empty box once the tile was lifted")
        self.shot("game-lifted-focus")
        p.send("key enter", "wait 1")
        if not any(i["path"] == "objectHolder_box_blue" and inside(centre(i["rect"]), boxes[0]["rect"])
                   for i in p.dump()["items"]):
            raise Failure("Enter on the box did not put the lifted tile there")

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--window", default="2048x1536")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        program = Program(a.program, a.pack, data, a.out, a.window)
        try:
            Walker(program, a.out).walk()
            program.quit()
        except Failure as e:
            program.proc.kill()
            print("keyboard_walk: %s" % e, file=sys.stderr)
            return 1
    print("keyboard_walk: home, settings, the gate, help, a scene, the level screen and a level-1 game by keys only (%s)"
          % a.window)
    return 0


if __name__ == "__main__":
    sys.exit(main())
