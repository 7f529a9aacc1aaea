#!/usr/bin/env python3
"""A small game server on 127.0.0.1 for manual end-to-end runs of the game.

It speaks enough of the game's web API for a run to register, log in, upload its save-event queue
(achievements included: the next login reply gives them back), send escape times and read the
rankings, download country flags and fan-art pictures, and prints every request it gets
(credentials and receipt fields masked). Accounts and times live in memory for as long as the server
runs; it starts with a few stored times in every list and a few fan arts, made here (--empty for none).

    scripts/local-game-server.py [--port N] [--country CC] [--empty]
    CLOISTER_SERVER_URL=http://127.0.0.1:N CLOISTER_GEO_URL=http://127.0.0.1:N build/cloister --log

As the country-lookup service it answers "/ipgeo" with --country (ES unless told) and serves the
flags under "/static/flags/".

Standard library only.
"""

import argparse
import collections
import json
import re
import secrets
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

# Save-event types, as the game stores and sends them.
TAKE_COIN, BUY_ITEM, BUY_IAP, COMPLETE_ESCAPE = 0, 1, 2, 3
BONUS_COMPLETED, GAME_OVER, COMPLETE_ACHIEVEMENT, SPEND_COINS, DAILY_REWARD = 5, 7, 8, 9, 10

# The coin field of each event type that grants coins, as the game applies them locally (store
# purchases, which are counted once per order, apart).
COIN_GRANTS = {TAKE_COIN: "amount", COMPLETE_ESCAPE: "reward",
               BONUS_COMPLETED: "amount", GAME_OVER: "coins", DAILY_REWARD: "coins"}
# The shop item a store product makes owned.
STORE_PRODUCT_ITEMS = {"com.vexmoor.starterpack": 208}

SECRET_FIELDS = {"token", "idtoken"}
# A form larger than this is refused. The game uploads at most 500 events at a time; even events of
# several kilobytes each (long store receipts), URL-encoded, stay well below it.
MAX_BODY = 16 << 20
# Upload batch ids remembered per account, so that a batch sent again is answered without being
# applied twice.
SNAPSHOTS_KEPT = 256
# A ranking list holds at most this many rows, one per player (the player's best time).
LIST_ROWS = 100
DAY, WEEK = 24 * 3600, 7 * 24 * 3600
# The stored times the server starts with: name, country, player id, days, and a time per list
# (difficulty and route change it a little), with how long ago each was set.
SAMPLE_PLAYERS = [("NightOwl", "es", 9001, 1, 71.25, 2 * 3600), ("Candle", "fr", 9002, 2, 84.5, 5 * 3600),
                  ("ChalkDust", "us", 9003, 1, 96.125, 20 * 3600), ("Marta", "es", 9004, 3, 118.0, 3 * DAY),
                  ("Quiet Hall", "de", 9005, 2, 133.75, 4 * DAY), ("Lukas", "de", 9006, 1, 152.5, 6 * DAY),
                  ("Bea", "mx", 9007, 2, 65.0, 9 * DAY)]
FAN_ARTS = ["nun_in_the_hall.png", "moon_window.png", "bell_tower.png"]
FAN_ART_NAME = re.compile(r"^[A-Za-z0-9_-]{1,64}\.png$")


class Account:
    def __init__(self, player_id, device):
        self.id = player_id
        self.hash = secrets.token_hex(16)
        self.device = device
        self.nickname = ""
        self.coins = 0
        self.items = []
        self.version = ""
        self.provider_id = ""
        self.snapshots = collections.OrderedDict()  # batch id -> number of events applied
        self.orders = set()  # store order ids counted, so that an order uploaded again counts once
        self.country = ""
        self.achievements = collections.OrderedDict()  # (group id, unit) -> (progress, easter-egg name)

    def login_reply(self, version):
        previous = self.version
        self.version = version
        return {"hash": self.hash, "id": self.id, "nickname": self.nickname, "version": version,
                "previousVersion": previous, "account_type": "provider" if self.provider_id else "none",
                "coins": self.coins, "items": [{"item": i} for i in self.items],
                "achievements": [{"id": g, "s": u, "p": p, "extra": e}
                                 for (g, u), (p, e) in self.achievements.items()]}


class GameState:
    def __init__(self):
        self.lock = threading.Lock()
        self.accounts = {}
        self.by_device = {}
        self.scores = []
        self.next_id = 1

    def add_samples(self, now):
        """A few stored times in every list, so that the rankings show rows from the start."""
        for difficulty in range(5):
            for route in range(3):
                for name, country, pid, days, base, ago in SAMPLE_PLAYERS:
                    seconds = base + 7.5 * difficulty + 11.0 * route
                    self.scores.append({"seconds": seconds, "p": country, "i": pid, "n": name, "a": days,
                                        "difficulty": str(difficulty), "tipo": str(route), "when": now - ago})

    def ranking(self, form, now):
        """The rows of one list: its difficulty, route, period and (when asked) country; each
        player's best time, fastest first."""
        period = WEEK if form.get("period") == "weekly" else DAY
        country = form.get("country")
        best = {}
        for s in self.scores:
            if s["difficulty"] != form.get("difficulty") or s["tipo"] != form.get("tipo"):
                continue
            if now - s["when"] > period:
                continue
            if country is not None and s["p"].lower() != country.lower():
                continue
            if s["i"] not in best or s["seconds"] < best[s["i"]]["seconds"]:
                best[s["i"]] = s
        rows = sorted(best.values(), key=lambda s: s["seconds"])[:LIST_ROWS]
        return [{"l": time_text(s["seconds"]), "p": s["p"], "c": "", "i": s["i"], "n": s["n"], "a": s["a"]}
                for s in rows]

    def authenticate(self, player_id, credential):
        """The account whose id and credential both match, or None."""
        if not player_id.isdigit():
            return None
        account = self.accounts.get(int(player_id))
        if account and secrets.compare_digest(account.hash, credential):
            return account
        return None

    def register(self, player_id, credential, form):
        if player_id or credential:
            account = self.authenticate(player_id, credential)
            if account is None:
                return 403, {"error": "unknown player or wrong credential"}
        else:
            account = self.by_device.get(form.get("device", ""))
            if account is None:
                account = Account(self.next_id, form.get("device", ""))
                self.next_id += 1
                self.accounts[account.id] = account
                if account.device:
                    self.by_device[account.device] = account
        if form.get("pais"):
            account.country = form["pais"].lower()
        if form.get("provider") == "gid" and form.get("providerid"):
            account.provider_id = form["providerid"]
        return 200, account.login_reply(form.get("version", ""))

    def apply_batch(self, account, text, snapshot):
        """Applies an uploaded batch once: a batch id seen before is not applied again.

        Returns (events applied, whether it was a repeat)."""
        if snapshot and snapshot in account.snapshots:
            return account.snapshots[snapshot], True
        count = self.apply_events(account, text)
        if snapshot:
            account.snapshots[snapshot] = count
            while len(account.snapshots) > SNAPSHOTS_KEPT:
                account.snapshots.popitem(last=False)
        return count, False

    def apply_events(self, account, text):
        queue = json.loads(text)
        events = queue.get("events", []) if isinstance(queue, dict) else None
        if not isinstance(events, list):
            raise ValueError("no event list")
        for event in events:
            kind = int(event["type"])
            props = json.loads(event.get("properties") or "{}")
            if kind in COIN_GRANTS:
                account.coins += int(props.get(COIN_GRANTS[kind], 0))
            elif kind == COMPLETE_ACHIEVEMENT:
                key = (int(props.get("id", 0)), int(props.get("step", 0)))
                progress = int(props.get("progress", 0))
                old = account.achievements.get(key, (0, ""))[0]
                account.achievements[key] = (max(old, progress), str(props.get("extra") or ""))
            elif kind == SPEND_COINS:
                account.coins -= int(props.get("amount", 0))
            elif kind == BUY_IAP:
                order = str(props.get("orderId") or "")
                if order and order in account.orders:
                    continue
                if order:
                    account.orders.add(order)
                account.coins += int(props.get("coins", 0))
                item = STORE_PRODUCT_ITEMS.get(props.get("productId"))
                if item is not None and item not in account.items:
                    account.items.append(item)
            elif kind == BUY_ITEM:
                account.coins -= int(props.get("price", 0))
                item = int(props.get("id", 0))
                if item not in account.items:
                    account.items.append(item)
        return len(events)


STATE = GameState()


def time_text(seconds):
    """A time as the rankings give it: whole seconds, a dot, then the milliseconds."""
    ms = int(round(seconds * 1000))
    return "%d.%03d" % (ms // 1000, ms % 1000)


def png(width, height, pixel):
    """An RGB PNG of width x height whose pixel (x, y) is pixel(x, y) -> (r, g, b)."""
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return png_rows(width, height, raw)


def png_rows(width, height, raw):
    """An RGB PNG from its rows, each a filter byte (0) and its pixels."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def colour_of(text, salt):
    h = zlib.crc32((text + salt).encode())
    return (64 + h % 192, 64 + (h >> 8) % 192, 64 + (h >> 16) % 192)


def flag_picture(code):
    """A made-up flag for a country code: three bands whose colours follow from the code."""
    bands = [colour_of(code, str(i)) for i in range(3)]
    return png(64, 42, lambda x, y: bands[min(2, x * 3 // 64)])


def fan_art_picture(name):
    """A made-up picture of a frame's size (768 x 1024): a dark border around two shades split by a
    diagonal. Built a row at a time from runs of one colour."""
    width, height, border = 768, 1024, 24
    a, b, edge = bytes(colour_of(name, "a")), bytes(colour_of(name, "b")), bytes((30, 26, 24))
    rows = []
    for y in range(height):
        if y < border or y >= height - border:
            rows.append(b"\x00" + edge * width)
            continue
        split = min(width - 2 * border, max(0, y * 3 // 4 - border))
        rows.append(b"\x00" + edge * border + a * split + b * (width - 2 * border - split) + edge * border)
    return png_rows(width, height, b"".join(rows))


class Handler(BaseHTTPRequestHandler):
    server_version = "CloisterLocal/1"

    def log_message(self, fmt, *args):
        pass  # each request is printed once, masked, by report()

    def report(self, status, note=""):
        path = urlsplit(self.path).path
        parts = path.split("/")
        if len(parts) >= 6 and parts[5]:
            parts[5] = "***"
            path = "/".join(parts)
        line = "%s %s -> %d" % (self.command, path, status)
        if self.form:
            line += " " + json.dumps(masked_form(self.form), ensure_ascii=False)
        if note:
            line += " | " + note
        print(line, flush=True)

    def answer(self, status, body, note=""):
        if isinstance(body, bytes):
            data, kind = body, "image/png"
        elif isinstance(body, str):
            data, kind = body.encode(), "text/plain"
        else:
            data, kind = json.dumps(body).encode(), "application/json"
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        self.report(status, note)

    def read_form(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > MAX_BODY:
            raise ValueError("form too large")
        raw = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        return dict(parse_qsl(raw, keep_blank_values=True))

    def do_GET(self):
        self.form = {}
        self.route()

    def do_POST(self):
        try:
            self.form = self.read_form()
        except ValueError as error:
            self.form = {}
            self.answer(413, {"error": str(error)})
            return
        self.route()

    def route(self):
        path = urlsplit(self.path).path
        parts = path.split("/")  # "", "api", "v3", call, id, hash
        if path == "/api/v2/getfanarts":
            return self.answer(200, {"fanarts": list(self.server.fan_arts)})
        if path.startswith("/assets/fanarts/"):
            name = path[len("/assets/fanarts/"):]
            if FAN_ART_NAME.match(name) and name in self.server.fan_arts:
                return self.answer(200, fan_art_picture(name))
            return self.answer(404, {"error": "no such fan art"})
        flag = re.match(r"^/static/flags/([a-z]{2})_64\.png$", path)
        if flag:
            return self.answer(200, flag_picture(flag.group(1)))
        if path == "/ipgeo":
            c = self.server.country
            return self.answer(200, {"country_name": c, "country_code2": c, "continent_code": "EU", "continent_name": "Europe"})
        if path == "/api/v3/getscores":
            period = "weekly" if self.form.get("period") == "weekly" else "daily"
            with STATE.lock:
                rows = STATE.ranking(self.form, time.time())
            return self.answer(200, {period: rows}, "%d rows" % len(rows))
        if len(parts) != 6 or parts[1] != "api" or parts[2] != "v3":
            return self.answer(404, {"error": "unknown call"})
        call, player_id, credential = parts[3], parts[4], parts[5]
        with STATE.lock:
            if call == "register":
                status, reply = STATE.register(player_id, credential, self.form)
                note = "player %s" % reply.get("id", "?") if status == 200 else ""
                return self.answer(status, reply, note)
            account = STATE.authenticate(player_id, credential)
            if account is None:
                return self.answer(403, {"error": "unknown player or wrong credential"})
            if call == "unlink":
                account.provider_id = ""
                return self.answer(200, account.login_reply(self.form.get("version", "")))
            if call == "saveprogress":
                try:
                    count, repeat = STATE.apply_batch(account, self.form.get("data", ""), self.form.get("snapshot", ""))
                except (ValueError, KeyError, TypeError, AttributeError) as error:
                    # No status: the game keeps its queue and sends it again later.
                    return self.answer(400, {"error": "unreadable data: %s" % error})
                reply = {"status": "success", "coins": account.coins,
                         "items": [{"item": i} for i in account.items]}
                note = "repeat of a batch of %d events, not applied again" % count if repeat else "%d events" % count
                return self.answer(200, reply, "%s, coins now %d" % (note, account.coins))
            if call == "score":
                try:
                    seconds = float(self.form.get("length", ""))
                    days = int(self.form.get("days", "1") or 1)
                except ValueError:
                    return self.answer(400, {"error": "length and days must be numbers"})
                if not 0 < seconds < 1e7:
                    return self.answer(400, {"error": "length out of range"})
                account.nickname = account.nickname or self.form.get("nickname", "")
                STATE.scores.append({"seconds": seconds, "p": account.country, "i": account.id,
                                     "n": self.form.get("nickname", ""), "a": days, "when": time.time(),
                                     "difficulty": self.form.get("difficulty"), "tipo": self.form.get("scape")})
                return self.answer(200, "ok", "%s in %s" % (self.form.get("nickname", ""), time_text(seconds)))
            if call in ("achievement", "purchase", "video"):
                return self.answer(200, "ok")
        return self.answer(404, {"error": "unknown call"})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765, help="port on 127.0.0.1 (0: any free port)")
    parser.add_argument("--country", default="ES", help="the country the lookup answers (two letters)")
    parser.add_argument("--empty", action="store_true", help="no stored times and no fan arts at the start")
    args = parser.parse_args()
    if not re.match(r"^[A-Za-z]{2}$", args.country):
        parser.error("--country takes two letters")
    if not args.empty:
        STATE.add_samples(time.time())
    httpd = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    httpd.country = args.country.upper()
    httpd.fan_arts = [] if args.empty else FAN_ARTS
    port = httpd.server_address[1]
    print("local game server on http://127.0.0.1:%d (CLOISTER_SERVER_URL=http://127.0.0.1:%d)" % (port, port),
          flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        httpd.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
