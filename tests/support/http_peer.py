"""A small web server on 127.0.0.1 for the transfer tests: records each
request and answers the replies the test scripted.

Usage: http_peer.py FOLDER. Writes FOLDER/port once it listens. Each request
is appended to FOLDER/requests.jsonl as {"method", "path", "headers": [[k, v]],
"body_b64"}. Replies come in order from FOLDER/replies.json (a list, re-read
on every request); when it is used up every request gets 200 "<ZBRC=0>".
A reply: {"status": 200, "body": latin-1 text or "body_b64", "headers":
[[k, v]], "length": "auto" | "none" (no Content-Length, the connection is
closed after the body) | a number announced whatever the body holds (the
connection is closed after the body), "delay": seconds before answering,
"trickle_ms": pause between pieces of "piece" bytes, "repeat": the body
sent that many times over}.
FOLDER/routes.json (optional, re-read on every request) maps a GET path, or
"Action=" + the Action field of a form post, to the reply for every such
request; a routed request leaves the ordered replies alone.
"""
import base64
import http.server
import json
import os
import re
import socketserver
import threading
import time

from peer_lifetime import peer_folder
from peer_serving import write_port

folder = peer_folder()
lock = threading.Lock()
served = [0]


def next_reply():
    with lock:
        index = served[0]
        served[0] += 1
    try:
        with open(os.path.join(folder, "replies.json"), encoding="utf-8") as f:
            replies = json.load(f)
    except (OSError, ValueError):
        replies = []
    return replies[index] if index < len(replies) else {}


def routed_reply(path, body):
    try:
        with open(os.path.join(folder, "routes.json"), encoding="utf-8") as f:
            routes = json.load(f)
    except (OSError, ValueError):
        return None
    if path in routes:
        return routes[path]
    action = re.search(rb"(?:^|&)Action=([^&]*)", body)
    if action:
        return routes.get("Action=" + action.group(1).decode("latin-1"))
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        entry = {"method": self.command, "path": self.path,
                 "headers": [[k, v] for k, v in self.headers.items()],
                 "body_b64": base64.b64encode(body).decode("ascii")}
        with lock:
            with open(os.path.join(folder, "requests.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")
        reply = routed_reply(self.path, body)
        if reply is None:
            reply = next_reply()
        if "body_b64" in reply:
            data = base64.b64decode(reply["body_b64"])
        else:
            data = reply.get("body", "<ZBRC=0>").encode("latin-1")
        data = data * reply.get("repeat", 1)
        time.sleep(reply.get("delay", 0))
        self.send_response(reply.get("status", 200))
        for k, v in reply.get("headers", []):
            self.send_header(k, v)
        length = reply.get("length", "auto")
        if length == "auto":
            self.send_header("Content-Length", str(len(data)))
        else:
            if length != "none":
                self.send_header("Content-Length", str(length))
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        piece = reply.get("piece", 0) or len(data) or 1
        for at in range(0, len(data), piece):
            self.wfile.write(data[at:at + piece])
            self.wfile.flush()
            if reply.get("trickle_ms"):
                time.sleep(reply["trickle_ms"] / 1000.0)

    do_GET = do_POST = do_PUT = do_HEAD = handle_any


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


server = Server(("127.0.0.1", 0), Handler)
write_port(folder, server.server_address[1])
server.serve_forever()
