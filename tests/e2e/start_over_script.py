#!/usr/bin/env python3
"""Writes a scripted-mode script that starts over again and again on the settings page.

"Start over" asks the parent gate first, so the script must type each question's answer. Scripted
mode is deterministic (fixed seed, step and window), so the questions are read once from a run
driven through standard input, and the commands sent are written out to be replayed as they are.
  start_over_script.py PROGRAM PACK WINDOW ROUNDS OUT
"""
import json
import os
import subprocess
import sys
import tempfile
import time

UNITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
TEENS = ["ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def number(words):
    """'Five thousand two hundred and seventy one' -> '5271'."""
    total = part = 0
    for w in words.lower().split():
        if w in UNITS:
            part += UNITS.index(w)
        elif w in TEENS:
            part += 10 + TEENS.index(w)
        elif w in TENS:
            part += 10 * TENS.index(w)
        elif w == "hundred":
            part *= 100
        elif w == "thousand":
            total, part = part * 1000, 0
        elif w != "and":
            raise SystemExit(f"start_over_script: unknown number word {w!r} in {words!r}")
    return f"{total + part:04d}"


def read_dump(proc, path, who):
    """The draw list of the dump the program writes at `path` (it was asked for), once whole."""
    for _ in range(3000):
        if proc.poll() is not None:
            raise SystemExit(f"{who}: the program ended ({proc.returncode}) before its dump")
        if os.path.exists(path):
            try:
                with open(path) as f:
                    return json.load(f)["items"]
            except ValueError:
                pass  # still being written
        time.sleep(0.01)
    raise SystemExit(f"{who}: the program wrote no dump")


def main():
    program, pack, window, rounds, out = sys.argv[1:6]
    sent = []
    with tempfile.TemporaryDirectory() as tmp:
        proc = subprocess.Popen([program, "--assets", pack, "--data-dir", tmp, "--script", "-", "--screenshots", tmp,
                                 "--window", window], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, text=True)

        def send(*lines):
            for line in lines:
                sent.append(line)
                proc.stdin.write(line + "\n")
            proc.stdin.flush()

        def dump(n):
            path = os.path.join(tmp, f"gate{n}.json")
            proc.stdin.write(f"dump gate{n}\n")  # read here only, not replayed
            proc.stdin.flush()
            return read_dump(proc, path, "start_over_script")

        # The page's buttons in design units: settings on the home screen, "Start over", then the
        # confirmation's "Clear progress" once the gate's one-second check has passed.
        send("wait 6", "tap 1998 124", "wait 0.3")
        for n in range(int(rounds)):
            send("tap 995 1266", "wait 0.1")
            items = dump(n)
            question = next(i["text"] for i in items if i["kind"] == "text" and i["path"] == "parentgate_question")
            keys = {i["path"].rsplit("/", 1)[1]: i["rect"] for i in items if i["path"].startswith("UI/parentgate/")}
            for d in number(question):
                x, y, w, h = keys[d]
                send(f"tap {x + w / 2:.0f} {y + h / 2:.0f}")
            send("wait 1.1", "tap 1327 822")
        send("quit")
        proc.stdin.close()
        proc.wait(timeout=60)
    with open(out, "w") as f:
        f.write("\n".join(sent) + "\n")


if __name__ == "__main__":
    main()
