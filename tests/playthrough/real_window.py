#!/usr/bin/env python3
"""The real program in a real X window (Xvfb), played with xdotool's mouse events: the pointer path
that the scripted mode bypasses (X events, SDL's mouse events, the window's mapping).

A scripted run at the same window size first reads where the app draws the play button, the
activity word of the first subscene, its answer boxes and the places of its letter tiles. Then the
app opens on the virtual display; the driver waits for the title, presses play, taps the word,
waits until the level-1 game has opened (the app's log tells each step took) and presses Escape
until the app quits. The tiles are not played here: outside scripted mode the random seed comes
from the clock, so the tiles lie in other places than the scripted run saw. Exits 77 (skipped) when Xvfb or xdotool is missing or the display does not
start.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_through as pt  # noqa: E402

SKIP = 77
WINDOW = (1024, 768)  # 4:3, so a design unit is half a pixel
SCALE = WINDOW[0] / pt.DESIGN_W


def skip(why):
    print("skipped: " + why)
    sys.exit(SKIP)


def learn(program, pack, out):
    """Where the first subscene of level 1 draws what the child touches (design units)."""
    data = os.path.join(out, "learn-data")
    p = pt.Program(program, pack, data, os.path.join(out, "learn"), os.path.join(out, "learn.log"), "%dx%d" % WINDOW)
    child = pt.Child(p, [], {})
    try:
        play = pt.centre(child.until("the title", lambda f: f.has("UI/home/Fernwhistle") and f.first(path="UI/home/play"), 30))
        child.tap(play)
        word = child.settled("the activity word", pt.activity, 20)
        child.tap(pt.centre(word))
        # Every tile at rest (they fly to their places as the game opens).
        child.settled("the letter tiles", lambda f: {"rect": [t["rect"] for t in f.find(path="objectHolder_box_blue")]}
                      if f.find(path="grey_box") else None)
        frame = p.dump()
        # A tile lands when its corner comes onto the box's corner: the drop point for each box is
        # where a tile's centre is then.
        size = frame.first(path="objectHolder_box_blue")["rect"][2:]
        boxes = [(b["rect"][0] + size[0] / 2, b["rect"][1] + size[1] / 2) for b in frame.find(path="grey_box")]
        tiles = [pt.centre(t) for t in frame.find(path="objectHolder_box_blue")]
        p.quit()
    finally:
        if p.proc.poll() is None:
            p.proc.kill()
    return play, pt.centre(word), word["text"], boxes, tiles


class Display:
    def __init__(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            skip("Xvfb or xdotool is not installed (scripts/packages/playthrough.txt)")
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % WINDOW,
                                      "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read, False)
        while not number.endswith(b"\n") and time.monotonic() < deadline and self.proc.poll() is None:
            try:
                number += os.read(read, 16)
            except BlockingIOError:
                time.sleep(0.05)
        os.close(read)
        if not number.strip().isdigit():
            self.close()
            skip("Xvfb cannot start a display")
        self.name = ":" + number.strip().decode()

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)


class Mouse:
    def __init__(self, display, window):
        self.env = dict(os.environ, DISPLAY=display)
        self.window = window

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=20)

    def at(self, design):
        return ["mousemove", "--window", self.window, "%d" % round(design[0] * SCALE), "%d" % round(design[1] * SCALE)]

    def tap(self, design):
        self.xdotool(*self.at(design))
        time.sleep(0.05)
        self.xdotool("mousedown", "1")
        time.sleep(0.08)
        self.xdotool("mouseup", "1")

    def drag(self, start, end, steps=8):
        self.xdotool(*self.at(start))
        time.sleep(0.05)
        self.xdotool("mousedown", "1")
        for k in range(1, steps + 1):
            t = k / steps
            time.sleep(0.04)
            self.xdotool(*self.at((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)))
        time.sleep(0.08)
        self.xdotool("mouseup", "1")

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)


def wait_until(what, test, seconds, proc):
    deadline = time.monotonic() + seconds
    while not test():
        if proc.poll() is not None:
            raise pt.Failure("the program ended (status %d) while waiting for %s" % (proc.returncode, what))
        if time.monotonic() > deadline:
            raise pt.Failure("%s did not come within %g s" % (what, seconds))
        time.sleep(0.1)


def press_until(what, press, done, proc, seconds=30):
    deadline = time.monotonic() + seconds
    while not done():
        if proc.poll() is not None or time.monotonic() > deadline:
            raise pt.Failure("%s did not start within %g s of pressing" % (what, seconds))
        press()
        time.sleep(1.5)


def text_of(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    start = time.monotonic()
    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(a.out)

    display = Display()
    app = None
    log = os.path.join(a.out, "fernwhistle.log")
    data = os.path.join(a.out, "data")
    try:
        play, word, W, boxes, tiles = learn(a.program, a.pack, a.out)
        env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        app = subprocess.Popen([a.program, "--assets", a.pack, "--data-dir", data, "--log", log,
                                "--window", "%dx%d" % WINDOW], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(app.pid)],
                               env=env, capture_output=True, text=True, timeout=30)
        windows = found.stdout.split()
        if not windows:
            raise pt.Failure("the program's window did not show")
        mouse = Mouse(display.name, windows[0])
        wait_until("the first frame", lambda: "first frame presented" in text_of(log), 30, app)
        # The play button answers once the home clip is over, the word once it has glided in: each
        # is pressed again until the app's log says it took.
        press_until("the scene", lambda: mouse.tap(play), lambda: "active text = " in text_of(log), app)
        press_until("the game", lambda: mouse.tap(word), lambda: "TILES" in text_of(log), app)
        time.sleep(1.5)  # the zoom into the game
        for _ in range(8):  # scene, level chooser, level screen, home: then the app quits
            if app.poll() is not None:
                break
            mouse.key("Escape")
            time.sleep(1)
        if app.wait(timeout=10) != 0:
            raise pt.Failure("the program ended with status %d" % app.returncode)
        errors = [line for line in text_of(log).splitlines() if "error" in line.lower()]
        if errors:
            raise pt.Failure("errors were logged:\n  " + "\n  ".join(errors[:10]))
    except (pt.Failure, subprocess.TimeoutExpired) as e:
        print("real-window run failed: %s" % e, file=sys.stderr)
        pt.tail(log)
        return 1
    finally:
        if app and app.poll() is None:
            app.kill()
        display.close()
    print("real-window run: the level-1 game of %s opened by mouse, quit with Escape, %.0f s"
          % (W, time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
