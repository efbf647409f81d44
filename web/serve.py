#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 (scripts/web). Every file is revalidated on each
visit, so the browser keeps its copy of the large ones and fetches them again only once they
change; a file with a .br (Brotli) or .gz beside it goes compressed to browsers that take
that, Brotli first. (A static host does the same with its own settings: send the .br or .gz
file with "Content-Encoding: br" or "gzip" and the original's type; the loading bar counts
best with "X-Unpacked-Length", the original's size.)"""
import argparse
import functools
import http.server
import os


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    # What each compressed form is called beside the original, the best first.
    PACKED = [("br", ".br"), ("gzip", ".gz")]

    def send_head(self):
        path = self.translate_path(self.path)
        taken = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in self.PACKED:
            if encoding in taken and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_packed(path, path + suffix, encoding)
        return super().send_head()

    def send_packed(self, path, packed, encoding):
        stat = os.stat(packed)
        since = self.headers.get("If-Modified-Since")
        modified = self.date_time_string(int(stat.st_mtime))
        if since == modified:
            self.send_response(304)
            self.end_headers()
            return None
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        # What arrives once unpacked, for the page's loading bar.
        self.send_header("X-Unpacked-Length", str(os.stat(path).st_size))
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if os.environ.get("CAMPUS_WEB_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
