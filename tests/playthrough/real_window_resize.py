#!/usr/bin/env python3
"""The real program in a real X window (Xvfb) resized again and again with xdotool, as a user dragging
the window's corner does, while the parent gate shows: each new size draws its texts at new pixel
sizes. The open files and the resident memory after 500 resizes must stay within 10 % of what they
were after 50 (both read at the same window size, a moment after the last resize), so nothing piles
up per size ever shown.
Exits 77 (skipped) when Xvfb or xdotool is missing or the display does not start.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_through as pt  # noqa: E402
import real_window as rw  # noqa: E402

SCREEN = (1600, 1200)
START = (1024, 768)
FIRST, LAST = 50, 500
MARGIN = 1.10
GATE_BUTTON = (1762, 127)  # the home screen's help button (design units), which opens the parent gate


def sizes():
    """Window sizes from 800 x 600 (the least) to 1500 x 1125, every one a new display scale."""
    for i in range(LAST):
        w = 800 + (i * 263) % 700
        yield w, 600 + (i * 197) % 525


def footprint(pid):
    """Open descriptors and resident KiB of the process."""
    descriptors = len(os.listdir("/proc/%d/fd" % pid))
    with open("/proc/%d/status" % pid) as f:
        rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
    return descriptors, rss


def main():
    a = rw.arguments()
    log = os.path.join(a.out, "fernwhistle.log")
    display = rw.Display(SCREEN)
    start = time.monotonic()

    def run(started):
        app, mouse = rw.start_in_window(a.program, ["--assets", a.pack, "--data-dir", os.path.join(a.out, "data"),
                                                    "--log", log, "--window", "%dx%d" % START], display, log, started)
        time.sleep(5)  # the home clip's first run, after which its buttons show
        mouse.tap(GATE_BUTTON)  # the parent gate: texts in two fonts and several sizes
        time.sleep(2)

        def settle():
            mouse.xdotool("windowsize", mouse.window, str(START[0]), str(START[1]))
            time.sleep(2)
            return footprint(app.pid)

        seen = {}
        for n, (w, h) in enumerate(sizes(), 1):
            mouse.xdotool("windowsize", mouse.window, str(w), str(h))
            time.sleep(0.03)  # a frame or two at the new size
            if app.poll() is not None:
                raise pt.Failure("the program ended with status %d while resized" % app.returncode)
            if n in (FIRST, LAST):
                seen[n] = settle()
        (fd1, rss1), (fd2, rss2) = seen[FIRST], seen[LAST]
        print("after %d resizes: %d descriptors, %.1f MiB resident; after %d: %d descriptors, %.1f MiB (%.0f s)"
              % (FIRST, fd1, rss1 / 1024, LAST, fd2, rss2 / 1024, time.monotonic() - start))
        if fd2 > fd1 * MARGIN or rss2 > rss1 * MARGIN:
            raise pt.Failure("descriptors or memory grew by more than %d %% from %d resizes to %d"
                             % (round((MARGIN - 1) * 100), FIRST, LAST))
        rw.quit_by_escape(app, mouse, 5)  # the parent gate closes, then the app quits

    return rw.in_window("real-window resize run", display, log, run)


if __name__ == "__main__":
    sys.exit(main())
