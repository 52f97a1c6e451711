#!/usr/bin/python3
"""Prints what a screen reader finds in a window over the accessibility bus: the window's own
role and name, its description where it has one, then one line for each object in it that is
showing and that takes the focus or is read as it stands (a text, a picture, a menu entry), in
the order of the tree, as "role<TAB>name<TAB>marks<TAB>description": the mark is "checked" where
it applies, and line breaks in the description are written as "\\n". Exits 1 when no window of
that name shows in time. With "gone" after the seconds to wait, waits instead until no window of
that name shows, and exits 1 when one still does.

With --focused, the window is one a screen reader meets only through the focus, as a pop-up menu
(the toolkit lists no pop-ups among an application's windows): the script prints "listening",
waits for an object to take the focus in a window of that name, and walks that window."""

import sys
import threading
import time

import pyatspi

# Roles read out as they stand, without taking the focus.
READ_ROLES = {
    pyatspi.ROLE_LABEL,
    pyatspi.ROLE_IMAGE,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_MENU,
}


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


def line(node):
    states = node.getState()
    marks = ["checked"] if states.contains(pyatspi.STATE_CHECKED) else []
    description = (node.description or "").replace("\n", "\\n")
    return "\t".join([node.getRoleName(), node.name, " ".join(marks), description])


def walk(node, lines):
    for child in node:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        if states.contains(pyatspi.STATE_FOCUSABLE) or child.getRole() in READ_ROLES:
            lines.append(line(child))
        walk(child, lines)


def tree(window):
    lines = ["window\t" + window.getRoleName() + "\t" + window.name]
    if window.description:
        lines.append("description\t" + window.description)
    walk(window, lines)
    return lines


def focused_window(title, seconds):
    found = []

    def on_focus(event):
        if found or event.detail1 != 1:
            return
        try:
            parent = event.source.parent
            if parent is not None and parent.name == title:
                found.append(tree(parent))
                pyatspi.Registry.stop()
        except Exception:  # gone before it was looked at
            pass

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    timer = threading.Timer(seconds, pyatspi.Registry.stop)
    timer.start()
    print("listening", flush=True)
    pyatspi.Registry.start()
    timer.cancel()
    return found[0] if found else None


def main():
    arguments = [argument for argument in sys.argv[1:] if argument != "--focused"]
    title = arguments[0]
    seconds = float(arguments[1] if len(arguments) > 1 else 20)
    if "--focused" in sys.argv:
        lines = focused_window(title, seconds)
        if lines is None:
            print("nothing took the focus in " + title, file=sys.stderr)
            return 1
        print("\n".join(lines), flush=True)
        return 0
    deadline = time.monotonic() + seconds
    if len(arguments) > 2 and arguments[2] == "gone":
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
    print("\n".join(tree(window)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
