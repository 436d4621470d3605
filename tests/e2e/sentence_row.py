#!/usr/bin/env python3
"""The sentence row of the real program, read off its screenshots in scripted mode.

For each sentence asked for, a progress file opens its subscene from the home screen's play button;
the row is shot as it stands, then a word is tapped and shot while its clip lights it. Checks:
  - OCR (tesseract) of the row reads back the sentence's words;
  - the row's lowest ink, with the lit (enlarged) word, is inside the canvas, above its bottom edge;
  - the lit word's pixels are of a colour the rest of the row does not have, and lie on that word.

  --ocr SIZES     window sizes at which every sentence is read back (default 2048x1536,1920x1080)
  --shapes SIZES  window sizes at which the longest and the widest sentence are checked, their
                  widest word lit
  --contact-sheet DIR  instead: the 30 rows with their middle word lit, at 2048x1536 and 1536x2048,
                  as DIR/sentence-rows-WxH.png (no checks)
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "playthrough"))
from play_through import DESIGN_H, DESIGN_W, Failure, Program  # noqa: E402

from PIL import Image  # noqa: E402

PLAY = (1482, 670)  # the home screen's play button
ROW_TOP = 1250      # design y above the row and its enlarged word
TEXT_TOP = 1335     # design y under the picture and above the row's letters (read by OCR)
WORD_STYLES = ("objectHolder_text", "objectHolder_scene", "objectHolder_spoken")


def bare(word):
    return "".join(c for c in word.lower() if c.isalpha())


def canvas(size):
    """The canvas in window pixels: scale and offsets (a window narrower than 4:3 letterboxes it)."""
    w, h = size
    if w * 3 >= h * 4:
        s = h / DESIGN_H
        return s, (w - DESIGN_W * s) / 2, 0.0
    s = w / DESIGN_W
    return s, 0.0, (h - DESIGN_H * s) / 2


def ink(p):
    return min(p[:3]) < 150


def lit_colour(p):
    r, g, b = p[:3]
    return b > 150 and b - r > 100 and b - g > 60


def shoot(args, scene, subscene, size, pick, out):
    """Opens the subscene, shoots the row ("row") and the row with word `pick(words)` tapped ("lit")."""
    data = tempfile.mkdtemp(prefix="fw-row-")
    try:
        lines = ["1" if i < scene else "0" for i in range(40)] + [str(subscene) if i == scene else "1" for i in range(40)]
        with open(os.path.join(data, "myDB.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        p = Program(args.program, args.pack, data, out, os.path.join(out, "log.txt"), "%dx%d" % size, hz=20)
        p.send("wait 5", "tap %d %d" % PLAY, "wait 3", "shot row")
        frame = p.dump()
        words = sorted((i for i in frame.items if i["kind"] == "text" and i["path"] in WORD_STYLES
                        and i["rect"][1] >= ROW_TOP), key=lambda i: i["rect"][0])
        if not words:
            raise Failure("no sentence row on screen")
        chosen = pick(words)
        x, y, w, h = chosen["rect"]
        p.send("tap %.1f %.1f" % (x + w / 2, y + h / 2), "wait 0.1", "shot lit")
        p.dump()
        p.quit()
        return words, chosen
    finally:
        shutil.rmtree(data, ignore_errors=True)


def band(image, size, top=ROW_TOP):
    s, ox, oy = canvas(size)
    return (int(ox), int(oy + top * s), int(ox + DESIGN_W * s), int(oy + DESIGN_H * s))


def read_back(image, size, tesseract):
    box = band(image, size, TEXT_TOP)
    # Letters black on white: the black words and the coloured ones; the grey back arrow and the
    # picture's lines left out.
    crop = image.crop(box)
    grey = Image.new("L", crop.size)
    grey.putdata([0 if max(p) < 100 or max(p) - min(p) > 120 else 255 for p in crop.getdata()])
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        grey.save(f.name)
        text = subprocess.run([tesseract, f.name, "-", "--psm", "7"], capture_output=True, text=True).stdout
    return [bare(w) for w in text.split() if bare(w)]


def check_lit(row, lit, size, chosen):
    faults = []
    x0, y0, x1, y1 = band(lit, size)
    bottom = y1 - 1
    lowest = max((y for y in range(y0, y1) for x in range(x0, x1, 2) if ink(lit.getpixel((x, y)))), default=None)
    if lowest is None:
        return ["no ink in the row"]
    if lowest > bottom - 3:
        faults.append("the row's ink reaches row %d of a canvas ending at %d" % (lowest, bottom))
    if any(lit_colour(row.getpixel((x, y))) for y in range(y0, y1, 2) for x in range(x0, x1, 2)):
        faults.append("the row has the highlight's colour before a word is lit")
    blue = [(x, y) for y in range(y0, y1, 2) for x in range(x0, x1, 2) if lit_colour(lit.getpixel((x, y)))]
    if len(blue) < 50:
        faults.append("the tapped word \"%s\" is not in the highlight's colour (%d pixels)" % (chosen["text"], len(blue)))
    else:
        s, ox, _ = canvas(size)
        cx = ox + (chosen["rect"][0] + chosen["rect"][2] / 2) * s
        half = chosen["rect"][2] * s * 0.75
        stray = [p for p in blue if abs(p[0] - cx) > half]
        if stray:
            faults.append("%d highlight pixels lie off the tapped word \"%s\"" % (len(stray), chosen["text"]))
    return faults


def middle(words, activity):
    plain = [w for w in words if bare(w["text"]) != bare(activity) and w["text"]]
    return min(plain, key=lambda w: abs(words.index(w) - (len(words) - 1) / 2)) if plain else words[0]


def widest(words, activity):
    plain = [w for w in words if bare(w["text"]) != bare(activity) and w["text"]]
    return max(plain or words, key=lambda w: w["rect"][2])


def sizes(text):
    return [tuple(int(v) for v in s.split("x")) for s in text.split(",") if s]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--ocr", default="2048x1536,1920x1080")
    ap.add_argument("--shapes", default="2048x1536,1920x1080,2960x1440,1080x1920,800x600")
    ap.add_argument("--contact-sheet")
    args = ap.parse_args()
    with open(os.path.join(args.pack, "content.json")) as f:
        content = json.load(f)
    sentences = [(s, n + 1, sub["sentence"], sub["activity"]) for s, scene in enumerate(content["scenes"])
                 for n, sub in enumerate(scene["subscenes"])]
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)

    if args.contact_sheet:
        os.makedirs(args.contact_sheet, exist_ok=True)
        for size in [(2048, 1536), (1536, 2048)]:
            strips = []
            for scene, n, sentence, activity in sentences:
                out = os.path.join(args.out, "%dx%d-%d-%d" % (size + (scene + 1, n)))
                shoot(args, scene, n, size, lambda ws: middle(ws, activity), out)
                lit = Image.open(os.path.join(out, "lit.png")).convert("RGB")
                strips.append(lit.crop(band(lit, size)))
            w = max(s.width for s in strips)
            sheet = Image.new("RGB", (w * 2, sum(s.height for s in strips[::2])), "white")
            y = 0
            for i in range(0, len(strips), 2):
                for j, strip in enumerate(strips[i:i + 2]):
                    sheet.paste(strip, (j * w, y))
                y += strips[i].height
            path = os.path.join(args.contact_sheet, "sentence-rows-%dx%d.png" % size)
            sheet.save(path)
            print(path)
        return 0

    tesseract = shutil.which("tesseract")
    if not tesseract:
        print("tesseract is missing (Debian package tesseract-ocr)")
        return 1
    # Each run is a program of its own: they go side by side, a few per core.
    def lit_run(job, name, pick):
        size, (scene, n, sentence, activity) = job
        out = os.path.join(args.out, name % (size + (scene + 1, n)))
        _, chosen = shoot(args, scene, n, size, lambda ws: pick(ws, activity), out)
        row = Image.open(os.path.join(out, "row.png")).convert("RGB")
        lit = Image.open(os.path.join(out, "lit.png")).convert("RGB")
        return size, sentence, row, lit, chosen

    def ocr(job):
        size, sentence, row, lit, chosen = lit_run(job, "%dx%d-%d-%d", middle)
        heard = read_back(row, size, tesseract)
        found = []
        if heard != [bare(w) for w in sentence.split()]:
            found.append("%dx%d \"%s\": OCR read %s" % (size + (sentence, " ".join(heard))))
        return found + ["%dx%d \"%s\": %s" % (size + (sentence, f)) for f in check_lit(row, lit, size, chosen)]

    def shape(job):
        size, sentence, row, lit, chosen = lit_run(job, "shape-%dx%d-%d-%d", widest)
        return ["%dx%d \"%s\": %s" % (size + (sentence, f)) for f in check_lit(row, lit, size, chosen)]

    longest = max(sentences, key=lambda t: len(t[2].split()))
    wide = max(sentences, key=lambda t: len(t[2]))
    jobs = [(ocr, (size, t)) for size in sizes(args.ocr) for t in sentences]
    jobs += [(shape, (size, t)) for size in sizes(args.shapes) for t in sorted({longest, wide})]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(8, os.cpu_count() or 1))) as pool:
        faults = [f for found in pool.map(lambda j: j[0](j[1]), jobs) for f in found]
    for f in faults:
        print(f)
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("failed: %s" % e)
        sys.exit(1)
