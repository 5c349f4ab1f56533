"""The answer records, with their members in the order the client declares them.

Every answer except the app summary starts with `s` (the result code) and `m` (a message key). The
keys follow the client's language sheets: "SUCCESS_<code>" for the first code of a family and
"ERROR_<code>" for the others. Answers whose family has no codes (load game, trophies, version
check) use 1 for done and 0 for refused.
"""

SUCCESS_CODES = {200, 300, 400, 700, 800, 900, 1000}


def message(code):
    """The message key of a result code."""
    return ("SUCCESS_%d" if code in SUCCESS_CODES else "ERROR_%d") % code


def result(code):
    """A record of only the result code and its message."""
    return {"s": code, "m": message(code)}


def player_data(account):
    """The player record of an account row: its random player id, never the row number. The
    password is never sent, not even as its hash."""
    return {"id": account["player_id"], "username": account["username"], "password": "",
            "avatar": account["avatar"], "edad": account["age"], "status": account["status"]}


def user_login(code, player=None):
    """The answer of log-in and deletion; the player only with success."""
    record = {"s": code, "m": message(code)}
    if player is not None:
        record["player_data"] = player
    return record


def user_registration(code, player=None):
    """The answer of registration."""
    return user_login(code, player)


def question(question_id, text, status):
    """One security question."""
    return {"id": question_id, "question": text, "status": status}


def answer(answer_id, text, status):
    """One candidate answer of a recovery list."""
    return {"id": answer_id, "answer": text, "status": status}


def recover_begin(code, method=0, qs=(), n=((), (), (), ()), a1=(), a2=(), a3=(), text=None):
    """The answer of the recovery's first step; text replaces the message key when given."""
    return {"s": code, "m": message(code) if text is None else text, "qs": list(qs),
            "n1": list(n[0]), "n2": list(n[1]), "n3": list(n[2]), "n4": list(n[3]),
            "a1": list(a1), "a2": list(a2), "a3": list(a3), "tq": method}


def recover_end(code, player=None):
    """The answer of the recovery's second step; the player only with success."""
    return user_login(code, player)


def password_reset(code):
    """The answer of the new password."""
    return result(code)


def terms(code, texts=None):
    """The terms of use in Spanish, English and French."""
    texts = texts or {}
    return {"s": code, "m": message(code), "terms": texts.get("es", ""),
            "terms_en": texts.get("en", ""), "terms_fr": texts.get("fr", "")}


def privacy(code, texts=None):
    """The privacy notice in Spanish, English and French."""
    texts = texts or {}
    return {"s": code, "m": message(code), "privacy": texts.get("es", ""),
            "privacy_en": texts.get("en", ""), "privacy_fr": texts.get("fr", "")}


def security_questions(code, questions=()):
    """The catalogue of security questions."""
    return {"s": code, "m": message(code), "cat_question": list(questions)}


def recommendations(code, games=()):
    """The recommended games."""
    return {"s": code, "m": message(code), "list_recom": list(games)}


def recommended_game(game_id, title, picture, link, icon):
    """One recommended game: picture and icon are full addresses."""
    return {"icon": icon, "id": str(game_id), "imagename": picture, "link_descarga": link,
            "mobile_icon": icon, "title": title}


def report_sessions(code, processed=0, not_processed=0, trophies=0):
    """The answer of the session report."""
    return {"s": code, "m": message(code), "processed": processed, "noprocessed": not_processed,
            "trophies": trophies}


def game_data(done, text="", date_end=""):
    """The answer of the game load: the newest saved game data, or none."""
    return {"s": 1 if done else 0, "m": "OK" if done else "NO_DATA", "game_data": text,
            "date_end": date_end}


def trophies(done, count=0):
    """The answer of the trophy count."""
    return {"s": 1 if done else 0, "m": "OK" if done else "MISSING_PARAMETERS", "trophies": count}


def version_check(done, text, versions=None):
    """The answer of the version check; versions only when a newer one is published."""
    record = {"s": 1 if done else 0, "m": text}
    if versions:
        record["version"] = list(versions)
    return record


def published_version(links, version):
    """One published version with its store links, for every system."""
    return {"appstore": links["ios"], "ios_version": version,
            "googleplay": links["android"], "android_version": version,
            "windows_store": links["windows"], "windows_version": version}


def app_summary(game, picture, icon, links, version):
    """The app summary of a catalogue game (no `s` or `m`)."""
    return {"id": str(game["id"]), "slug": game["slug"], "title": game["title"],
            "brief": game["brief"], "imagename": picture, "appstore": links["ios"],
            "googleplay": links["android"], "windows_store": links["windows"], "apk": "",
            "icon": icon, "ios_version": version, "android_version": version,
            "windows_version": version}


def not_found():
    """The answer of a path the service does not have."""
    return {"s": 0, "m": "NOT_FOUND"}
