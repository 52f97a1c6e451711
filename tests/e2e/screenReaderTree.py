#!/usr/bin/python3
"""Prints what a screen reader finds in a window over the accessibility bus: the window's own
role and name, then one line for each object in it that is showing and takes the focus, as
"role<TAB>name", in the order of the tree. Exits 1 when the window is not found in time."""

import sys
import time

import pyatspi


def find_window(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None:
            continue
        for window in application:
            if window is not None and window.name == title:
                return window
    return None


def walk(node, lines):
    for child in node:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        if states.contains(pyatspi.STATE_FOCUSABLE):
            lines.append(child.getRoleName() + "\t" + child.name)
        walk(child, lines)


def main():
    title = sys.argv[1]
    deadline = time.monotonic() + float(sys.argv[2] if len(sys.argv) > 2 else 20)
    window = None
    while window is None and time.monotonic() < deadline:
        window = find_window(title)
        if window is None:
            time.sleep(0.5)
    if window is None:
        print("no window named " + title, file=sys.stderr)
        return 1
    lines = ["window\t" + window.getRoleName() + "\t" + window.name]
    walk(window, lines)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
