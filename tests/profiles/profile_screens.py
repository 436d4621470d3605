#!/usr/bin/env python3
"""Screenshots of the picker of who plays and of the parents' corner's list of children, taken by
the real program in scripted mode on a data folder of three children.

The corner is behind the parent gate, so the program is driven through standard input: each step
reads the last frame's draw list (`dump`) to find what to tap and, at the gate, the question.
  profile_screens.py PROGRAM PACK WINDOW OUT
writes OUT/picker.png, OUT/settings.png, OUT/corner.png, OUT/corner-rename.png, OUT/corner-animal.png and
OUT/corner-remove.png.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from start_over_script import number  # noqa: E402  the gate's question in words -> its digits

CHILDREN = [("1", "fox", "Maya"), ("2", "owl", "Leo"), ("3", "frog", "Sam")]


def main():
    program, pack, window, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        lines = ["fernwhistle profiles 1", "next 4"] + ["\t".join(c) for c in CHILDREN]
        with open(os.path.join(data, "profiles.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        for cid, _, _ in CHILDREN:
            os.makedirs(os.path.join(data, "profiles", cid))
        proc = subprocess.Popen([program, "--assets", pack, "--data-dir", data, "--script", "-", "--screenshots", out,
                                 "--window", window], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, text=True)
        dumps = [0]

        def send(*commands):
            for c in commands:
                proc.stdin.write(c + "\n")
            proc.stdin.flush()

        def items():
            dumps[0] += 1
            name = f"frame{dumps[0]}"
            send(f"dump {name}")
            path = os.path.join(out, name + ".json")
            for _ in range(3000):
                if os.path.exists(path):
                    try:
                        with open(path) as f:
                            found = json.load(f)["items"]
                        os.remove(path)
                        return found
                    except ValueError:
                        pass  # still being written
                time.sleep(0.01)
            raise SystemExit("profile_screens: the program wrote no dump")

        def tap(path, n=0):
            found = [i for i in items() if i.get("path") == path]
            if len(found) <= n:
                raise SystemExit(f"profile_screens: {path} is not on screen")
            x, y, w, h = found[n]["rect"]
            send(f"tap {x + w / 2:.0f} {y + h / 2:.0f}", "wait 0.4")

        send("wait 2")
        send("shot picker")
        tap("UI/profiles/avatar_fox")
        send("wait 6")  # the home clip
        def answer_gate():
            frame = items()
            question = next(i["text"] for i in frame if i["kind"] == "text" and i["path"] == "parentgate_question")
            keys = {i["path"].rsplit("/", 1)[1]: i["rect"] for i in frame if i.get("path", "").startswith("UI/parentgate/")}
            for d in number(question):
                x, y, w, h = keys[d]
                send(f"tap {x + w / 2:.0f} {y + h / 2:.0f}")
            send("wait 2.5")  # the one-second check, then the page's white flash

        tap("UI/home/settings")
        send("wait 1", "shot settings")
        tap("UI/options/parents_corner")
        answer_gate()
        send("shot corner")
        tap("UI/profiles/rename", 1)
        send("shot corner-rename", "back", "wait 0.3")
        tap("UI/profiles/change_avatar", 2)
        send("shot corner-animal", "back", "wait 0.3")
        tap("UI/profiles/remove", 2)
        answer_gate()
        send("shot corner-remove", "quit")
        proc.stdin.close()
        proc.wait(timeout=60)


if __name__ == "__main__":
    main()
