"""Password recovery: the method each account gets, both methods' checks, and the reset that only a
recent good answer allows."""

import random
import unittest

from tests.service_fixture import ServiceCase
from webservice import accounts, content, sheets

WINDOW = 300


class RecoveryCase(ServiceCase):
    service_options = {"reset_window_seconds": WINDOW}

    def setUp(self):
        super().setUp()
        # The first and second accounts: every second account with an age and gender recovers by
        # method 2.
        self.first_id = self.register("Ana", "vieja-clave", question=1, answer="Marta", gender=2, age=7)
        self.second_id = self.register("Beto", "vieja-clave", question=3, answer="Firulais",
                                       gender=1, age=9)

    def begin(self, name, **headers):
        record = self.answer("/user/recover/begin", {"us": name}, headers=headers)
        self.assertEqual(record["s"], 800, record)
        return record

    def end_method1(self, name, position, answer):
        return self.answer("/user/recover/end", {"us": name, "tq": "1", "qs": str(position), "aw": answer})

    def end_method2(self, name, a1, a2, a3):
        return self.answer("/user/recover/end", {"us": name, "tq": "2", "a1": a1, "a2": a2, "a3": a3})

    def reset(self, player_id, password, confirmation=None):
        return self.answer("/user/reset", {
            "pi": player_id, "psa": password, "psb": password if confirmation is None else confirmation})


def answer_id(candidates, text):
    """The id of the candidate whose text is text."""
    ids = [candidate["id"] for candidate in candidates if candidate["answer"] == text]
    assert len(ids) == 1, (text, candidates)
    return ids[0]


class BeginTest(RecoveryCase):
    def test_method_1_offers_the_four_questions_and_the_right_answer_among_the_registered_ones(self):
        record = self.begin("Ana")
        self.assertEqual(list(record), ["s", "m", "qs", "n1", "n2", "n3", "n4", "a1", "a2", "a3", "tq"])
        self.assertEqual(record["tq"], 1)
        self.assertEqual([q["id"] for q in record["qs"]], ["1", "2", "3", "4"])
        self.assertEqual({q["status"] for q in record["qs"]}, {"1"})
        lists = [record["n1"], record["n2"], record["n3"], record["n4"]]
        self.assertEqual([len(candidates) for candidates in lists], [4, 4, 4, 4])
        self.assertIn("Marta", [c["answer"] for c in record["n1"]])
        for candidates in lists[1:]:
            self.assertNotIn("Marta", [c["answer"] for c in candidates])
        self.assertEqual((record["a1"], record["a2"], record["a3"]), ([], [], []))

    def test_method_2_offers_the_answers_the_ages_and_the_genders(self):
        record = self.begin("Beto")
        self.assertEqual(record["tq"], 2)
        self.assertEqual(record["qs"], [])
        self.assertIn("Firulais", [c["answer"] for c in record["a1"]])
        self.assertIn("9", [c["answer"] for c in record["a2"]])
        self.assertEqual(len(record["a2"]), 4)
        self.assertEqual([c["id"] for c in record["a3"]], ["1", "2"])

    def test_every_begin_shows_the_same_lists(self):
        # Lists that changed between attempts would give the right answer away as the one that stays.
        for name in ("Ana", "Beto"):
            with self.subTest(name):
                self.assertEqual(self.begin(name), self.begin(name))

    def test_an_account_without_age_or_gender_recovers_by_method_1(self):
        self.register("Caro", age=0, gender=3)  # id 3
        self.register("Dani", age=0, gender=3)  # id 4: even, but method 2 has nothing to ask
        self.assertEqual(self.begin("Dani")["tq"], 1)

    def test_texts_follow_the_accept_language_header(self):
        cases = [("", "¿Cuál es el nombre de tu mamá?", "Niño"),
                 ("fr-CA,fr;q=0.9", "Comment s'appelle ta maman ?", "Garçon"),
                 ("de-DE, en;q=0.5", "What is your mom's name?", "Boy")]
        for header, question, boy in cases:
            with self.subTest(header):
                headers = {"Accept-Language": header} if header else {}
                self.assertEqual(self.begin("Ana", **headers)["qs"][0]["question"], question)
                self.assertEqual(self.begin("Beto", **headers)["a3"][0]["answer"], boy)

    def test_failure_codes_with_the_text_the_panel_shows_as_it_comes(self):
        cases = [("no user name field", {}, 801), ("an empty user name", {"us": " "}, 802),
                 ("an unknown account", {"us": "Nadie"}, 806)]
        for name, fields, code in cases:
            with self.subTest(name):
                record = self.answer("/user/recover/begin", fields)
                self.assertEqual((record["s"], record["tq"], record["qs"]), (code, 0, []))
                self.assertEqual(record["m"], sheets.text("PASSWORD_RESET_PANEL", "ERROR_%d" % code, "es"))
                self.assertNotIn("ERROR", record["m"])
        record = self.answer("/user/recover/begin", {"us": "Nadie"}, headers={"Accept-Language": "en"})
        self.assertEqual(record["m"], "We couldn't find that account. Please check the user name.")


class EndTest(RecoveryCase):
    def test_method_1_with_the_registered_question_and_answer_names_the_player(self):
        for typed in ("Marta", "  marta "):
            with self.subTest(typed):
                record = self.end_method1("Ana", 1, typed)
                self.assertEqual((record["s"], record["m"]), (800, "SUCCESS_800"))
                self.assertEqual(record["player_data"]["id"], self.first_id)
                self.assertEqual(record["player_data"]["password"], "")

    def test_method_1_refusals(self):
        lists = self.begin("Ana")
        wrong_answer = next(c["answer"] for c in lists["n1"] if c["answer"] != "Marta")
        cases = [
            ("a wrong answer", self.end_method1("Ana", 1, wrong_answer), 807),
            ("the right answer to another question", self.end_method1("Ana", 2, "Marta"), 807),
            ("a question number out of range", self.end_method1("Ana", 9, "Marta"), 807),
            ("no answer field", self.answer("/user/recover/end", {"us": "Ana", "tq": "1", "qs": "1"}), 805),
            ("the other method", self.end_method2("Ana", "1", "1", "1"), 804),
            ("no method field", self.answer("/user/recover/end", {"us": "Ana"}), 805),
            ("an unknown method", self.answer("/user/recover/end", {"us": "Ana", "tq": "3"}), 804),
            ("an unknown account", self.end_method1("Nadie", 1, "Marta"), 806),
        ]
        for name, record, code in cases:
            with self.subTest(name):
                self.assertEqual(record, {"s": code, "m": "ERROR_%d" % code})

    def test_method_2_needs_all_three_right_ids(self):
        lists = self.begin("Beto")
        right = (answer_id(lists["a1"], "Firulais"), answer_id(lists["a2"], "9"), "1")
        wrong = (next(c["id"] for c in lists["a1"] if c["answer"] != "Firulais"),
                 next(c["id"] for c in lists["a2"] if c["answer"] != "9"), "2")
        record = self.end_method2("Beto", *right)
        self.assertEqual(record["s"], 800)
        self.assertEqual(record["player_data"]["id"], self.second_id)
        for position, name in enumerate(("answer", "age", "gender")):
            with self.subTest("a wrong " + name):
                ids = list(right)
                ids[position] = wrong[position]
                self.assertEqual(self.end_method2("Beto", *ids)["s"], 807)
        with self.subTest("an id outside the list"):
            self.assertEqual(self.end_method2("Beto", "9", right[1], right[2])["s"], 807)
        with self.subTest("a missing list"):
            record = self.answer("/user/recover/end", {"us": "Beto", "tq": "2", "a1": right[0]})
            self.assertEqual(record["s"], 805)


class ResetTest(RecoveryCase):
    def test_a_good_answer_lets_the_password_be_reset_once(self):
        self.assertEqual(self.end_method1("Ana", 1, "Marta")["s"], 800)
        self.assertEqual(self.reset(self.first_id, "nueva-clave"), {"s": 900, "m": "SUCCESS_900"})
        self.assertEqual(self.login("Ana", "nueva-clave")["s"], 200)
        self.assertEqual(self.login("Ana", "vieja-clave")["s"], 203)
        self.assertEqual(self.reset(self.first_id, "otra-clave")["s"], 901)
        self.assertEqual(self.login("Ana", "nueva-clave")["s"], 200)

    def test_the_window_after_the_good_answer(self):
        for name, waited, code in [("just inside", WINDOW, 900), ("just after", WINDOW + 1, 901)]:
            with self.subTest(name):
                self.assertEqual(self.end_method1("Ana", 1, "Marta")["s"], 800)
                self.clock.advance(waited)
                self.assertEqual(self.reset(self.first_id, "nueva-clave")["s"], code)

    def test_refusals(self):
        self.assertEqual(self.end_method1("Ana", 1, "Marta")["s"], 800)
        cases = [
            ("another player than the one answered for",
             {"pi": self.second_id, "psa": "x1", "psb": "x1"}, 901),
            ("passwords that differ", {"pi": self.first_id, "psa": "x1", "psb": "x2"}, 902),
            ("an empty password", {"pi": self.first_id, "psa": "", "psb": ""}, 901),
            ("no confirmation field", {"pi": self.first_id, "psa": "x1"}, 901),
            ("no player id", {"psa": "x1", "psb": "x1"}, 901),
            ("a player id that is not a number", {"pi": "uno", "psa": "x1", "psb": "x1"}, 901),
        ]
        for name, fields, code in cases:
            with self.subTest(name):
                self.assertEqual(self.answer("/user/reset", fields), {"s": code, "m": "ERROR_%d" % code})
        # The refusals left the good answer's grant in place.
        self.assertEqual(self.reset(self.first_id, "nueva-clave")["s"], 900)

    def test_a_wrong_answer_grants_nothing(self):
        self.assertEqual(self.end_method1("Ana", 2, "Marta")["s"], 807)
        self.assertEqual(self.reset(self.first_id, "nueva-clave")["s"], 901)


if __name__ == "__main__":
    unittest.main()


class CandidatesTest(RecoveryCase):
    def test_wrong_candidates_include_answers_other_accounts_registered(self):
        # Drawn from one fixed list, the wrong candidates would leave the registered answer as the
        # only one outside it.
        self.register("Caro", question=1, answer="Zulema")
        self.register("Dani", question=1, answer="Xiomara", age=0, gender=3)
        for name, answer, other in (("Caro", "Zulema", "Marta"), ("Dani", "Xiomara", None)):
            with self.subTest(name):
                shown = [c["answer"] for c in self.begin(name)["n1"]]
                self.assertIn(answer, shown)
                outside = [text for text in shown if text not in content.PLAUSIBLE_ANSWERS[1]]
                self.assertGreater(len(outside), 1, shown)
                if other:
                    self.assertIn(other, shown)

    def test_no_rule_on_the_ages_singles_out_the_right_one(self):
        rng = random.Random(7)
        rules = {
            "within 3 of every listed age":
                lambda ages: [a for a in ages if all(abs(a - b) <= 3 for b in ages)],
            "the middle of the list's span": lambda ages: [a for a in ages
                                                           if abs(2 * a - min(ages) - max(ages)) <= 1],
        }
        for name, rule in rules.items():
            with self.subTest(name):
                singled_out = 0
                for age in range(8, 90):
                    ages = accounts.candidate_ages(age, rng)
                    self.assertIn(age, ages)
                    self.assertEqual(len(set(ages)), content.CANDIDATES_PER_LIST)
                    picked = rule(ages)
                    singled_out += picked == [age]
                # Random guessing among four would single the age out a quarter of the time.
                self.assertLess(singled_out, 41, name)
        places = {sorted(accounts.candidate_ages(50, rng)).index(50) for _ in range(200)}
        self.assertEqual(places, {0, 1, 2, 3})

    def test_the_recovery_texts_carry_their_accents(self):
        questions = [q["question"] for q in self.begin("Ana")["qs"]]
        self.assertEqual(questions, ["¿Cuál es el nombre de tu mamá?", "¿Cuál es el nombre de tu papá?",
                                     "¿Qué nombre le pondrías a tu mascota?",
                                     "¿Cuál es el nombre de tu escuela?"])


class ResetBindingTest(RecoveryCase):
    def test_only_the_id_that_the_good_answer_handed_out_resets(self):
        handed_out = self.end_method1("Ana", 1, "Marta")["player_data"]["id"]
        self.assertRegex(handed_out, r"^[0-9a-f]{32}$")
        guesses = [str(n) for n in range(0, 11)] + [self.second_id, handed_out.upper(), handed_out[:-1]]
        for guess in guesses:
            with self.subTest(guess):
                self.assertEqual(self.reset(guess, "tomada")["s"], 901)
        self.assertEqual(self.login("Ana", "vieja-clave")["s"], 200)
        self.assertEqual(self.reset(handed_out, "nueva-clave")["s"], 900)
        self.assertEqual(self.reset(handed_out, "otra-vez")["s"], 901)


class RecoveryAttemptTest(RecoveryCase):
    def test_wrong_answers_make_the_account_wait_even_for_the_right_one(self):
        for _ in range(5):
            self.assertEqual(self.end_method1("Ana", 1, "Nadie")["s"], 807)
        self.assertEqual(self.end_method1("Ana", 1, "Marta"), {"s": 807, "m": "ERROR_807"})
        self.clock.advance(1)
        self.assertEqual(self.end_method1("Ana", 1, "Marta")["s"], 800)
        # Beto's answers were never wrong.
        lists = self.begin("Beto")
        self.assertEqual(self.end_method2("Beto", answer_id(lists["a1"], "Firulais"),
                                          answer_id(lists["a2"], "9"), "1")["s"], 800)
