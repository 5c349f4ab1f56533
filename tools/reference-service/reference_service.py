#!/usr/bin/env python3
"""Local reference web service for manual runs of the platform client (Python 3 standard library).

It answers the endpoints the client's core uses, under /wsmobile/v1, with the JSON form the client
reads, and the connection test at "/":

  GET  /                                  a small page (the connection test)
  POST /wsmobile/v1/game/reportsessions   stores the sessions of the "game_sessions" field; s 1000,
                                          or 1001 when the field is missing or not the cache's JSON
  POST /wsmobile/v1/game/loadgame         the latest game_data reported for "player_id" and "game_id"
  GET  /wsmobile/v1/appinfo/<id>/summary  an app summary

Every /wsmobile/v1 request must carry "X-bixbixbix-app-token" with the development token below
(the default of the client's "platform.appToken" setting); other tokens get HTTP 403. The token and
the form values are never printed. Run:

  python3 tools/reference-service/reference_service.py --port 8080
  sumas --set platform.developmentServer=http://127.0.0.1:8080 \\
        --set platform.connectionTestUrl=http://127.0.0.1:8080/
"""

import argparse
import json
import re
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl

# Development token of this service only; it is not a token of any real service.
DEVELOPMENT_TOKEN = "0123456789abcdef0123456789abcdef01234567"
BASE_PATH = "/wsmobile/v1"


class Store:
    """Sessions reported so far, kept in memory for the life of the process."""

    def __init__(self):
        self.lock = threading.Lock()
        self.sessions = []

    def add(self, sessions):
        with self.lock:
            self.sessions.extend(sessions)

    def latest_save(self, player_id, game_id):
        with self.lock:
            matching = [s for s in self.sessions
                        if str(s.get("player_id")) == player_id and str(s.get("game_id")) == game_id
                        and s.get("game_data")]
        if not matching:
            return None
        return max(matching, key=lambda s: s.get("date_end", ""))


STORE = Store()


class Handler(BaseHTTPRequestHandler):
    server_version = "ReferenceService/1"

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        # Paths and status only: never headers (the token) or bodies (passwords).
        sys.stderr.write("%s\n" % (format % args))

    def do_GET(self):
        if self.path == "/":
            self.send_text(200, "text/html; charset=utf-8", "<html><body>platform</body></html>")
            return
        if not self.authorised():
            return
        match = re.fullmatch(BASE_PATH + r"/appinfo/(\d+)/summary", self.path)
        if match:
            app_id = match.group(1)
            self.send_json(200, {
                "id": app_id, "slug": "sumas", "title": "Sumas", "brief": "Addition game",
                "imagename": "sumas.png", "appstore": "", "googleplay": "", "windows_store": "",
                "apk": "", "icon": "sumas_icon.png", "ios_version": "1.0.0",
                "android_version": "1.0.0", "windows_version": "1.0.0"})
            return
        self.send_json(404, {"s": 0, "m": "UnknownEndpoint"})

    def do_POST(self):
        if not self.authorised():
            return
        fields = dict(parse_qsl(self.read_body(), keep_blank_values=True))
        if self.path == BASE_PATH + "/game/reportsessions":
            self.report_sessions(fields)
        elif self.path == BASE_PATH + "/game/loadgame":
            self.load_game(fields)
        else:
            self.send_json(404, {"s": 0, "m": "UnknownEndpoint"})

    def report_sessions(self, fields):
        try:
            sessions = json.loads(fields["game_sessions"])["game_sessions"]
            if not isinstance(sessions, list):
                raise ValueError("game_sessions is not a list")
        except (KeyError, ValueError, TypeError):
            self.send_json(200, {"s": 1001, "m": "MissingParameters", "processed": 0,
                                 "noprocessed": 0, "trophies": 0})
            return
        STORE.add(sessions)
        sys.stderr.write("stored %d sessions\n" % len(sessions))
        self.send_json(200, {"s": 1000, "m": "Ok", "processed": len(sessions), "noprocessed": 0,
                             "trophies": 0})

    def load_game(self, fields):
        latest = STORE.latest_save(fields.get("player_id", ""), fields.get("game_id", ""))
        if latest is None:
            self.send_json(200, {"s": 0, "m": "NoData", "game_data": "", "date_end": ""})
            return
        self.send_json(200, {"s": 1, "m": "Ok", "game_data": latest["game_data"],
                             "date_end": latest.get("date_end", "")})

    def authorised(self):
        tokens = self.headers.get_all("X-bixbixbix-app-token") or []
        if len(tokens) == 1 and tokens[0] == DEVELOPMENT_TOKEN:
            return True
        self.send_json(403, {"s": 0, "m": "InvalidToken"})
        return False

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length).decode("utf-8", errors="replace")

    def send_json(self, status, value):
        self.send_text(status, "application/json; charset=utf-8",
                       json.dumps(value, ensure_ascii=False, separators=(",", ":")))

    def send_text(self, status, content_type, text):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    server = ThreadingHTTPServer((options.host, options.port), Handler)
    sys.stderr.write("reference service on http://%s:%d\n" % (options.host, options.port))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
