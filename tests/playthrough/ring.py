"""The focus ring as a driver sees it in the program's dumps, and the two ways a child presses through
it: moving it with keys then pressing Enter, or, with Scan on, waiting for it to come by itself and
pressing the one switch (Space).

A dump's "controls" are the press areas of the frame ({"rect": [x, y, w, h], "after": k}) and its
"focus" the focused one's index among them, -1 while no ring is shown.
"""


class Failure(Exception):
    pass


def holds(rect, point):
    x, y, w, h = rect
    return x <= point[0] <= x + w and y <= point[1] <= y + h


def focused(frame):
    """The focused control's rect, or None when no ring is shown."""
    return frame.controls[frame.focus]["rect"] if 0 <= frame.focus < len(frame.controls) else None


def direction(frame, point):
    """Shift+Tab when `point` lies before the focused control in reading order (a row above it, or
    left of it on its row), else Tab: both wrap, this is only the shorter way round."""
    rect = focused(frame)
    if rect is None:
        return "tab"
    x, y, w, h = rect
    if point[1] < y or (point[1] <= y + h and point[0] < x):
        return "shift-tab"
    return "tab"


class Keys:
    """Presses by keys: the ring moved until the focused control holds the point, then Enter."""

    def __init__(self, program):
        self.p = program

    def reach(self, what, point, key=None):
        """Moves the ring (with `key`, else the shorter of Tab and Shift+Tab) until the focused control
        holds `point`; the frame it does. A ring already there is left where it is."""
        frame = self.p.dump()
        if focused(frame) and holds(focused(frame), point):
            return frame
        key = key or direction(frame, point)
        went = []
        for _ in range(2 * len(frame.controls) + 2):  # round the whole ring twice: the controls may change once
            self.p.send("key " + key, "wait 0.05")
            frame = self.p.dump()
            rect = focused(frame)
            if rect is None:
                raise Failure("%s shows no focus ring on the way to %s" % (key, what))
            if holds(rect, point):
                return frame
            went.append([round(v) for v in rect])
        raise Failure("%s did not bring the ring to %s at (%.0f, %.0f): it never reached it, it went over %s"
                      % (key, what, point[0], point[1], went))

    def press(self, what, point, before=None):
        """Enter on the control that holds `point`; `before(frame)` is called with the ring on it."""
        frame = self.reach(what, point)
        if before:
            before(frame)
        self.p.send("key enter")


class Switch:
    """Presses by one switch: Space, sent only when the dump shows the ring, moving by itself, freshly on
    the control that holds the point (well before its next step, so that it cannot move off between the
    dump and the press). The driver never moves the ring. `program.clock` is the app's time the driver
    has let run."""

    STEP = 0.1

    def __init__(self, program, interval):
        self.p = program
        self.interval = interval  # the scan's seconds a stop
        self.ring = None          # the ring last seen: (focus, rect)
        self.seen_at = 0.0        # when it was last looked at
        self.since = 0.0          # the earliest time it can have come where it is

    def look(self):
        frame = self.p.dump()
        ring = (frame.focus, focused(frame))
        if ring != self.ring:
            self.ring, self.since = ring, self.seen_at
        self.seen_at = self.p.clock
        return frame

    def press(self, what, point, before=None, seconds=None):
        """Waits (at most `seconds`, by default twice round a ring of the controls drawn) for the ring
        on `point`, then presses; `before(frame)` is called with the ring on it."""
        frame = self.look()
        limit = seconds if seconds is not None else 2 * self.interval * (len(frame.controls) + 2)
        waited = 0.0
        went = []
        while True:
            rect = focused(frame)
            if rect is not None and holds(rect, point) and self.p.clock - self.since < 0.6 * self.interval:
                if before:
                    before(frame)
                self.p.send("key space")
                self.since = self.p.clock  # the press restarts the scan's interval
                return frame
            if rect is not None and (not went or went[-1] != [round(v) for v in rect]):
                went.append([round(v) for v in rect])
            if waited >= limit:
                raise Failure("the ring never reached %s at (%.0f, %.0f) in %g s, it went over %s"
                              % (what, point[0], point[1], limit, went))
            self.p.send("wait %g" % self.STEP)
            waited += self.STEP
            frame = self.look()
