"""What survives a restart, and the database file's own form: WAL mode and the schema version."""

import http.client
import json
import sqlite3
import threading
import unittest
import urllib.parse

from tests.service_fixture import ServiceCase, registration
from tests.test_sessions import level_end, progress, report_fields, session
from webservice import hashing, store
from webservice.server import BASE_PATH, DEVELOPMENT_TOKEN, ReferenceServer


class RestartTest(ServiceCase):
    def test_accounts_saves_trophies_and_recovery_survive_a_restart(self):
        player = self.register("Ana", "pato-azul")
        self.answer("/game/reportsessions", report_fields(
            session(player, [level_end(1, 3)], progress(0, 2, -1, -1, -1))))
        self.assertEqual(self.answer("/user/recover/end",
                                     {"us": "Ana", "tq": "1", "qs": "1", "aw": "Marta"})["s"], 800)
        lists = self.answer("/user/recover/begin", {"us": "Ana"})

        self.start_service()

        self.assertEqual(self.login("Ana", "pato-azul")["player_data"]["id"], player)
        self.assertEqual(self.answer("/game/loadgame", {"player_id": player, "game_id": "0"})["game_data"],
                         progress(0, 2, -1, -1, -1))
        self.assertEqual(self.answer("/game/trophies", {"game_id": "0", "player_id": player})["trophies"], 1)
        self.assertEqual(self.answer("/user/recover/begin", {"us": "Ana"}), lists)
        self.assertEqual(self.answer("/user/reset", {"pi": player, "psa": "nueva", "psb": "nueva"})["s"], 900)
        self.assertNotIn(self.register("Beto"), (player, ""))


class DatabaseFileTest(ServiceCase):
    def setUp(self):
        super().setUp()
        if not self.on_sqlite():
            self.skipTest("the SQLite file's own form")

    def test_the_file_is_in_wal_mode_with_the_current_schema_version(self):
        path = self.service.store.path
        self.stop_service()
        with sqlite3.connect(path) as db:
            self.assertEqual(db.execute("PRAGMA journal_mode").fetchone()[0], "wal")
            self.assertEqual(db.execute("PRAGMA user_version").fetchone()[0], store.SCHEMA_VERSION)

    def test_a_damaged_page_stops_the_service_at_start(self):
        for number in range(3):
            self.register("jugador%d" % number)
        self.stop_service()
        with sqlite3.connect(self.service_path()) as db:
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
            page_size = db.execute("PRAGMA page_size").fetchone()[0]
            pages = db.execute("PRAGMA page_count").fetchone()[0]
        with open(self.service_path(), "r+b") as file:
            # Every page after the first gets a header no b-tree page has.
            for page in range(1, pages):
                file.seek(page * page_size)
                file.write(b"\xff" * 16)
        with self.assertRaises(store.Corrupt):
            store.SqliteStore(self.data_dir)


class SchemaVersionTest(ServiceCase):
    def version(self):
        if self.on_sqlite():
            return self.rows("PRAGMA user_version")[0][0]
        return self.rows("SELECT version FROM schema_version")[0][0]

    def test_a_database_of_a_newer_service_is_refused_untouched(self):
        self.stop_service()
        self.assertEqual(self.version(), store.SCHEMA_VERSION)
        if self.on_sqlite():
            self.rows("PRAGMA user_version=%d" % (store.SCHEMA_VERSION + 1))
        else:
            self.rows("UPDATE schema_version SET version = ?", (store.SCHEMA_VERSION + 1,))
        with self.assertRaises(store.SchemaTooNew):
            store.open_store(self.data_dir, self.database_url)
        self.assertEqual(self.version(), store.SCHEMA_VERSION + 1)

    def test_an_older_database_is_migrated_and_its_accounts_get_random_ids(self):
        self.stop_service()
        # The first schema, with one account as it was registered then.
        if self.on_sqlite():
            db = sqlite3.connect(self.service_path())
            db.execute("PRAGMA user_version=0")
            for table in ("trophies", "saves", "activity_lines", "sessions", "received_reports",
                          "failed_attempts", "registered_answers", "recovery_grants",
                          "security_answers", "accounts"):
                db.execute("DROP TABLE %s" % table)
            for statement in store.MIGRATIONS[0]:
                db.execute(statement)
            db.execute("PRAGMA user_version=1")
            db.commit()
            db.close()
        else:
            self.rows("DROP SCHEMA public CASCADE; CREATE SCHEMA public")
            from webservice import postgres_store
            for statement in store.MIGRATIONS[0]:
                self.rows(postgres_store.schema_statement(statement))
            self.rows("CREATE TABLE schema_version (version INTEGER NOT NULL)")
            self.rows("INSERT INTO schema_version (version) VALUES (1)")
        self.rows("INSERT INTO accounts (username, username_key, password_hash, gender, age, status,"
                  " recovery_method, accepted_privacy, created_at) VALUES"
                  " ('Ana', 'ana', ?, 2, '7', '1', 1, 1, 0)", (hashing.hash_secret("pato-azul"),))
        self.start_service()
        self.assertEqual(self.version(), store.SCHEMA_VERSION)
        self.assertRegex(self.login("Ana", "pato-azul")["player_data"]["id"], r"^[0-9a-f]{32}$")


class SharedDatabaseTest(ServiceCase):
    """Two services on one database, as processes behind one address or several would be."""

    def setUp(self):
        super().setUp()
        options = {"database": self.database_url} if self.database_url else {}
        self.other = ReferenceServer(self.data_dir, port=0, clock=self.clock, log=self.log_lines.append,
                                     **options)
        thread = self.other.start()

        def stop_other():
            self.other.shutdown()
            self.other.close()
            thread.join()

        self.addCleanup(stop_other)

    def on_other(self, endpoint, fields):
        connection = http.client.HTTPConnection("127.0.0.1", self.other.port, timeout=30)
        try:
            connection.request("POST", BASE_PATH + endpoint, urllib.parse.urlencode(fields), {
                "X-bixbixbix-app-token": DEVELOPMENT_TOKEN,
                "Content-Type": "application/x-www-form-urlencoded"})
            return json.loads(connection.getresponse().read())
        finally:
            connection.close()

    def test_no_service_keeps_what_the_other_needs(self):
        player = self.register("Ana", "pato-azul")
        self.assertEqual(self.on_other("/user/session", {"us": "Ana", "ps": "pato-azul"})["s"], 200)
        with self.subTest("a recovery answered on one and the reset on the other"):
            self.assertEqual(self.answer("/user/recover/end",
                                         {"us": "Ana", "tq": "1", "qs": "1", "aw": "Marta"})["s"], 800)
            record = self.on_other("/user/reset", {"pi": player, "psa": "nueva", "psb": "nueva"})
            self.assertEqual(record["s"], 900)
        with self.subTest("failures on one count on the other"):
            for _ in range(5):
                self.assertEqual(self.login("Ana", "mal")["s"], 203)
            self.assertEqual(self.on_other("/user/session", {"us": "Ana", "ps": "nueva"})["s"], 203)
        with self.subTest("a report sent again to the other"):
            fields = report_fields(session(player, [level_end(1, 3)]))
            first = self.answer("/game/reportsessions", fields)
            self.assertEqual(first["trophies"], 1)
            self.assertEqual(self.on_other("/game/reportsessions", fields), dict(first, trophies=0))
            self.assertEqual(self.rows("SELECT COUNT(*) FROM sessions")[0][0], 1)


class ConcurrencyTest(ServiceCase):
    def test_simultaneous_registrations_of_one_name_create_one_account(self):
        codes = []

        def register():
            codes.append(self.answer("/user/register", registration("Ana"))["s"])

        threads = [threading.Thread(target=register) for _ in range(8)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(sorted(codes), [300] + [301] * 7)


if __name__ == "__main__":
    unittest.main()
