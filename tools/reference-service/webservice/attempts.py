"""Limits on failed log-ins and recovery answers, per account and per client address.

A subject (an account's name for one kind of attempt, or a client address) may fail `allowed`
times; each failure after that makes it wait, first one second, then twice as long at every
further failure, up to max_delay. While it waits its attempts are refused unchecked, so a right
password does not get through either, and no hash is computed for them. Failures are forgotten
after forget_after quiet seconds, and an account's count is cleared by its right answer. The
counts live in the database, so that every service process sharing it applies the same limits.
"""

ACCOUNT_FAILURES_ALLOWED = 5
# A classroom behind one address makes honest mistakes together: an address may fail more often.
ADDRESS_FAILURES_ALLOWED = 20
FIRST_DELAY_SECONDS = 1.0
MAX_DELAY_SECONDS = 300.0
FORGET_AFTER_SECONDS = 900.0


def account_subject(kind, name_key):
    return "%s account %s" % (kind, name_key)


def address_subject(kind, address):
    return "%s address %s" % (kind, address)


class AttemptLimits:
    def __init__(self, store, clock):
        self._store = store
        self._clock = clock

    def waiting(self, subjects):
        """Whether any of the subjects must still wait before its next attempt is checked."""
        now = self._clock()
        marks = ",".join("?" * len(subjects))
        row = self._store.connection().execute(
            "SELECT MAX(blocked_until) FROM failed_attempts WHERE subject IN (%s)" % marks,
            tuple(subjects)).fetchone()
        return row[0] is not None and now < row[0]

    def failed(self, subjects_allowed):
        """Counts a failure of each (subject, failures allowed) pair."""
        now = self._clock()
        with self._store.transaction() as db:
            for subject, allowed in subjects_allowed:
                row = db.execute("SELECT failures, last_failure FROM failed_attempts WHERE subject = ?",
                                 (subject,)).fetchone()
                failures = 1
                if row is not None and now - row["last_failure"] <= FORGET_AFTER_SECONDS:
                    failures = row["failures"] + 1
                blocked_until = 0.0
                if failures >= allowed:
                    blocked_until = now + min(MAX_DELAY_SECONDS,
                                              FIRST_DELAY_SECONDS * 2.0 ** min(failures - allowed, 30))
                db.execute(
                    "INSERT INTO failed_attempts (subject, failures, last_failure, blocked_until)"
                    " VALUES (?, ?, ?, ?) ON CONFLICT(subject) DO UPDATE SET"
                    " failures = excluded.failures, last_failure = excluded.last_failure,"
                    " blocked_until = excluded.blocked_until",
                    (subject, failures, now, blocked_until))

    def succeeded(self, subject):
        """Clears a subject's failures (an account's, after its right answer)."""
        # Most right answers follow no failure: they need no write.
        if self._store.connection().execute("SELECT 1 FROM failed_attempts WHERE subject = ?",
                                            (subject,)).fetchone() is None:
            return
        with self._store.transaction() as db:
            db.execute("DELETE FROM failed_attempts WHERE subject = ?", (subject,))
