#!/usr/bin/env python3
"""A small update server for the tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens. Paths:
  /api/updates  POST: answers from the offers given with --offer KEY=VERSION (an app key and the
                hexadecimal or decimal version text to offer); unknown keys get the sent version
  /echo         the request line, headers and body (hex) as JSON
  /pieces       a JSON reply sent in many small pieces
  /big          a reply of 300,000 bytes
  /never...     accepts and never answers (until the client goes away or 60 s passed)
  /error        status 500
  /redirect     status 302 to /echo
  /notjson      a reply that is not JSON
  /partial      JSON that lacks members
"""
import argparse
import json
import ssl
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    offers = {}

    def log_message(self, *args):
        pass

    def body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n else b""

    def send(self, code, data, ctype="application/json"):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def handle_any(self):
        path = self.path.split("?")[0]
        raw = self.body()
        if path.startswith("/never"):
            for _ in range(600):
                time.sleep(0.1)
                try:
                    self.connection.settimeout(0)
                    if self.connection.recv(1, 2) == b"":  # MSG_PEEK: the client went away
                        return
                except BlockingIOError:
                    pass
                except OSError:
                    return
        elif path.endswith("/updates"):
            form = urllib.parse.parse_qs(raw.rstrip(b"\0").decode())
            key = form.get("app_key", [""])[0]
            sent = form.get("version", ["0"])[0]
            version = self.offers.get(key, sent)
            reply = {"path": "https://downloads.invalid/%s.bin" % key, "name": key,
                     "version_name": "V" + version, "version": version, "device_id": 7}
            self.send(200, json.dumps(reply).encode())
        elif path == "/echo":
            reply = {"method": self.command, "path": self.path,
                     "headers": {k.lower(): v for k, v in self.headers.items()}, "body": raw.hex()}
            self.send(200, json.dumps(reply).encode())
        elif path == "/pieces":
            data = json.dumps({"name": "pieces", "version": "0200", "padding": "x" * 4000}).encode()
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            for i in range(0, len(data), 97):
                self.wfile.write(data[i:i + 97])
                self.wfile.flush()
                time.sleep(0.002)
        elif path == "/big":
            self.send(200, b"{" + b" " * 299998 + b"}")
        elif path == "/error":
            self.send(500, b'{"name":"error","version":"ffff"}')
        elif path == "/redirect":
            self.send_response(302)
            self.send_header("Location", "/echo")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path == "/notjson":
            self.send(200, b"<html>maintenance</html>", "text/html")
        elif path == "/partial":
            self.send(200, b'{"name":"partial"}')
        else:
            self.send(404, b"{}")

    do_GET = handle_any
    do_POST = handle_any


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--offer", action="append", default=[])
    a = p.parse_args()
    Handler.offers = dict(o.split("=", 1) for o in a.offer)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if a.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(a.cert, a.key)
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    # Ends with its parent: stdin closes when the test goes away.
    import threading
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
