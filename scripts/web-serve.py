#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1: web-serve.py SITE PORT (0 takes a free port).

Sends the headers the game's threads need (cross-origin isolation), the compressed copy of
a file (FILE.gz) to browsers that take gzip, and nothing from outside SITE. Prints the
address on its first line once it listens."""
import http.server
import os
import sys

site = os.path.realpath(sys.argv[1])
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8030
types = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=site, **kwargs)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        real = os.path.realpath(path)
        if not (real == site or real.startswith(site + os.sep)) or not os.path.isfile(real):
            self.send_error(404)
            return
        packed = real + ".gz"
        use_gzip = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed)
        body_path = packed if use_gzip else real
        size = os.path.getsize(body_path)
        self.send_response(200)
        self.send_header("Content-Type", types.get(os.path.splitext(real)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if use_gzip:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        with open(body_path, "rb") as f:
            self.copyfile(f, self.wfile)

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
