#!/usr/bin/python3
"""A local SMTP server for the mail tests.

Binds 127.0.0.1 on a free port, prints "PORT <n>" and serves until killed. It offers STARTTLS
with a self-signed certificate for 127.0.0.1 made at start (DIR/cert.pem, the client's CA file)
unless --no-starttls, and AUTH PLAIN/LOGIN (or only --mechanism) for one user and password.
With --echo-auth it refuses every sender quoting the AUTH lines the client sent, as a hostile
or buggy server would; those lines are recorded as "auth_sent". What it sees goes to
DIR/record.txt, one event a line: "<kind> <value>", the value percent-encoded UTF-8. Received
mails are parsed with the email package, so the test reads the decoded subject and body.
"""
import argparse
import asyncio
import email
import email.policy
import logging
import os
import ssl
import subprocess
import urllib.parse
import warnings

from aiosmtpd.smtp import SMTP, AuthResult
from peer_lifetime import end_with_parent


class Recorder:
    def __init__(self, path):
        self.path = path

    def write(self, kind, value=""):
        with open(self.path, "a", encoding="utf-8") as f:
            f.write(f"{kind} {urllib.parse.quote(str(value), safe='')}\n")


class Handler:
    def __init__(self, recorder, refused, echo_auth):
        self.recorder = recorder
        self.refused = refused
        self.echo_auth = echo_auth

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.echo_auth:
            return "550 5.7.1 Sender refused, you sent: " + " ".join(server.auth_sent)
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in ("", "<>"):
            return "553 5.1.3 Error: malformed address"
        if address == self.refused:
            return "550 5.1.1 Mailbox unavailable: no such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        r = self.recorder
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        r.write("mail_from", envelope.mail_from)
        for rcpt in envelope.rcpt_tos:
            r.write("rcpt", rcpt)
        r.write("header_from", msg["from"])
        r.write("header_to", msg["to"])
        r.write("subject", msg["subject"])
        r.write("content_type", msg.get_content_type())
        r.write("charset", msg.get_content_charset())
        r.write("body", msg.get_content())
        r.write("message_end")
        return "250 Message accepted"


class RecordingSMTP(SMTP):
    def __init__(self, recorder, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.recorder = recorder
        self.auth_sent = []

    def connection_made(self, transport):
        self.recorder.write("connect")
        super().connection_made(transport)

    async def smtp_AUTH(self, arg):
        # The lines exactly as the client sent them: the command, then each answer to a
        # challenge, read through the reader the exchange uses.
        self.auth_sent = ["AUTH " + arg]
        reader = self._reader
        readline = reader.readline

        async def recorded_readline():
            line = await readline()
            self.auth_sent.append(line.decode("ascii", "replace").strip())
            return line

        reader.readline = recorded_readline
        try:
            return await super().smtp_AUTH(arg)
        finally:
            del reader.readline
            for line in self.auth_sent:
                self.recorder.write("auth_sent", line)

    async def smtp_STARTTLS(self, arg):
        self.recorder.write("starttls")
        return await super().smtp_STARTTLS(arg)


def make_certificate(directory):
    cert = os.path.join(directory, "cert.pem")
    key = os.path.join(directory, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def main():
    end_with_parent()
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--user", default="12345")
    parser.add_argument("--password", default="secretcode")
    parser.add_argument("--refuse", default="")
    parser.add_argument("--no-starttls", action="store_true")
    parser.add_argument("--mechanism", choices=["PLAIN", "LOGIN"])
    parser.add_argument("--echo-auth", action="store_true")
    args = parser.parse_args()
    # AUTH is offered without TLS on purpose: the client must refuse to use it.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)

    recorder = Recorder(os.path.join(args.dir, "record.txt"))
    tls = None if args.no_starttls else make_certificate(args.dir)

    def authenticate(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        recorder.write("auth", login)
        ok = login == args.user and password == args.password
        recorder.write("login_ok" if ok else "login_failed", login)
        return AuthResult(success=ok, handled=False)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    handler = Handler(recorder, args.refuse, args.echo_auth)
    others = {"PLAIN": ["LOGIN"], "LOGIN": ["PLAIN"], None: []}[args.mechanism]

    def factory():
        return RecordingSMTP(recorder, handler, tls_context=tls, authenticator=authenticate,
                             auth_required=True, auth_require_tls=False,
                             auth_exclude_mechanism=others, loop=loop)

    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
