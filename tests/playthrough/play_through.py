#!/usr/bin/env python3
"""A child's play-through of the real program in scripted mode.

The program reads its script from the standard input ("--script -"); after each step the driver
asks for a dump of what the frame drew and finds where to press from it: the activity word, the
letter tiles and boxes, the letter columns, the word choices, the popups' arrows, and for level 2
the tracing checkpoints shown in the world, followed stroke by stroke in the order the pack's
scene.json gives each letter. Every screen reached is saved as a screenshot and listed in a
gallery page.

  --level N  one scene of level N (what CI runs, one test per level, side by side): a progress file
             with every scene of the levels below N finished and the first nine of level N, then
             scene 10 of level N to its level-complete popup, whose right arrow opens the next level
             (level 4: the congratulations, then home). Without it all four levels over all ten
             scenes are played from a fresh start in one run.
  --scene S  with --level N: scene S of level N instead (a progress file with the levels below N and
             the scenes of level N before S finished), from home to its end-of-scene popup.
  --taps     the tiles of levels 1 and 4 placed by two taps (lift, place) instead of a drag.
  --keys     no pointer at all: every press by the focus ring, moved with Tab or Shift+Tab until the
             focused control holds what to press, then Enter. The tiles of levels 1 and 4 are lifted
             and placed with Enter, a level-3 column is turned with Down on its window, and a level-2
             stroke is traced for the child by Enter on its start.
  --switch   one switch: Scan on (the ring moves by itself every second), and the only input is
             Space, sent when the dump shows the ring on what to press.

At the end it checks that the progress file has exactly the scenes finished before the run and
those played finished, that the usage events came in the order of play, that the play
history (history.sqlite) holds a finished activity for each subscene played and an end for each
run's session, that no error was logged, and that the memory after the last scene is within 10 % of the memory after the first
(over a whole play-through; one scene has one figure). The memory after a scene is the program's
resident set on the scene's end popup, once its arrow has stopped and a second more has passed; it
is compared with the first figure taken on the same kind of popup (a level's last scene ends on the
level-complete popup, the others on the end-of-scene one), so that like is compared with like.
"""

import argparse
import html
import sqlite3
import json
import math
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ring  # noqa: E402
from ring import Failure  # noqa: E402

DESIGN_W, DESIGN_H = 2048, 1536
LEVELS, SCENES, SUBSCENES = 4, 10, 3


class Program:
    """The program, fed one script line at a time."""

    clock = 0.0  # the app's time the script has let run, in seconds
    keys = 0     # the keys sent

    def __init__(self, binary, pack, data, out, log, window, hz=30):
        self.out = out
        self.dumps = 0
        self.proc = subprocess.Popen(
            [binary, "--assets", pack, "--data-dir", data, "--script", "-", "--screenshots", out,
             "--window", window, "--log", log, "--fixed-step", str(hz)],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)

    def send(self, *lines):
        self.clock += sum(float(line.split()[1]) for line in lines if line.startswith("wait "))
        self.keys += sum(line.startswith("key ") for line in lines)
        try:
            self.proc.stdin.write("".join(line + "\n" for line in lines))
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise Failure("the program ended (status %s)" % self.proc.wait())

    def wait_for_file(self, path):
        deadline = time.monotonic() + 120
        while not os.path.exists(path):
            if self.proc.poll() is not None:
                raise Failure("the program ended (status %s) before writing %s" % (self.proc.returncode, path))
            if time.monotonic() > deadline:
                raise Failure("no %s after two minutes" % path)
            time.sleep(0.002)

    def dump(self):
        self.dumps += 1
        name = "dump-%d" % self.dumps
        path = os.path.join(self.out, name + ".json")
        self.send("dump " + name)
        self.wait_for_file(path)
        with open(path) as f:
            frame = json.load(f)
        os.remove(path)
        return Frame(frame)

    def memory_kib(self):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        if self.proc.wait(timeout=60) != 0:
            raise Failure("the program ended with status %d" % self.proc.returncode)


class Frame:
    def __init__(self, data):
        self.items = data["items"]
        self.points = data["points"]
        self.controls = data["controls"]
        self.focus = data["focus"]

    def find(self, path=None, text=None, kind=None):
        return [i for i in self.items if (path is None or i["path"] == path) and (text is None or i["text"] == text)
                and (kind is None or i["kind"] == kind)]

    def first(self, path=None, text=None, kind=None):
        found = self.find(path, text, kind)
        return found[0] if found else None

    def has(self, path):
        return any(i["path"] == path for i in self.items)


def centre(item):
    x, y, w, h = item["rect"]
    return x + w / 2, y + h / 2


def inside(point, item):
    x, y, w, h = item["rect"]
    return x <= point[0] <= x + w and y <= point[1] <= y + h


class Child:
    """Plays the app through one program, screenshotting each new screen."""

    def __init__(self, program, gallery, parts, hands="drags"):
        self.p = program
        self.gallery = gallery
        self.parts = parts
        # "drags", or "taps" (levels 1 and 4 by taps: one on the tile lifts it, one on the box places
        # it), or through the focus ring only: "keys" (moved by keys, pressed with Enter) or "switch"
        # (Scan on: moving by itself, pressed with Space).
        self.hands = hands
        self.ring = {"keys": lambda: ring.Keys(program),
                     "switch": lambda: ring.Switch(program, SCAN_SECONDS)}.get(hands, lambda: None)()

    # --- hands ------------------------------------------------------------------------------------
    def pointer(self):
        if self.ring:
            raise Failure("a pointer line in %s mode, where every press goes through the focus ring" % self.hands)

    def tap(self, at):
        self.pointer()
        self.p.send("tap %.1f %.1f" % at)

    def press(self, what, at, shot=None):
        """Presses what is at `at`: a tap, or the focused control once the ring holds that point. `shot`
        names a screenshot taken with the ring on it."""
        if not self.ring:
            if shot:
                self.shot(shot)
            self.tap(at)
            return
        self.ring.press(what, at, before=(lambda frame: self.shot(shot)) if shot else None)

    def drag(self, start, end, steps=8):
        self.pointer()
        lines = ["down %.1f %.1f" % start]
        for k in range(1, steps + 1):
            t = k / steps
            lines.append("move %.1f %.1f" % (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
        lines.append("up")
        self.p.send(*lines)

    def stroke(self, points, spacing=18.0):
        self.pointer()
        lines = ["down %.1f %.1f" % points[0]]
        at = points[0]
        for target in points[1:]:
            n = max(1, math.ceil(math.dist(at, target) / spacing))
            for k in range(1, n + 1):
                lines.append("move %.1f %.1f" % (at[0] + (target[0] - at[0]) * k / n, at[1] + (target[1] - at[1]) * k / n))
            at = target
        lines.append("up")
        self.p.send(*lines)

    def wait(self, seconds):
        self.p.send("wait %g" % seconds)

    def place(self, tile, box, tag, corner_at):
        """Moves `tile` onto `box`: by a drag that brings the tile's corner to `corner_at`, or by a press
        on the tile (it is then drawn raised: the first one is screenshot) and one on the box."""
        grab = centre(tile)
        if self.hands == "drags":
            self.drag(grab, (grab[0] + corner_at[0] - tile["rect"][0], grab[1] + corner_at[1] - tile["rect"][1]))
            return
        self.press("the tile %r" % tile["text"], grab)
        self.wait(0.2)
        drawn = self.p.dump().find(path=tile["path"], text=tile["text"])
        if not any(t["rect"][2] > tile["rect"][2] for t in drawn):
            raise Failure("%s: the pressed tile %r is not drawn raised" % (tag, tile["text"]))
        self.press("the box for %r" % tile["text"], centre(box), None if tag + "-lifted" in self.gallery else tag + "-lifted")

    # --- eyes -------------------------------------------------------------------------------------
    def until(self, what, test, seconds, step=0.25, real_time=False):
        """Lets time run until `test(frame)` holds; its value. With `real_time`, each step also waits
        as long on the wall clock: the app's clock runs at the fixed step, but its sounds play on the
        audio device in real time, and the app waits for the sentence to be heard."""
        waited = 0.0
        while True:
            frame = self.p.dump()
            value = test(frame)
            if value:
                return value
            if waited >= seconds:
                raise Failure("%s did not come within %g s (last drew: %s)" % (what, seconds, describe(frame)))
            self.wait(step)
            if real_time:
                time.sleep(step)
            waited += step

    def shot(self, name):
        self.p.send("shot " + name)
        self.gallery.append(name)

    def settled(self, what, pick, seconds=10):
        """The item `pick` finds, once it has stopped moving."""
        last = [None]

        def still(frame):
            item = pick(frame)
            if item and last[0] and item["rect"] == last[0]["rect"]:
                return item
            last[0] = item
            return None
        return self.until(what, still, seconds, step=0.1)

    # --- the story --------------------------------------------------------------------------------
    def home(self, name="home"):
        play = self.settled("the home screen's play button", lambda f: f.first(path="UI/home/play"), 30)
        self.shot(name)
        return play

    def press_play(self, play):
        self.press("the play button", centre(play))

    def subscene(self, level, tag):
        """One subscene from its picture to the end of its reading; the popup it ends on, if any."""
        word = self.settled("the activity word", activity, 20)
        W = word["text"]
        self.shot("%s-picture-%s" % (tag, W))
        self.press("the activity word %r" % W, centre(word))
        game = {1: self.tiles, 2: self.tracing, 3: self.columns, 4: self.word_choice}[level]
        game(W, tag)
        self.until("the end of the game", lambda f: not in_game(f), 20)
        self.wait(3)
        self.shot("%s-video" % tag)
        gone = [False]

        def next_screen(frame):
            for popup in ("UI/subsceneend/popup", "UI/sceneendlevelcomplete/popup"):
                if frame.has(popup):
                    return popup
            word = activity(frame)
            if not word:
                gone[0] = True
            elif gone[0] or word["text"] != W:
                return "next"
            return None
        return self.until("the next subscene or a popup after " + tag, next_screen, 90, step=0.5, real_time=True)

    def tiles(self, W, tag):
        self.settled("the letter tiles", lambda f: f.first(path="objectHolder_box_blue") if f.find(path="grey_box") else None)
        self.shot(tag + "-tiles")
        for k in range(len(W)):
            self.settled("tile %d of %s" % (k, W), lambda f: f.first(path="objectHolder_box_blue"), 5)
            frame = self.p.dump()
            boxes = frame.find(path="grey_box")
            if len(boxes) != len(W):
                raise Failure("%s: %d boxes drawn for %s" % (tag, len(boxes), W))
            box = boxes[k]
            tiles = [t for t in frame.find(path="objectHolder_box_blue") if t["text"] == box["text"]
                     and not any(inside(centre(t), b) for b in boxes)]
            if not tiles:
                raise Failure("%s: no loose tile %r for box %d of %s" % (tag, box["text"], k, W))
            self.place(tiles[0], box, tag, (box["rect"][0], box["rect"][1]))
            self.wait(1)

    def columns(self, W, tag):
        self.settled("the letter columns", lambda f: f.first(path="DICE_blue"))
        self.shot(tag + "-columns")
        for i, letter in enumerate(W):
            frame = self.p.dump()
            cells = frame.find(path="DICE_blue")
            column = cells[5 * i:5 * i + 5]
            rows = [j for j, c in enumerate(column) if c["text"].lower() == letter.lower()]
            if not rows:
                raise Failure("%s: column %d of %s has no %r" % (tag, i, W, letter))
            what = "column %d of %s" % (i + 1, W)
            if self.hands == "keys":
                # The ring on the column's window, Down turns it, Enter chooses the letter it shows.
                self.ring.reach(what, window_centre(column))
                if i == 0:
                    self.shot(tag + "-columns-ring")
                for _ in range(rows[0]):
                    self.p.send("key down", "wait 0.5")
                self.press(what, window_centre(column))
            else:
                arrows = frame.find(path="UI/gameplay/downArrow")
                for _ in range(rows[0]):
                    self.press("the down arrow of " + what, centre(arrows[i]))
                    self.wait(0.5)
                frame = self.p.dump()
                self.press(what, centre(frame.find(path="DICE_blue")[5 * i + rows[0]]))
            self.wait(1)

    def word_choice(self, W, tag):
        self.settled("the word choices", lambda f: f.first(path="textHolder_bigBlueBox", text=W))
        self.shot(tag + "-choice")
        frame = self.p.dump()
        grey = frame.first(path="grey_box", text=W)
        if not grey:
            raise Failure("%s: no blank for %s" % (tag, W))
        word = frame.first(path="textHolder_bigBlueBox", text=W)
        self.place(word, grey, tag, (grey["rect"][0] + 10, grey["rect"][1]))
        self.wait(1)

    def tracing(self, W, tag):
        for k, letter in enumerate(W):
            points = self.until("the checkpoints of %r in %s" % (letter, W),
                                lambda f: f.points if f.points and f.points[0]["letter"].startswith(letter) else None, 10)
            self.wait(0.3)
            points = self.p.dump().points
            name = points[0]["letter"]
            if k == 0:
                self.shot(tag + "-tracing")
            at = {p["index"]: tuple(p["at"]) for p in points if p["letter"] == name}
            for n, part in enumerate(sorted(self.parts[name], key=lambda p: p["priority"])):
                path = [at[i] for i in part["order"]]
                if self.ring:
                    # Pressed on the stroke's start, the stroke is traced for the child.
                    self.press("the start of stroke %d of %r" % (n + 1, name), path[0],
                               tag + "-tracing-ring" if k == 0 and n == 0 else None)
                    self.wait(ASSISTED_TRACE_SECONDS)
                elif len(path) == 1:
                    self.tap(path[0])
                else:
                    self.stroke(path)
                self.wait(0.2)
            self.wait(1.5)  # the tile flies into its box; its landing brings the next letter


def window_centre(cells):
    """The centre of what shows of a letter column: its cells' bounds within their clip."""
    left = max(min(c["rect"][0] for c in cells), cells[0]["clip"][0])
    top = max(min(c["rect"][1] for c in cells), cells[0]["clip"][1])
    right = min(max(c["rect"][0] + c["rect"][2] for c in cells), cells[0]["clip"][0] + cells[0]["clip"][2])
    bottom = min(max(c["rect"][1] + c["rect"][3] for c in cells), cells[0]["clip"][1] + cells[0]["clip"][3])
    return (left + right) / 2, (top + bottom) / 2


def activity(frame):
    return frame.first(path="objectHolder_scene", kind="text")


def in_game(frame):
    return bool(frame.points) or frame.has("objectHolder_box_blue") or frame.has("DICE_blue") or \
        frame.has("textHolder_bigBlueBox")


def game_of_level(level, frame):
    """Whether the word game of `level` is on screen."""
    if level == 2:
        return bool(frame.points)
    return frame.has({1: "objectHolder_box_blue", 3: "DICE_blue", 4: "textHolder_bigBlueBox"}[level])


def describe(frame):
    seen = []
    for i in frame.items:
        label = i["path"] + (" '%s'" % i["text"] if i["text"] else "")
        if label not in seen:
            seen.append(label)
    return ", ".join(seen[:25]) + (" and %d more" % (len(seen) - 25) if len(seen) > 25 else "")


def letter_parts(scene_file):
    """Each tracing letter's strokes, by letter object name."""
    with open(scene_file) as f:
        scene = json.load(f)
    out = {}

    def walk(o):
        if o.get("tag") == "Letter":
            out[o["name"]] = o.get("data", {}).get("parts", [])
        for c in o.get("children", []):
            walk(c)
    for o in scene["objects"]:
        walk(o)
    return out


def scene_status(finished):
    """The 40 scene statuses of a progress file with the scenes in `finished` ((level, scene) pairs) done."""
    return [1 if (i // SCENES + 1, i % SCENES) in finished else 0 for i in range(LEVELS * SCENES)]


def write_progress(data, finished):
    """A progress file with the scenes in `finished` ((level, scene) pairs) done."""
    status = scene_status(finished)
    resume = [3 if s else 1 for s in status]
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "myDB.txt"), "w") as f:
        f.write("".join("%d\n" % v for v in status + resume))
    with open(os.path.join(data, "analytics-sharing.txt"), "w") as f:
        f.write("on\n")  # a family that shares: the usage events are kept to be checked


def write_settings(data, settings):
    """The user's settings file, as the settings page keeps its switches there."""
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump(settings, f)


def read_progress(data):
    """The progress file, in the first child's folder once the first start has moved it there."""
    moved = os.path.join(data, "profiles", "1", "myDB.txt")
    with open(moved if os.path.exists(moved) else os.path.join(data, "myDB.txt")) as f:
        return [int(line) for line in f.read().split()]


ASSISTED_TRACE_SECONDS = 2.5  # a stroke traced for the child takes about 2 s
SCAN_SECONDS = 1  # the scan's interval in switch mode, the shortest it takes
SETTLE_SECONDS = 1.0  # after the popup's arrow has stopped, before the memory is read


def play_level_scenes(child, level, scenes, memory, program, played):
    """Plays the scenes `scenes` of `level`, the first being the one open; records each subscene in
    `played` as (level, scene, subscene, the scene the popup's right arrow goes to or None), and
    appends (scene tag, popup kind, resident KiB) to `memory` at each scene's end."""
    for k, S in enumerate(scenes):
        for n in range(1, SUBSCENES + 1):
            tag = "L%d-S%d-%d" % (level, S + 1, n)
            popup = child.subscene(level, tag)
            played.append([level, S, n, None])
            if n < SUBSCENES and popup != "next":
                raise Failure("%s: a popup came before the scene's last subscene" % tag)
        if popup == "next":
            raise Failure("level %d scene %d ended without its popup" % (level, S + 1))
        complete = "sceneendlevelcomplete" in popup
        kind = "level-complete" if complete else "scene-end"
        arrow = child.settled("the popup's right arrow", lambda f: f.first(path="UI/common/arrow_right"))
        child.shot("L%d-S%d-%s" % (level, S + 1, kind))  # the popup in place
        child.wait(SETTLE_SECONDS)
        time.sleep(SETTLE_SECONDS)
        program.dump()  # the wait has been run
        memory.append(("L%d-S%d" % (level, S + 1), kind, program.memory_kib()))
        if k < len(scenes) - 1 or complete:
            child.press("the popup's right arrow", centre(arrow))
            if not complete:
                played[-1][3] = scenes[k + 1]


def congratulate(child):
    congrats = child.settled("the congratulation screen", lambda f: f.first(path="UI/roadblock/congrats"), 10)
    child.shot("congratulations")
    # Its button lies over the lower part of the congratulation picture (785, 1195, 459, 102 of 1022 x 1022 at 501, 345).
    x, y, w, h = congrats["rect"]
    child.press("the congratulation's button", (x + w * (1014.5 - 501) / 1022, y + h * (1246 - 345) / 1022))
    child.home("home-again")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True, help="folder for the gallery, screenshots, data and log")
    ap.add_argument("--level", type=int, choices=range(1, LEVELS + 1))
    ap.add_argument("--scene", type=int, choices=range(1, SCENES + 1), default=SCENES,
                    help="with --level: the scene of the level played (%d unless given)" % SCENES)
    # Small frames at 30 Hz keep the software renderer quick; the layout is in design units anyway.
    ap.add_argument("--window", default="512x384")
    hands = ap.add_mutually_exclusive_group()
    hands.add_argument("--taps", action="store_const", dest="hands", const="taps", default="drags",
                       help="place the tiles of levels 1 and 4 by taps instead of drags")
    hands.add_argument("--keys", action="store_const", dest="hands", const="keys",
                       help="every press by the focus ring, moved by keys and pressed with Enter")
    hands.add_argument("--switch", action="store_const", dest="hands", const="switch",
                       help="Scan on, every press by Space when the ring, moving by itself, is on it")
    a = ap.parse_args()
    if a.scene != SCENES and not a.level:
        ap.error("--scene is for one scene of a --level")

    start = time.monotonic()
    shutil.rmtree(a.out, ignore_errors=True)
    shots = os.path.join(a.out, "shots")
    data = os.path.join(a.out, "data")
    log = os.path.join(a.out, "fernwhistle.log")
    os.makedirs(shots)
    parts = letter_parts(os.path.join(a.pack, "scene.json"))
    with open(os.path.join(a.pack, "content.json")) as f:
        titles = [scene["title"] for scene in json.load(f)["scenes"]]
    gallery, played, memory = [], [], []
    keys = []  # the keys each run sent

    def run(finished, body):
        if finished is not None:
            write_progress(data, finished)
        if a.hands == "switch":
            write_settings(data, {"scan": "on", "scanSeconds": str(SCAN_SECONDS)})
        program = Program(a.program, a.pack, data, shots, log, a.window)
        child = Child(program, gallery, parts, a.hands)
        try:
            body(child, program)
            program.quit()
            keys.append(program.keys)
        finally:
            if program.proc.poll() is None:
                program.proc.kill()

    try:
        if a.level and a.scene < SCENES:
            # From a progress file with the levels below N and the scenes of level N before S finished,
            # the play button opens scene S of level N: played to its end-of-scene popup.
            N, S = a.level, a.scene - 1
            finished = {(L, s) for L in range(1, N + 1) for s in range(SCENES if L < N else S)}

            def body(child, program):
                child.press_play(child.home())
                play_level_scenes(child, N, [S], memory, program, played)
            run(finished, body)
            check_end(data, log, played, titles, finished | {(N, S)})
        elif a.level:
            # From a progress file with the levels below N and the first nine scenes of level N
            # finished, the play button opens scene 10 of level N.
            N = a.level

            def body(child, program):
                child.press_play(child.home())
                play_level_scenes(child, N, [SCENES - 1], memory, program, played)
                if N == LEVELS:
                    congratulate(child)
                else:
                    # The right arrow has opened the next level: its first picture, and its own game on
                    # the activity word.
                    word = child.settled("the first picture of level %d" % (N + 1),
                                         lambda f: None if f.has("UI/sceneendlevelcomplete/popup") else activity(f), 30)
                    child.shot("L%d-opened" % (N + 1))
                    child.press("the activity word of level %d" % (N + 1), centre(word))
                    child.until("the game of level %d" % (N + 1), lambda f: game_of_level(N + 1, f), 10)
                    child.shot("L%d-game" % (N + 1))
            run({(L, S) for L in range(1, N + 1) for S in range(SCENES if L < N else SCENES - 1)}, body)
            check_end(data, log, played, titles, {(L, S) for L in range(1, N + 1) for S in range(SCENES)})
        else:
            def body(child, program):
                child.press_play(child.home())
                for level in range(1, LEVELS + 1):
                    play_level_scenes(child, level, list(range(SCENES)), memory, program, played)
                congratulate(child)
            run(None, body)
            check_end(data, log, played, titles, {(L, S) for L in range(1, LEVELS + 1) for S in range(SCENES)})
        check_memory(memory)
    except Failure as e:
        write_gallery(a.out, gallery)
        write_memory(a.out, memory)
        print("play-through failed: %s" % e, file=sys.stderr)
        tail(log)
        return 1
    write_gallery(a.out, gallery)
    write_memory(a.out, memory)
    first, last = memory[0], memory[-1]
    pressed = " by %d keys" % sum(keys) if a.hands in ("keys", "switch") else ""
    print("play-through: %d screens, %d subscenes%s, %d usage events, %.0f s; memory %d KiB after the first scene "
          "(%s, %s popup), %d KiB after the last (%s, %s popup, %+.1f %% on the first %s popup); gallery %s"
          % (len(gallery), len(played), pressed, len(expected_events(played, titles)), time.monotonic() - start, first[2],
             first[0], first[1], last[2], last[0], last[1], growth(memory, last), last[1],
             os.path.join(a.out, "index.html")))
    return 0


def growth(figures, figure):
    """How much `figure` is above the first figure taken on the same kind of popup, in per cent."""
    base = next(f for f in figures if f[1] == figure[1])
    return (figure[2] - base[2]) * 100.0 / base[2]


def check_memory(figures):
    """Every kind of popup's last figure is within 10 % of its first."""
    for kind in sorted({f[1] for f in figures}):
        first = next(f for f in figures if f[1] == kind)
        last = [f for f in figures if f[1] == kind][-1]
        if last[2] > first[2] * 1.10:
            raise Failure("memory after %s, %d KiB, is not within 10 %% of the %d KiB after %s (both on the %s popup)"
                          % (last[0], last[2], first[2], first[0], kind))


def expected_events(played, titles):
    """The scene events the play must have sent, in order: for each subscene its clip's start, its
    completion, and for a first or second subscene the start of the next; for a scene left by the
    end-of-scene popup's right arrow the start of the next scene."""
    out = []
    for L, S, N, next_scene in played:
        T = titles[S]
        out += ["Level_%d_Played" % L, "Level_%d_%s_Completed" % (L, T)]
        if N < SUBSCENES:
            out += ["Level_%d_Played" % L, "Level_%d_%s_Played" % (L, T)]
        if next_scene is not None:
            out += ["Level_%d_Played" % L, "Level_%d-%s_Played" % (L, titles[next_scene])]
    if played and played[-1][:3] == [LEVELS, SCENES - 1, SUBSCENES]:  # the story's last subscene
        out.append("All_4_levels_Completed")
    return [e.replace("-", "_").replace(" ", "_") for e in out]  # as the app names them for the service


def check_end(data, log, played, titles, done):
    """The progress file has exactly the scenes `done` ((level, scene) pairs) finished; the usage
    events, the play history and the log are those of the play."""
    progress = read_progress(data)
    want = scene_status(done)
    if progress[:LEVELS * SCENES] != want:
        raise Failure("the progress file does not have exactly the scenes %s finished: %s"
                      % (", ".join("L%d-S%d" % (L, S + 1) for L, S in sorted(done)), progress[:LEVELS * SCENES]))
    events = []
    with open(os.path.join(data, "analytics-queue.txt")) as f:
        events = [line.split("\t")[0] for line in f.read().splitlines() if line]
    check_events(events, expected_events(played, titles))
    check_history(data, played)
    with open(log) as f:
        errors = [line for line in f.read().splitlines() if "error" in line.lower()]
    if errors:
        raise Failure("errors were logged:\n  " + "\n  ".join(errors[:10]))


def check_history(data, played):
    """Each subscene played is a finished activity of the history; every session has ended."""
    db = sqlite3.connect("file:%s?mode=ro" % os.path.join(data, "history.sqlite"), uri=True)
    try:
        finished = {(L, S, N) for L, S, N in
                    db.execute("SELECT level, scene, subscene FROM activities WHERE finished >= started")}
        sessions = db.execute("SELECT started, ended FROM sessions").fetchall()
    finally:
        db.close()
    missing = [(L, S + 1, N) for L, S, N, _ in played if (L, S + 1, N) not in finished]
    if missing:
        raise Failure("the play history has no finished activity of (level, scene, subscene) %s" % missing)
    if not sessions or any(ended < started for started, ended in sessions):
        raise Failure("the play history's sessions are not all ended: %s" % sessions)


def check_events(events, expected):
    """The completions are exactly the expected ones; every expected event came in its order."""
    completions = [e for e in events if e.endswith("_Completed") and e.startswith(("Level_", "All_"))]
    completions = [e for e in completions if not (e.count("_") == 2 and e.split("_")[1].isdigit())]
    want = [e for e in expected if e.endswith("_Completed")]
    if completions != want:
        raise Failure("the subscene completions sent differ from the play:\n  sent %s\n  played %s" % (completions, want))
    k = 0
    for e in events:
        if k < len(expected) and e == expected[k]:
            k += 1
    if k < len(expected):
        raise Failure("usage event %d of the play, %r, was not sent after %r (%d events sent)"
                      % (k + 1, expected[k], expected[k - 1] if k else None, len(events)))


def tail(log):
    try:
        with open(log) as f:
            lines = f.read().splitlines()
        print("last log lines:\n  " + "\n  ".join(lines[-15:]), file=sys.stderr)
    except OSError:
        pass


def write_memory(out, figures):
    with open(os.path.join(out, "memory.tsv"), "w") as f:
        f.write("".join("%s\t%s\t%d\n" % figure for figure in figures))


def write_gallery(out, names):
    cells = "".join(
        '<figure><a href="shots/{0}.png"><img src="shots/{0}.png" loading="lazy"></a><figcaption>{1}. {0}'
        "</figcaption></figure>\n".format(html.escape(n), k + 1) for k, n in enumerate(names))
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("<!doctype html><meta charset=utf-8><title>Fernwhistle play-through</title>\n"
                "<style>body{font-family:sans-serif}figure{display:inline-block;margin:6px;width:256px}"
                "img{width:256px;border:1px solid #888}figcaption{font-size:12px}</style>\n"
                "<h1>Fernwhistle play-through: %d screens</h1>\n%s" % (len(names), cells))


if __name__ == "__main__":
    sys.exit(main())
