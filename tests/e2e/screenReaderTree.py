#!/usr/bin/python3
"""Prints what a screen reader finds in a window over the accessibility bus: the window's own
role and name, its description where it has one, then one line for each object in it that is
showing and takes the focus, as "role<TAB>name", in the order of the tree. Exits 1 when no
window of that name shows in time. With "gone" after the seconds to wait, waits instead until
no window of that name shows, and exits 1 when one still does."""

import sys
import time

import pyatspi


def find_window(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None:
            continue
        for window in application:
            if (window is not None and window.name == title
                    and window.getState().contains(pyatspi.STATE_SHOWING)):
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
    if len(sys.argv) > 3 and sys.argv[3] == "gone":
        while find_window(title) is not None:
            if time.monotonic() > deadline:
                print("a window named " + title + " still shows", file=sys.stderr)
                return 1
            time.sleep(0.2)
        return 0
    window = None
    while window is None and time.monotonic() < deadline:
        window = find_window(title)
        if window is None:
            time.sleep(0.5)
    if window is None:
        print("no window named " + title, file=sys.stderr)
        return 1
    lines = ["window\t" + window.getRoleName() + "\t" + window.name]
    if window.description:
        lines.append("description\t" + window.description)
    walk(window, lines)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
