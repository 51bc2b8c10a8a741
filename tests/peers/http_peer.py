#!/usr/bin/python3
"""A small HTTP/1.1 server for tests of fetching and of the monitors.

Command line:
    http_peer.py [--root DIR] [--tls CERT KEY]

Binds 127.0.0.1 on a free port and prints "PORT <n>" as its first line on stdout. Runs until
killed. Every connection is served on its own thread; connections are kept alive. With --tls it
speaks HTTPS with the certificate and key of those PEM files.

With --root DIR, a request for any path outside /peer/ is answered with the file DIR/<path>
(the query is ignored, "/" alone means DIR/index.html), read anew for every request, so a test
may change a page between two requests (write it to a temporary name and rename it over the
old one, so that a request never sees half a file). A missing file gives 404 with the body
"not found". When DIR/<path>.headers exists, each of its lines ("Name: value") is sent as one
more header line with that file (e.g. a Set-Cookie a login page makes).

A file DIR/<path>.steps, when DIR/<path> itself is missing, makes the requests for <path>
follow a script, one step per request in the order of its lines, the last line repeating:
    <status> <file>   that status with the contents of DIR/<file> as its body
    close             reads the request and closes the connection without an answer
    hang              reads the request and never answers
    drip <file>       200 with the contents of DIR/<file>, sent at 2 bytes a second
The steps count as requests answered from DIR. Every step ends its connection, so a client
never meets a closed connection it hoped to use again.

Endpoints, for the fetch tests (parameters in the query, URL-encoded):
    /peer/echo                 200; the body is the request line and the header lines exactly as
                               received, CR LF after each, then an empty line and the request body
    /peer/cookies?set=V&set=W  200 "ok" with one "Set-Cookie: V" line per set parameter
    /peer/redirect?to=URL&code=302
                               that status with "Location: URL" and the body "moved"
    /peer/hang                 accepts the request and never answers
    /peer/close                reads the request and closes the connection without an answer
    /peer/big?bytes=N&chunked=1
                               N bytes of "x"; with chunked=1 without a Content-Length
    /peer/status?code=404&body=TEXT
                               that status with that body
    /peer/served               the number of requests answered from DIR so far, as text
    /peer/answered             of those, how many answers have been written out whole
    /peer/last                 the request line and header lines of the last request for a path
                               outside /peer/, as /peer/echo gives them (empty before the first)
    /peer/file-connections     the number of connections that were answered a file from DIR
"""

import os
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

from peer_lifetime import end_with_parent

REASONS = {200: "OK", 301: "Moved Permanently", 302: "Found", 303: "See Other",
           307: "Temporary Redirect", 404: "Not Found", 500: "Internal Server Error"}

root = None
served = 0
answered = 0
file_connections = 0
served_lock = threading.Lock()
last_request = b""
steps_taken = {}  # script path -> number of its steps already taken


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        self.served_a_file = False
        try:
            while self.serve_one():
                pass
        except (ConnectionError, OSError):
            pass

    def serve_one(self):
        request_line = self.rfile.readline(65537)
        if not request_line:
            return False
        header_lines = []
        while True:
            line = self.rfile.readline(65537)
            if line in (b"\r\n", b"\n", b""):
                break
            header_lines.append(line.rstrip(b"\r\n"))
        body = self.rfile.read(content_length(header_lines))
        parts = request_line.decode("latin-1").split()
        method, target = (parts + ["", ""])[:2]
        url = urllib.parse.urlsplit(target)
        query = urllib.parse.parse_qs(url.query)
        self.is_head = method == "HEAD"
        if url.path.startswith("/peer/"):
            return self.endpoint(url.path[6:], query, request_line, header_lines, body)
        global last_request
        with served_lock:
            last_request = request_line + b"".join(h + b"\r\n" for h in header_lines) + b"\r\n"
        return self.serve_file(url.path)

    def endpoint(self, name, query, request_line, header_lines, body):
        if name == "echo":
            echoed = request_line + b"".join(h + b"\r\n" for h in header_lines) + b"\r\n" + body
            self.answer(200, echoed)
        elif name == "cookies":
            cookies = [("Set-Cookie", value) for value in query.get("set", [])]
            self.answer(200, b"ok", cookies)
        elif name == "redirect":
            code = int(query.get("code", ["302"])[0])
            self.answer(code, b"moved", [("Location", query["to"][0])])
        elif name == "hang":
            self.rfile.read()  # until the client gives up and closes
            return False
        elif name == "close":
            return False
        elif name == "big":
            self.send_big(int(query["bytes"][0]), query.get("chunked", ["0"])[0] == "1")
            return False
        elif name == "status":
            self.answer(int(query["code"][0]), query.get("body", [""])[0].encode())
        elif name == "served":
            with served_lock:
                self.answer(200, str(served).encode())
        elif name == "last":
            with served_lock:
                self.answer(200, last_request)
        elif name == "answered":
            with served_lock:
                self.answer(200, str(answered).encode())
        elif name == "file-connections":
            with served_lock:
                self.answer(200, str(file_connections).encode())
        else:
            self.answer(404, b"no such endpoint")
        return True

    def serve_file(self, path):
        global served, answered, file_connections
        full = path_in_root(path.lstrip("/") or "index.html")
        if full and not os.path.exists(full) and os.path.exists(full + ".steps"):
            return self.serve_step(full + ".steps")
        try:
            if not full:
                raise FileNotFoundError(path)
            with open(full, "rb") as f:
                content = f.read()
        except OSError:
            self.answer(404, b"not found")
            return True
        with served_lock:
            served += 1
            file_connections += not self.served_a_file
        self.served_a_file = True
        self.answer(200, content, [("Content-Type", "text/html")] + extra_headers(full))
        with served_lock:
            answered += 1
        return True

    def serve_step(self, script):
        global served
        with open(script, encoding="utf-8") as f:
            steps = [line.split() for line in f if line.strip()]
        with served_lock:
            taken = steps_taken.get(script, 0)
            steps_taken[script] = taken + 1
            served += 1
        step = steps[min(taken, len(steps) - 1)]
        if step[0] == "hang":
            self.rfile.read()  # until the client gives up and closes
        elif step[0] == "drip":
            with open(path_in_root(step[1]), "rb") as f:
                self.drip(f.read())
        elif step[0] != "close":
            with open(path_in_root(step[1]), "rb") as f:
                body = f.read()
            self.answer(int(step[0]), body, [("Content-Type", "text/html"), ("Connection", "close")])
        return False

    def answer(self, code, body, headers=()):
        head = "HTTP/1.1 %d %s\r\n" % (code, REASONS.get(code, "Status"))
        for name, value in list(headers) + [("Content-Length", str(len(body)))]:
            head += "%s: %s\r\n" % (name, value)
        self.wfile.write(head.encode("latin-1") + b"\r\n" + (b"" if self.is_head else body))
        self.wfile.flush()

    def drip(self, body):
        """Fast enough for a client's stall check (1 byte a second), too slow for any page."""
        head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: %d\r\n\r\n"
        try:
            self.wfile.write((head % len(body)).encode())
            for at in range(0, len(body), 2):
                self.wfile.write(body[at:at + 2])
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass  # the client gave up

    def send_big(self, size, chunked):
        framing = "Transfer-Encoding: chunked" if chunked else "Content-Length: %d" % size
        self.wfile.write(("HTTP/1.1 200 OK\r\n%s\r\n\r\n" % framing).encode())
        block = b"x" * 65536
        while size > 0:
            piece = block[:size]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece) if chunked else piece)
            size -= len(piece)
        if chunked:
            self.wfile.write(b"0\r\n\r\n")
        self.wfile.flush()


def extra_headers(path):
    try:
        with open(path + ".headers", encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return []
    return [tuple(part.strip() for part in line.split(":", 1)) for line in lines if ":" in line]


def path_in_root(name):
    """The full path of a name inside the root; None when it would lead outside."""
    if root is None:
        return None
    full = os.path.realpath(os.path.join(root, name))
    return full if full.startswith(os.path.realpath(root) + os.sep) else None


def content_length(header_lines):
    for line in header_lines:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            return int(value.strip() or 0)
    return 0


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    tls = None

    def get_request(self):
        connection, address = super().get_request()
        if self.tls is not None:
            # The handshake runs on the connection's own thread, at its first read.
            connection = self.tls.wrap_socket(connection, server_side=True,
                                              do_handshake_on_connect=False)
        return connection, address


def main():
    end_with_parent()
    global root
    args = sys.argv[1:]
    tls = None
    if args[:1] == ["--root"] and len(args) >= 2:
        root = args[1]
        args = args[2:]
    if args[:1] == ["--tls"] and len(args) == 3:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args[1], args[2])
        args = []
    if args:
        sys.exit("usage: http_peer.py [--root DIR] [--tls CERT KEY]")
    server = Server(("127.0.0.1", 0), Handler)
    server.tls = tls
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
