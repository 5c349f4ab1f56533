"""The HTTP side: the app token, pages without it, body limits, unreadable input, faults and the
request log."""

import json
import re
import select
import socket
import unittest

from tests.service_fixture import ServiceCase
from webservice import sheets, store
from webservice.server import BASE_PATH, DEVELOPMENT_TOKEN, MAX_BODY_BYTES, ReferenceServer

# Each endpoint with the failure code it answers to input it cannot read.
FAILURE_CODES = [
    ("/user/session", 202), ("/user/register", 303), ("/user/delete", 202),
    ("/user/recover/begin", 801), ("/user/recover/end", 805), ("/user/reset", 901),
    ("/game/recomendations", 701), ("/game/trophies", 0), ("/game/validate_version", 0),
    ("/game/loadgame", 0), ("/game/reportsessions", 1001),
]


class TokenTest(ServiceCase):
    def test_requests_under_the_base_path_need_exactly_the_token(self):
        cases = [("the token", DEVELOPMENT_TOKEN, 200), ("no token", None, 403),
                 ("another token", "f" * 40, 403), ("the token in capitals", DEVELOPMENT_TOKEN.upper(), 403),
                 ("the token cut short", DEVELOPMENT_TOKEN[:-1], 403),
                 ("the token and more", DEVELOPMENT_TOKEN + "0", 403),
                 ("a token that is not ASCII", "ñ" * 40, 403)]
        for name, token, expected in cases:
            for method, endpoint in (("GET", "/catalog/terms"), ("POST", "/user/session")):
                with self.subTest(name, endpoint=endpoint):
                    body = b"us=a&ps=b" if method == "POST" else None
                    status, _, reply = self.request(method, BASE_PATH + endpoint, body, token=token)
                    self.assertEqual(status, expected, reply)

    def test_two_token_headers_are_refused(self):
        status, _, _ = self.request("GET", BASE_PATH + "/catalog/terms",
                                    headers={"X-bixbixbix-app-token": DEVELOPMENT_TOKEN})
        self.assertEqual(status, 403)

    def test_another_token_chosen_at_start(self):
        self.start_service(token="a" * 40)
        self.assertEqual(self.get("/catalog/terms")[0], 403)
        self.assertEqual(self.get("/catalog/terms", token="a" * 40)[0], 200)

    def test_pages_outside_the_base_path_need_no_token(self):
        for path, content_type in (("/", "text/html; charset=utf-8"), ("/images/sumas.png", "image/png"),
                                   ("/games/restas?so=android", "text/html; charset=utf-8")):
            with self.subTest(path):
                status, headers, _ = self.request("GET", path, token=None)
                self.assertEqual((status, headers["Content-Type"]), (200, content_type))


class InputTest(ServiceCase):
    def test_unreadable_forms_get_the_endpoint_failure_code(self):
        bodies = [("bytes that are not UTF-8", b"us=%FF%FE&ps=x"), ("a field named twice", b"us=a&us=b"),
                  ("bytes that are not ASCII", "us=ñ".encode("utf-8"))]
        for endpoint, code in FAILURE_CODES:
            for name, body in bodies:
                with self.subTest(name, endpoint=endpoint):
                    status, _, reply = self.request("POST", BASE_PATH + endpoint, body)
                    self.assertEqual(status, 400)
                    self.assertEqual(json.loads(reply)["s"], code)

    def test_empty_forms_get_the_endpoint_failure_code(self):
        for endpoint, code in FAILURE_CODES:
            with self.subTest(endpoint):
                status, record = self.post(endpoint, {})
                self.assertEqual((status, record["s"]), (200, code))

    def test_bodies_over_32_mib_are_refused(self):
        # Only the announced length is sent: the service must refuse before reading the body.
        for endpoint, code in FAILURE_CODES[:2]:
            with self.subTest(endpoint):
                status, _, reply = self.request(
                    "POST", BASE_PATH + endpoint,
                    headers={"Content-Length": str(MAX_BODY_BYTES + 1),
                             "Content-Type": "application/x-www-form-urlencoded"})
                self.assertEqual(status, 413)
                self.assertEqual(json.loads(reply)["s"], code)

    def test_a_body_of_exactly_32_mib_is_read(self):
        prefix = b"game_sessions="
        body = prefix + b"x" * (MAX_BODY_BYTES - len(prefix))
        status, _, reply = self.request("POST", BASE_PATH + "/game/reportsessions", body)
        self.assertEqual((status, json.loads(reply)["s"]), (200, 1001))

    def test_bodies_of_unknown_length(self):
        cases = [("a length that is not a number", {"Content-Length": "many"}, 400),
                 ("a chunked body", {"Transfer-Encoding": "chunked"}, 411)]
        for name, headers, expected in cases:
            with self.subTest(name):
                status, _, reply = self.request("POST", BASE_PATH + "/user/session", headers=headers)
                self.assertEqual((status, json.loads(reply)["s"]), (expected, 202))

    def test_unknown_paths_and_methods(self):
        cases = [("an unknown endpoint", "POST", BASE_PATH + "/user/rename", 404),
                 ("the base path alone", "GET", BASE_PATH, 404),
                 ("an unknown picture", "GET", "/images/nada.png", 404),
                 ("an unknown game page", "GET", "/games/nada", 404),
                 ("a GET of a form endpoint", "GET", BASE_PATH + "/user/session", 405),
                 ("a POST of a catalogue", "POST", BASE_PATH + "/catalog/terms", 405),
                 ("a POST outside the base path", "POST", "/", 404)]
        for name, method, path, expected in cases:
            with self.subTest(name):
                body = b"" if method == "POST" else None
                status, _, reply = self.request(method, path, body)
                self.assertEqual(status, expected)
                json.loads(reply)


class FaultTest(ServiceCase):
    def test_a_fault_answers_the_fault_record_and_logs_no_value(self):
        def broken(request):
            raise ValueError("invalid literal: " + request.fields["ps"])

        cases = [("/user/session", {"us": "Ana", "ps": "secreto"}, 204),
                 ("/user/register", {"us": "Ana", "ps": "secreto"}, 304)]
        for endpoint, fields, code in cases:
            self.service.routes[BASE_PATH + endpoint].operation = broken
            with self.subTest(endpoint):
                status, record = self.post(endpoint, fields)
                self.assertEqual((status, record["s"]), (500, code))
        self.stop_service()
        faults = [line for line in self.log_lines if line.startswith("fault")]
        self.assertEqual(len(faults), 2, self.log_lines)
        self.assertRegex(faults[0],
                         r"^fault in /wsmobile/v1/user/session: ValueError at test_transport\.py:\d+$")
        self.assertNotIn("secreto", "\n".join(self.log_lines))


class LogTest(ServiceCase):
    def test_one_line_per_request_without_values(self):
        requests = [
            lambda: self.register("Ana", "clave-secreta", answer="Respuesta-secreta"),
            lambda: self.post("/user/session", {"us": "Ana", "ps": "clave-secreta"}),
            lambda: self.post("/user/session", {"us": "Ana", "ps": "clave-secreta"}, token="mal"),
            lambda: self.request("GET", "/?us=Ana&ps=clave-secreta", token=None),
            lambda: self.request("POST", BASE_PATH + "/user/session", headers={"Content-Length": "many"}),
        ]
        for answered, send in enumerate(requests, start=1):
            send()
            # A request's line is written before its answer arrives.
            self.assertEqual(len(self.log_lines), answered, self.log_lines)
        self.stop_service()
        self.assertEqual(len(self.log_lines), 5, self.log_lines)
        expected = [("POST", "/wsmobile/v1/user/register", "200"),
                    ("POST", "/wsmobile/v1/user/session", "200"),
                    ("POST", "/wsmobile/v1/user/session", "403"), ("GET", "/", "200"),
                    ("POST", "/wsmobile/v1/user/session", "400")]
        for line, (method, path, status) in zip(self.log_lines, expected):
            with self.subTest(line):
                self.assertRegex(line, r"^%s %s %s \d+\.\dms$" % (method, re.escape(path), status))
        text = "\n".join(self.log_lines)
        for value in ("Ana", "clave-secreta", "Respuesta", DEVELOPMENT_TOKEN, "mal"):
            self.assertNotIn(value, text)

    def test_a_request_line_that_cannot_be_read_is_logged_once(self):
        with socket.create_connection(("127.0.0.1", self.service.port), timeout=30) as connection:
            connection.sendall(b"GET /a b HTTP/1.0\r\n\r\n")
            reply = b""
            while True:
                data = connection.recv(65536)
                if not data:
                    break
                reply += data
        self.stop_service()
        self.assertTrue(reply.startswith(b"HTTP/1.0 400 "), reply)
        self.assertEqual(len(self.log_lines), 1, self.log_lines)
        self.assertRegex(self.log_lines[0], r" 400 \d+\.\dms$")


if __name__ == "__main__":
    unittest.main()


class LoadBoundsTest(ServiceCase):
    def test_a_burst_of_connections_waits_in_the_listen_queue(self):
        # Nothing is accepted while the burst arrives: every connection must fit the queue, where a
        # queue of 5 would leave the rest unanswered.
        self.stop_service()
        self.service = ReferenceServer(self.data_dir, port=0, clock=self.clock, log=self.log_lines.append,
                                       database=self.database_url)
        sockets = []
        try:
            for _ in range(150):
                connection = socket.socket()
                connection.setblocking(False)
                connection.connect_ex(("127.0.0.1", self.service.port))
                sockets.append(connection)
            pending = list(sockets)
            while pending:
                _, writable, _ = select.select([], pending, [], 20)
                self.assertTrue(writable, "%d connections not taken" % len(pending))
                pending = [s for s in pending if s not in writable]
            for connection in sockets:
                self.assertEqual(connection.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR), 0)
        finally:
            for connection in sockets:
                connection.close()
        self._thread = self.service.start()

    def test_connections_beyond_the_cap_get_503_and_the_service_goes_on(self):
        self.start_service(max_connections=2)
        idle = [socket.create_connection(("127.0.0.1", self.service.port), timeout=30) for _ in range(2)]
        try:
            status, _, reply = self.request("GET", BASE_PATH + "/catalog/terms")
            self.assertEqual(status, 503)
        finally:
            for connection in idle:
                connection.close()
        # The closed connections free their places (their threads end on the empty read).
        for _ in range(100):
            status, _, _ = self.request("GET", BASE_PATH + "/catalog/terms")
            if status == 200:
                break
        self.assertEqual(status, 200)

    def test_a_full_hashing_pool_answers_the_endpoint_fault_code(self):
        self.start_service(hashing_workers=1, hashing_queue_seconds=0.01)
        self.register("Ana", "pato-azul")
        self.service.hashing.slots.acquire()
        try:
            cases = [("/user/session", {"us": "Ana", "ps": "pato-azul"}, 204),
                     ("/user/register", dict(us="Beto", psa="a", psb="a", qs="1", aw="x", gn="1", ed="7",
                                             pp="True"), 304)]
            for endpoint, fields, code in cases:
                with self.subTest(endpoint):
                    status, record = self.post(endpoint, fields)
                    self.assertEqual((status, record["s"]), (503, code))
        finally:
            self.service.hashing.slots.release()
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 200)

    def test_a_request_trickling_past_its_deadline_is_cut(self):
        with socket.create_connection(("127.0.0.1", self.service.port), timeout=20) as connection:
            connection.sendall(b"POST " + BASE_PATH.encode() + b"/user/session HTTP/1.1\r\nHost: x\r\n"
                               b"X-bixbixbix-app-token: " + DEVELOPMENT_TOKEN.encode() +
                               b"\r\nContent-Length: 20\r\n\r\nus=a")
            self.assertTrue(self.service.httpd.wait_for_handlers(
                lambda handlers: any(h.deadline != float("inf") for h in handlers), 20))
            # Each byte arrives well within the time for one read, but the whole request does not.
            self.clock.advance(self.service.options.request_seconds + 1)
            connection.sendall(b"&")
            self.assertEqual(connection.recv(100), b"")
        self.assertEqual(self.get("/catalog/terms")[0], 200)

    def test_a_database_fault_is_a_server_error_of_the_familys_own_code(self):
        def failing(request):
            raise store.Fault("database is locked")

        # Each family's fault code is none of its outcomes, so no panel reads it as a wrong name,
        # a missing field or a wrong answer; the recovery's first step carries its text, not the key.
        cases = [("/user/session", {"us": "Ana", "ps": "pato-azul"}, 204, "ERROR_204"),
                 ("/user/delete", {"us": "Ana", "ps": "pato-azul"}, 204, "ERROR_204"),
                 ("/user/register", dict(us="Beto", psa="a", psb="a", qs="1", aw="x", gn="1", ed="7",
                                         pp="True"), 304, "ERROR_304"),
                 ("/user/recover/begin", {"us": "Ana"}, 808, sheets.text("PASSWORD_RESET_PANEL",
                                                                        "ERROR_808", "es")),
                 ("/user/recover/end", {"us": "Ana", "tq": "1", "qs": "1", "aw": "1"}, 808, "ERROR_808"),
                 ("/user/reset", {"pi": "x", "psa": "a", "psb": "a"}, 903, "ERROR_903"),
                 ("/game/reportsessions", {"game_sessions": '{"game_sessions":[]}'}, 1002, "ERROR_1002")]
        for endpoint, fields, code, message in cases:
            with self.subTest(endpoint):
                self.service.routes[BASE_PATH + endpoint].operation = failing
                status, record = self.post(endpoint, fields)
                self.assertEqual((status, record["s"], record["m"]), (500, code, message))
