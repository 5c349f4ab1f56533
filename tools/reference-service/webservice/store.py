"""The service's database: SQLite in a data folder (the default) or a PostgreSQL server, behind one
interface, with one schema and one list of migrations.

Operations write their statements once, with "?" placeholders; each store runs them in its own
dialect. A store hands every thread its own connection (connection()), gives it back when the
request ends (release()) and runs write transactions (transaction()). Database errors leave a store
as two kinds: Conflict (a unique key already held) and Fault (the database failed: a lock that was
not had in time, a lost server, no free connection).

The schema carries its version (PRAGMA user_version in SQLite, the table schema_version in
PostgreSQL); opening applies the migrations the database lacks, and refuses one written by a newer
service instead of guessing at it. An SQLite file is checked with PRAGMA quick_check when it opens,
so that a damaged page stops the service at start instead of failing requests later.
"""

import contextlib
import os
import secrets
import sqlite3
import threading

DATABASE_NAME = "reference-service.sqlite3"


def _fill_player_ids(db):
    # Accounts made before player ids were random get one now.
    for row in db.execute("SELECT id FROM accounts WHERE player_id IS NULL").fetchall():
        db.execute("UPDATE accounts SET player_id = ? WHERE id = ?", (new_player_id(), row[0]))


# Each entry turns the schema of its index into the next one; the schema version is the list's
# length. An entry holds statements (texts) and steps (functions of the connection).
MIGRATIONS = [
    [
        """CREATE TABLE accounts (
               id INTEGER PRIMARY KEY AUTOINCREMENT,
               username TEXT NOT NULL,
               username_key TEXT NOT NULL UNIQUE,
               password_hash TEXT NOT NULL,
               gender INTEGER NOT NULL,
               age TEXT NOT NULL,
               avatar TEXT NOT NULL DEFAULT '',
               status TEXT NOT NULL,
               recovery_method INTEGER NOT NULL,
               accepted_privacy INTEGER NOT NULL,
               created_at REAL NOT NULL)""",
        # The registered question, the answer's hash, and the candidate lists that recovery shows:
        # they stay the same at every attempt, so that comparing attempts tells nothing.
        """CREATE TABLE security_answers (
               account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
               question_id INTEGER NOT NULL,
               answer_hash TEXT NOT NULL,
               recovery_lists TEXT NOT NULL)""",
        # A good recovery answer lets the player's password be reset until expires_at.
        """CREATE TABLE recovery_grants (
               account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
               expires_at REAL NOT NULL)""",
        """CREATE TABLE sessions (
               id INTEGER PRIMARY KEY AUTOINCREMENT,
               fingerprint TEXT NOT NULL UNIQUE,
               account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
               game_id INTEGER NOT NULL,
               game_data TEXT NOT NULL,
               date_start TEXT NOT NULL,
               date_end TEXT NOT NULL,
               user_agent TEXT NOT NULL,
               received_at REAL NOT NULL)""",
        "CREATE INDEX sessions_by_player ON sessions(account_id, game_id)",
        """CREATE TABLE activity_lines (
               session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
               position INTEGER NOT NULL,
               line TEXT NOT NULL,
               PRIMARY KEY (session_id, position))""",
        # The newest game data of each player and game, by the session's end date.
        """CREATE TABLE saves (
               account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
               game_id INTEGER NOT NULL,
               game_data TEXT NOT NULL,
               date_end TEXT NOT NULL,
               session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
               PRIMARY KEY (account_id, game_id))""",
        """CREATE TABLE trophies (
               account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
               game_id INTEGER NOT NULL,
               level INTEGER NOT NULL,
               session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
               PRIMARY KEY (account_id, game_id, level))""",
    ],
    [
        # The id a client knows its player by: random, so that no id can be guessed from another.
        "ALTER TABLE accounts ADD COLUMN player_id TEXT",
        _fill_player_ids,
        "CREATE UNIQUE INDEX accounts_by_player_id ON accounts(player_id)",
        # The answer each account registered, in the pool of wrong candidates other accounts show.
        """CREATE TABLE registered_answers (
               account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
               question_id INTEGER NOT NULL,
               answer TEXT NOT NULL)""",
        "CREATE INDEX registered_answers_by_question ON registered_answers(question_id)",
        # Failed log-ins and recovery answers of one subject (an account's name, a client address).
        """CREATE TABLE failed_attempts (
               subject TEXT PRIMARY KEY,
               failures INTEGER NOT NULL,
               last_failure REAL NOT NULL,
               blocked_until REAL NOT NULL)""",
        # A session has no id of its own: each stored one gets a random key, and a report sent again
        # is recognised by its exact body for a short while instead.
        "ALTER TABLE sessions RENAME COLUMN fingerprint TO session_key",
        """CREATE TABLE received_reports (
               body_key TEXT PRIMARY KEY,
               received_at REAL NOT NULL,
               processed INTEGER NOT NULL,
               not_processed INTEGER NOT NULL)""",
    ],
]
SCHEMA_VERSION = len(MIGRATIONS)


def new_player_id():
    """A fresh player id: 128 random bits as 32 hexadecimal digits."""
    return secrets.token_hex(16)


class SchemaTooNew(Exception):
    """The database was written by a newer service."""


class Corrupt(Exception):
    """The database file is damaged."""


class Conflict(Exception):
    """A row with the same unique key is already there."""


class Fault(Exception):
    """The database failed to do what it was asked (a lock not had in time, a lost server)."""


def open_store(data_dir=None, database_url=None):
    """The store of a PostgreSQL address (postgresql://...) when one is given, else of a data folder."""
    if database_url:
        from . import postgres_store  # psycopg2 is needed only for this store
        return postgres_store.PostgresStore(database_url)
    return SqliteStore(data_dir)


class Connection:
    """One database connection with the store's dialect: execute() takes "?" placeholders and
    returns a cursor whose rows are read by column name; errors leave as Conflict or Fault."""

    def __init__(self, raw, dialect):
        self.raw = raw
        self._dialect = dialect

    def execute(self, statement, parameters=()):
        return self._dialect.run(self.raw, statement, parameters, many=False)

    def executemany(self, statement, rows):
        return self._dialect.run(self.raw, statement, rows, many=True)


class _Store:
    """What both stores share: per-thread connections, transactions and migrations."""

    begin_statement = "BEGIN"
    description = ""

    def __init__(self):
        self._local = threading.local()

    def connection(self):
        """This thread's connection, opened on first use."""
        connection = getattr(self._local, "connection", None)
        if connection is None:
            connection = Connection(self._open(), self)
            self._local.connection = connection
        return connection

    def release(self):
        """Gives this thread's connection back; the next use opens (or borrows) one again."""
        connection = getattr(self._local, "connection", None)
        if connection is not None:
            self._local.connection = None
            self._close(connection.raw)

    def close(self):
        """Releases this thread's connection and whatever the store holds for all threads."""
        self.release()

    @contextlib.contextmanager
    def transaction(self):
        """A write transaction: committed when the block ends, rolled back when it raises."""
        with self._writer():
            with self._transaction() as connection:
                yield connection

    def _writer(self):
        # What a write takes before its transaction begins; nothing unless a store needs it.
        return contextlib.nullcontext()

    @contextlib.contextmanager
    def _transaction(self):
        connection = self.connection()
        connection.execute(self.begin_statement)
        try:
            yield connection
        except BaseException:
            try:
                connection.execute("ROLLBACK")
            except Fault:
                # A lost connection rolled back by itself; the next request opens another.
                self._discard()
            raise
        connection.execute("COMMIT")

    def _discard(self):
        connection = getattr(self._local, "connection", None)
        if connection is not None:
            self._local.connection = None
            self._close(connection.raw, broken=True)

    def _migrate(self):
        with self.transaction() as db:
            self._lock_schema(db)
            version = self._schema_version(db)
            if version > SCHEMA_VERSION:
                raise SchemaTooNew("%s has schema version %d; this service knows up to %d"
                                   % (self.description, version, SCHEMA_VERSION))
            for steps in MIGRATIONS[version:]:
                for step in steps:
                    if callable(step):
                        step(db)
                    else:
                        db.execute(self.schema_statement(step))
            self._set_schema_version(db, SCHEMA_VERSION)

    def schema_statement(self, statement):
        """A schema statement in this store's dialect."""
        return statement

    def _lock_schema(self, db):
        pass


class SqliteStore(_Store):
    """One SQLite file in the data folder, in WAL mode, one connection per thread."""

    begin_statement = "BEGIN IMMEDIATE"

    def __init__(self, data_dir, busy_timeout_seconds=10.0):
        super().__init__()
        os.makedirs(data_dir, exist_ok=True)
        self.path = os.path.join(data_dir, DATABASE_NAME)
        self.description = self.path
        self._busy_timeout = busy_timeout_seconds
        self._write_lock = threading.Lock()
        connection = self.connection()
        # A damaged page is found now rather than by the request that first reads it.
        try:
            problems = [row[0] for row in connection.execute("PRAGMA quick_check").fetchall()]
        except Fault as error:  # "database disk image is malformed", for one
            problems = [str(error)]
        if problems != ["ok"]:
            self.release()
            raise Corrupt("%s is damaged (%s)" % (self.path, "; ".join(problems[:3])))
        # WAL lets readers go on while a writer commits; the mode is kept in the file.
        connection.execute("PRAGMA journal_mode=WAL")
        self._migrate()

    @contextlib.contextmanager
    def _writer(self):
        # SQLite has one writer at a time, and its busy handler retries after sleeps that favour
        # no one: under a crowd some writers would wait past the busy timeout. This process's
        # writers therefore line up on a lock of their own first, and only one of them at a time
        # meets the writers of other processes at the file's lock.
        if not self._write_lock.acquire(timeout=self._busy_timeout):
            raise Fault("the database's write lock was not had in time")
        try:
            yield
        finally:
            self._write_lock.release()

    def _open(self):
        # Autocommit: transactions are opened explicitly by transaction().
        try:
            raw = sqlite3.connect(self.path, timeout=self._busy_timeout, isolation_level=None,
                                  check_same_thread=True)
        except sqlite3.Error as error:
            raise Fault(str(error)) from error
        raw.row_factory = sqlite3.Row
        raw.execute("PRAGMA foreign_keys=ON")
        raw.execute("PRAGMA busy_timeout=%d" % int(self._busy_timeout * 1000))
        return raw

    def _close(self, raw, broken=False):
        raw.close()

    def run(self, raw, statement, parameters, many):
        try:
            if many:
                return raw.executemany(statement, parameters)
            return raw.execute(statement, parameters)
        except sqlite3.IntegrityError as error:
            raise Conflict(str(error)) from error
        except sqlite3.DatabaseError as error:
            # "file is not a database" (a damaged header) is its own kind at start.
            if "not a database" in str(error):
                raise Corrupt("%s is damaged (%s)" % (self.path, error)) from error
            raise Fault(str(error)) from error

    def _schema_version(self, db):
        return db.execute("PRAGMA user_version").fetchone()[0]

    def _set_schema_version(self, db, version):
        # PRAGMA takes no parameters; the value is this module's own integer.
        db.execute("PRAGMA user_version=%d" % version)

