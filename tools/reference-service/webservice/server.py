"""The HTTP side of the service: routing, the app token, body limits, answers, the request log, and
the bounds that keep it standing under a crowd.

Under "/wsmobile/v1" every request must carry exactly one "X-bixbixbix-app-token" header with the
service's token, else HTTP 403. Form bodies over 32 MiB get 413. A body that cannot be read, and
any fault inside an operation, is answered with the endpoint's failure record, never a traceback.
Outside the base path the service needs no token: "/" is the connection-test page, "/images/" the
games' pictures and "/games/" stand-in store pages. Each request writes one log line (method,
path, status, duration), never a header or form value.

Bounds: the listen queue holds a burst of connections; at most max_connections are served at once
and one more is answered 503 and closed; a request must arrive whole within request_seconds of the
service's clock however slowly its bytes come; password hashing runs in a pool of its own
(hashing.Pool) and a request that waits too long for it is answered 503 with the endpoint's fault
record, as a database fault is answered 500. A stop lets the requests in progress finish for up to
drain_seconds, closes idle connections at once, and then the rest.
"""

import dataclasses
import hmac
import html
import io
import json
import os
import re
import socket
import sys
import threading
import time
import traceback
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

from . import accounts, content, games, hashing, pictures, replies, store, webapp
from .forms import MalformedForm, Request, parse_form
from .options import DEVELOPMENT_TOKEN, Options  # noqa: F401 - the token is also read from here

BASE_PATH = "/wsmobile/v1"
TOKEN_HEADER = "X-bixbixbix-app-token"
MAX_BODY_BYTES = 32 * 1024 * 1024
_HOST = re.compile(r"[A-Za-z0-9.-]{1,253}(:[0-9]{1,5})?|\[[0-9A-Fa-f:.]{2,45}\](:[0-9]{1,5})?")
_APP_SUMMARY = re.compile(re.escape(BASE_PATH) + r"/appinfo/([0-9]{1,10})/summary")


class ReferenceServer:
    """The service with its Options; data_dir and any Options member given by name replace those
    of options. clock() gives seconds (time.time by default): it dates recovery grants, attempt
    delays and sessions, and times the whole-request deadline. log(line) receives the request log
    (standard error by default)."""

    def __init__(self, data_dir=None, options=None, clock=time.time, log=None, **settings):
        if data_dir is not None:
            settings["data"] = data_dir
        self.options = dataclasses.replace(options or Options(), **settings)
        o = self.options
        self.token = o.token.encode("utf-8")
        self.language = o.language
        self.clock = clock
        if o.database:
            from . import postgres_store
            self.store = postgres_store.PostgresStore(o.database, o.database_connections,
                                                      o.database_wait_seconds)
        else:
            self.store = store.SqliteStore(o.data)
        self.hashing = hashing.Pool(o.hashing_workers, o.hashing_queue_seconds)
        self.accounts = accounts.Accounts(self.store, clock, o.reset_window_seconds, self.hashing)
        self.games = games.Games(self.store, clock, o.published_version)
        self.pictures = pictures.draw_all(content.GAMES)
        self.log = log or _log_to_stderr
        self.routes = _routes(self.accounts, self.games)
        # The built web app at webapp.WEB_PATH, and the origins of pages elsewhere that may call.
        self.webapp = webapp.WebApp(o.web_dir) if o.web_dir else None
        self.cors = webapp.Cors(o.allowed_origins)
        try:
            self.httpd = _HttpServer((o.host, o.port), _Handler, o.listen_queue)
        except BaseException:
            self.store.close()
            raise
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
        """Stops accepting connections (serve_forever returns)."""
        self.httpd.shutdown()

    def close(self):
        """Closes the listening socket, lets the requests in progress finish for up to
        drain_seconds (idle connections are closed at once), closes the rest, waits for their
        threads and closes the database."""
        self.httpd.server_close_listening()
        self.httpd.drain(self.options.drain_seconds)
        self.httpd.server_close()
        self.store.close()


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
        # A database fault (or a full hashing queue) is a server error of each family's own code,
        # which the panels show as "try again in a moment"; the client treats every code but the
        # family's success as a failure and changes nothing.
        "/user/session": _Route(post, a.session, lambda language: replies.user_login(202),
                                lambda language: replies.user_login(204)),
        "/user/register": _Route(post, a.register, lambda language: replies.user_registration(303),
                                 lambda language: replies.user_registration(304)),
        "/user/delete": _Route(post, a.delete, lambda language: replies.user_login(202),
                               lambda language: replies.user_login(204)),
        "/user/recover/begin": _Route(post, a.recover_begin,
                                      lambda language: accounts.refused_begin(801, language),
                                      lambda language: accounts.refused_begin(808, language)),
        "/user/recover/end": _Route(post, a.recover_end, lambda language: replies.recover_end(805),
                                    lambda language: replies.recover_end(808)),
        "/user/reset": _Route(post, a.reset, lambda language: replies.password_reset(901),
                              lambda language: replies.password_reset(903)),
        "/catalog/terms": _Route(get, g.terms, lambda language: replies.terms(401)),
        "/catalog/privacy": _Route(get, g.privacy, lambda language: replies.privacy(401)),
        "/catalog/question": _Route(get, g.questions, lambda language: replies.security_questions(401)),
        "/game/recomendations": _Route(post, g.recommendations,
                                       lambda language: replies.recommendations(701)),
        "/game/trophies": _Route(post, g.trophies, lambda language: replies.trophies(False)),
        "/game/validate_version": _Route(
            post, g.validate_version, lambda language: replies.version_check(False, "MISSING_PARAMETERS")),
        "/game/loadgame": _Route(post, g.load_game, lambda language: replies.game_data(False)),
        # A database fault is a server error of its own (1002): any answer but 1000 makes the
        # client keep its cache and send it again later.
        "/game/reportsessions": _Route(post, g.report_sessions,
                                       lambda language: replies.report_sessions(1001),
                                       lambda language: replies.report_sessions(1002)),
    }
    return {BASE_PATH + path: route for path, route in table.items()}


class _HttpServer(ThreadingHTTPServer):
    # Shutdown waits for the requests in progress instead of cutting them off (up to the drain).
    daemon_threads = False
    block_on_close = True
    request_queue_size = Options.listen_queue

    def __init__(self, address, handler, listen_queue):
        self.request_queue_size = listen_queue
        self._handlers = set()
        self._count_lock = threading.Condition()
        self._serving = 0
        super().__init__(address, handler)

    def process_request(self, request, client_address):
        # At most max_connections are served at once: one more gets a short 503 from this thread.
        with self._count_lock:
            full = self._serving >= self.service.options.max_connections
            if not full:
                self._serving += 1
        if full:
            self._refuse(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self._connection_ended()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self._connection_ended()

    def _connection_ended(self):
        with self._count_lock:
            self._serving -= 1
            self._count_lock.notify_all()

    def _refuse(self, request):
        body = json.dumps({"s": 0, "m": "SERVICE_BUSY"}).encode("ascii")
        try:
            request.settimeout(1.0)
            request.sendall(b"HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                            b"Content-Length: %d\r\nConnection: close\r\nRetry-After: 1\r\n\r\n%s"
                            % (len(body), body))
        except OSError:
            pass
        self.service.log("connection refused: %d connections served" % self.service.options.max_connections)
        self.shutdown_request(request)

    def register(self, handler):
        with self._count_lock:
            self._handlers.add(handler)

    def request_started(self, handler):
        """Starts the deadline of the handler's next request (and tells those waiting for it)."""
        with self._count_lock:
            handler.deadline = self.service.clock() + self.service.options.request_seconds
            self._count_lock.notify_all()

    def wait_for_handlers(self, condition, seconds):
        """Waits until condition(handlers) holds, for at most seconds; whether it does."""
        with self._count_lock:
            return self._count_lock.wait_for(lambda: condition(self._handlers), seconds)

    def unregister(self, handler):
        with self._count_lock:
            self._handlers.discard(handler)

    def server_close_listening(self):
        # New connections are refused from now on; those in the queue are reset.
        self.socket.close()

    def drain(self, seconds):
        """Waits up to seconds for the connections in progress, closing idle ones at once; then
        closes every connection left, which ends its thread."""
        deadline = time.monotonic() + seconds
        with self._count_lock:
            while self._serving:
                for handler in list(self._handlers):
                    if handler.idle:
                        handler.cut()
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    break
                self._count_lock.wait(min(remaining, 0.05))
            left = list(self._handlers)
        for handler in left:
            handler.cut()
        if left:
            self.service.log("stopped with %d connections cut at the drain's end" % len(left))

    def handle_error(self, request, client_address):
        # A client gone mid-answer, for example; one line instead of the base class's traceback.
        error = sys.exc_info()[1]
        self.service.log("connection dropped: %s" % type(error).__name__)


class _DeadlineReader(io.RawIOBase):
    """The connection's socket read under the handler's whole-request deadline: each read waits at
    most until the deadline (and at most read_seconds), and none starts after it."""

    def __init__(self, connection, handler):
        super().__init__()
        self._connection = connection
        self._handler = handler

    def readable(self):
        return True

    def readinto(self, buffer):
        handler = self._handler
        service = handler.server.service
        remaining = handler.deadline - service.clock()
        if remaining <= 0:
            raise TimeoutError("the request did not arrive within its deadline")
        # A connection waiting for its next request holds one of the places; it waits less long.
        wait = service.options.idle_seconds if handler.idle else service.options.read_seconds
        self._connection.settimeout(min(remaining, wait))
        return self._connection.recv_into(buffer)


class _Handler(BaseHTTPRequestHandler):
    server_version = "ReferenceService/2"

    def setup(self):
        self.idle = True
        self.deadline = float("inf")
        self.timeout = self.server.service.options.read_seconds
        super().setup()
        self.rfile.close()  # the plain reader is replaced by one under the deadline
        self.rfile = io.BufferedReader(_DeadlineReader(self.connection, self), io.DEFAULT_BUFFER_SIZE)
        self.server.register(self)

    def cut(self):
        """Ends the connection from another thread (a stop); its thread then finishes."""
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def handle_one_request(self):
        self._status = None
        self._logged = False
        self._started = time.monotonic()
        self.server.request_started(self)
        # Waiting for the first byte of a request: a stop may close the connection at once.
        self.idle = True
        try:
            waiting = bool(self.rfile.peek(1))
        except OSError:  # the read's or the request's time is up, or a stop closed the connection
            waiting = False
        if waiting:
            self.idle = False
            super().handle_one_request()
        else:
            self.close_connection = True
        self.idle = True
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
        self.server.unregister(self)
        try:
            super().finish()
        finally:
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
        request = Request(fields, language, self._origin(), self.client_address[0])
        try:
            record = route.operation(request)
        except hashing.Busy:
            self.server.service.log("hashing queue full in %s" % path)
            self._send_json(503, route.fault(language))
            return
        except Exception as error:  # noqa: BLE001 - every fault becomes the endpoint's fault record
            self._log_fault(path, error)
            self._send_json(500, route.fault(language))
            return
        finally:
            # The database connection goes back before the answer leaves (a pool's is reused).
            self.server.service.store.release()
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
