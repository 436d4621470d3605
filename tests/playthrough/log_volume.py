#!/usr/bin/env python3
"""How much the real program logs while a child plays, by default and with its diagnostics asked for.

The child of play_through.py plays in scripted mode from a progress file in which the levels before
the one played are finished, so that Play opens that level's first scene. What is logged is read
from both the --log file and the standard error, and counted from the press of Play; the minutes
are the app's clock (frames at the fixed step).

  --check  (what CI runs) the game of the first subscene of level 2 and of level 3, each played
           twice: by default nothing is logged from the press of Play to the end of the game, while
           start-up is logged as ever; with --verbose (level 3) or FERNWHISTLE_LOG=debug (level 2)
           the per-frame and per-event diagnostics are there.
  without it: each of the levels 1 to 4 played for --minutes of the app's clock (5 unless given),
           by default and with --verbose, several runs at once (--jobs); prints the log lines per
           minute of play of each run.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

import play_through as pt

HZ = 30
FRAMES = {"down": 1, "move": 1, "up": 1, "tap": 2, "back": 1}  # what each script command takes


class LoggedProgram(pt.Program):
    """The scripted program of the play-through, with its standard error kept in a file, a way to
    ask for the diagnostics, and a count of the frames the script has run."""

    def __init__(self, binary, pack, data, out, log, err, how):
        self.out = out
        self.dumps = 0
        self.frames = 0
        args = [binary, "--assets", pack, "--data-dir", data, "--script", "-", "--screenshots", out,
                "--window", "512x384", "--log", log, "--fixed-step", str(HZ)]
        env = dict(os.environ)
        env.pop("FERNWHISTLE_LOG", None)
        if how == "--verbose":
            args.append("--verbose")
        elif how:
            env["FERNWHISTLE_LOG"] = how.split("=", 1)[1]
        self.err = open(err, "w")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=self.err,
                                     text=True, env=env)

    def send(self, *lines):
        for line in lines:
            word = line.split()[0]
            self.frames += round(float(line.split()[1]) * HZ) if word == "wait" else FRAMES.get(word, 0)
        super().send(*lines)

    def minutes(self):
        return self.frames / HZ / 60


def lines_of(path):
    with open(path) as f:
        return f.read().splitlines()


class Run:
    """One program from its start to its quit; the lines it logged before and after the press of Play."""

    def __init__(self, a, level, how, name):
        self.out = os.path.join(a.out, name)
        shutil.rmtree(self.out, ignore_errors=True)
        data = os.path.join(self.out, "data")
        pt.write_progress(data, {(L, S) for L in range(1, level) for S in range(pt.SCENES)})
        self.log, self.err = os.path.join(self.out, "fernwhistle.log"), os.path.join(self.out, "stderr.txt")
        shots = os.path.join(self.out, "shots")
        os.makedirs(shots)
        self.level, self.how = level, how
        self.program = LoggedProgram(a.program, a.pack, data, shots, self.log, self.err, how)
        self.child = pt.Child(self.program, [], pt.letter_parts(os.path.join(a.pack, "scene.json")))

    def play(self, body):
        try:
            self.child.press_play(self.child.home())
            self.program.dump()  # the press has been run
            self.start = {"log": len(lines_of(self.log)), "stderr": len(lines_of(self.err))}
            self.program.frames = 0
            body(self)
            self.program.quit()
        finally:
            if self.program.proc.poll() is None:
                self.program.proc.kill()
            self.program.err.close()
        return self

    def startup(self, where="log"):
        return lines_of(self.log if where == "log" else self.err)[:self.start[where]]

    def during_play(self, where="log"):
        return lines_of(self.log if where == "log" else self.err)[self.start[where]:]


def one_game(run):
    """The first subscene's game, from the tap on its word to the end of the game."""
    child = run.child
    word = child.settled("the activity word", pt.activity, 20)
    child.tap(pt.centre(word))
    game = {1: child.tiles, 2: child.tracing, 3: child.columns, 4: child.word_choice}[run.level]
    game(word["text"], "L%d" % run.level)
    child.until("the end of the game", lambda f: not pt.in_game(f), 20)


def play_for(minutes):
    """Subscene after subscene, each end-of-scene popup's right arrow to the next scene, until the
    app's clock has run `minutes` since the press of Play."""
    def body(run):
        S, n = 0, 1
        while run.program.minutes() < minutes:
            popup = run.child.subscene(run.level, "L%d-S%d-%d" % (run.level, S + 1, n))
            if popup == "next":
                n += 1
                continue
            arrow = run.child.settled("the popup's right arrow", lambda f: f.first(path="UI/common/arrow_right"))
            run.child.tap(pt.centre(arrow))
            S, n = S + 1, 1
    return body


# What each checked run must show with its diagnostics asked for: the per-frame flood of its game and
# per-event lines of its touches and letters.
CHECKS = [
    (3, "--verbose", ["DICE ratio = ", "answer found ", "word match"]),
    (2, "FERNWHISTLE_LOG=debug", ["hit2d.collider.name = ", "mousePos ", "distance =", "LetterDone"]),
]


def check(a):
    faults = []
    for level, how, wanted in CHECKS:
        quiet = Run(a, level, "", "L%d-default" % level).play(one_game)
        loud = Run(a, level, how, "L%d-%s" % (level, how.strip("-").split("=")[0].lower())).play(one_game)
        for where in ("log", "stderr"):
            said = quiet.during_play(where)
            if said:
                faults.append("level %d, by default: %d lines in the %s during one game, as %s"
                              % (level, len(said), where, said[:5]))
            if "start" not in quiet.startup(where):
                faults.append("level %d, by default: no start-up line \"start\" in the %s" % (level, where))
            loud_lines = loud.during_play(where)
            for text in wanted:
                if not any(line.startswith(text) for line in loud_lines):
                    faults.append("level %d, %s: no line starting %r in the %s during one game"
                                  % (level, how, text, where))
        print("level %d: one game logs %d lines by default and %d with %s"
              % (level, len(quiet.during_play()), len(loud.during_play()), how))
    if faults:
        print("log volume check failed:\n  " + "\n  ".join(faults), file=sys.stderr)
        return 1
    return 0


def figures(a):
    runs = [(level, how) for level in range(1, 5) for how in ("", "--verbose")]

    def measure(job):
        level, how = job
        run = Run(a, level, how, "L%d-%s" % (level, how.strip("-") or "default")).play(play_for(a.minutes))
        lines = run.during_play()
        return {"level": level, "mode": how or "default", "minutes": round(run.program.minutes(), 2),
                "startup_lines": len(run.startup()), "play_lines": len(lines),
                "lines_per_minute": round(len(lines) / run.program.minutes(), 1),
                "bytes_per_minute": round(sum(len(line) + 1 for line in lines) / run.program.minutes())}

    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(measure, runs))
    with open(os.path.join(a.out, "log-volume.json"), "w") as f:
        json.dump(results, f, indent=1)
    print("level  mode       minutes  start-up lines  lines in play  lines/minute  bytes/minute")
    for r in results:
        print("%5d  %-9s  %7.2f  %14d  %13d  %12.1f  %12d" % (r["level"], r["mode"], r["minutes"], r["startup_lines"],
                                                           r["play_lines"], r["lines_per_minute"], r["bytes_per_minute"]))
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--minutes", type=float, default=5)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    try:
        return check(a) if a.check else figures(a)
    except pt.Failure as e:
        print("log volume: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
