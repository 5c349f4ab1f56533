"""The service's SQLite database: one file in the data folder, in WAL mode, one connection per
thread, every statement parameterised.

The schema carries its version in PRAGMA user_version; opening applies the migrations a file lacks,
and refuses a file written by a newer service instead of guessing at it.
"""

import contextlib
import os
import sqlite3
import threading

DATABASE_NAME = "reference-service.sqlite3"

# Each entry turns the schema of its index into the next one; the schema version is the list's length.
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
]
SCHEMA_VERSION = len(MIGRATIONS)


class SchemaTooNew(Exception):
    """The database file was written by a newer service."""


class Store:
    """The database of one data folder. Each thread gets its own connection on first use."""

    def __init__(self, data_dir):
        os.makedirs(data_dir, exist_ok=True)
        self.path = os.path.join(data_dir, DATABASE_NAME)
        self._local = threading.local()
        connection = self.connection()
        # WAL lets readers go on while a writer commits; the mode is kept in the file.
        connection.execute("PRAGMA journal_mode=WAL")
        self._migrate(connection)

    def connection(self):
        """This thread's connection, opened on first use."""
        connection = getattr(self._local, "connection", None)
        if connection is None:
            # Autocommit: transactions are opened explicitly by transaction().
            connection = sqlite3.connect(self.path, timeout=10.0, isolation_level=None,
                                         check_same_thread=True)
            connection.row_factory = sqlite3.Row
            connection.execute("PRAGMA foreign_keys=ON")
            connection.execute("PRAGMA busy_timeout=10000")
            self._local.connection = connection
        return connection

    def release(self):
        """Closes this thread's connection; the next use opens a new one."""
        connection = getattr(self._local, "connection", None)
        if connection is not None:
            self._local.connection = None
            connection.close()

    @contextlib.contextmanager
    def transaction(self):
        """A write transaction: committed when the block ends, rolled back when it raises."""
        connection = self.connection()
        connection.execute("BEGIN IMMEDIATE")
        try:
            yield connection
        except BaseException:
            connection.execute("ROLLBACK")
            raise
        connection.execute("COMMIT")

    def _migrate(self, connection):
        with self.transaction():
            version = connection.execute("PRAGMA user_version").fetchone()[0]
            if version > SCHEMA_VERSION:
                raise SchemaTooNew("%s has schema version %d; this service knows up to %d"
                                   % (self.path, version, SCHEMA_VERSION))
            for statements in MIGRATIONS[version:]:
                for statement in statements:
                    connection.execute(statement)
            # PRAGMA takes no parameters; the value is this module's own integer.
            connection.execute("PRAGMA user_version=%d" % SCHEMA_VERSION)
