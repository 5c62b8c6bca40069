#!/usr/bin/env python3
"""Serves a folder (the web edition: build-web/web by default) on 127.0.0.1 only.

    tools/web/serve.py [--root DIR] [--port PORT]

Then open http://127.0.0.1:PORT/index.html?app=<program>. Port 0 picks a free
port; the first line printed is the address. .wasm is served as
application/wasm so browsers compile it while it downloads; nothing is cached.
A file with a precompressed NAME.gz beside it (tools/web/package.py) is sent
as that .gz with "Content-Encoding: gzip" to browsers that accept gzip.
Pictures are sent with "Access-Control-Allow-Origin: *", so a page served from
another port can fetch them (the sample native ads' pictures:
tools/web/serve.py --root content/images --port 8765).
"""
import argparse
import functools
import http.server
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: the page's files come over one or two connections instead of
    # a new connection each (every answer carries its Content-Length).
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path) or not os.path.isfile(packed):
            return super().send_head()
        try:
            body = open(packed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        if self.guess_type(self.translate_path(self.path)).startswith("image/"):
            self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("serve: " + (format % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(REPO, "build-web", "web"))
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    if not os.path.isdir(options.root):
        sys.exit(f"serve: no folder {options.root} (build it with tools/web/build.sh)")
    handler = functools.partial(Handler, directory=options.root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/index.html", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
