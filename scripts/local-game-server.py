#!/usr/bin/env python3
"""A small game server on 127.0.0.1 for manual end-to-end runs of the game.

It speaks enough of the game's web API for a run to register, log in, upload its save-event queue
and use the rankings and fan-art calls, and prints every request it gets (credentials and receipt
fields masked). Accounts live in memory for as long as the server runs.

    scripts/local-game-server.py [--port N]
    CLOISTER_SERVER_URL=http://127.0.0.1:N build/cloister --headless --quit-after 8 --log

Standard library only.
"""

import argparse
import collections
import json
import secrets
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

# Save-event types, as the game stores and sends them.
TAKE_COIN, BUY_ITEM, BUY_IAP, COMPLETE_ESCAPE = 0, 1, 2, 3
BONUS_COMPLETED, GAME_OVER, SPEND_COINS, DAILY_REWARD = 5, 7, 9, 10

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

    def login_reply(self, version):
        previous = self.version
        self.version = version
        return {"hash": self.hash, "id": self.id, "nickname": self.nickname, "version": version,
                "previousVersion": previous, "account_type": "provider" if self.provider_id else "none",
                "coins": self.coins, "items": [{"item": i} for i in self.items], "achievements": []}


class GameState:
    def __init__(self):
        self.lock = threading.Lock()
        self.accounts = {}
        self.by_device = {}
        self.scores = []
        self.next_id = 1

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


def masked_form(form):
    shown = {}
    for key, value in form.items():
        if key in SECRET_FIELDS:
            shown[key] = "***"
        elif key == "data":
            shown[key] = "%d bytes" % len(value)
        else:
            shown[key] = value
    return shown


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
        data = (json.dumps(body) if not isinstance(body, str) else body).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json" if not isinstance(body, str) else "text/plain")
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
            return self.answer(200, {"fanarts": []})
        if path == "/api/v3/getscores":
            period = self.form.get("period", "daily")
            with STATE.lock:
                rows = [s for s in STATE.scores
                        if s["difficulty"] == self.form.get("difficulty") and s["tipo"] == self.form.get("tipo")]
            rows.sort(key=lambda s: float(s["l"]))
            return self.answer(200, {period: [{k: s[k] for k in ("l", "p", "c", "i", "n", "a")} for s in rows]})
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
                account.nickname = account.nickname or self.form.get("nickname", "")
                STATE.scores.append({"l": self.form.get("length", "0"), "p": "", "c": "", "i": account.id,
                                     "n": self.form.get("nickname", ""), "a": int(self.form.get("days", "1") or 1),
                                     "difficulty": self.form.get("difficulty"), "tipo": self.form.get("scape")})
                return self.answer(200, "ok")
            if call in ("achievement", "purchase", "video"):
                return self.answer(200, "ok")
        return self.answer(404, {"error": "unknown call"})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765, help="port on 127.0.0.1 (0: any free port)")
    args = parser.parse_args()
    httpd = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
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
