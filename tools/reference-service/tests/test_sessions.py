"""Session reports, the trophies they earn, and the game data that loads give back."""

import json
import unittest

from tests.service_fixture import ServiceCase
from webservice import games


def level_end(level, stars, success=True):
    """An end-of-level activity line as the game writes it (stars: the best star plus one)."""
    return json.dumps({"llamado": 3, "nivel": level, "nivelMaximo": level, "acciones": 14, "sumas": 6,
                       "tiempo": 60.016666, "tiempoSuma": 10.002777, "exito": 1 if success else 0,
                       "tiempoTotal": 75, "estrellas": stars}, separators=(",", ":"))


def progress(max_level, *stars):
    """A saved progress record: the highest level passed and each level's best star (-1: none)."""
    record = {"maxLevel": max_level}
    record.update({"stars%d" % i: star for i, star in enumerate(stars)})
    return json.dumps(record, separators=(",", ":"))


def session(player_id, lines=(), game_data="", end="2026-12-24 09:10:00", game_id=0):
    """A closed game session in the client's record form."""
    return {"player_id": player_id, "game_id": game_id, "game_info": list(lines),
            "game_data": game_data, "date_start": "2026-12-24 09:00:00", "date_end": end,
            "user_agent": "Linux 6.1"}


def report_fields(*sessions):
    """The form of a report: the whole cache text in the field "game_sessions"."""
    return {"game_sessions": json.dumps({"game_sessions": list(sessions)})}


class ReportTest(ServiceCase):
    def setUp(self):
        super().setUp()
        self.player = self.register("Ana")

    def report(self, *sessions):
        return self.answer("/game/reportsessions", report_fields(*sessions))

    def trophies(self, player_id, game_id=0):
        record = self.answer("/game/trophies", {"game_id": str(game_id), "player_id": player_id})
        self.assertEqual(list(record), ["s", "m", "trophies"])
        return record["trophies"]

    def test_a_report_is_stored_with_its_activity_lines(self):
        lines = ['{"llamado":1,"idioma":"ES","creditos":0}', '{"llamado":2,"nivel":1}', level_end(1, 2)]
        record = self.report(session(self.player, lines), session(self.player))
        self.assertEqual(record, {"s": 1000, "m": "SUCCESS_1000", "processed": 2, "noprocessed": 0,
                                  "trophies": 0})
        self.stop_service()
        stored = [row[0] for row in self.rows(
            "SELECT line FROM activity_lines ORDER BY session_id, position")]
        self.assertEqual(stored, lines)

    def test_sessions_that_cannot_be_stored_are_counted_apart(self):
        other = session(self.player)
        cases = [
            ("an unknown player", session("999")),
            ("the default player", session("0")),
            ("a game id written as text", dict(other, game_id="0")),
            ("activity lines that are not texts", dict(other, game_info=[{"llamado": 3}])),
            ("a session that is not an object", "session"),
        ]
        for name, bad in cases:
            with self.subTest(name):
                record = self.report(bad, session(self.player, end="2026-12-24 10:%02d:00" % len(name)))
                self.assertEqual((record["s"], record["processed"], record["noprocessed"]), (1000, 1, 1))

    def test_a_report_that_cannot_be_read_answers_1001(self):
        cases = [("no field", {}), ("not JSON", {"game_sessions": "{"}),
                 ("only the array", {"game_sessions": json.dumps([session(self.player)])}),
                 ("no sessions member", {"game_sessions": "{}"}),
                 ("sessions that are not a list", {"game_sessions": '{"game_sessions":{}}'}),
                 ("nesting deeper than a parser's stack", {"game_sessions": "[" * 100000})]
        for name, fields in cases:
            with self.subTest(name):
                self.assertEqual(self.answer("/game/reportsessions", fields),
                                 {"s": 1001, "m": "ERROR_1001", "processed": 0, "noprocessed": 0,
                                  "trophies": 0})

    def test_a_trophy_for_each_level_passed_with_gold(self):
        cases = [
            ("gold", [level_end(1, 3)], "", 1),
            ("silver", [level_end(1, 2)], "", 0),
            ("gold without success", [level_end(1, 3, success=False)], "", 0),
            ("gold twice on one level", [level_end(2, 3), level_end(2, 3)], "", 1),
            ("gold on two levels", [level_end(1, 3), level_end(3, 3)], "", 2),
            ("gold only in the saved progress", [], progress(1, 2, 2, -1, -1), 2),
            ("gold in lines and progress of the same level", [level_end(1, 3)],
             progress(0, 2, -1, -1, -1), 1),
            ("lines that are not records", ["not json", "[3]", "{}"], "not json", 0),
            ("gold beside a line that is not JSON", ["{", level_end(2, 3), ""], "", 1),
            ("one line holding two records", ['{"llamado":1},' + level_end(1, 3)], "", 0),
        ]
        for number, (name, lines, game_data, expected) in enumerate(cases):
            with self.subTest(name):
                player = self.register("jugador%d" % number)
                record = self.report(session(player, lines, game_data))
                self.assertEqual(record["trophies"], expected)
                self.assertEqual(self.trophies(player), expected)

    def test_trophies_are_kept_per_game_and_not_counted_again(self):
        first = session(self.player, [level_end(1, 3)])
        self.assertEqual(self.report(first)["trophies"], 1)
        # The client sends the same cache again when an answer is lost.
        self.assertEqual(self.report(first), {"s": 1000, "m": "SUCCESS_1000", "processed": 1,
                                              "noprocessed": 0, "trophies": 0})
        self.assertEqual(self.report(session(self.player, [level_end(1, 3)], end="2026-12-25 09:00:00"))
                         ["trophies"], 0)
        self.report(session(self.player, [level_end(1, 3)], game_id=101))
        self.assertEqual((self.trophies(self.player), self.trophies(self.player, 101)), (1, 1))

    def test_a_report_sent_again_is_recognised_only_briefly_and_only_by_its_body(self):
        pause = session(self.player)
        first = self.report(pause)
        self.assertEqual(self.report(pause), first)
        count = lambda: self.rows("SELECT COUNT(*) FROM sessions")[0][0]  # noqa: E731
        self.assertEqual(count(), 1)
        with self.subTest("distinct pauses alike in every member, in one report"):
            self.assertEqual(self.report(pause, pause, pause)["processed"], 3)
            self.assertEqual(count(), 4)
        with self.subTest("the same pause in a report of other content"):
            self.report(pause, session(self.player, end="2026-12-24 11:00:00"))
            self.assertEqual(count(), 6)
        with self.subTest("the same body after the window"):
            self.clock.advance(games.RESEND_WINDOW_SECONDS + 1)
            self.assertEqual(self.report(pause)["processed"], 1)
            self.assertEqual(count(), 7)
        with self.subTest("the same body from another client"):
            status, record = self.post("/game/reportsessions", report_fields(pause), source="127.0.0.4")
            self.assertEqual(record["processed"], 1)
            self.assertEqual(count(), 8)

    def test_lines_longer_than_the_stated_limit_are_not_stored(self):
        record = self.report(session(self.player, ["x" * (games.MAX_LINE_CHARS + 1)]),
                             session(self.player, ["x" * games.MAX_LINE_CHARS]),
                             session(self.player, game_data="d" * (games.MAX_GAME_DATA_CHARS + 1)))
        self.assertEqual((record["processed"], record["noprocessed"]), (1, 2))

    def test_the_trophy_request(self):
        cases = [("a player without trophies", {"game_id": "0", "player_id": self.player}, 1, 0),
                 ("the default player", {"game_id": "0", "player_id": "0"}, 1, 0),
                 ("no game id", {"player_id": self.player}, 0, 0),
                 ("a game id that is not a number", {"game_id": "x", "player_id": self.player}, 0, 0),
                 ("no player id", {"game_id": "0"}, 0, 0)]
        for name, fields, code, count in cases:
            with self.subTest(name):
                record = self.answer("/game/trophies", fields)
                self.assertEqual((record["s"], record["trophies"]), (code, count))


class LoadGameTest(ServiceCase):
    def setUp(self):
        super().setUp()
        self.player = self.register("Ana")

    def load(self, player_id, game_id="0"):
        record = self.answer("/game/loadgame", {"player_id": player_id, "game_id": game_id})
        self.assertEqual(list(record), ["s", "m", "game_data", "date_end"])
        return record

    def report(self, *sessions):
        self.assertEqual(self.answer("/game/reportsessions", report_fields(*sessions))["s"], 1000)

    def test_the_newest_save_by_end_date_whatever_the_order_of_reports(self):
        self.report(session(self.player, game_data=progress(2, 2, 1, 0, -1), end="2026-12-24 10:00:00"))
        self.report(session(self.player, game_data=progress(0, 0, -1, -1, -1), end="2026-12-24 09:59:59"))
        # A session without game data leaves the save as it is.
        self.report(session(self.player, game_data="", end="2026-12-24 11:00:00"))
        self.assertEqual(self.load(self.player), {"s": 1, "m": "OK", "game_data": progress(2, 2, 1, 0, -1),
                                                  "date_end": "2026-12-24 10:00:00"})

    def test_dates_compare_as_dates_not_as_texts(self):
        # Written unpadded by some devices: 9 o'clock is earlier than 10 o'clock.
        self.report(session(self.player, game_data="diez", end="2026-12-24 10:00:00"))
        self.report(session(self.player, game_data="nueve", end="2026-12-24 9:00:00"))
        self.assertEqual(self.load(self.player)["game_data"], "diez")

    def test_a_date_more_than_a_day_ahead_of_the_service_is_not_trusted(self):
        # The service's clock reads 2027-01-15 08:00 UTC.
        cases = [("far in the future", "9999-12-31 23:59:59", "ahora"),
                 ("two days ahead", "2027-01-17 08:00:00", "ahora"),
                 ("within a day", "2027-01-16 07:00:00", "adelantado")]
        self.clock.now = 1_800_000_000.0
        for number, (name, end, newest) in enumerate(cases):
            with self.subTest(name):
                player = self.register("jugador%d" % number)
                self.report(session(player, game_data="adelantado", end=end))
                # A session played a minute later, by a device with the right time.
                self.clock.advance(60)
                self.report(session(player, game_data="ahora", end="2027-01-15 08:01:00"))
                self.clock.advance(-60)
                self.assertEqual(self.load(player)["game_data"], newest)

    def test_no_save(self):
        self.report(session(self.player, game_data="otro juego", game_id=101))
        cases = [("nothing saved for this game", self.player, "0"), ("an unknown player", "999", "0"),
                 ("the default player", "0", "0"), ("a player id that is not a number", "ana", "0"),
                 ("a game id that is not a number", self.player, "cero")]
        for name, player_id, game_id in cases:
            with self.subTest(name):
                self.assertEqual(self.load(player_id, game_id),
                                 {"s": 0, "m": "NO_DATA", "game_data": "", "date_end": ""})


if __name__ == "__main__":
    unittest.main()
