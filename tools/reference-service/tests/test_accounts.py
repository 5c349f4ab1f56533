"""Registration, log-in and deletion: the answers' codes and records, and how secrets are kept."""

import glob
import json
import os
import unittest

from tests import postgres_server
from tests.service_fixture import ServiceCase, registration
from webservice import accounts, hashing


class RegistrationTest(ServiceCase):
    def test_a_new_account_gets_its_player_record_without_the_password(self):
        record = self.answer("/user/register", registration("Ana", "pato-azul", age=7))
        self.assertEqual(record["s"], 300)
        self.assertEqual(record["m"], "SUCCESS_300")
        self.assertEqual(list(record["player_data"]),
                         ["id", "username", "password", "avatar", "edad", "status"])
        self.assertEqual(record["player_data"]["username"], "Ana")
        self.assertEqual(record["player_data"]["password"], "")
        self.assertEqual(record["player_data"]["edad"], "7")

    def test_refusals(self):
        self.register("Ana")
        self.register("Ana María")
        cases = [
            ("the same name", registration("Ana"), 301),
            ("the name in other letter case and spaces", registration("  aNA "), 301),
            ("a name that differs only in its spacing", registration("Ana  María"), 301),
            ("passwords that differ", registration("Beto", "uno-dos", confirmation="uno-tres"), 302),
            ("an empty user name", registration(""), 303),
            ("an empty password", registration("Beto", ""), 303),
            ("an empty answer", registration("Beto", answer="  "), 303),
            ("a question the catalogue lacks", registration("Beto", question=5), 303),
            ("a gender the form cannot send", registration("Beto", gender=4), 303),
            ("an age that is not a number", registration("Beto", age="siete"), 303),
            ("the privacy notice not accepted", dict(registration("Beto"), pp="False"), 303),
        ]
        for field in registration("Beto"):
            fields = registration("Beto")
            del fields[field]
            cases.append(("no field " + field, fields, 303))
        for name, fields, code in cases:
            with self.subTest(name):
                record = self.answer("/user/register", fields)
                self.assertEqual((record["s"], record["m"]), (code, "ERROR_%d" % code))
                self.assertNotIn("player_data", record)

    def test_the_registration_of_an_iphone_without_age_or_gender_is_accepted(self):
        record = self.answer("/user/register", registration("Ana", gender=3, age=0))
        self.assertEqual(record["s"], 300)


class LoginTest(ServiceCase):
    def setUp(self):
        super().setUp()
        self.player_id = self.register("Ana", "pato-azul")

    def test_the_right_password_logs_in_with_the_player(self):
        for name in ("Ana", "ana", " ANA "):
            with self.subTest(name):
                record = self.login(name, "pato-azul")
                self.assertEqual(record["s"], 200)
                self.assertEqual(record["m"], "SUCCESS_200")
                self.assertEqual(record["player_data"], {
                    "id": self.player_id, "username": "Ana", "password": "", "avatar": "",
                    "edad": "7", "status": accounts.ACTIVE})

    def test_a_name_matches_whichever_way_its_accents_are_encoded(self):
        self.register("Jos\u00e9", "pato-azul")
        self.assertEqual(self.login("Jose\u0301", "pato-azul")["s"], 200)

    def test_refusals_carry_no_player(self):
        cases = [
            ("a wrong password", {"us": "Ana", "ps": "pato-rojo"}, 203),
            ("the password in other letter case", {"us": "Ana", "ps": "PATO-AZUL"}, 203),
            ("an unknown name", {"us": "Nadie", "ps": "pato-azul"}, 203),
            ("an empty password", {"us": "Ana", "ps": ""}, 203),
            ("no password field", {"us": "Ana"}, 202),
            ("no user name field", {"ps": "pato-azul"}, 202),
        ]
        for name, fields, code in cases:
            with self.subTest(name):
                record = self.answer("/user/session", fields)
                self.assertEqual(record, {"s": code, "m": "ERROR_%d" % code})

    def test_a_blocked_account_answers_201_only_to_its_right_password(self):
        self.assertTrue(self.service.accounts.set_status("Ana", accounts.BLOCKED))
        self.assertEqual(self.login("Ana", "pato-azul"), {"s": 201, "m": "ERROR_201"})
        self.assertEqual(self.login("Ana", "pato-rojo")["s"], 203)
        self.assertTrue(self.service.accounts.set_status("Ana", accounts.ACTIVE))
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 200)


class PlayerIdTest(ServiceCase):
    def test_player_ids_are_128_random_bits_that_no_neighbour_reveals(self):
        ids = [self.register("jugador%d" % n) for n in range(4)]
        for player_id in ids:
            self.assertRegex(player_id, r"^[0-9a-f]{32}$")
        self.assertEqual(len(set(ids)), 4)
        # A number, the way ids once were, names nobody's data.
        self.answer("/game/reportsessions", {"game_sessions": json.dumps({"game_sessions": [
            {"player_id": ids[0], "game_id": 0, "game_info": [], "game_data": "mio",
             "date_start": "2026-12-24 09:00:00", "date_end": "2026-12-24 09:10:00", "user_agent": ""}]})})
        for guess in ("1", "01", " 1", ids[0].upper()):
            with self.subTest(guess):
                self.assertEqual(self.answer("/game/loadgame", {"player_id": guess, "game_id": "0"})["s"], 0)
        record = self.answer("/game/loadgame", {"player_id": ids[0], "game_id": "0"})
        self.assertEqual(record["game_data"], "mio")


class LoginAttemptTest(ServiceCase):
    def setUp(self):
        super().setUp()
        self.register("Ana", "pato-azul")

    def fail(self, name="Ana", times=1, **options):
        for _ in range(times):
            self.assertEqual(self.answer("/user/session", {"us": name, "ps": "mal"}, **options)["s"], 203)

    def test_five_failures_then_a_growing_wait_even_for_the_right_password(self):
        self.fail(times=5)
        self.assertEqual(self.login("Ana", "pato-azul"), {"s": 203, "m": "ERROR_203"})
        self.assertEqual(self.answer("/user/delete", {"us": "Ana", "ps": "pato-azul"})["s"], 203)
        self.clock.advance(1)
        self.fail()  # the sixth failure: two seconds now
        self.clock.advance(1)
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 203)
        self.clock.advance(1)
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 200)
        # The right password cleared the count.
        self.fail(times=4)
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 200)

    def test_failures_are_counted_per_name_and_per_address(self):
        self.register("Beto", "pato-azul")
        self.fail(times=5)
        with self.subTest("another account from the same address"):
            self.assertEqual(self.login("Beto", "pato-azul")["s"], 200)
        with self.subTest("a name that does not exist waits as well"):
            self.fail("Nadie", times=5)
            self.assertEqual(self.answer("/user/session", {"us": "Nadie", "ps": "x"})["s"], 203)
        with self.subTest("one address trying many names"):
            for number in range(10):
                self.fail("otro%d" % number, source="127.0.0.3")
            self.assertEqual(self.login("Beto", "pato-azul")["s"], 200)
            for number in range(10, 20):
                self.fail("otro%d" % number, source="127.0.0.3")
            status, record = self.post("/user/session", {"us": "Beto", "ps": "pato-azul"}, source="127.0.0.3")
            self.assertEqual(record["s"], 203)
            self.assertEqual(self.login("Beto", "pato-azul")["s"], 200)


class FieldLengthTest(ServiceCase):
    def test_fields_beyond_what_the_client_lets_anyone_type_are_refused(self):
        long_name, long_password, long_answer = "n" * 65, "p" * 65, "a" * 129
        self.assertEqual(self.register("n" * 64, "p" * 64, answer="a" * 128) and "ok", "ok")
        cases = [
            ("/user/register", registration(long_name), 303),
            ("/user/register", registration("Beto", long_password), 303),
            ("/user/register", registration("Beto", answer=long_answer), 303),
            ("/user/session", {"us": long_name, "ps": "x"}, 203),
            ("/user/session", {"us": "n" * 64, "ps": "p" * (5 * 1024 * 1024)}, 203),
            ("/user/delete", {"us": "n" * 64, "ps": long_password}, 203),
            ("/user/recover/begin", {"us": long_name}, 806),
            ("/user/recover/end", {"us": "n" * 64, "tq": "1", "qs": "1", "aw": long_answer}, 807),
            ("/user/reset", {"pi": "0" * 32, "psa": long_password, "psb": long_password}, 901),
        ]
        for endpoint, fields, code in cases:
            with self.subTest(endpoint, code=code):
                self.assertEqual(self.answer(endpoint, fields)["s"], code)
        self.assertEqual(self.rows("SELECT COUNT(*) FROM accounts")[0][0], 1)


class DeletionTest(ServiceCase):
    def setUp(self):
        super().setUp()
        self.player_id = self.register("Ana", "pato-azul")

    def test_a_wrong_password_deletes_nothing(self):
        record = self.answer("/user/delete", {"us": "Ana", "ps": "pato-rojo"})
        self.assertEqual(record, {"s": 203, "m": "ERROR_203"})
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 200)

    def test_the_right_password_deletes_the_account_and_frees_its_name(self):
        record = self.answer("/user/delete", {"us": "Ana", "ps": "pato-azul"})
        # No player: the client makes the answer's player its current one.
        self.assertEqual(record, {"s": 200, "m": "SUCCESS_200"})
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 203)
        self.assertEqual(self.answer("/user/recover/begin", {"us": "Ana"})["s"], 806)
        self.assertNotEqual(self.register("Ana", "otra-clave"), self.player_id)

    def test_a_blocked_account_is_not_deleted(self):
        self.service.accounts.set_status("Ana", accounts.BLOCKED)
        self.assertEqual(self.answer("/user/delete", {"us": "Ana", "ps": "pato-azul"})["s"], 201)
        self.service.accounts.set_status("Ana", accounts.ACTIVE)
        self.assertEqual(self.login("Ana", "pato-azul")["s"], 200)


class SecretsTest(ServiceCase):
    def database_bytes(self):
        self.stop_service()  # the write-ahead log is folded into the file when the last connection closes
        folders = [self.data_dir]
        if not self.on_sqlite():
            # This test's database and the server's write-ahead log.
            self.rows("CHECKPOINT")
            oid = self.rows("SELECT oid FROM pg_database WHERE datname = current_database()")[0][0]
            cluster = postgres_server.server().cluster
            folders = [os.path.join(cluster, "base", str(oid)), os.path.join(cluster, "pg_wal")]
        parts = []
        for folder in folders:
            for path in glob.glob(os.path.join(folder, "**"), recursive=True):
                if os.path.isfile(path):
                    with open(path, "rb") as file:
                        parts.append(file.read())
        return b"".join(parts)

    def test_no_password_reaches_the_database_files(self):
        passwords = ["contraseña-ñandú-7", "Zq8#unica#clave"]
        for number, password in enumerate(passwords):
            self.register("jugador%d" % number, password, answer="Respuesta%d" % number)
        self.answer("/user/session", {"us": "jugador0", "ps": passwords[0]})
        data = self.database_bytes()
        for password in passwords:
            for encoding in ("utf-8", "utf-16-le"):
                with self.subTest(password=password, encoding=encoding):
                    self.assertNotIn(password.encode(encoding), data)

    def test_equal_passwords_are_stored_as_different_salted_hashes(self):
        self.register("Ana", "misma-clave")
        self.register("Beto", "misma-clave")
        self.stop_service()
        hashes = [row[0] for row in self.rows("SELECT password_hash FROM accounts")]
        answers = [row[0] for row in self.rows("SELECT answer_hash FROM security_answers")]
        for stored in hashes + answers:
            self.assertTrue(stored.startswith("scrypt$"), stored)
        self.assertNotEqual(hashes[0], hashes[1])
        self.assertNotEqual(answers[0], answers[1])


class HashingTest(unittest.TestCase):
    def test_verification(self):
        stored = hashing.hash_secret("pato-azul")
        scheme, n, r, p, salt, digest = stored.split("$")
        joined = "$".join
        cases = [
            ("the same text", "pato-azul", stored, True),
            ("another text", "pato-azu1", stored, False),
            ("an empty text", "", stored, False),
            ("another scheme", "pato-azul", "md5$" + stored[len("scrypt$"):], False),
            ("a changed digest", "pato-azul",
             joined([scheme, n, r, p, salt, ("B" if digest[0] == "A" else "A") + digest[1:]]), False),
            ("a missing part", "pato-azul", joined([scheme, n, r, p, salt]), False),
            ("a cost that is not a power of two", "pato-azul",
             joined([scheme, "1000", r, p, salt, digest]), False),
            ("a cost too large to run", "pato-azul",
             joined([scheme, str(2 ** 30), r, p, salt, digest]), False),
            ("a salt that is not base64", "pato-azul", joined([scheme, n, r, p, "!!", digest]), False),
            ("no stored form", "pato-azul", None, False),
        ]
        for name, secret, stored_form, expected in cases:
            with self.subTest(name):
                self.assertIs(hashing.verify_secret(secret, stored_form), expected)

    def test_answers_match_in_any_letter_case_and_spacing(self):
        cases = [("Marta", "marta"), ("  María  José ", "maría josé"), ("ÉCOLE", "école"),
                 ("Mari\u0301a", "María")]
        for typed, chosen in cases:
            with self.subTest(typed):
                self.assertEqual(hashing.normalize_answer(typed), hashing.normalize_answer(chosen))


if __name__ == "__main__":
    unittest.main()
