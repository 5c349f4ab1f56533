"""The HTTP side of the service: routing, the app token, body limits, answers and the request log.

Under "/wsmobile/v1" every request must carry exactly one "X-bixbixbix-app-token" header with the
service's token, else HTTP 403. Form bodies over 32 MiB get 413. A body that cannot be read, and
any fault inside an operation, is answered with the endpoint's failure record, never a traceback.
Outside the base path the service needs no token: "/" is the connection-test page, "/images/" the
games' pictures and "/games/" stand-in store pages. Each request writes one log line (method,
path, status, duration), never a header or form value.
"""

import hmac
import html
import json
import os
import re
import sys
import threading
import time
import traceback
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

from . import accounts, content, games, pictures, replies, store, webapp
from .forms import MalformedForm, Request, parse_form

BASE_PATH = "/wsmobile/v1"
TOKEN_HEADER = "X-bixbixbix-app-token"
# The client's development token (the default of its "platform.appToken" setting); it is no token
# of any real service.
DEVELOPMENT_TOKEN = "0123456789abcdef0123456789abcdef01234567"
MAX_BODY_BYTES = 32 * 1024 * 1024
DEFAULT_RESET_WINDOW_SECONDS = 300
_HOST = re.compile(r"[A-Za-z0-9.-]{1,253}(:[0-9]{1,5})?|\[[0-9A-Fa-f:.]{2,45}\](:[0-9]{1,5})?")
_APP_SUMMARY = re.compile(re.escape(BASE_PATH) + r"/appinfo/([0-9]{1,10})/summary")


class ReferenceServer:
    """The service on one address and data folder. language is that of the texts for requests
    without an Accept-Language the service knows; clock() gives seconds (time.time by default);
    log(line) receives the request log (standard error by default)."""

    def __init__(self, data_dir, host="127.0.0.1", port=0, token=DEVELOPMENT_TOKEN,
                 published_version=None, reset_window_seconds=DEFAULT_RESET_WINDOW_SECONDS,
                 language=content.DEFAULT_LANGUAGE, clock=time.time, log=None, web_dir=None,
                 allowed_origins=()):
        self.token = token.encode("utf-8")
        self.language = language
        self.store = store.Store(data_dir)
        self.accounts = accounts.Accounts(self.store, clock, reset_window_seconds)
        self.games = games.Games(self.store, clock, published_version)
        self.pictures = pictures.draw_all(content.GAMES)
        self.log = log or _log_to_stderr
        self.routes = _routes(self.accounts, self.games)
        # The built web app at webapp.WEB_PATH, and the origins of pages elsewhere that may call.
        self.webapp = webapp.WebApp(web_dir) if web_dir else None
        self.cors = webapp.Cors(allowed_origins)
        self.httpd = _HttpServer((host, port), _Handler)
        self.httpd.service = self

    @property
    def port(self):
        """The port the service listens on (the chosen one when 0 was asked)."""
        return self.httpd.server_address[1]

    def serve_forever(self):
        """Answers requests until shutdown() is called from another thread."""
        self.httpd.serve_forever(poll_interval=0.05)

    def start(self):
        """Serves on a background thread (for tests and embedding); returns the thread."""
        thread = threading.Thread(target=self.serve_forever, name="reference-service", daemon=True)
        thread.start()
        return thread

    def shutdown(self):
        """Stops serve_forever after the requests in progress have been answered."""
        self.httpd.shutdown()

    def close(self):
        """Closes the listening socket, waits for request threads and closes this thread's database."""
        self.httpd.server_close()
        self.store.release()


class _Route:
    """One endpoint: its HTTP method, its operation, the record it answers to input it cannot read
    (failure) and the one it answers when the operation itself fails (fault; failure by default).
    Both are functions of the request's language."""

    def __init__(self, method, operation, failure, fault=None):
        self.method, self.operation, self.failure = method, operation, failure
        self.fault = fault or failure


def _routes(account_operations, game_operations):
    a, g = account_operations, game_operations
    post, get = "POST", "GET"
    table = {
        "/user/session": _Route(post, a.session, lambda language: replies.user_login(202)),
        "/user/register": _Route(post, a.register, lambda language: replies.user_registration(303),
                                 lambda language: replies.user_registration(304)),
        "/user/delete": _Route(post, a.delete, lambda language: replies.user_login(202)),
        "/user/recover/begin": _Route(post, a.recover_begin,
                                      lambda language: accounts.refused_begin(801, language)),
        "/user/recover/end": _Route(post, a.recover_end, lambda language: replies.recover_end(805)),
        "/user/reset": _Route(post, a.reset, lambda language: replies.password_reset(901)),
        "/catalog/terms": _Route(get, g.terms, lambda language: replies.terms(401)),
        "/catalog/privacy": _Route(get, g.privacy, lambda language: replies.privacy(401)),
        "/catalog/question": _Route(get, g.questions, lambda language: replies.security_questions(401)),
        "/game/recomendations": _Route(post, g.recommendations,
                                       lambda language: replies.recommendations(701)),
        "/game/trophies": _Route(post, g.trophies, lambda language: replies.trophies(False)),
        "/game/validate_version": _Route(
            post, g.validate_version, lambda language: replies.version_check(False, "MISSING_PARAMETERS")),
        "/game/loadgame": _Route(post, g.load_game, lambda language: replies.game_data(False)),
        "/game/reportsessions": _Route(post, g.report_sessions,
                                       lambda language: replies.report_sessions(1001)),
    }
    return {BASE_PATH + path: route for path, route in table.items()}


class _HttpServer(ThreadingHTTPServer):
    # Shutdown waits for the requests in progress instead of cutting them off.
    daemon_threads = False
    block_on_close = True

    def handle_error(self, request, client_address):
        # A client gone mid-answer, for example; one line instead of the base class's traceback.
        error = sys.exc_info()[1]
        self.service.log("connection dropped: %s" % type(error).__name__)


class _Handler(BaseHTTPRequestHandler):
    server_version = "ReferenceService/2"
    # A client that stops sending mid-request frees its thread after this many seconds.
    timeout = 30

    def handle_one_request(self):
        self._status = None
        self._logged = False
        self._started = time.monotonic()
        super().handle_one_request()
        self._log_request()

    def end_headers(self):
        # An answer to a request line that could not be read has no headers to look at.
        headers = getattr(self, "headers", None)
        for name, value in self.server.service.cors.headers(headers.get("Origin") if headers else None):
            self.send_header(name, value)
        # The request's line is written before its answer leaves, so that a client that has its
        # answer finds the line in the log, in the order of its requests, whatever the threads do.
        self._log_request()
        super().end_headers()

    def _log_request(self):
        """Writes the request's one log line, once, when it has an answer status."""
        if self._status is None or self._logged:
            return
        self._logged = True
        elapsed_ms = (time.monotonic() - self._started) * 1000.0
        path = urlsplit(getattr(self, "path", "") or "-").path
        self.server.service.log("%s %s %d %.1fms" % (
            _printable(getattr(self, "command", None) or "-"), _printable(path), self._status,
            elapsed_ms))

    def finish(self):
        super().finish()
        self.server.service.store.release()

    def send_response(self, code, message=None):
        self._status = code
        super().send_response(code, message)

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        # The base class would print request lines and error texts; the one line above replaces them.
        pass

    # ---- methods ----

    def do_OPTIONS(self):
        # A preflight of a page from another origin (the token header makes every call need one).
        headers = self.server.service.cors.preflight_headers(
            self.headers.get("Origin"), self.headers.get("Access-Control-Request-Headers"))
        self.send_response(204 if headers is not None else 403)
        for name, value in (headers or []):
            if name not in ("Access-Control-Allow-Origin", "Vary"):  # end_headers adds those
                self.send_header(name, value)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        path = urlsplit(self.path).path
        app = self.server.service.webapp
        app_file = app.file_for(path) if app else None
        if app_file:
            self._send_file(app_file)
        elif app and path == webapp.WEB_PATH.rstrip("/"):
            self.send_response(301)
            self.send_header("Location", webapp.WEB_PATH)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path == "/":
            self._send(200, "text/html; charset=utf-8", _CONNECTION_PAGE.encode("utf-8"))
        elif path.startswith("/images/"):
            picture = self.server.service.pictures.get(path[len("/images/"):])
            if picture is None:
                self._send_json(404, replies.not_found())
            else:
                self._send(200, "image/png", picture)
        elif path.startswith("/games/"):
            self._store_page(path[len("/games/"):])
        elif _under_base(path):
            self._api(path, "GET")
        else:
            self._send_json(404, replies.not_found())

    def do_POST(self):
        path = urlsplit(self.path).path
        if _under_base(path):
            self._api(path, "POST")
        else:
            self.close_connection = True
            self._send_json(404, replies.not_found())

    # ---- the web service ----

    def _api(self, path, method):
        service = self.server.service
        language = content.language_of(self.headers.get("Accept-Language"), service.language)
        if not self._token_is_right():
            self.close_connection = True
            self._send_json(403, {"s": 0, "m": "INVALID_TOKEN"})
            return
        route = service.routes.get(path)
        summary = _APP_SUMMARY.fullmatch(path) if method == "GET" else None
        if summary:
            self._app_summary(int(summary.group(1)))
            return
        if route is None:
            self.close_connection = True
            # An unknown catalogue is the catalogues' own failure, IncompleteURL.
            catalogue = path.startswith(BASE_PATH + "/catalog/")
            self._send_json(404, replies.result(401) if catalogue else replies.not_found())
            return
        if route.method != method:
            self.close_connection = True
            self._send_json(405, route.failure(language))
            return
        body = self._read_body(route, language)
        if body is None:
            return
        try:
            fields = parse_form(body) if method == "POST" else {}
        except MalformedForm:
            self._send_json(400, route.failure(language))
            return
        request = Request(fields, language, self._origin())
        try:
            record = route.operation(request)
        except Exception as error:  # noqa: BLE001 - every fault becomes the endpoint's failure
            self._log_fault(path, error)
            self._send_json(500, route.fault(language))
            return
        self._send_json(200, record)

    def _app_summary(self, app_id):
        try:
            record = self.server.service.games.app_summary(
                Request({}, self.server.service.language, self._origin()), app_id)
        except Exception as error:  # noqa: BLE001
            self._log_fault("app summary", error)
            self._send_json(500, replies.not_found())
            return
        if record is None:
            self._send_json(404, replies.not_found())
        else:
            self._send_json(200, record)

    def _token_is_right(self):
        tokens = self.headers.get_all(TOKEN_HEADER) or []
        if len(tokens) != 1:
            return False
        given = tokens[0].encode("utf-8", "surrogateescape")
        return hmac.compare_digest(given, self.server.service.token)

    def _read_body(self, route, language):
        # The body's bytes, or None after answering a body that cannot or must not be read.
        if self.headers.get("Transfer-Encoding"):
            self.close_connection = True
            self._send_json(411, route.failure(language))
            return None
        length_text = self.headers.get("Content-Length")
        if length_text is None:
            return b""
        length_text = length_text.strip()
        if not length_text.isascii() or not length_text.isdigit():
            self.close_connection = True
            self._send_json(400, route.failure(language))
            return None
        length = int(length_text)
        if length > MAX_BODY_BYTES:
            self.close_connection = True
            self._send_json(413, route.failure(language))
            return None
        body = self.rfile.read(length)
        if len(body) != length:
            self.close_connection = True
            self._send_json(400, route.failure(language))
            return None
        return body

    def _origin(self):
        # The address the client used to reach the service, for the addresses of its pictures.
        host = self.headers.get("Host", "")
        if not _HOST.fullmatch(host):
            host = "%s:%d" % self.server.server_address[:2]
        return "http://" + host

    def _log_fault(self, where, error):
        # The fault's kind and place only: its text could quote a form value.
        frames = traceback.extract_tb(error.__traceback__)
        place = "%s:%d" % (os.path.basename(frames[-1].filename), frames[-1].lineno) if frames else "?"
        self.server.service.log("fault in %s: %s at %s" % (where, type(error).__name__, place))

    # ---- pages ----

    def _store_page(self, slug):
        game = content.game_by_slug(slug)
        if game is None:
            self._send_json(404, replies.not_found())
            return
        page = _STORE_PAGE.format(title=html.escape(game["title"]), brief=html.escape(game["brief"]),
                                  slug=html.escape(game["slug"]))
        self._send(200, "text/html; charset=utf-8", page.encode("utf-8"))

    # ---- answers ----

    def _send_file(self, file):
        # The app's files change with each build: the browser checks them again every time (the
        # service worker keeps the copy for offline starts).
        try:
            with open(file, "rb") as handle:
                body = handle.read()
        except OSError:
            self._send_json(404, replies.not_found())
            return
        self.send_response(200)
        self.send_header("Content-Type", webapp.WebApp.content_type(file))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)

    def _send_json(self, status, record):
        body = json.dumps(record, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        self._send(status, "application/json; charset=utf-8", body)

    def _send(self, status, content_type, body):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)


def _under_base(path):
    return path == BASE_PATH or path.startswith(BASE_PATH + "/")


def _printable(text):
    # Control and non-ASCII characters of a request path written as escapes, one line per request.
    return "".join(c if " " < c <= "~" else "%%%02X" % (ord(c) & 0xFF) for c in text)


def _log_to_stderr(line):
    sys.stderr.write(line + "\n")
    sys.stderr.flush()


_CONNECTION_PAGE = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Platform</title>"
                    "</head><body><p>Platform reference service</p></body></html>")
_STORE_PAGE = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{title}</title></head>"
               "<body><h1>{title}</h1><p>{brief}</p><img src=\"/images/{slug}.png\" alt=\"\">"
               "</body></html>")
