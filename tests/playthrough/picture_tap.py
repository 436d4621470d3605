#!/usr/bin/env python3
"""The picture tap in the real program, for every subscene of the story.

For each of the 30 subscenes a program in scripted mode starts from a progress file that resumes
level 1 there, and the child presses play. On the subscene's picture it taps first off the
activity object (a point of the picture well away from the object's outline in the pack, on no
other control): the game must not start, and the log must say the tap missed and the hint came
(the word wiggles). Then it taps on the object (inside its outline): the game must start. Odd
subscenes run in a wide window (2960 x 1440 in shape), where the picture reaches beyond the canvas.
The programs run side by side; a screenshot of each picture, hint and game is kept.
"""

import argparse
import concurrent.futures
import json
import math
import os
import shutil
import sys
import time

from play_through import Child, Failure, Program, activity, centre, in_game, tail, write_progress

SCENES, SUBSCENES = 10, 3
TAP_TOP, TAP_BOTTOM = 300, 1536 - 200  # the band of the scene screen where a tap lands on the picture
CLEAR = 60  # how far an "off" tap keeps from any other control
NEAR = 40   # and from the object's outline (which holds the finger's margin of 60 already)


def outline(pack, title, n):
    with open(os.path.join(pack, "Resources", "scenes", title, "bw0%d_outline.json" % n)) as f:
        return json.load(f)


def distance(point, rect):
    x, y, w, h = rect
    dx = max(x - point[0], 0, point[0] - (x + w))
    dy = max(y - point[1], 0, point[1] - (y + h))
    return math.hypot(dx, dy)


def off_point(parts, frame, picture):
    """The point of the canvas's tap band nearest the object that keeps NEAR units from every part
    of its outline (a near miss, just beyond the finger's margin) and is clear of every control."""
    # Everything drawn but the picture itself and the layers that cover the whole screen.
    others = [i["rect"] for i in frame.items if i["path"] != picture and (i["rect"][2] < 2000 or i["rect"][3] < 1000)]
    best, best_d = None, -1
    for x in range(100, 1949, 40):
        for y in range(TAP_TOP + CLEAR, TAP_BOTTOM - CLEAR + 1, 40):
            if any(distance((x, y), r) < CLEAR for r in others):
                continue
            d = min(distance((x, y), p) for p in parts)
            if d >= NEAR and (best is None or d < best_d):
                best, best_d = (x, y), d
    if best is None:
        raise Failure("no point of the picture lies %d units off the object and clear of the controls" % NEAR)
    return best


def on_point(parts):
    """The middle of the first part's share of the canvas's tap band."""
    for x, y, w, h in parts:
        x0, x1 = max(x, 0), min(x + w, 2048)
        y0, y1 = max(y, TAP_TOP), min(y + h, TAP_BOTTOM)
        if x1 - x0 > 0 and y1 - y0 > 0:
            return ((x0 + x1) / 2, (y0 + y1) / 2)
    raise Failure("no part of the outline is in the tap band")


def log_lines(log):
    with open(log) as f:
        return f.read().splitlines()


def play(a, S, n, title, word, parts):
    tag = "S%d-%d" % (S + 1, n)
    out = os.path.join(a.out, tag)
    shots, data, log = os.path.join(out, "shots"), os.path.join(out, "data"), os.path.join(out, "fernwhistle.log")
    os.makedirs(shots)
    write_progress(data, {(1, s) for s in range(S)})
    with open(os.path.join(data, "myDB.txt")) as f:
        values = f.read().split()
    values[40 + S] = str(n)  # level 1 resumes scene S at subscene n
    with open(os.path.join(data, "myDB.txt"), "w") as f:
        f.write("".join(v + "\n" for v in values))
    window = "740x360" if (3 * S + n) % 2 else "512x384"
    program = Program(a.program, a.pack, data, shots, log, window)
    child = Child(program, [], {})
    try:
        child.press_play(child.home())
        shown = child.settled("the activity word of " + tag, activity, 20)
        if shown["text"] != word:
            raise Failure("%s shows the activity word \"%s\", the content has \"%s\"" % (tag, shown["text"], word))
        frame = program.dump()
        child.shot("picture")
        miss = off_point(parts, frame, "scenes/%s/bw0%d" % (title, n))
        before = len(log_lines(log))
        child.tap(miss)
        child.wait(0.25)
        child.shot("hint")
        child.wait(1.0)  # past the 0.7 s after which a found object's game starts
        if in_game(program.dump()):
            raise Failure("%s: a tap at %s, off the object, started the game" % (tag, miss))
        after = log_lines(log)[before:]
        said = [k for k, line in enumerate(after) if "picture tap off the activity object" in line]
        hinted = [k for k, line in enumerate(after) if 'hint: "%s" wiggles' % word in line]
        if not said or not hinted or hinted[0] < said[0]:
            raise Failure("%s: after the tap at %s off the object the log has no miss followed by the hint:\n  %s"
                          % (tag, miss, "\n  ".join(after[-12:])))
        if any("Game object selected" in line for line in after):
            raise Failure("%s: the tap off the object selected the game" % tag)
        hit = on_point(parts)
        child.tap(hit)
        child.until("the game after the tap at (%.0f, %.0f) on the object of %s" % (hit + (tag,)), in_game, 3)
        child.shot("game")
        program.quit()
    except Failure as e:
        tail(log)
        raise Failure("%s (\"%s\"): %s" % (tag, word, e))
    finally:
        if program.proc.poll() is None:
            program.proc.kill()
    return "%s \"%s\": off at (%d, %d), on at (%.0f, %.0f), %s window" % (tag, word, miss[0], miss[1], hit[0], hit[1], window)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) // 2)))
    a = ap.parse_args()
    os.environ["FERNWHISTLE_LOG"] = "debug"  # the miss and the hint are diagnostics
    shutil.rmtree(a.out, ignore_errors=True)
    with open(os.path.join(a.pack, "content.json")) as f:
        scenes = json.load(f)["scenes"]
    start = time.monotonic()
    runs = []
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for S in range(SCENES):
            for n in range(1, SUBSCENES + 1):
                title, word = scenes[S]["title"], scenes[S]["subscenes"][n - 1]["activity"]
                o = outline(a.pack, title, n)
                if o["word"] != word:
                    print("picture tap: scene %d subscene %d: the outline is for \"%s\", not \"%s\"" % (S + 1, n, o["word"], word),
                          file=sys.stderr)
                    return 1
                runs.append(pool.submit(play, a, S, n, title, word, o["parts"]))
    failed = 0
    for r in runs:
        try:
            print("picture tap: " + r.result())
        except Failure as e:
            failed += 1
            print("picture tap FAILED: %s" % e, file=sys.stderr)
    print("picture tap: %d of %d subscenes, %.0f s" % (len(runs) - failed, len(runs), time.monotonic() - start))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
