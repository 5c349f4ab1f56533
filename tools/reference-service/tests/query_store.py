"""Runs one query on a service's store and writes its rows as a JSON array of arrays, for tests that
read what the service keeps from outside this folder (the app's end-to-end test):

    query_store.py --data DIR "SELECT ..."          (the SQLite file in a data folder)
    query_store.py --database postgresql://... "SELECT ..."

The store is opened as the service opens it, so the same statement works on both.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from webservice import store  # noqa: E402 - after the path that finds it


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--data")
    where.add_argument("--database")
    parser.add_argument("sql")
    arguments = parser.parse_args(argv)
    database = store.open_store(arguments.data, arguments.database)
    try:
        rows = database.connection().execute(arguments.sql).fetchall()
        print(json.dumps([list(row) for row in rows], default=str))
    finally:
        database.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
