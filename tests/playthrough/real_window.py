#!/usr/bin/env python3
"""The real program in a real X window (Xvfb), played with xdotool's mouse events: the pointer path
that the scripted mode bypasses (X events, SDL's mouse events, the window's mapping).

Both runs take the same `--seed`, so the app lays out the level-1 game the same way in each. A
scripted run at the same window size first plays the first subscene of level 1 and reads from its
dumps where the app draws the play button, the activity word, each letter tile at the moment it is
to be dragged and the box it goes to, with a screenshot of each of those moments. Then the app opens
on the virtual display. Before each press the driver grabs the real window until it shows, at the
place of what is to be pressed, what the scripted screenshot shows there (so it waits on what is
drawn, and knows the real window drew the game where the scripted run did); it presses play, taps
the word, drags every tile onto its box (mousedown, mousemove, mouseup), waits for the word's match,
the hand-over and the reading of the sentence over the clip (the app's log tells each step took),
then presses Escape until the app quits. The real window's screenshots are kept in OUT/window.

Then, under a window manager (openbox) on the same display, the app as a desktop sees it, started
three times on a data folder of its own: the window opens at the same place each time (the frame
the window manager drew around it counted once, not once more at every start), its WM_CLASS is the
application id and it carries an icon (read back with xprop), the renderer it logs is SDL's software
one when OpenGL is Mesa's llvmpipe, and a second copy started on the same folder exits 0 while the
first is told to come to the front and runs on.
Exits 77 (skipped) when Xvfb, xdotool, openbox, xprop or Pillow is missing or the display does not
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
SEED = 1717
# The mean difference per colour channel (0-255) at which a region of the real window counts as
# showing what the scripted run drew there; a tile in another place differs by far more.
SAME = 10.0
APP_ID = "org.example.fernwhistle"


def skip(why):
    print("skipped: " + why)
    sys.exit(SKIP)


try:
    from PIL import Image, ImageChops, ImageGrab, ImageStat
except ImportError:
    skip("Pillow is not installed for %s (scripts/packages/playthrough.txt)" % sys.executable)


class SeededProgram(pt.Program):
    """The scripted program of the play-through, with a fixed seed."""

    def __init__(self, binary, pack, data, out, log, seed):
        self.out = out
        self.dumps = 0
        self.proc = subprocess.Popen(
            [binary, "--assets", pack, "--data-dir", data, "--script", "-", "--screenshots", out,
             "--window", "%dx%d" % WINDOW, "--log", log, "--fixed-step", "30", "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)


class Plan:
    """What the scripted run saw: each press as (what, the rectangle pressed in design units, the name
    of the screenshot taken just before)."""

    def __init__(self, shots):
        self.shots = shots
        self.presses = []
        self.word = ""

    def add(self, what, item, shot):
        self.presses.append((what, item["rect"], shot))


def learn(program, pack, out):
    """Plays the first subscene of level 1 in scripted mode; where each press went (design units)."""
    shots = os.path.join(out, "learn")
    p = SeededProgram(program, pack, os.path.join(out, "learn-data"), shots, os.path.join(out, "learn.log"), SEED)
    child = pt.Child(p, [], {})
    plan = Plan(shots)
    drags = []
    try:
        child.until("the title", lambda f: f.has("UI/home/Fernwhistle") and f.first(path="UI/home/play"), 30)
        play = child.settled("the play button", lambda f: f.first(path="UI/home/play"), 30)
        child.shot("play")
        plan.add("the play button", play, "play")
        child.tap(pt.centre(play))
        word = child.settled("the activity word", pt.activity, 20)
        plan.word = word["text"]
        child.shot("word")
        plan.add("the activity word", word, "word")
        child.tap(pt.centre(word))
        W = plan.word
        for k in range(len(W)):
            child.settled("tile %d of %s" % (k, W), lambda f: {"rect": [t["rect"] for t in f.find(path="objectHolder_box_blue")]}
                          if f.find(path="grey_box") else None)
            frame = p.dump()
            boxes = frame.find(path="grey_box")
            if len(boxes) != len(W):
                raise pt.Failure("%d boxes drawn for %s" % (len(boxes), W))
            box = boxes[k]
            loose = [t for t in frame.find(path="objectHolder_box_blue") if t["text"] == box["text"]
                     and not any(pt.inside(pt.centre(t), b) for b in boxes)]
            if not loose:
                raise pt.Failure("no loose tile %r for box %d of %s" % (box["text"], k, W))
            tile = loose[0]
            grab = pt.centre(tile)
            # A tile lands when its corner comes onto the box's corner.
            drop = (grab[0] + box["rect"][0] - tile["rect"][0], grab[1] + box["rect"][1] - tile["rect"][1])
            name = "tile-%d" % k
            child.shot(name)
            plan.add("tile %r of %s" % (tile["text"], W), tile, name)
            drags.append((grab, drop))
            child.drag(grab, drop)
            child.wait(1.5)  # the tile flies into its box
        child.until("the end of the game", lambda f: not pt.in_game(f), 20)
        p.quit()
    finally:
        if p.proc.poll() is None:
            p.proc.kill()
    return plan, drags


class Display:
    def __init__(self, size=WINDOW):
        for tool in ("Xvfb", "xdotool", "openbox", "xprop"):
            if not shutil.which(tool):
                skip("%s is not installed (scripts/packages/playthrough.txt)" % tool)
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % size,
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
        self.display = display
        self.env = dict(os.environ, DISPLAY=display)
        self.window = window

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=20, capture_output=True,
                              text=True).stdout

    def at(self, design):
        return ["mousemove", "--window", self.window, "%d" % round(design[0] * SCALE), "%d" % round(design[1] * SCALE)]

    def tap(self, design):
        self.xdotool(*self.at(design))
        time.sleep(0.05)
        self.xdotool("mousedown", "1")
        time.sleep(0.08)
        self.xdotool("mouseup", "1")

    def drag(self, start, end, steps=10):
        self.xdotool(*self.at(start))
        time.sleep(0.1)
        self.xdotool("mousedown", "1")
        time.sleep(0.1)
        for k in range(1, steps + 1):
            t = k / steps
            self.xdotool(*self.at((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)))
            time.sleep(0.05)
        time.sleep(0.2)
        self.xdotool("mouseup", "1")

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)

    def screen(self):
        """The window as the X server shows it."""
        geometry = dict(line.split("=", 1) for line in
                        self.xdotool("getwindowgeometry", "--shell", self.window).split())
        x, y = int(geometry["X"]), int(geometry["Y"])
        return ImageGrab.grab(xdisplay=self.display).convert("RGB").crop(
            (x, y, x + int(geometry["WIDTH"]), y + int(geometry["HEIGHT"])))


def difference(a, b, rect):
    """Mean difference per channel of two window pictures inside a design rectangle."""
    x, y, w, h = rect
    box = (round(x * SCALE), round(y * SCALE), round((x + w) * SCALE), round((y + h) * SCALE))
    return sum(ImageStat.Stat(ImageChops.difference(a.crop(box), b.crop(box))).mean) / 3


def wait_until(what, test, seconds, proc):
    deadline = time.monotonic() + seconds
    while not test():
        if proc.poll() is not None:
            raise pt.Failure("the program ended (status %d) while waiting for %s" % (proc.returncode, what))
        if time.monotonic() > deadline:
            raise pt.Failure("%s did not come within %g s" % (what, seconds))
        time.sleep(0.1)


def text_of(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


class Window:
    """The app in its real window: what it shows, pressed by the mouse."""

    def __init__(self, mouse, app, log, shots):
        self.mouse = mouse
        self.app = app
        self.log = log
        self.shots = shots
        self.taken = 0
        self.matched = []  # the difference of each region found as the scripted run drew it

    def logged(self, text):
        return text_of(self.log).count(text)

    def shot(self, name, picture=None):
        self.taken += 1
        (picture or self.mouse.screen()).save(os.path.join(self.shots, "%02d-%s.png" % (self.taken, name)))

    def showing(self, what, rect, shot, seconds=60):
        """Grabs the window until it shows inside `rect` what the scripted run's shot shows there."""
        expected = Image.open(shot).convert("RGB")
        best = [None]

        def same():
            now = self.mouse.screen()
            d = difference(now, expected, rect)
            if best[0] is None or d < best[0][0]:
                best[0] = (d, now)
            if d <= SAME:
                self.matched.append(d)
            return d <= SAME
        try:
            wait_until(what + " drawn where the scripted run drew it", same, seconds, self.app)
        except pt.Failure as e:
            if best[0]:
                self.shot("unlike-" + os.path.basename(shot)[:-4], best[0][1])
                raise pt.Failure("%s (closest: a mean difference of %.1f)" % (e, best[0][0]))
            raise

    def press_until(self, what, press, done, seconds=60, patience=2.0):
        """Presses again (the app may not answer yet) until `done`, waiting `patience` seconds after
        each press."""
        deadline = time.monotonic() + seconds
        while not done():
            if self.app.poll() is not None or time.monotonic() > deadline:
                raise pt.Failure("%s did not take within %g s of pressing" % (what, seconds))
            press()
            for _ in range(round(patience * 10)):
                if done():
                    return
                time.sleep(0.1)


def play_by_mouse(window, plan, drags):
    presses = iter(plan.presses)
    shot_of = lambda name: os.path.join(plan.shots, name + ".png")  # noqa: E731
    what, rect, name = next(presses)
    window.showing(what, rect, shot_of(name))
    window.shot("title")
    window.press_until("the scene", lambda: window.mouse.tap(pt.centre({"rect": rect})),
                       lambda: window.logged("active text = ") > 0)
    what, rect, name = next(presses)
    window.showing(what, rect, shot_of(name))
    window.shot("picture")
    window.press_until("the game", lambda: window.mouse.tap(pt.centre({"rect": rect})),
                       lambda: window.logged("TILES") > 0)
    for k, (grab, drop) in enumerate(drags):
        what, rect, name = next(presses)
        # A tile that missed flies back to its place and is dragged again from there.
        window.press_until(what + " into its box", lambda: (window.showing(what, rect, shot_of(name)),
                                                            window.mouse.drag(grab, drop)),
                           lambda: window.logged("dropped with") > k, patience=6)
        if k == 0:
            window.shot("first-tile-dropped")
    wait_until("the word's match", lambda: window.logged("word match") > 0, 30, window.app)
    window.shot("word-complete")
    wait_until("the hand-over to the clip", lambda: "end" in text_of(window.log).splitlines(), 30, window.app)
    wait_until("the sentence read over the clip", lambda: window.logged("highlight word ") > 0, 60, window.app)
    window.shot("reading")


def client_position(env, window):
    """Where the window's client area lies on the screen (inside the window manager's frame)."""
    geometry = dict(line.split("=", 1) for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], env=env, check=True, capture_output=True, text=True,
        timeout=20).stdout.split())
    return int(geometry["X"]), int(geometry["Y"])


def desktop_citizen(program, pack, out, display):
    """Three starts under openbox: the same place, the class and icon, the renderer, one copy."""
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("SDL_RENDER_DRIVER", None)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    data = os.path.join(out, "desktop-data")
    os.makedirs(data)
    # Left there before: a window smaller than the screen, off its centre.
    with open(os.path.join(data, "settings.json"), "w") as f:
        f.write('{"windowSize": "800x600", "windowPosition": "100,50"}\n')
    places, facts = [], []
    try:
        time.sleep(1)  # openbox takes over the screen
        for start in range(1, 4):
            log = os.path.join(out, "desktop-%d.log" % start)
            app = subprocess.Popen([program, "--assets", pack, "--data-dir", data, "--log", log], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(app.pid)],
                                       env=env, capture_output=True, text=True, timeout=60).stdout.split()
                if not found:
                    raise pt.Failure("start %d: the window did not show" % start)
                window = found[0]
                wait_until("start %d's first frame" % start, lambda: "first frame presented" in text_of(log), 60, app)
                time.sleep(0.5)  # the window manager's last move
                places.append(client_position(env, window))
                if start == 1:
                    props = subprocess.run(["xprop", "-id", window, "WM_CLASS", "_NET_WM_ICON"], env=env,
                                           capture_output=True, text=True, timeout=20).stdout
                    if 'WM_CLASS(STRING) = "%s", "%s"' % (APP_ID, APP_ID) not in props:
                        raise pt.Failure("the window's class is not the application id: %s" % props[:200])
                    if "Icon (128 x 128)" not in props:
                        raise pt.Failure("the window has no 128 x 128 icon: %s" % props[:200])
                    renderer = [line for line in text_of(log).splitlines() if line.startswith("renderer: ")]
                    if len(renderer) != 1:
                        raise pt.Failure("the renderer's choice is logged %d times, not once" % len(renderer))
                    if "llvmpipe" in renderer[0] and not renderer[0].startswith("renderer: software"):
                        raise pt.Failure("on llvmpipe the renderer is not the software one: " + renderer[0])
                    facts.append(renderer[0])
                if start == 2:
                    second = subprocess.run([program, "--assets", pack, "--data-dir", data], env=env,
                                            capture_output=True, text=True, timeout=60)
                    if second.returncode != 0 or "another copy is running" not in second.stderr:
                        raise pt.Failure("a second copy ended with %d: %s" % (second.returncode, second.stderr))
                    wait_until("the first copy told to come to the front",
                               lambda: "brought to the front" in text_of(log), 10, app)
                    if app.poll() is not None:
                        raise pt.Failure("the first copy ended when the second started")
                    facts.append("a second copy exited 0, the first came to the front")
                for _ in range(5):
                    if app.poll() is not None:
                        break
                    subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=env, timeout=20)
                    time.sleep(1)
                if app.wait(timeout=30) != 0:
                    raise pt.Failure("start %d ended with status %d" % (start, app.returncode))
            finally:
                if app.poll() is None:
                    app.kill()
        if len(set(places[1:])) != 1 or places[1] != places[0]:
            raise pt.Failure("the window moved between starts: %s" % places)
    finally:
        wm.terminate()
        wm.wait(timeout=10)
    return "three starts under openbox at %s each time; %s; %s" % (places[0], "; ".join(facts),
                                                                   "class %s with an icon" % APP_ID)



def start_in_window(program, args, display, log, started):
    """Starts the program on the display (appended to `started`); the process and a Mouse on its
    window, once the window shows and the first frame is presented."""
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    app = subprocess.Popen([program, *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    started.append(app)
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(app.pid)],
                           env=env, capture_output=True, text=True, timeout=60)
    windows = found.stdout.split()
    if not windows:
        raise pt.Failure("the program's window did not show")
    wait_until("the first frame", lambda: "first frame presented" in text_of(log), 60, app)
    return app, Mouse(display.name, windows[0])


def quit_by_escape(app, mouse, presses):
    """Presses Escape a second apart until the app quits (at most `presses` times); it must end with 0."""
    for _ in range(presses):
        if app.poll() is not None:
            break
        mouse.key("Escape")
        time.sleep(1)
    if app.wait(timeout=30) != 0:
        raise pt.Failure("the program ended with status %d" % app.returncode)


def in_window(what, display, log, run):
    """Calls run(started), which starts programs on the display with start_in_window(); 0, or 1 when
    it failed (said, with the end of the log). The programs are killed and the display closed after."""
    started = []
    try:
        run(started)
    except (pt.Failure, subprocess.TimeoutExpired, subprocess.CalledProcessError) as e:
        print("%s failed: %s" % (what, e), file=sys.stderr)
        pt.tail(log)
        return 1
    finally:
        for app in started:
            if app.poll() is None:
                app.kill()
        display.close()
    return 0


def arguments():
    """The options --program, --pack and --out, the folder --out made anew."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(a.out)
    return a


def main():
    a = arguments()
    start = time.monotonic()
    shots = os.path.join(a.out, "window")
    os.makedirs(shots)

    display = Display()
    log = os.path.join(a.out, "fernwhistle.log")
    data = os.path.join(a.out, "data")
    found, citizen = {}, []

    def run(started):
        plan, drags = learn(a.program, a.pack, a.out)
        app, mouse = start_in_window(a.program, ["--assets", a.pack, "--data-dir", data, "--log", log, "--verbose",
                                                 "--window", "%dx%d" % WINDOW, "--seed", str(SEED)],
                                     display, log, started)
        window = Window(mouse, app, log, shots)
        play_by_mouse(window, plan, drags)
        found.update(word=plan.word, tiles=len(drags), alike=max(window.matched))
        quit_by_escape(app, mouse, 10)  # the scene, the level chooser, the level screen, home: then the app quits
        errors = [line for line in text_of(log).splitlines() if "error" in line.lower()]
        if errors:
            raise pt.Failure("errors were logged:\n  " + "\n  ".join(errors[:10]))
        citizen.append(desktop_citizen(a.program, a.pack, a.out, display.name))

    if in_window("real-window run", display, log, run) != 0:
        return 1
    plan_word, tiles, alike = found["word"], found["tiles"], found["alike"]
    print("real-window run: the first subscene of level 1 (%s, %d tiles) played by mouse to its reading, "
          "quit with Escape, %.0f s; each press where the window showed what the scripted run drew there "
          "(mean difference at most %.1f)" % (plan_word, tiles, time.monotonic() - start, alike))
    print("real-window run, desktop: " + citizen[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
