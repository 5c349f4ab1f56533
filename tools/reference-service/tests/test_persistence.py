"""What survives a restart, and the database file's own form: WAL mode and the schema version."""

import sqlite3
import threading
import unittest

from tests.service_fixture import ServiceCase, registration
from tests.test_sessions import level_end, progress, report_fields, session
from webservice import store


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

    def test_a_file_of_a_newer_service_is_refused_untouched(self):
        path = self.service.store.path
        self.stop_service()
        with sqlite3.connect(path) as db:
            db.execute("PRAGMA user_version=%d" % (store.SCHEMA_VERSION + 1))
        with self.assertRaises(store.SchemaTooNew):
            store.SqliteStore(self.data_dir)
        with sqlite3.connect(path) as db:
            self.assertEqual(db.execute("PRAGMA user_version").fetchone()[0], store.SCHEMA_VERSION + 1)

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
