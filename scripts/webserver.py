#!/usr/bin/env python3
"""webserver.py — serves the web build: the site's files with the headers its threads need
(cross-origin isolation) and the right types, on the loopback address only. The web tests use
it as a module, with a folder of scripts beside the site and a second server that takes the
page's reports.

    python3 scripts/webserver.py --root build/web/site [--port 8080]
"""
import argparse
import functools
import http.server
import json
import os
import sys
import threading
from pathlib import Path
from urllib.parse import parse_qs, urlparse

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".html": "text/html; charset=utf-8",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files; `mounts` maps a first path step ("scripts") to another folder."""
    mounts = {}
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)

    def translate_path(self, path):
        parts = urlparse(path).path.lstrip("/").split("/", 1)
        if parts[0] in self.mounts:
            rest = parts[1] if len(parts) > 1 else ""
            # The standard translation (no "..", no absolute paths) inside the mounted folder.
            inner = http.server.SimpleHTTPRequestHandler.translate_path(self, "/" + rest)
            return os.path.join(self.mounts[parts[0]], os.path.relpath(inner, self.directory))
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


class Reports:
    """What pages sent: every report by run and kind, and a way to wait for one."""
    def __init__(self):
        self.lock = threading.Condition()
        self.items = {}

    def put(self, run, kind, body):
        with self.lock:
            self.items.setdefault(run, {})[kind] = body
            self.lock.notify_all()

    def wait(self, run, kind, timeout):
        """The report, or None once `timeout` seconds passed without it."""
        with self.lock:
            self.lock.wait_for(lambda: kind in self.items.get(run, {}), timeout)
            return self.items.get(run, {}).get(kind)

    def get(self, run, kind):
        with self.lock:
            return self.items.get(run, {}).get(kind)


class ReportHandler(http.server.BaseHTTPRequestHandler):
    reports = None
    limit = 64 << 20

    def cors(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Methods", "POST, OPTIONS")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")
        self.send_header("Cross-Origin-Resource-Policy", "cross-origin")

    def do_OPTIONS(self):
        self.send_response(204)
        self.cors()
        self.end_headers()

    def do_POST(self):
        url = urlparse(self.path)
        kind = url.path.strip("/")
        run = parse_qs(url.query).get("run", [""])[0]
        length = int(self.headers.get("Content-Length") or 0)
        if not kind or length > self.limit:
            self.send_response(400)
            self.cors()
            self.end_headers()
            return
        try:
            body = json.loads(self.rfile.read(length) or b"null")
        except ValueError:
            body = {"unreadable": True}
        self.reports.put(run, kind, body)
        self.send_response(204)
        self.cors()
        self.end_headers()

    def log_message(self, fmt, *args):
        pass


def site_server(root, port, mounts=None, verbose=False):
    handler = functools.partial(type("Site", (SiteHandler,), {"mounts": dict(mounts or {})}), directory=str(root))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
    server.daemon_threads = True
    return server


def report_server(port=0):
    reports = Reports()
    handler = type("Report", (ReportHandler,), {"reports": reports})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    return server, reports


def serve_in_background(server):
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    return thread


def main():
    parser = argparse.ArgumentParser(description="Serves the web build of Propbox on 127.0.0.1.")
    parser.add_argument("--root", required=True, help="the site folder (build/web/site)")
    parser.add_argument("--port", default="8080", help="the port (default 8080)")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    args = parser.parse_args()
    if not args.port.isdigit() or not 1 <= int(args.port) <= 65535:
        print(f"webserver: --port expects a whole number from 1 to 65535, not '{args.port}'", file=sys.stderr)
        return 2
    root = Path(args.root)
    if not (root / "index.html").is_file():
        print(f"webserver: {root} holds no web build (no index.html); run scripts/web-build", file=sys.stderr)
        return 1
    try:
        server = site_server(root, int(args.port), verbose=args.verbose)
    except OSError as e:
        print(f"webserver: cannot listen on 127.0.0.1:{args.port} ({e.strerror})", file=sys.stderr)
        return 1
    print(f"Propbox is served at http://127.0.0.1:{args.port}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
