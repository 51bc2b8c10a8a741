#!/usr/bin/python3
"""A stand-in for the ten phone push services, checking what each real service checks.

Command line:
    push_peer.py SECRET

Binds 127.0.0.1 on a free port and prints "PORT <n>" as its first line on stdout. Every key,
token, topic and signing secret of every service is SECRET. A request the real service would
take is answered with its success answer and recorded; any other gets the service's error, with
the status the service gives it (200 with an error code for most, 400 for Telegram and Bark).

Service paths (put the peer's address in front):
    POST /sct/{key}.send                  Server酱 Turbo, form title (<= 32 chars) + desp
    POST /sc3/{n}/send/{key}.send         Server酱³, key must begin "sctp{n}t"
    POST /pushplus/send                   JSON token, title, content, template
    POST /wxpusher/simple-push            JSON content, summary, contentType, spt, url
    POST /bark/{key}                      JSON title, body, url, group
    POST /wecom/send?key=K                JSON msgtype markdown|text
    POST /dingtalk/send?access_token=T&timestamp=MS&sign=S    sign recomputed
    POST /feishu/hook/{token}             JSON timestamp, sign (recomputed), msg_type, content
    POST /telegram/bot{token}/sendMessage JSON chat_id, text (<= 4096 chars), parse_mode HTML
    POST /ntfy/{topic}                    text body; Title (RFC 2047), Click, Authorization
    POST /webhook                         JSON source, title, time, link

Control:
    GET /peer/pushes           JSON list of the recorded pushes: {"channel", "title", "text", "link"}
    GET /peer/answer?mode=M    from now on: ok (default), error (each service's error answer),
                               close (the connection is closed without an answer), hang (no
                               answer until the client gives up), deep (200
                               with a JSON answer nested 100 000 deep), echo (400 with the
                               request line, headers and body echoed in the JSON message) or
                               echo-headers (the same without the request line, the
                               Authorization header first)
"""

import base64
import email.header
import hashlib
import hmac
import html.parser
import json
import re
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from peer_lifetime import end_with_parent

SECRET = ""
pushes = []
mode = "ok"
lock = threading.Lock()


def sign_of(key, message):
    digest = hmac.new(key.encode(), message.encode(), hashlib.sha256).digest()
    return base64.b64encode(digest).decode()


class TagCheck(html.parser.HTMLParser):
    """Telegram takes only b, i, a and a few more tags, each closed."""
    ALLOWED = {"b", "strong", "i", "em", "u", "s", "a", "code", "pre"}

    def __init__(self):
        super().__init__()
        self.open = []
        self.bad = False

    def handle_starttag(self, tag, attrs):
        self.bad |= tag not in self.ALLOWED
        self.open.append(tag)

    def handle_endtag(self, tag):
        self.bad |= not self.open or self.open.pop() != tag


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        global mode
        if url.path == "/peer/pushes":
            with lock:
                self.reply(200, json.dumps(pushes, ensure_ascii=False))
        elif url.path == "/peer/answer":
            mode = query["mode"][0]
            self.reply(200, "ok")
        else:
            self.reply(404, "not found")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.body = self.rfile.read(length)
        if mode == "close":
            self.close_connection = True
            return
        if mode == "hang":
            self.rfile.read()  # until the client gives up and closes
            self.close_connection = True
            return
        if mode == "deep":
            self.reply(200, '{"errcode":' + "[" * 100000 + "]" * 100000 + "}")
            return
        if mode == "echo":
            request = "%s %s %s" % (self.command, self.path, self.headers.as_string())
            self.reply(400, json.dumps({"message": "cannot take " + request
                                        + self.body.decode("utf-8", "replace")}))
            return
        if mode == "echo-headers":
            # The token's header first and where a cut at 80 characters would halve it.
            headers = sorted(self.headers.items(), key=lambda h: h[0] != "Authorization")
            request = " ".join("%s: %s" % h for h in headers)
            self.reply(400, json.dumps({"message": "cannot take " + "." * 35 + " " + request
                                        + self.body.decode("utf-8", "replace")}))
            return
        url = urllib.parse.urlsplit(self.path)
        self.query = urllib.parse.parse_qs(url.query)
        for pattern, handler in ROUTES:
            found = re.fullmatch(pattern, url.path)
            if found:
                handler(self, *[urllib.parse.unquote(g) for g in found.groups()])
                return
        self.reply(404, "not found")

    def reply(self, code, text, content_type="application/json"):
        data = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def answer(self, ok, success, failure, record, failure_status=200):
        if ok and mode == "ok":
            with lock:
                pushes.append(record)
            self.reply(200, json.dumps(success, ensure_ascii=False))
        else:
            self.reply(failure_status, json.dumps(failure, ensure_ascii=False))

    def content_type_is(self, expected):
        return self.headers.get("Content-Type", "").split(";")[0].strip() == expected

    def json_body(self):
        if not self.content_type_is("application/json"):
            return {}
        try:
            value = json.loads(self.body.decode("utf-8"))
        except ValueError:
            return {}
        return value if isinstance(value, dict) else {}

    def serverchan(self, key, digits=None):
        form = urllib.parse.parse_qs(self.body.decode("utf-8"))
        title = form.get("title", [""])[0]
        desp = form.get("desp", [""])[0]
        ok = (self.content_type_is("application/x-www-form-urlencoded") and key == SECRET
              and 0 < len(title) <= 32 and desp != ""
              and (digits is None or key.startswith("sctp%st" % digits)))
        channel = "serverchan" if digits is None else "sc3"
        self.answer(ok, {"code": 0, "message": "", "data": {}},
                    {"code": 40001, "message": "bad request"},
                    {"channel": channel, "title": title, "text": desp, "link": ""})

    def sc3(self, digits, key):
        self.serverchan(key, digits)

    def pushplus(self):
        b = self.json_body()
        ok = (b.get("token") == SECRET and b.get("content")
              and b.get("template") in ("html", "txt", "json", "markdown"))
        self.answer(ok, {"code": 200, "msg": "请求成功", "data": "1"},
                    {"code": 999, "msg": "服务端验证错误", "data": None},
                    {"channel": "pushplus", "title": b.get("title", ""),
                     "text": b.get("content", ""), "link": ""})

    def wxpusher(self):
        b = self.json_body()
        ok = (b.get("spt") == SECRET and b.get("content") and b.get("contentType") in (1, 2, 3)
              and len(b.get("summary", "")) <= 100)
        self.answer(ok, {"code": 1000, "msg": "处理成功", "success": True},
                    {"code": 1001, "msg": "SPT不正确", "success": False},
                    {"channel": "wxpusher", "title": b.get("summary", ""),
                     "text": b.get("content", ""), "link": b.get("url", "")})

    def bark(self, key):
        b = self.json_body()
        ok = key == SECRET and b.get("body")
        self.answer(ok, {"code": 200, "message": "success"},
                    {"code": 400, "message": "failed to get device token"},
                    {"channel": "bark", "title": b.get("title", ""), "text": b.get("body", ""),
                     "link": b.get("url", ""), "group": b.get("group", "")}, 400)

    def wecom(self):
        b = self.json_body()
        kind = b.get("msgtype")
        content = b.get(kind, {}).get("content", "") if kind in ("markdown", "text") else ""
        ok = (self.query.get("key") == [SECRET] and content
              and len(content.encode()) <= 4096)
        self.answer(ok, {"errcode": 0, "errmsg": "ok"},
                    {"errcode": 93000, "errmsg": "invalid webhook url"},
                    {"channel": "wecom", "title": "", "text": content, "link": ""})

    def dingtalk(self):
        b = self.json_body()
        stamp = self.query.get("timestamp", ["0"])[0]
        fresh = abs(time.time() * 1000 - int(stamp)) < 3600 * 1000
        signed = self.query.get("sign") == [sign_of(SECRET, stamp + "\n" + SECRET)]
        ok = self.query.get("access_token") == [SECRET] and fresh and signed and b.get("msgtype")
        text = b.get("markdown", {}).get("text", "") or b.get("text", {}).get("content", "")
        self.answer(ok, {"errcode": 0, "errmsg": "ok"},
                    {"errcode": 310000, "errmsg": "sign not match"},
                    {"channel": "dingtalk", "title": b.get("markdown", {}).get("title", ""),
                     "text": text, "link": ""})

    def feishu(self, token):
        b = self.json_body()
        stamp = str(b.get("timestamp", "0"))
        fresh = abs(time.time() - int(stamp)) < 3600
        signed = b.get("sign") == sign_of(stamp + "\n" + SECRET, "")
        ok = token == SECRET and fresh and signed and b.get("msg_type") == "text"
        self.answer(ok, {"code": 0, "msg": "success", "data": {}},
                    {"code": 19021, "msg": "sign match fail or timestamp is not within one hour"},
                    {"channel": "feishu", "title": "",
                     "text": b.get("content", {}).get("text", ""), "link": ""})

    def telegram(self, token):
        b = self.json_body()
        text = b.get("text", "")
        check = TagCheck()
        check.feed(text)
        check.close()
        ok = (token == SECRET and b.get("chat_id") and 0 < len(text) <= 4096
              and b.get("parse_mode") == "HTML" and not check.bad and not check.open)
        self.answer(ok, {"ok": True, "result": {"message_id": 1}},
                    {"ok": False, "error_code": 400, "description": "Bad Request: can't parse entities"},
                    {"channel": "telegram", "title": "", "text": text, "link": ""}, 400)

    def ntfy(self, topic):
        auth = self.headers.get("Authorization")
        if auth is not None and auth != "Bearer " + SECRET:
            self.reply(401, json.dumps({"code": 40101, "http": 401, "error": "unauthorized"}))
            return
        title = "".join(part.decode(charset or "ascii") if isinstance(part, bytes) else part
                        for part, charset in email.header.decode_header(
                            self.headers.get("Title", "")))
        ok = topic == SECRET and self.body
        if ok and mode == "ok":
            with lock:
                pushes.append({"channel": "ntfy", "title": title,
                               "text": self.body.decode("utf-8"),
                               "link": self.headers.get("Click", "")})
            self.reply(200, json.dumps({"id": "x1", "event": "message", "topic": topic}))
        else:
            self.reply(500, json.dumps({"code": 50001, "http": 500, "error": "error"}))

    def webhook(self):
        b = self.json_body()
        ok = all(k in b for k in ("source", "title", "time", "link"))
        if ok and mode == "ok":
            with lock:
                pushes.append({"channel": "webhook", "title": b["title"],
                               "text": json.dumps(b, ensure_ascii=False), "link": b["link"]})
            self.reply(200, "{}")
        else:
            self.reply(500, "{}")


ROUTES = [
    (r"/sct/([^/]+)\.send", Handler.serverchan),
    (r"/sc3/(\d+)/send/([^/]+)\.send", Handler.sc3),
    (r"/pushplus/send", Handler.pushplus),
    (r"/wxpusher/simple-push", Handler.wxpusher),
    (r"/bark/([^/]+)", Handler.bark),
    (r"/wecom/send", Handler.wecom),
    (r"/dingtalk/send", Handler.dingtalk),
    (r"/feishu/hook/([^/]+)", Handler.feishu),
    (r"/telegram/bot([^/]+)/sendMessage", Handler.telegram),
    (r"/ntfy/([^/]+)", Handler.ntfy),
    (r"/webhook", Handler.webhook),
]


def main():
    end_with_parent()
    global SECRET
    if len(sys.argv) != 2:
        sys.exit("usage: push_peer.py SECRET")
    SECRET = sys.argv[1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
