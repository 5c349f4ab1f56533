#!/usr/bin/env python3
"""Plays the example game headless through its automation session, for tools/check-package.

    check-package-driver.py STAR_JAR WORK_FOLDER

1. Online, against a scripted web service on a free loopback port (in this process): the start-up
   sends the connection test and the version check, and the log-in panel shows.
2. Offline (the connection test goes to a closed loopback port): the game reaches its own scene
   "Jar"; a star added there is saved, and a second run with the same data folder reads it back.

Frames are driven with chosen frame times: while a web request is on its way the frames are short,
so its game-time limit is never what ends the wait. Exits non-zero, with the app's log, on a failure.
"""

import http.server
import json
import os
import socket
import subprocess
import sys
import threading

SPLASH_FRAMES = 330  # the splash plays for about five seconds of 1/60 s frames
LOGIN_PANEL = "BixAppUI/loginPanel"
JAR_SCENE = "Jar"
STAR_COUNT = "Jar/Count"
ADD_STAR = "Jar/Add Star"
VERSION_CHECK = "/wsmobile/v1/game/validate_version"


class Failure(Exception):
    pass


class ScriptedService:
    """Answers the connection test with a page and the version check with "no newer version";
    records every request as "METHOD path"."""

    def __init__(self):
        self.requests = []
        service = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                service.requests.append("GET " + self.path)
                self.answer("<html>platform</html>", "text/html")

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                self.rfile.read(length)
                service.requests.append("POST " + self.path)
                if self.path == VERSION_CHECK:
                    self.answer(json.dumps({"s": 1, "m": "No hay version nueva"}), "application/json")
                else:
                    self.answer(json.dumps({"s": 0, "m": "ERROR_NO_INTERNET"}), "application/json")

            def answer(self, body, kind):
                data = body.encode()
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                try:
                    self.wfile.write(data)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the client may hang up once it has the status line

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class App:
    """The example game in automation mode: one command, one JSON answer."""

    def __init__(self, exe, work, name, data, settings):
        self.log_path = os.path.join(work, name + ".log")
        self.log = open(self.log_path, "w")
        arguments = [exe, "--headless", "--automation", "--data-dir", data]
        for setting in settings:
            arguments += ["--set", setting]
        self.process = subprocess.Popen(arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.log, text=True)

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise Failure("the example ended while answering '%s'" % line)
        reply = json.loads(answer)
        if not reply.get("ok"):
            raise Failure("'%s' was refused: %s" % (line, reply.get("error")))
        return reply

    def tree(self):
        return self.command("tree")

    def step_until(self, condition, what, frames, dt):
        """Steps frames of dt seconds, ten at a time, until condition(tree) holds."""
        for _ in range(0, frames, 10):
            tree = self.tree()
            if condition(tree):
                return tree
            self.command("step 10 %g" % dt)
        raise Failure("%s did not happen within %d frames" % (what, frames))

    def quit(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self.process.wait(timeout=30)
        self.log.close()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()


def shown(tree, path):
    return any(o["path"] == path and o["active"] for o in tree["objects"])


def text_of(tree, path):
    for o in tree["objects"]:
        if o["path"] == path:
            return o.get("text")
    return None


def in_jar(tree):
    return tree["scene"] == JAR_SCENE and text_of(tree, STAR_COUNT) is not None


def run(name, exe, work, data, settings, play):
    app = App(exe, work, name, data, settings)
    try:
        play(app)
        app.quit()
    except Exception as error:
        app.kill()
        with open(app.log_path) as log:
            sys.stderr.write(log.read()[-6000:])
        raise Failure("%s: %s" % (name, error))


def online(exe, work):
    service = ScriptedService()
    origin = "http://127.0.0.1:%d" % service.port
    settings = ["platform.developmentServer=" + origin, "platform.connectionTestUrl=" + origin + "/",
                "platform.sharedDataDir=" + os.path.join(work, "online-shared")]

    def play(app):
        app.command("step %d" % SPLASH_FRAMES)
        app.step_until(lambda tree: shown(tree, LOGIN_PANEL), "the log-in panel", 20000, 0.002)

    try:
        run("online", exe, work, os.path.join(work, "online-data"), settings, play)
    finally:
        service.stop()
    sent = service.requests
    for wanted in ("GET /", "POST " + VERSION_CHECK):
        if wanted not in sent:
            raise Failure("online: the start-up did not send %s (sent: %s)" % (wanted, sent))
    if sent.index("GET /") > sent.index("POST " + VERSION_CHECK):
        raise Failure("online: the version check came before the connection test (sent: %s)" % sent)


def offline(exe, work):
    data = os.path.join(work, "offline-data")
    settings = ["platform.connectionTestUrl=http://127.0.0.1:%d/" % closed_port(),
                "platform.sharedDataDir=" + os.path.join(work, "offline-shared")]

    def add_a_star(app):
        tree = app.step_until(in_jar, "the game's own scene", 2000, 1 / 60)
        if text_of(tree, STAR_COUNT) != "Stars: 0":
            raise Failure("a first run starts with %r" % text_of(tree, STAR_COUNT))
        app.command("tap " + ADD_STAR)
        app.command("step 5")
        if text_of(app.tree(), STAR_COUNT) != "Stars: 1":
            raise Failure("the star was not added")

    def read_it_back(app):
        app.step_until(in_jar, "the game's own scene", 2000, 1 / 60)
        app.step_until(lambda t: text_of(t, STAR_COUNT) == "Stars: 1", "reading the saved star", 60,
                       1 / 60)

    run("offline, first run", exe, work, data, settings, add_a_star)
    run("offline, second run", exe, work, data, settings, read_it_back)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    exe, work = sys.argv[1], sys.argv[2]
    try:
        online(exe, work)
        offline(exe, work)
    except Failure as failure:
        sys.stderr.write("check-package: %s\n" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
