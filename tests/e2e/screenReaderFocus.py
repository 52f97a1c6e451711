#!/usr/bin/python3
"""Prints, for the given number of seconds, every object that gains the focus as a screen reader
is told of it over the accessibility bus: "role<TAB>name<TAB>window", the window being the name
of the window that holds it. Prints "listening" once the listener is registered."""

import sys
import threading

import pyatspi


def window_of(node):
    while node is not None:
        parent = node.parent
        if parent is None or parent.getRole() == pyatspi.ROLE_APPLICATION:
            return node.name
        node = parent
    return ""


def main():
    seconds = float(sys.argv[1])

    def on_focus(event):
        if event.detail1 != 1:
            return
        try:
            source = event.source
            print(source.getRoleName() + "\t" + source.name + "\t" + window_of(source), flush=True)
        except Exception:  # the object may be gone by the time it is looked at
            pass

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    threading.Timer(seconds, pyatspi.Registry.stop).start()
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
