"""Games: catalogues, recommendations, session reports with the trophies they earn, game loads,
the version check and app summaries.

A trophy is a level passed with a gold star, once per player, game and level. It shows in an
activity line of a level's end ({"llamado":3,"nivel":N,"exito":1,"estrellas":3,...}) or in the
saved progress ({"stars<N-1>":2,...}) that a reported session carries.
"""

import datetime
import hashlib
import json
import re

from . import content, replies
from .forms import INT32, integer as _integer

SYSTEMS = ("android", "ios", "windows")
GOLD_STARS = 3  # "estrellas" of a level's end: the best star plus one
GOLD_STAR_INDEX = 2  # "stars<i>" of the saved progress
MAX_LEVEL = 10000
_DATE = re.compile(r"(\d{1,4})-(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})")
_STARS_KEY = re.compile(r"stars(\d{1,4})")


def parse_version(text):
    """A version text such as "1.0.3" as a tuple of numbers, or None when it is not one."""
    parts = text.strip().split(".") if isinstance(text, str) else []
    if not parts or not all(part.isascii() and part.isdigit() and len(part) <= 9 for part in parts):
        return None
    numbers = [int(part) for part in parts]
    while len(numbers) > 1 and numbers[-1] == 0:
        numbers.pop()
    return tuple(numbers)


def parse_date(text):
    """A platform date-time text ("2019-03-07 09:05:00") as a datetime; the earliest when unreadable."""
    match = _DATE.fullmatch(text) if isinstance(text, str) else None
    if match:
        try:
            return datetime.datetime(*(int(group) for group in match.groups()))
        except ValueError:
            pass
    return datetime.datetime.min


class Games:
    """The game operations over a Store. links(origin) gives addresses on the service itself."""

    def __init__(self, store, clock, published_version=None):
        self._store = store
        self._clock = clock
        self._published = published_version

    # ---- catalogues ----

    def terms(self, request):
        """"/catalog/terms"."""
        return replies.terms(400, content.TERMS)

    def privacy(self, request):
        """"/catalog/privacy"."""
        return replies.privacy(400, content.PRIVACY)

    def questions(self, request):
        """"/catalog/question": the four security questions in the request's language."""
        return replies.security_questions(400, [
            replies.question(str(qid), texts[request.language], "1")
            for qid, texts in content.QUESTIONS.items()])

    def recommendations(self, request):
        """"/game/recomendations": so, game_id. The platform's other games."""
        system, game_id = request.fields.get("so"), _integer(request.fields.get("game_id"))
        if system not in SYSTEMS or game_id is None:
            return replies.recommendations(701)
        return replies.recommendations(700, [
            replies.recommended_game(game["id"], game["title"], picture_address(request, game),
                                     store_address(request, game, system),
                                     picture_address(request, game, icon=True))
            for game in content.GAMES if game["id"] != game_id])

    # ---- sessions, saves and trophies ----

    def report_sessions(self, request):
        """"/game/reportsessions": game_sessions, the JSON of the client's session cache."""
        try:
            report = json.loads(request.fields["game_sessions"])
            sessions = report["game_sessions"]
        except (KeyError, TypeError, ValueError, RecursionError):
            return replies.report_sessions(1001)
        if not isinstance(sessions, list):
            return replies.report_sessions(1001)
        processed = not_processed = awarded = 0
        with self._store.transaction() as db:
            for item in sessions:
                session = _session(item)
                if session is None or not _account_exists(db, session["account_id"]):
                    not_processed += 1
                    continue
                awarded += self._store_session(db, session)
                processed += 1
        return replies.report_sessions(1000, processed, not_processed, awarded)

    def load_game(self, request):
        """"/game/loadgame": player_id, game_id. The newest game data that sessions carried."""
        account_id = _integer(request.fields.get("player_id"))
        game_id = _integer(request.fields.get("game_id"))
        if account_id is None or game_id is None:
            return replies.game_data(False)
        save = self._store.connection().execute(
            "SELECT game_data, date_end FROM saves WHERE account_id = ? AND game_id = ?",
            (account_id, game_id)).fetchone()
        if save is None:
            return replies.game_data(False)
        return replies.game_data(True, save["game_data"], save["date_end"])

    def trophies(self, request):
        """"/game/trophies": game_id, player_id. The player's trophies in the game."""
        game_id = _integer(request.fields.get("game_id"))
        player_id = request.fields.get("player_id")
        if game_id is None or player_id is None:
            return replies.trophies(False)
        account_id = _integer(player_id)
        count = 0
        if account_id is not None:
            count = self._store.connection().execute(
                "SELECT COUNT(*) FROM trophies WHERE account_id = ? AND game_id = ?",
                (account_id, game_id)).fetchone()[0]
        return replies.trophies(True, count)

    def _store_session(self, db, session):
        # Stores a session once (a report sent again is not counted twice); the trophies it earns.
        cursor = db.execute(
            "INSERT INTO sessions (fingerprint, account_id, game_id, game_data, date_start, date_end,"
            " user_agent, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT(fingerprint) DO NOTHING",
            (session["fingerprint"], session["account_id"], session["game_id"], session["game_data"],
             session["date_start"], session["date_end"], session["user_agent"], self._clock()))
        if cursor.rowcount != 1:
            return 0
        session_id = cursor.lastrowid
        db.executemany("INSERT INTO activity_lines (session_id, position, line) VALUES (?, ?, ?)",
                       [(session_id, i, line) for i, line in enumerate(session["game_info"])])
        key = (session["account_id"], session["game_id"])
        if session["game_data"]:
            save = db.execute("SELECT date_end FROM saves WHERE account_id = ? AND game_id = ?",
                              key).fetchone()
            if save is None or parse_date(session["date_end"]) >= parse_date(save["date_end"]):
                db.execute(
                    "INSERT INTO saves (account_id, game_id, game_data, date_end, session_id)"
                    " VALUES (?, ?, ?, ?, ?) ON CONFLICT(account_id, game_id) DO UPDATE SET"
                    " game_data = excluded.game_data, date_end = excluded.date_end,"
                    " session_id = excluded.session_id",
                    key + (session["game_data"], session["date_end"], session_id))
        awarded = 0
        for level in sorted(gold_levels(session["game_info"], session["game_data"])):
            cursor = db.execute(
                "INSERT INTO trophies (account_id, game_id, level, session_id) VALUES (?, ?, ?, ?)"
                " ON CONFLICT DO NOTHING", key + (level, session_id))
            awarded += cursor.rowcount
        return awarded

    # ---- version and summary ----

    def validate_version(self, request):
        """"/game/validate_version": so, game_id, version. Versions only when a newer one is out."""
        fields = request.fields
        system, game_id, version = fields.get("so"), _integer(fields.get("game_id")), fields.get("version")
        if system not in SYSTEMS or game_id is None or version is None:
            return replies.version_check(False, "MISSING_PARAMETERS")
        running = parse_version(version)
        if self._published is None or running is None or running >= parse_version(self._published):
            return replies.version_check(True, content.NO_NEW_VERSION)
        # A game outside the catalogue is sent to the platform's home page.
        game = content.game_by_id(game_id)
        links = (store_addresses(request, game) if game is not None
                 else {system: request.origin + "/" for system in SYSTEMS})
        return replies.version_check(True, content.NEW_VERSION,
                                     [replies.published_version(links, self._published)])

    def app_summary(self, request, app_id):
        """"/appinfo/<id>/summary", or None for an app the platform does not have."""
        game = content.game_by_id(app_id)
        if game is None:
            return None
        return replies.app_summary(game, picture_address(request, game),
                                   picture_address(request, game, icon=True),
                                   store_addresses(request, game), self._published or "")


def gold_levels(game_info, game_data):
    """The levels (from 1) that a session's activity lines or saved progress show passed with gold."""
    levels = set()
    for record in _json_objects(game_info):
        if (record.get("llamado") == 3 and record.get("exito") == 1
                and record.get("estrellas") == GOLD_STARS):
            level = _number(record.get("nivel"))
            if isinstance(level, int) and 1 <= level <= MAX_LEVEL:
                levels.add(level)
    progress = _json_object(game_data) or {}
    for key, value in progress.items():
        match = _STARS_KEY.fullmatch(key)
        if match and _number(value) == GOLD_STAR_INDEX:
            levels.add(int(match.group(1)) + 1)
    return levels


def picture_address(request, game, icon=False):
    """The full address of a game's picture or icon on this service."""
    return "%s/images/%s%s.png" % (request.origin, game["slug"], "_icon" if icon else "")


def store_address(request, game, system):
    """The address of a game's page for a system, on this service (it stands in for the stores)."""
    return "%s/games/%s?so=%s" % (request.origin, game["slug"], system)


def store_addresses(request, game):
    """The store pages of a game for every system."""
    return {system: store_address(request, game, system) for system in SYSTEMS}


def _session(item):
    # A reported session checked member by member, or None when it cannot be stored.
    if not isinstance(item, dict):
        return None
    account_id = _integer(item.get("player_id"))
    game_id = item.get("game_id")
    if account_id is None or account_id <= 0 or type(game_id) is not int or game_id not in INT32:
        return None
    lines = item.get("game_info", [])
    texts = {name: item.get(name, "") for name in ("game_data", "date_start", "date_end", "user_agent")}
    if not isinstance(lines, list) or not all(isinstance(line, str) for line in lines):
        return None
    if not all(isinstance(text, str) for text in texts.values()):
        return None
    fingerprint = hashlib.sha256(json.dumps(
        [account_id, game_id, lines, texts], ensure_ascii=True, sort_keys=True).encode()).hexdigest()
    return dict(texts, account_id=account_id, game_id=game_id, game_info=lines,
                fingerprint=fingerprint)


def _account_exists(db, account_id):
    return db.execute("SELECT 1 FROM accounts WHERE id = ?", (account_id,)).fetchone() is not None


def _json_objects(lines):
    # The lines that are JSON objects, parsed. A session's lines are read in one pass as one array
    # (a full cache holds tens of thousands); a line that spoils the array sends them one by one.
    try:
        values = json.loads("[" + ",".join(lines) + "]")
        if len(values) != len(lines):
            raise ValueError("a line held more than one value")
    except (ValueError, RecursionError):
        values = [_json_object(line) for line in lines]
    return [value for value in values if isinstance(value, dict)]


def _json_object(text):
    try:
        value = json.loads(text)
    except (TypeError, ValueError, RecursionError):
        return None
    return value if isinstance(value, dict) else None


def _number(value):
    # A JSON number as an int when it is whole (3.0 is 3), a float otherwise, None for others.
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return None
    if isinstance(value, float) and value.is_integer():
        return int(value)
    return value
