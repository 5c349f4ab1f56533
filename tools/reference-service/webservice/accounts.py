"""Accounts: log-in, registration, deletion and the three steps of password recovery.

Each operation takes a forms.Request and returns the answer record, a dict that `replies` builds
with its members in the client's order. Passwords and security answers are checked against salted
scrypt hashes (hashing.py); the recovery lists keep the answer's text among wrong ones, because
recovery must show it. An account recovers its password by one method, fixed when it registers:
method 2 needs the age and gender that the registration carried, and goes to every second such
account; all others use method 1.

The wrong candidates of an account are drawn once, at registration, from a pool in which the right
answers of accounts do not stand out: the answers other accounts registered for the same question
and plausible names for it. Candidate ages are four years in a row around the right one, at a
random place among them. Failed log-ins and recovery answers are limited per account and per client
address (attempts.py); a waiting subject's attempt is refused with the ordinary failure code.
Fields longer than the client lets anyone type are refused before any hash is computed.
"""

import json
import random
import unicodedata

from . import attempts, content, hashing, replies, sheets, store
from .forms import integer as _integer

ACTIVE = "1"
BLOCKED = "0"
MIN_AGE, MAX_AGE = 0, 150
# Ages that recovery by method 2 can offer in its list.
RECOVERY_AGES = range(4, 100)
# The longest texts the client's forms let a child type, in characters.
MAX_NAME_CHARS = 64
MAX_PASSWORD_CHARS = 64
MAX_ANSWER_CHARS = 128
LOGIN, RECOVERY = "log-in", "recovery"


def username_key(username):
    """The form of a user name that tells accounts apart: letter case and spacing do not."""
    return " ".join(unicodedata.normalize("NFC", username).casefold().split())


class Accounts:
    """The account operations over a Store, with the clock that dates recovery grants."""

    def __init__(self, database, clock, reset_window_seconds, hashing_pool=None):
        self._store = database
        self._clock = clock
        self._reset_window = reset_window_seconds
        self._random = random.SystemRandom()
        self._hashing = hashing_pool or hashing.Pool(1, None)
        self._limits = attempts.AttemptLimits(database, clock)
        # Checking a password for an unknown name costs as much as for a known one.
        self._decoy_hash = hashing.hash_secret("unknown account")

    # ---- log-in, registration, deletion ----

    def session(self, request):
        """"/user/session": us, ps."""
        account, code = self._authenticate(request)
        if account is None:
            return replies.user_login(code)
        return replies.user_login(200, replies.player_data(account))

    def register(self, request):
        """"/user/register": us, psa, psb, qs, aw, gn, ed, pp."""
        fields = request.fields
        names = ("us", "psa", "psb", "qs", "aw", "gn", "ed", "pp")
        if any(fields.get(name) is None for name in names):
            return replies.user_registration(303)
        username = " ".join(fields["us"].split())
        answer = " ".join(fields["aw"].split())
        question = _integer(fields["qs"])
        gender = _integer(fields["gn"])
        age = _integer(fields["ed"])
        if (not username or not fields["psa"] or not answer or fields["pp"] != "True"
                or question not in content.QUESTIONS or gender not in (1, 2, 3)
                or age is None or not MIN_AGE <= age <= MAX_AGE
                or len(username) > MAX_NAME_CHARS or len(fields["psa"]) > MAX_PASSWORD_CHARS
                or len(answer) > MAX_ANSWER_CHARS):
            return replies.user_registration(303)
        if fields["psa"] != fields["psb"]:
            return replies.user_registration(302)
        password_hash = self._hashing.hash_secret(fields["psa"])
        answer_hash = self._hashing.hash_secret(hashing.normalize_answer(answer))
        lists = self._recovery_lists(question, answer, age)
        try:
            with self._store.transaction() as db:
                account_id = db.execute(
                    "INSERT INTO accounts (username, username_key, password_hash, gender, age, status,"
                    " recovery_method, accepted_privacy, created_at, player_id)"
                    " VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, ?) RETURNING id",
                    (username, username_key(username), password_hash, gender, str(age), ACTIVE,
                     self._clock(), store.new_player_id())).fetchone()[0]
                method = 2 if lists["ages"] and gender in (1, 2) and account_id % 2 == 0 else 1
                db.execute("UPDATE accounts SET recovery_method = ? WHERE id = ?", (method, account_id))
                db.execute("INSERT INTO security_answers (account_id, question_id, answer_hash,"
                           " recovery_lists) VALUES (?, ?, ?, ?)",
                           (account_id, question, answer_hash, json.dumps(lists, ensure_ascii=False)))
                db.execute("INSERT INTO registered_answers (account_id, question_id, answer)"
                           " VALUES (?, ?, ?)", (account_id, question, answer))
                account = db.execute("SELECT * FROM accounts WHERE id = ?", (account_id,)).fetchone()
        except store.Conflict:
            return replies.user_registration(301)
        return replies.user_registration(300, replies.player_data(account))

    def delete(self, request):
        """"/user/delete": us, ps. The account goes with its sessions, saves and trophies."""
        account, code = self._authenticate(request)
        if account is None:
            return replies.user_login(code)
        with self._store.transaction() as db:
            db.execute("DELETE FROM accounts WHERE id = ?", (account["id"],))
        # No player in the answer: the client would otherwise keep the deleted account as its player.
        return replies.user_login(200)

    def set_status(self, username, status):
        """Blocks (BLOCKED) or unblocks (ACTIVE) an account; whether the account exists."""
        with self._store.transaction() as db:
            cursor = db.execute("UPDATE accounts SET status = ? WHERE username_key = ?",
                                (status, username_key(username)))
        return cursor.rowcount == 1

    def _authenticate(self, request):
        # (account, None) for the right name and password of an active account, else (None, code).
        username, password = request.fields.get("us"), request.fields.get("ps")
        if username is None or password is None:
            return None, 202
        if (not username.strip() or not password or len(username) > MAX_NAME_CHARS
                or len(password) > MAX_PASSWORD_CHARS):
            return None, 203
        subjects = self._subjects(LOGIN, username, request)
        if self._limits.waiting([subject for subject, _ in subjects]):
            return None, 203
        account = self._account(username)
        stored = account["password_hash"] if account is not None else self._decoy_hash
        if not self._hashing.verify_secret(password, stored) or account is None:
            self._limits.failed(subjects)
            return None, 203
        self._limits.succeeded(subjects[0][0])
        if account["status"] != ACTIVE:
            return None, 201
        return account, None

    def _subjects(self, kind, username, request):
        # The subjects whose failures an attempt counts against: the account's name (known or not,
        # so that limits tell nothing about which names exist), then the client's address.
        return [(attempts.account_subject(kind, username_key(username)),
                 attempts.ACCOUNT_FAILURES_ALLOWED),
                (attempts.address_subject(kind, request.address), attempts.ADDRESS_FAILURES_ALLOWED)]

    # ---- recovery ----

    def recover_begin(self, request):
        """"/user/recover/begin": us. Answers the account's method and the lists to choose from."""
        fields = request.fields
        username = fields.get("us")
        if username is None:
            return refused_begin(801, request.language)
        if not username.strip():
            return refused_begin(802, request.language)
        if len(username) > MAX_NAME_CHARS:
            return refused_begin(806, request.language)
        account = self._account(username)
        if account is None:
            return refused_begin(806, request.language)
        security = self._security(account)
        if security is None:
            return refused_begin(803, request.language)
        lists = json.loads(security["recovery_lists"])
        if account["recovery_method"] == 2:
            return replies.recover_begin(
                800, method=2,
                a1=_answers(lists["n"][security["question_id"] - 1]),
                a2=_answers(str(age) for age in lists["ages"]),
                a3=[replies.answer(str(gender), texts[request.language], "1")
                    for gender, texts in content.GENDERS.items()])
        questions = [replies.question(str(qid), texts[request.language], "1")
                     for qid, texts in content.QUESTIONS.items()]
        return replies.recover_begin(800, method=1, qs=questions,
                                     n=[_answers(candidates) for candidates in lists["n"]])

    def recover_end(self, request):
        """"/user/recover/end": us, tq, then qs, aw (method 1) or a1, a2, a3 (method 2)."""
        fields = request.fields
        username, method = fields.get("us"), fields.get("tq")
        if username is None or method is None:
            return replies.recover_end(805)
        if method not in ("1", "2"):
            return replies.recover_end(804)
        if not username.strip():
            return replies.recover_end(802)
        if len(username) > MAX_NAME_CHARS:
            return replies.recover_end(806)
        account = self._account(username)
        if account is None:
            return replies.recover_end(806)
        security = self._security(account)
        if security is None:
            return replies.recover_end(803)
        if int(method) != account["recovery_method"]:
            return replies.recover_end(804)
        needed = ("qs", "aw") if method == "1" else ("a1", "a2", "a3")
        if any(fields.get(name) is None for name in needed):
            return replies.recover_end(805)
        if any(len(fields[name]) > MAX_ANSWER_CHARS for name in needed):
            return replies.recover_end(807)
        subjects = self._subjects(RECOVERY, username, request)
        if self._limits.waiting([subject for subject, _ in subjects]):
            return replies.recover_end(807)
        lists = json.loads(security["recovery_lists"])
        right = (self._method1_right(fields, security) if method == "1"
                 else self._method2_right(fields, account, security, lists))
        if not right:
            self._limits.failed(subjects)
            return replies.recover_end(807)
        self._limits.succeeded(subjects[0][0])
        with self._store.transaction() as db:
            db.execute("INSERT INTO recovery_grants (account_id, expires_at) VALUES (?, ?)"
                       " ON CONFLICT(account_id) DO UPDATE SET expires_at = excluded.expires_at",
                       (account["id"], self._clock() + self._reset_window))
        return replies.recover_end(800, replies.player_data(account))

    def reset(self, request):
        """"/user/reset": pi, psa, psb. pi is the player id that a good recovery answer handed out,
        recently enough; being random, only who answered knows it."""
        fields = request.fields
        player_id, password, confirmation = fields.get("pi"), fields.get("psa"), fields.get("psb")
        if not player_id or not password or confirmation is None or len(password) > MAX_PASSWORD_CHARS:
            return replies.password_reset(901)
        if password != confirmation:
            return replies.password_reset(902)
        account_id = player_account(self._store.connection(), player_id)
        if account_id is None:
            return replies.password_reset(901)
        password_hash = self._hashing.hash_secret(password)
        with self._store.transaction() as db:
            grant = db.execute("SELECT expires_at FROM recovery_grants WHERE account_id = ?",
                               (account_id,)).fetchone()
            if grant is None or self._clock() > grant["expires_at"]:
                return replies.password_reset(901)
            db.execute("UPDATE accounts SET password_hash = ? WHERE id = ?", (password_hash, account_id))
            # A grant resets one password only.
            db.execute("DELETE FROM recovery_grants WHERE account_id = ?", (account_id,))
        return replies.password_reset(900)

    def _method1_right(self, fields, security):
        # The question's position among the four listed, and the chosen answer's text.
        position = _integer(fields["qs"])
        if position != security["question_id"]:
            return False
        return self._hashing.verify_secret(hashing.normalize_answer(fields["aw"]), security["answer_hash"])

    def _method2_right(self, fields, account, security, lists):
        # The ids of the right secret answer, the right age and the right gender.
        answer = _pick(lists["n"][security["question_id"] - 1], fields["a1"])
        age = _pick(lists["ages"], fields["a2"])
        return (answer is not None
                and self._hashing.verify_secret(hashing.normalize_answer(answer), security["answer_hash"])
                and age is not None and str(age) == account["age"]
                and fields["a3"] == str(account["gender"]))

    def _recovery_lists(self, question, answer, age):
        # Candidate answers for every question, with the right one among those of the registered
        # question, and candidate ages with the right one (none when the age cannot be offered).
        candidates = []
        for qid in content.QUESTIONS:
            wanted = content.CANDIDATES_PER_LIST - (1 if qid == question else 0)
            chosen = self._decoys(qid, answer, wanted)
            if qid == question:
                chosen.append(answer)
            self._random.shuffle(chosen)
            candidates.append(chosen)
        ages = candidate_ages(age, self._random) if age in RECOVERY_AGES else []
        return {"n": candidates, "ages": ages}

    def _decoys(self, question, answer, count):
        # Wrong candidates for a question: at least one (when there are any) of the answers other
        # accounts registered for it, so that an answer outside the plausible names is no tell,
        # and the rest of plausible names; none reads as the right answer.
        taken = {hashing.normalize_answer(answer)}
        registered = []
        for row in self._store.connection().execute(
                "SELECT answer FROM registered_answers WHERE question_id = ?", (question,)).fetchall():
            key = hashing.normalize_answer(row["answer"])
            if key not in taken:
                taken.add(key)
                registered.append(row["answer"])
        plausible = [name for name in content.PLAUSIBLE_ANSWERS[question]
                     if hashing.normalize_answer(name) not in taken]
        from_registered = min(len(registered), max(1, self._random.randint(0, count)))
        chosen = self._random.sample(registered, from_registered) if registered else []
        chosen += self._random.sample(plausible, count - len(chosen))
        return chosen

    def _account(self, username):
        return self._store.connection().execute(
            "SELECT * FROM accounts WHERE username_key = ?", (username_key(username),)).fetchone()

    def _security(self, account):
        return self._store.connection().execute(
            "SELECT * FROM security_answers WHERE account_id = ?", (account["id"],)).fetchone()


def candidate_ages(age, rng):
    """Four ages in a row that hold age at a place chosen by rng, within the ages recovery offers:
    every age of the list is as near the others as the right one, whichever it is."""
    lowest = max(RECOVERY_AGES.start, min(age - rng.randrange(content.CANDIDATES_PER_LIST),
                                          RECOVERY_AGES.stop - content.CANDIDATES_PER_LIST))
    ages = list(range(lowest, lowest + content.CANDIDATES_PER_LIST))
    rng.shuffle(ages)
    return ages


def player_account(db, player_id):
    """The account id of a player id that the service handed out, or None."""
    if not isinstance(player_id, str) or len(player_id) != 32:
        return None
    row = db.execute("SELECT id FROM accounts WHERE player_id = ?", (player_id,)).fetchone()
    return row[0] if row else None


def refused_begin(code, language):
    """A refused first step of recovery. The panel shows its message as it comes, so the message is
    the sheet's text in the request's language rather than the key."""
    return replies.recover_begin(code, text=sheets.text("PASSWORD_RESET_PANEL", replies.message(code),
                                                        language))


def _answers(texts):
    # Candidate answers with ids from 1 in list order.
    return [replies.answer(str(index + 1), text, "1") for index, text in enumerate(texts)]


def _pick(items, answer_id):
    # The item of a list by its answer id, or None.
    index = _integer(answer_id)
    if index is None or not 1 <= index <= len(items):
        return None
    return items[index - 1]
