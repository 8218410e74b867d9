#!/usr/bin/env python3
"""Serves the web build (make serve-web).

    tools/web/serve.py [--dir build-web] [--port 8080] [--lan] [--cert FILE --key FILE]

Loopback only unless --lan (every interface, so a phone on the same network can open it;
the addresses to type are printed). Sends each file with its content type, the .br or .gz
copy beside it when the browser accepts that encoding (Vary: Accept-Encoding), an ETag,
and Cache-Control: no-cache, so a browser revalidates (304) instead of fetching again;
the service worker keeps the files for offline starts. No directory listings, only GET
and HEAD. Browsers give service workers, device motion and some full-screen features
only to secure pages: localhost counts as one; a phone on the network needs --cert/--key.
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import socket
import ssl
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings a request's Accept-Encoding allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        name = fields[0].strip().lower()
        q = 1.0
        for f in fields[1:]:
            f = f.strip()
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name)
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "HordaServe"
    protocol_version = "HTTP/1.1"  # keep-alive: the page fetches several files
    root = "."

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def resolve(self):
        """The file a request names inside the root, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") or p.startswith(".") for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        root = os.path.realpath(self.root)
        if os.path.commonpath([full, root]) != root or not os.path.isfile(full):
            return None
        return full

    def do_HEAD(self):
        self.respond(head=True)

    def do_GET(self):
        self.respond(head=False)

    def respond(self, head):
        path = self.resolve()
        if path is None:
            self.send_error(404, "Not found")
            return
        kind = TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")
        send, coding = path, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, ext in ENCODINGS:
            if name in accepted and os.path.isfile(path + ext) and \
                    os.path.getmtime(path + ext) >= os.path.getmtime(path):
                send, coding = path + ext, name
                break
        st = os.stat(send)
        etag = '"%s"' % hashlib.sha1(("%s|%d|%d" % (send, st.st_size, st.st_mtime_ns)).encode()).hexdigest()[:20]
        if etag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(st.st_size))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if os.path.basename(path) == "sw.js":
            self.send_header("Service-Worker-Allowed", "/")
        self.end_headers()
        if head:
            return
        with open(send, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)


def lan_addresses():
    out = set()
    try:
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.connect(("192.0.2.1", 9))  # no packet is sent: picks the outgoing interface
        out.add(s.getsockname()[0])
        s.close()
    except OSError:
        pass
    return sorted(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--dir", default="build-web", help="the folder to serve (default build-web)")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--lan", action="store_true", help="listen on every interface (phones on the network)")
    ap.add_argument("--cert", help="TLS certificate (PEM) for https")
    ap.add_argument("--key", help="its private key (PEM)")
    ap.add_argument("--verbose", action="store_true", help="log every request")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.dir, "index.html")):
        sys.exit("serve: %s has no index.html (make web builds it)" % a.dir)
    if bool(a.cert) != bool(a.key):
        sys.exit("serve: --cert and --key go together")
    Handler.root = a.dir
    host = "0.0.0.0" if a.lan else "127.0.0.1"
    httpd = http.server.ThreadingHTTPServer((host, a.port), Handler)
    httpd.verbose = a.verbose
    scheme = "http"
    if a.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(a.cert, a.key)
        httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
        scheme = "https"
    port = httpd.server_address[1]
    print("serving %s at %s://127.0.0.1:%d/" % (a.dir, scheme, port), flush=True)
    if a.lan:
        for ip in lan_addresses():
            print("  on the network: %s://%s:%d/" % (scheme, ip, port), flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
