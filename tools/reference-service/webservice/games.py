"""Games: catalogues, recommendations, session reports with the trophies they earn, game loads,
the version check and app summaries.

A trophy is a level passed with a gold star, once per player, game and level. It shows in an
activity line of a level's end ({"llamado":3,"nivel":N,"exito":1,"estrellas":3,...}) or in the
saved progress ({"stars<N-1>":2,...}) that a reported session carries.

A session has no id of its own, so distinct sessions may be alike in every member. Each stored
session is therefore a row of its own; what the service recognises is a report sent again (the
client resends its whole cache when an answer is lost): the same client's report with the same body
within RESEND_WINDOW_SECONDS is answered as the first one was and stores nothing. An end date more
than a day ahead of the service's clock is not trusted: the session is kept with the service's own
time, so that a device with a wrong clock cannot make one save the newest for ever.
"""

import datetime
import hashlib
import json
import re
import secrets

from . import accounts, content, replies
from .forms import INT32, integer as _integer

SYSTEMS = ("android", "ios", "windows")
GOLD_STARS = 3  # "estrellas" of a level's end: the best star plus one
GOLD_STAR_INDEX = 2  # "stars<i>" of the saved progress
MAX_LEVEL = 10000
_DATE = re.compile(r"(\d{1,4})-(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})")
_STARS_KEY = re.compile(r"stars(\d{1,4})")
RESEND_WINDOW_SECONDS = 600
# Dates up to this far ahead of the service's clock are taken as they come (time zones, a clock a
# little fast); later ones are replaced by the service's time.
FUTURE_MARGIN = datetime.timedelta(days=1)
# The longest activity line and game data a session may carry (the client writes lines of a few
# hundred characters and a progress of a few thousand); a session with longer ones is not stored.
MAX_LINE_CHARS = 16 * 1024
MAX_GAME_DATA_CHARS = 1024 * 1024
MAX_DATE_CHARS = 32
MAX_USER_AGENT_CHARS = 512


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
            body = request.fields["game_sessions"]
            sessions = json.loads(body)["game_sessions"]
        except (KeyError, TypeError, ValueError, RecursionError):
            return replies.report_sessions(1001)
        if not isinstance(sessions, list):
            return replies.report_sessions(1001)
        now = self._clock()
        body_key = hashlib.sha256(json.dumps([request.address, body]).encode(
            "utf-8", "surrogatepass")).hexdigest()
        processed = not_processed = awarded = 0
        with self._store.transaction() as db:
            db.execute("DELETE FROM received_reports WHERE received_at < ?", (now - RESEND_WINDOW_SECONDS,))
            fresh = db.execute(
                "INSERT INTO received_reports (body_key, received_at, processed, not_processed)"
                " VALUES (?, ?, 0, 0) ON CONFLICT(body_key) DO NOTHING", (body_key, now)).rowcount
            if fresh != 1:
                first = db.execute("SELECT processed, not_processed FROM received_reports"
                                   " WHERE body_key = ?", (body_key,)).fetchone()
                return replies.report_sessions(1000, first["processed"], first["not_processed"], 0)
            latest = _service_date(now)
            for item in sessions:
                session = _session(item, latest)
                account_id = session and accounts.player_account(db, session["player_id"])
                if account_id is None:
                    not_processed += 1
                    continue
                awarded += self._store_session(db, dict(session, account_id=account_id))
                processed += 1
            db.execute("UPDATE received_reports SET processed = ?, not_processed = ? WHERE body_key = ?",
                       (processed, not_processed, body_key))
        return replies.report_sessions(1000, processed, not_processed, awarded)

    def load_game(self, request):
        """"/game/loadgame": player_id, game_id. The newest game data that sessions carried."""
        game_id = _integer(request.fields.get("game_id"))
        db = self._store.connection()
        account_id = accounts.player_account(db, request.fields.get("player_id"))
        if account_id is None or game_id is None:
            return replies.game_data(False)
        save = db.execute(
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
        db = self._store.connection()
        account_id = accounts.player_account(db, player_id)
        count = 0
        if account_id is not None:
            count = db.execute(
                "SELECT COUNT(*) FROM trophies WHERE account_id = ? AND game_id = ?",
                (account_id, game_id)).fetchone()[0]
        return replies.trophies(True, count)

    def _store_session(self, db, session):
        # Stores a session; the trophies it earns (each level's first).
        session_id = db.execute(
            "INSERT INTO sessions (session_key, account_id, game_id, game_data, date_start, date_end,"
            " user_agent, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
            (secrets.token_hex(16), session["account_id"], session["game_id"], session["game_data"],
             session["date_start"], session["date_end"], session["user_agent"], self._clock())
        ).fetchone()[0]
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


def _session(item, latest):
    # A reported session checked member by member, or None when it cannot be stored. Dates later
    # than latest (a datetime) are replaced by it.
    if not isinstance(item, dict):
        return None
    player_id = item.get("player_id")
    game_id = item.get("game_id")
    if not isinstance(player_id, str) or type(game_id) is not int or game_id not in INT32:
        return None
    lines = item.get("game_info", [])
    texts = {name: item.get(name, "") for name in ("game_data", "date_start", "date_end", "user_agent")}
    if not isinstance(lines, list) or not all(isinstance(line, str) for line in lines):
        return None
    if not all(isinstance(text, str) for text in texts.values()):
        return None
    if (any(len(line) > MAX_LINE_CHARS for line in lines)
            or len(texts["game_data"]) > MAX_GAME_DATA_CHARS
            or len(texts["user_agent"]) > MAX_USER_AGENT_CHARS
            or len(texts["date_start"]) > MAX_DATE_CHARS or len(texts["date_end"]) > MAX_DATE_CHARS):
        return None
    for name in ("date_start", "date_end"):
        if parse_date(texts[name]) > latest + FUTURE_MARGIN:
            texts[name] = latest.strftime("%Y-%m-%d %H:%M:%S")
    return dict(texts, player_id=player_id, game_id=game_id, game_info=lines)


def _service_date(seconds):
    # The service's clock as a platform date (UTC: devices write their own zone's time, which the
    # margin of a day covers).
    return datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).replace(tzinfo=None)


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
