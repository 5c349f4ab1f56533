#!/usr/bin/python3
"""First presented frame and peak memory of the real window, on a private Xvfb display.

    bench/window_startup.py [--binary build/app/sumas] [--runs 5] [--seconds 6]

Each run starts Xvfb, then `sumas` in a window on it, and times from the spawn to the log line the
window writes when its first frame is on screen. The process keeps running for a few seconds (the
splash, the connection test and the cover) and its peak resident set (VmHWM) is read before it is
ended. Sound goes to SDL's dummy device. Needs: xvfb.
"""

import argparse
import os
import select
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def free_display():
    for number in range(150, 220):
        if not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise RuntimeError("no free X display number")


def closed_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(binary, seconds):
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists("/tmp/.X11-unix/X" + display[1:]):
                break
            time.sleep(0.02)
        time.sleep(0.2)
        with tempfile.TemporaryDirectory() as data:
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            started = time.perf_counter()
            app = subprocess.Popen(
                [binary, "--data-dir", data, "--seed", "5",
                 "--set", "platform.connectionTestUrl=http://127.0.0.1:%d/" % closed_port(),
                 "--set", "platform.sharedDataDir=" + os.path.join(data, "shared")],
                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            first = None
            deadline = started + 30.0
            while first is None and time.perf_counter() < deadline:
                ready, _, _ = select.select([app.stderr], [], [], 0.5)
                if ready:
                    line = app.stderr.readline()
                    if not line:
                        break
                    if "The first frame is on screen" in line:
                        first = (time.perf_counter() - started) * 1000.0
            end = time.perf_counter() + seconds
            while time.perf_counter() < end:
                ready, _, _ = select.select([app.stderr], [], [], 0.2)
                if ready and not app.stderr.readline():
                    break
            peak = peak_rss_kib(app.pid) if app.poll() is None else 0
            app.terminate()
            try:
                app.wait(timeout=10)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
            return first, peak
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "app", "sumas"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=6.0)
    options = parser.parse_args()
    firsts, peaks = [], []
    for _ in range(options.runs):
        first, peak = one_run(options.binary, options.seconds)
        if peak:
            peaks.append(peak / 1024.0)
        if first is None:
            print("a run logged no first frame", file=sys.stderr)
        else:
            firsts.append(first)
    if not peaks:
        return 1
    if firsts:
        print("spawn to first presented frame: median %.1f ms, best %.1f ms, worst %.1f ms (%d runs)"
              % (statistics.median(firsts), min(firsts), max(firsts), len(firsts)))
    print("peak resident memory of the window: median %.1f MiB, worst %.1f MiB"
          % (statistics.median(peaks), max(peaks)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
