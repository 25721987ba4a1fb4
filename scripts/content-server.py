#!/usr/bin/env python3
"""Serve machine content packages to the game, for development.

    scripts/content-server.py PACKAGES [--port 8000] [--bind 127.0.0.1] [--platform Linux]
    reelwright --content-server http://127.0.0.1:8000

PACKAGES is a folder of package files named by the machine's name in lower case
(new1vamotheelfoftherose). A package is a tar archive of manifest.json and the machine's resources:

    cd made && tar -cf ../PACKAGES/new1vamotheelfoftherose manifest.json CardTypeData/New1Vamo

with manifest.json {"machine": "New1VamoTheElfOfTheRose", "version": 1, "files": ["CardTypeData/New1Vamo"]}.
The server answers /AssetBundles/<platform>/<name> with the file and /AssetBundles/<platform>/index.json
with the list the game checks every download against: [{"name", "size", "sha256"}], made afresh on each
request, so a package dropped into the folder is offered at once.
"""
import argparse
import hashlib
import http.server
import json
import os
import re

NAME = re.compile(r"^[a-z0-9]+$")


def index_of(folder):
    rows = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if NAME.match(name) and os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                data = f.read()
            rows.append({"name": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()})
    return json.dumps(rows, indent=1).encode()


def main():
    parser = argparse.ArgumentParser(description="Serve machine content packages to the game.")
    parser.add_argument("packages", help="folder of package files named by machine in lower case")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default: this machine only)")
    parser.add_argument("--platform", default="Linux", help="the game's platform folder (default: Linux)")
    args = parser.parse_args()
    folder = os.path.abspath(args.packages)
    prefix = "/AssetBundles/" + args.platform + "/"

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            name = self.path[len(prefix):] if self.path.startswith(prefix) else None
            if name == "index.json":
                self.answer(200, index_of(folder), "application/json")
            elif name and NAME.match(name) and os.path.isfile(os.path.join(folder, name)):
                with open(os.path.join(folder, name), "rb") as f:
                    self.answer(200, f.read(), "application/octet-stream")
            else:
                self.answer(404, b"no such package\n", "text/plain")

        def answer(self, status, body, kind):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    print(f"Serving {folder} at http://{args.bind}:{server.server_address[1]}{prefix}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
