#!/usr/bin/python3
"""Prints what a screen reader finds in a window over the accessibility bus: the window's own
role and name, then one line for each object in it that is showing and that takes the focus or
is read as it stands (a text, a picture, a menu entry), in the order of the tree, as
"role<TAB>name<TAB>marks<TAB>description": marks are "checkable" and "checked" where they apply,
and line breaks in the description are written as "\\n". Exits 1 when the window is not found in
time."""

import sys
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
            if window is not None and window.name == title:
                return window
    return None


def line(node):
    states = node.getState()
    marks = [mark for mark, state in (("checkable", pyatspi.STATE_CHECKABLE),
                                      ("checked", pyatspi.STATE_CHECKED))
             if states.contains(state)]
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
