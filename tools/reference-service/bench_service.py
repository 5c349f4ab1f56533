#!/usr/bin/env python3
"""Timings of the reference service's heavy requests, on a temporary database:

- a log-in (one scrypt check) and a registration (two scrypt hashes);
- a session report as large as the client's cache can grow (10 MiB of UTF-16, about 5 MB of
  JSON), first sent and then sent again (every session already stored);
- a game load and a trophy count after that report.

Run: python3 tools/reference-service/bench_service.py [--repeat N]
"""

import argparse
import http.client
import json
import os
import statistics
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from webservice.server import BASE_PATH, DEVELOPMENT_TOKEN, ReferenceServer  # noqa: E402

CACHE_LIMIT_UTF16_BYTES = 10 * 1024 * 1024


def activity_line(i):
    # The game's end-of-level record, varied by index, as the client reports it.
    return json.dumps({"llamado": 3, "nivel": i % 4 + 1, "nivelMaximo": i % 4 + 1, "acciones": 20 + i % 50,
                       "sumas": 3 + i % 17, "tiempo": 60.016666 - i % 7, "tiempoSuma": 6.668518,
                       "exito": i % 2, "tiempoTotal": 75 + i % 30, "estrellas": i % 4},
                      separators=(",", ":"))


def full_cache(player_id):
    # Sessions of 20 activity lines and a saved progress, until the cache reaches the client's cap.
    sessions, size, i = [], 0, 0
    while True:
        session = {"player_id": player_id, "game_id": 0,
                   "game_info": [activity_line(i * 20 + j) for j in range(20)],
                   "game_data": '{"maxLevel":2,"stars0":2,"stars1":1,"stars2":0,"stars3":-1}',
                   "date_start": "2026-12-24 09:00:00", "date_end": "2026-12-24 %02d:%02d:%02d"
                   % (10 + i // 3600 % 10, i // 60 % 60, i % 60), "user_agent": "Linux 6.1"}
        size += 2 * len(json.dumps(session, separators=(",", ":")))
        if size > CACHE_LIMIT_UTF16_BYTES:
            return {"game_sessions": sessions}
        sessions.append(session)
        i += 1


def post(port, endpoint, fields):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    body = urllib.parse.urlencode(fields)
    connection.request("POST", BASE_PATH + endpoint, body, {
        "X-bixbixbix-app-token": DEVELOPMENT_TOKEN, "Content-Type": "application/x-www-form-urlencoded"})
    reply = json.loads(connection.getresponse().read())
    connection.close()
    return reply


def timed(repeat, action):
    durations = []
    for _ in range(repeat):
        started = time.perf_counter()
        action()
        durations.append(time.perf_counter() - started)
    return statistics.median(durations)


def main():
    parser = argparse.ArgumentParser(description="Timings of the reference service's heavy requests.")
    parser.add_argument("--repeat", type=int, default=5)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as data:
        service = ReferenceServer(data, port=0, log=lambda line: None)
        service.start()
        port = service.port
        names = iter(range(10 ** 6))
        registration = lambda: post(port, "/user/register", {  # noqa: E731
            "us": "jugador%d" % next(names), "psa": "pato-azul", "psb": "pato-azul", "qs": "1",
            "aw": "Marta", "gn": "2", "ed": "7", "pp": "True"})
        player = registration()["player_data"]["id"]
        cache = json.dumps(full_cache(player), separators=(",", ":"))
        results = [
            ("registration", timed(options.repeat, registration)),
            ("log-in", timed(options.repeat, lambda: post(port, "/user/session",
                                                        {"us": "jugador0", "ps": "pato-azul"}))),
        ]
        started = time.perf_counter()
        first = post(port, "/game/reportsessions", {"game_sessions": cache})
        results.append(("report of a full cache (%d sessions, %.1f MB form), first"
                        % (first["processed"], len(urllib.parse.urlencode({"game_sessions": cache})) / 1e6),
                        time.perf_counter() - started))
        results.append(("the same report again", timed(1, lambda: post(
            port, "/game/reportsessions", {"game_sessions": cache}))))
        results.append(("game load after it", timed(options.repeat, lambda: post(
            port, "/game/loadgame", {"player_id": player, "game_id": "0"}))))
        results.append(("trophy count after it", timed(options.repeat, lambda: post(
            port, "/game/trophies", {"game_id": "0", "player_id": player}))))
        service.shutdown()
        service.close()
    for name, seconds in results:
        print("%-70s %9.1f ms" % (name, seconds * 1000))


if __name__ == "__main__":
    main()
