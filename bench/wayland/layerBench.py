#!/usr/bin/env python3
"""Start-up and idle figures of the widget's two desktop layers in one headless sway session.

The layer shell (ZAVOZI_DESKTOP_LAYER=layer-shell) against the XWayland window
(ZAVOZI_DESKTOP_LAYER=x11) of the same build on the same compositor:

* start-up: process start to the first frame handed to the window system, interleaved rounds
  (the order alternates), medians and the median of the per-round ratios;
* idle: the context switches of every thread of the process over some idle seconds after the
  first frame, and with --strace the system calls in that time (strace -c -f).

Usage: layerBench.py PROBE [--rounds 10] [--warmup 2] [--idle 30] [--strace]
PROBE is layerStartupProbe from this folder's build. sway refuses to run as root, so as root the
compositor runs as the user zavozi-sway (made when missing), as the end-to-end tests do.
"""

import argparse
import os
import pwd
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SWAY_USER = "zavozi-sway"
LAYERS = ("layer-shell", "x11")
SETTINGS = (b"[Software\\Zavozi]\r\nmaximiseFormX=300\r\nmaximiseFormY=100\r\n"
            b"firstTimeRun=false\r\ngaugeSize=50\r\n")


def wait_for(check, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if check():
            return True
        time.sleep(0.05)
    return False


def stop_process(process):
    """Ends a process this bench started: asked first, then made to."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Sway:
    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="zavozi-wbench-")
        prefix = []
        if os.geteuid() == 0:
            if subprocess.run(["id", SWAY_USER], capture_output=True).returncode != 0:
                subprocess.run(["useradd", "--create-home", "--shell", "/bin/sh", SWAY_USER],
                               check=True)
            shutil.chown(self.runtime, SWAY_USER)
            prefix = ["runuser", "-u", SWAY_USER, "--"]
        os.chmod(self.runtime, 0o700)
        config = os.path.join(self.runtime, "sway.conf")
        me = pwd.getpwuid(os.geteuid()).pw_name
        with open(config, "w") as file:
            file.write("output HEADLESS-1 mode 1280x800 position 0 0\nxwayland force\n"
                       f"exec sh -c \"xhost +si:localuser:{me} >/dev/null; "
                       "echo \\$DISPLAY > \\$XDG_RUNTIME_DIR/display\"\n")
        os.chmod(config, 0o644)
        self.process = subprocess.Popen(
            prefix + ["env", "-i", "PATH=/usr/bin:/bin", f"HOME={self.runtime}",
                      f"XDG_RUNTIME_DIR={self.runtime}", "WLR_BACKENDS=headless",
                      "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "sway", "-c", config],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        display_file = os.path.join(self.runtime, "display")
        if not wait_for(lambda: os.path.exists(display_file), 30):
            self.close()
            sys.exit("sway started no XWayland")
        time.sleep(0.2)
        with open(display_file) as file:
            self.display = file.read().strip()
        sockets = [name for name in os.listdir(self.runtime)
                   if name.startswith("wayland-") and not name.endswith(".lock")]
        self.wayland = os.path.join(self.runtime, sockets[0])

    def close(self):
        stop_process(self.process)
        shutil.rmtree(self.runtime, ignore_errors=True)


class Widget:
    """One run of the probe with a fresh settings folder."""

    def __init__(self, probe, sway, layer, stay=False):
        self.config = tempfile.mkdtemp(prefix="zavozi-wbench-config-")
        self.own_runtime = tempfile.mkdtemp(prefix="zavozi-wbench-run-")
        os.makedirs(os.path.join(self.config, "Zavozi"))
        with open(os.path.join(self.config, "Zavozi", "settings.ini"), "wb") as file:
            file.write(SETTINGS)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("ZAVOZI_PROBE_STAY", None)
        env.update(WAYLAND_DISPLAY=sway.wayland, DISPLAY=sway.display, XDG_CONFIG_HOME=self.config,
                   XDG_RUNTIME_DIR=self.own_runtime, ZAVOZI_DESKTOP_LAYER=layer)
        if stay:
            env["ZAVOZI_PROBE_STAY"] = "1"
        self.started = time.perf_counter()
        self.process = subprocess.Popen([probe], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)

    def first_frame(self, timeout=30):
        """Seconds from the start to the first frame."""
        seen = b""
        end = time.monotonic() + timeout
        while b"painted" not in seen:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise RuntimeError("no first frame")
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                raise RuntimeError("the probe ended before its first frame")
            seen += chunk
        return time.perf_counter() - self.started

    def close(self):
        stop_process(self.process)
        shutil.rmtree(self.config, ignore_errors=True)
        shutil.rmtree(self.own_runtime, ignore_errors=True)


def switches(pid):
    """Voluntary and involuntary context switches of every thread, by thread name."""
    result = {}
    tasks = f"/proc/{pid}/task"
    for task in os.listdir(tasks):
        try:
            with open(f"{tasks}/{task}/status") as file:
                fields = dict(line.split(":", 1) for line in file if ":" in line)
        except FileNotFoundError:
            continue
        name = f"{fields['Name'].strip()}[{task}]"
        result[name] = (int(fields["voluntary_ctxt_switches"]),
                        int(fields["nonvoluntary_ctxt_switches"]))
    return result


def startup(probe, sway, rounds, warmup):
    times = {layer: [] for layer in LAYERS}
    ratios = []
    for number in range(warmup + rounds):
        order = LAYERS if number % 2 == 0 else tuple(reversed(LAYERS))
        this_round = {}
        for layer in order:
            widget = Widget(probe, sway, layer)
            try:
                this_round[layer] = widget.first_frame()
            finally:
                widget.close()
        if number < warmup:
            continue
        for layer in LAYERS:
            times[layer].append(this_round[layer])
        ratios.append(this_round["layer-shell"] / this_round["x11"])
    print(f"start-up to first frame, {rounds} interleaved rounds after {warmup} warm-up")
    for layer in LAYERS:
        values = times[layer]
        print(f"  {layer:12s} median {statistics.median(values) * 1000:7.1f} ms"
              f"  min {min(values) * 1000:7.1f}  max {max(values) * 1000:7.1f}")
    print(f"  ratio of medians (layer-shell / x11) "
          f"{statistics.median(times['layer-shell']) / statistics.median(times['x11']):.3f}")
    print(f"  median of per-round ratios          {statistics.median(ratios):.3f}")


def idle(probe, sway, seconds, use_strace):
    expected = int(seconds / 2.5) + int(seconds / 6)
    print(f"\nidle for {seconds} s after the first frame (+3 s to settle); the program's own "
          f"timers (2.5 s and 6 s) tick {expected} times in that time")
    for layer in LAYERS:
        widget = Widget(probe, sway, layer, stay=True)
        try:
            widget.first_frame()
            time.sleep(3)
            pid = widget.process.pid
            before = switches(pid)
            trace = None
            if use_strace:
                out = tempfile.mktemp(prefix="zavozi-wbench-strace-")
                trace = subprocess.Popen(["strace", "-c", "-f", "-o", out, "-p", str(pid)],
                                         stderr=subprocess.DEVNULL)
            time.sleep(seconds)
            after = switches(pid)
            if trace:
                trace.send_signal(2)
                trace.wait()
            total_voluntary = sum(after[name][0] - before.get(name, (0, 0))[0] for name in after)
            total_involuntary = sum(after[name][1] - before.get(name, (0, 0))[1]
                                    for name in after)
            print(f"  {layer:12s} voluntary {total_voluntary:4d}  involuntary "
                  f"{total_involuntary:4d}  threads {len(after)}")
            for name in sorted(after):
                delta = after[name][0] - before.get(name, (0, 0))[0]
                if delta:
                    print(f"      {name:28s} {delta:4d}")
            if trace:
                print("      (the switches above include the stops strace makes)")
                with open(out) as file:
                    lines = file.read().splitlines()
                os.unlink(out)
                print("      strace -c -f:")
                for line in lines[:14]:
                    print("        " + line)
        finally:
            widget.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("probe")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--idle", type=int, default=30)
    parser.add_argument("--strace", action="store_true")
    arguments = parser.parse_args()
    probe = os.path.abspath(arguments.probe)
    sway = Sway()
    try:
        if arguments.rounds > 0:
            startup(probe, sway, arguments.rounds, arguments.warmup)
        if arguments.idle > 0:
            idle(probe, sway, arguments.idle, arguments.strace)
    finally:
        sway.close()


if __name__ == "__main__":
    main()
