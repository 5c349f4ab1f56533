"""A reference service on a free port of 127.0.0.1, with a temporary data folder (or, when
REFERENCE_SERVICE_STORE=postgresql, a database of its own on a throw-away PostgreSQL server), a
clock the test moves by hand, and its request log kept in a list; helpers to send the client's
requests and to read the database."""

import http.client
import json
import sqlite3
import tempfile
import unittest
import urllib.parse

from tests import postgres_server
from webservice.server import BASE_PATH, DEVELOPMENT_TOKEN, ReferenceServer


class FakeClock:
    """Seconds since the epoch that move only when the test says so."""

    def __init__(self, now=1_800_000_000.0):
        self.now = now

    def __call__(self):
        return self.now

    def advance(self, seconds):
        self.now += seconds


class ServiceCase(unittest.TestCase):
    """Starts the service before each test and stops it after."""

    service_options = {}

    def setUp(self):
        self.database_url = None
        if postgres_server.wanted():
            try:
                self.database_url = postgres_server.server().new_database()
            except postgres_server.Unavailable as error:
                self.skipTest("PostgreSQL: %s" % error)
        self._data = tempfile.TemporaryDirectory()
        self.data_dir = self._data.name
        self.clock = FakeClock()
        self.log_lines = []
        self.service = None
        self.start_service()

    def tearDown(self):
        self.stop_service()
        self._data.cleanup()

    def start_service(self, **options):
        """Starts a service on the test's data folder (stopping the running one first)."""
        self.stop_service()
        merged = dict(self.service_options, **options)
        if self.database_url:
            merged.setdefault("database", self.database_url)
        self.service = ReferenceServer(self.data_dir, port=0, clock=self.clock,
                                       log=self.log_lines.append, **merged)
        self._thread = self.service.start()

    def stop_service(self):
        """Stops the service once every request has been answered and logged."""
        if self.service is not None:
            self.service.shutdown()
            self.service.close()
            self._thread.join()
            self.service = None

    def on_sqlite(self):
        """Whether the service keeps its data in the SQLite file (else on PostgreSQL)."""
        return self.database_url is None

    def rows(self, statement, parameters=()):
        """The rows (tuples) of a query on the service's database, on a connection of the test's."""
        if self.database_url:
            import psycopg2
            connection = psycopg2.connect(self.database_url)
            try:
                with connection.cursor() as cursor:
                    cursor.execute(statement.replace("?", "%s"), parameters)
                    rows = [tuple(row) for row in cursor.fetchall()] if cursor.description else []
                connection.commit()
                return rows
            finally:
                connection.close()
        connection = sqlite3.connect(self.service_path())
        try:
            rows = [tuple(row) for row in connection.execute(statement, parameters)]
            connection.commit()
            return rows
        finally:
            connection.close()

    def service_path(self):
        from webservice import store
        import os
        return os.path.join(self.data_dir, store.DATABASE_NAME)

    # ---- requests ----

    def request(self, method, path, body=None, headers=None, token=DEVELOPMENT_TOKEN, source=None):
        """(status, headers, body bytes) of one request on a connection of its own; source is the
        client's address (any of 127.0.0.0/8), 127.0.0.1 by default."""
        connection = http.client.HTTPConnection("127.0.0.1", self.service.port, timeout=30,
                                                source_address=(source, 0) if source else None)
        try:
            connection.putrequest(method, path, skip_accept_encoding=True)
            if token is not None:
                connection.putheader("X-bixbixbix-app-token", token)
            for name, value in (headers or {}).items():
                connection.putheader(name, value)
            if body is not None:
                connection.putheader("Content-Type", "application/x-www-form-urlencoded")
                connection.putheader("Content-Length", str(len(body)))
            connection.endheaders(body)
            response = connection.getresponse()
            return response.status, response.headers, response.read()
        finally:
            connection.close()

    def post(self, endpoint, fields=None, **options):
        """(status, answer record) of a form POST to an endpoint under the base path."""
        body = urllib.parse.urlencode(list((fields or {}).items())).encode("ascii")
        status, _, reply = self.request("POST", BASE_PATH + endpoint, body, **options)
        return status, json.loads(reply)

    def get(self, endpoint, **options):
        """(status, answer record) of a GET under the base path."""
        status, _, reply = self.request("GET", BASE_PATH + endpoint, **options)
        return status, json.loads(reply)

    def answer(self, endpoint, fields=None, **options):
        """The answer record of a POST that must get HTTP 200."""
        status, record = self.post(endpoint, fields, **options)
        self.assertEqual(status, 200, record)
        return record

    # ---- the client's flows ----

    def register(self, name, password="pato-azul", question=1, answer="Marta", gender=2, age=7):
        """Registers an account as the registration panel does; returns its player id."""
        record = self.answer("/user/register", registration(name, password, question, answer,
                                                            gender, age))
        self.assertEqual(record["s"], 300, record)
        return record["player_data"]["id"]

    def login(self, name, password):
        """The answer record of a log-in."""
        return self.answer("/user/session", {"us": name, "ps": password})


def registration(name, password="pato-azul", question=1, answer="Marta", gender=2, age=7,
                 confirmation=None):
    """The form fields of a registration, in the client's order."""
    return {"us": name, "psa": password,
            "psb": password if confirmation is None else confirmation,
            "qs": str(question), "aw": answer, "gn": str(gender), "ed": str(age), "pp": "True"}
