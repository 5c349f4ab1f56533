#!/usr/bin/python3
"""Start-up time and peak memory of the real sumas process, headless.

    bench/startup_flow.py [--binary build/app/sumas] [--runs 10]

Start: from spawning `sumas --headless --automation` to the answer of its first `screenshot`, which
runs the first frame of the platform's start scene (the splash) and paints it off screen, less the
cost of a second screenshot of the same frame (its PNG encoding and write, which a window does not
pay); the time to the first frame alone (`step 1`) is shown beside it. Screenshots go to a
memory-backed folder when there is one, so the disk is not measured.

Memory: the peak resident set (VmHWM) of one whole offline flow: splash, connection test, cover,
level select, level 1 played until its clock runs out, its results, and level select again.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


class App:
    """One sumas process driven through its automation session."""

    def __init__(self, binary, data_dir, extra=()):
        self.started = time.perf_counter()
        self.process = subprocess.Popen(
            [binary, "--headless", "--automation", "--data-dir", data_dir, "--seed", "5",
             "--set", "platform.connectionTestUrl=http://127.0.0.1:%d/" % closed_port(),
             "--set", "platform.sharedDataDir=" + os.path.join(data_dir, "shared"), *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("sumas gave no answer to " + command)
        return json.loads(line)

    def tree(self):
        answer = self.send("tree")
        return answer.get("scene", ""), {o["path"]: o for o in answer.get("objects", [])}

    def wait_until(self, holds, limit=20000, every=10):
        for _ in range(0, limit, every):
            scene, objects = self.tree()
            if holds(scene, objects):
                return scene, objects
            self.send("step %d" % every)
        raise RuntimeError("the app never reached the awaited screen")

    def tap(self, entry):
        x, y, w, h = entry["rect"]
        self.send("click %f %f" % (x + w / 2, y + h / 2))
        self.send("step 1")

    def peak_rss_kib(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def quit(self):
        try:
            self.send("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.process.wait(timeout=60)


def closed_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_times(binary, runs):
    shots = "/dev/shm" if os.path.isdir("/dev/shm") else tempfile.gettempdir()
    painted, stepped = [], []
    for run in range(runs):
        with tempfile.TemporaryDirectory() as data:
            app = App(binary, data)
            app.send("step 1")
            stepped.append((time.perf_counter() - app.started) * 1000.0)
            app.quit()
        with tempfile.TemporaryDirectory() as data:
            app = App(binary, data)
            shot = os.path.join(shots, "sumas-bench-%d-%d.png" % (os.getpid(), run))
            answer = app.send("screenshot " + shot)
            first = time.perf_counter()
            if not answer.get("ok"):
                raise RuntimeError("the first frame was not painted: %s" % answer)
            # A second screenshot of the same frame costs the PNG encoding and the write (and a
            # repaint from warm caches): taken off, what stays is the start and the first paint.
            app.send("screenshot " + shot)
            encode = time.perf_counter() - first
            painted.append((first - app.started - encode) * 1000.0)
            os.remove(shot)
            app.quit()
    return painted, stepped


def shown(objects, path):
    entry = objects.get(path)
    return entry is not None and entry.get("active") and "rect" in entry


def whole_flow_peak(binary):
    with tempfile.TemporaryDirectory() as data:
        app = App(binary, data)
        _, objects = app.wait_until(lambda scene, o: scene == "Cover" and shown(o, "Esp"))
        app.send("step 70")
        _, objects = app.tree()
        app.tap(objects["Esp"])
        app.wait_until(lambda scene, o: scene == "Main" and o.get("Levels/Level1/tile", {}).get("interactable"))
        app.send("step 40")  # the scene's fade-in
        _, objects = app.tree()
        app.tap(objects["Levels/Level1/tile"])
        app.wait_until(lambda scene, o: scene == "Play" and shown(o, "clock/timeLabel")
                       and o["clock/timeLabel"].get("text") in ("0.0", "0,0"), every=120)
        _, objects = app.wait_until(lambda scene, o: shown(o, "successButton")
                                    and o["successButton"]["rect"][1] < 600, every=30)
        app.send("step 60")
        _, objects = app.tree()
        app.tap(objects["successButton"])
        app.wait_until(lambda scene, o: scene == "Main")
        app.send("step 120")
        peak = app.peak_rss_kib()
        app.quit()
        return peak


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "app", "sumas"))
    parser.add_argument("--runs", type=int, default=10)
    options = parser.parse_args()
    painted, stepped = start_times(options.binary, options.runs)
    print("start to first painted splash frame: median %.1f ms, best %.1f ms, worst %.1f ms (%d runs)"
          % (statistics.median(painted), min(painted), max(painted), len(painted)))
    print("start to first frame (not painted):  median %.1f ms, best %.1f ms, worst %.1f ms"
          % (statistics.median(stepped), min(stepped), max(stepped)))
    peak = whole_flow_peak(options.binary)
    print("peak resident memory through one whole offline flow: %.1f MiB" % (peak / 1024.0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
