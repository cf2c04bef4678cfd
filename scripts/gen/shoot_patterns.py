#!/usr/bin/env python3
"""Writes the factory recoil patterns of the mouse's four guns (DefaultData/ShootData_<g>.Shoot).

Each gun has 30 bullets; each bullet is six events: the left-button press and release, the
horizontal and vertical correction and two empty moves. A correction pulls against the recoil: the
muzzle climbs, so the mouse moves down ("up" on the vertical move), and it sways sideways.

    scripts/gen/shoot_patterns.py            # rewrites the four documents
    scripts/gen/shoot_patterns.py --check    # fails when a document differs from the output
"""

import argparse
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "DefaultData"
BULLETS = 30


def event(action, button, delay, kind):
    return {"Action": action, "Button": button, "Delay": delay, "Type": kind}


def bullet(dx, dy, delay):
    """dx > 0 pulls right, dy > 0 pulls down; delay in ms after the bullet."""
    h = "up" if dx >= 0 else "down"   # horizontal: "down" = left
    v = "up" if dy >= 0 else "down"   # vertical: "down" = up
    return [event("down", 1, 10, 1), event("up", 1, 0, 1), event(h, abs(dx), 5, 4), event(v, abs(dy), delay, 5),
            event(h, 0, 0, 4), event(v, 0, 0, 5)]


def rifle(b):
    # 600 rounds a minute: a steep climb over the first ten, then a drift right and back left
    dy = round(9 - 4 * min(b, 12) / 12) if b else 0
    dx = round(3 * math.sin((b - 8) / 6)) if b > 8 else 0
    return dx, dy, 85


def smg(b):
    # 860 rounds a minute: a light, steady climb with a small sideways shiver
    dy = 4 if b < 6 else 3
    dx = (1, 0, -1, 0)[b % 4] if b > 3 else 0
    return dx, dy if b else 0, 55


def lmg(b):
    # 750 rounds a minute: a hard kick at first that settles once the bipod weight takes it
    dy = round(12 * math.exp(-b / 7)) + 3 if b else 0
    dx = -2 if 10 <= b < 18 else (2 if b >= 22 else 0)
    return dx, dy, 65


def marksman(b):
    # 300 rounds a minute: one big climb per shot, hardly any sway
    dy = 14 if b else 0
    dx = 1 if b % 5 == 4 else 0
    return dx, dy, 185


GUNS = [rifle, smg, lmg, marksman]


def document(curve):
    events = []
    for b in range(BULLETS):
        events += bullet(*curve(b))
    # one event a line: small, and a hand edit stays easy
    lines = ",\n".join("    " + json.dumps(e) for e in events)
    return '{\n  "Events": [\n' + lines + "\n  ]\n}\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()
    stale = []
    for g, curve in enumerate(GUNS):
        path = OUT / f"ShootData_{g}.Shoot"
        text = document(curve)
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
            continue
        path.write_text(text, encoding="utf-8")
        print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        print("out of date (run scripts/gen/shoot_patterns.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
