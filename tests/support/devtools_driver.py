#!/usr/bin/python3
"""Drives headless Chromium through its DevTools protocol for the tests.

Reads one JSON command a line on stdin and answers one JSON line on stdout.
Starts a small HTTP receiver on 127.0.0.1 (free port) that records every
POST, so a test can read what a page's form sent. Dialogs (alert, confirm,
prompt) are answered from a queue the test fills and are recorded.

Started with the browser program, the deadline of its start-up
(--program, --deadline, --limit), which the test sets, and --folder: an
empty folder the test made for everything the browser writes; the test's
process lists it, so that it goes even when the driver is killed before it
can remove it.

Commands: navigate {url}; eval {expr}; answers {list: [{accept, text}]};
dialogs; click {selector, index}; posts; wait_post {timeout}; screenshot
{path}; quit.
"""
import ctypes
import argparse
import http.client
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

try:
    import websocket
except ImportError:
    print(json.dumps({"ok": False, "error": "python3-websocket is not installed (Debian package python3-websocket)"}),
          flush=True)
    sys.exit(1)

POSTS = []
POSTS_LOCK = threading.Lock()


class Receiver(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with POSTS_LOCK:
            POSTS.append({"path": self.path, "type": self.headers.get("Content-Type", ""),
                          "body": body.decode("latin-1")})
        reply = b"<html><body>received</body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def do_GET(self):
        self.send_response(404)
        self.end_headers()

    def log_message(self, *args):
        pass


def monotonic():
    # The clock the test's deadline is read on.
    return time.clock_gettime(time.CLOCK_MONOTONIC)


def die_with_parent():
    # PR_SET_PDEATHSIG: the browser goes when this driver goes, however it ends.
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)


class Browser:
    def __init__(self, program, deadline, limit, folder):
        # The test's deadline on the clock both sides read (CLOCK_MONOTONIC).
        self.deadline = deadline
        self.limit = limit
        # Everything the browser writes lies in one folder of the driver's,
        # which goes with the browser: its profile, and what it puts in the
        # temporary folder (the folder of its singleton socket, which it
        # leaves behind when it is ended).
        self.folder = folder
        self.profile = os.path.join(self.folder, "profile")
        temp = os.path.join(self.folder, "tmp")
        os.mkdir(self.profile)
        os.mkdir(temp)
        # What the browser says goes into the reason it did not start.
        self.errors = tempfile.TemporaryFile()
        self.proc = None
        try:
            self.start(program, dict(os.environ, TMPDIR=temp))
        except BaseException:
            self.close()
            raise

    def start(self, program, environment):
        self.proc = subprocess.Popen(
            [program, "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
             "--no-first-run", "--no-default-browser-check", "--remote-debugging-address=127.0.0.1",
             "--remote-debugging-port=0", "--window-size=1400,1000", "--user-data-dir=" + self.profile,
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=self.errors, preexec_fn=die_with_parent, env=environment)
        # A busy machine starts the browser slowly: each step is retried
        # until the one deadline, and only then is the browser given up on.
        port = self.until_deadline("its DevTools port", self.read_port)
        page = self.until_deadline("a page", lambda: self.first_page(port))
        self.ws = self.until_deadline("its page's websocket", lambda: self.connect(page))
        self.next_id = 0
        self.answers = []
        self.dialogs = []
        self.ws.settimeout(self.left())
        try:
            self.call("Page.enable")
            self.call("Runtime.enable")
        except websocket.WebSocketException as e:
            raise RuntimeError(self.late("its page's first answers", str(e) or type(e).__name__))
        self.ws.settimeout(60)

    def left(self):
        return max(self.deadline - monotonic(), 0.1)

    def late(self, waited_for, last):
        return "chromium did not offer %s within %d s of start-up (last: %s): %s" % (
            waited_for, self.limit, last, self.said())

    def until_deadline(self, waited_for, step):
        """step() until it gives something, the browser ends, or the deadline passes."""
        last = "nothing yet"
        while True:
            if self.proc.poll() is not None:
                raise RuntimeError("chromium ended at start-up: " + self.said())
            try:
                got = step()
                if got:
                    return got
            except (OSError, ValueError, http.client.HTTPException, websocket.WebSocketException) as e:
                last = str(e) or type(e).__name__
            if monotonic() >= self.deadline:
                raise RuntimeError(self.late(waited_for, last))
            time.sleep(0.1)

    def read_port(self):
        try:
            with open(os.path.join(self.profile, "DevToolsActivePort")) as f:
                first = f.readline().strip()
        except FileNotFoundError:
            return None
        return int(first) if first else None

    def first_page(self, port):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=self.left()) as r:
            pages = [t for t in json.load(r) if t.get("type") == "page"]
        return pages[0]["webSocketDebuggerUrl"] if pages else None

    def connect(self, address):
        return websocket.create_connection(address, timeout=self.left())

    def said(self):
        self.errors.seek(0)
        said = self.errors.read().decode("utf-8", "replace")
        if len(said) > 2000:
            # Its last lines, whole.
            said = said[-2000:].partition("\n")[2]
        return said.strip()

    def handle_event(self, msg):
        method = msg.get("method")
        if method == "Page.javascriptDialogOpening":
            p = msg["params"]
            self.dialogs.append({"type": p.get("type"), "message": p.get("message"),
                                 "default": p.get("defaultPrompt", "")})
            answer = self.answers.pop(0) if self.answers else {"accept": True, "text": ""}
            self.send("Page.handleJavaScriptDialog",
                      {"accept": bool(answer.get("accept", True)), "promptText": answer.get("text", "")})

    def send(self, method, params=None):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params or {}}))
        return self.next_id

    def call(self, method, params=None):
        wanted = self.send(method, params)
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == wanted:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"].get("message")))
                return msg.get("result", {})
            if "method" in msg:
                self.handle_event(msg)

    def pump(self, seconds):
        """Handles events (dialogs) for a while."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    msg = json.loads(self.ws.recv())
                except websocket.WebSocketTimeoutException:
                    continue
                if "method" in msg:
                    self.handle_event(msg)
        finally:
            self.ws.settimeout(60)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})
        # A load event of an earlier page may still be on its way: wait for
        # this address to be loaded.
        end = time.time() + 60
        while time.time() < end:
            try:
                state = self.evaluate("location.href + ' ' + document.readyState")
            except RuntimeError:
                state = ""
            if state == url + " complete":
                return True
            self.pump(0.05)
        return False

    def evaluate(self, expr):
        r = self.call("Runtime.evaluate", {"expression": expr, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            text = d.get("exception", {}).get("description") or d.get("text")
            raise RuntimeError("script error: %s" % text)
        return r.get("result", {}).get("value")

    def settle(self):
        try:
            self.evaluate("new Promise(function (r) { setTimeout(r, 60); })")
        except RuntimeError:
            pass  # the click left the page (a form was sent)
        self.pump(0.05)

    def click(self, selector, index):
        rect = self.evaluate(
            "(function () { var e = document.querySelectorAll(%s)[%d]; if (!e) return null;"
            " e.scrollIntoView({block: 'center', inline: 'center'}); var r = e.getBoundingClientRect();"
            " return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()" % (json.dumps(selector), index))
        if rect is None:
            raise RuntimeError("no element %s[%d]" % (selector, index))
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": rect["x"], "y": rect["y"], "button": "left", "clickCount": 1})
        self.settle()

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        if self.proc:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        # The browser's helpers outlive it for a while and write into the
        # folder as they end: the folder goes only once none of them runs,
        # or a helper still ending would make it again behind the removal.
        end_processes_naming(self.folder)
        deadline = monotonic() + 10
        while os.path.exists(self.folder) and monotonic() < deadline:
            shutil.rmtree(self.folder, ignore_errors=True)
            if os.path.exists(self.folder):
                time.sleep(0.1)


def processes_naming(text):
    """The live (not zombie) processes whose command line holds text."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                line = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
            with open("/proc/%s/stat" % pid, "rb") as f:
                stat = f.read().decode("utf-8", "replace")
        except OSError:
            continue
        state = stat[stat.rfind(")") + 2:][:1]
        if text in line and state != "Z":
            found.append(int(pid))
    return found


def end_processes_naming(text):
    # Asked first, then killed; bounded, so the driver itself always ends.
    for sig, seconds in ((signal.SIGTERM, 5), (signal.SIGKILL, 10)):
        end = monotonic() + seconds
        while True:
            left = processes_naming(text)
            if not left:
                return
            for pid in left:
                try:
                    os.kill(pid, sig)
                except OSError:
                    pass
            if monotonic() > end:
                break
            time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the browser to run")
    parser.add_argument("--deadline", type=float, required=True,
                        help="CLOCK_MONOTONIC seconds by which the browser must have started")
    parser.add_argument("--limit", type=int, required=True, help="the seconds the test gave start-up")
    parser.add_argument("--folder", required=True, help="the empty folder the test made for the browser")
    args = parser.parse_args()
    # Ended from outside, the driver ends the browser on its way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Receiver)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        if not os.path.isdir(args.folder):
            raise RuntimeError("--folder must be an empty folder the test made")
        browser = Browser(args.program, args.deadline, args.limit, args.folder)
    except Exception as e:
        print(json.dumps({"ok": False, "error": str(e)}), flush=True)
        server.shutdown()
        return 1
    print(json.dumps({"ok": True, "receiver": server.server_address[1]}), flush=True)
    try:
        for line in sys.stdin:
            line = line.strip()
            if not line:
                continue
            cmd = json.loads(line)
            name = cmd.get("cmd")
            reply = {"ok": True}
            try:
                if name == "quit":
                    print(json.dumps(reply), flush=True)
                    break
                elif name == "navigate":
                    reply["ok"] = browser.navigate(cmd["url"])
                elif name == "eval":
                    reply["value"] = browser.evaluate(cmd["expr"])
                    browser.pump(0.02)
                elif name == "answers":
                    browser.answers = list(cmd.get("list", []))
                elif name == "dialogs":
                    browser.pump(0.05)
                    reply["list"] = browser.dialogs
                    browser.dialogs = []
                elif name == "click":
                    browser.click(cmd["selector"], int(cmd.get("index", 0)))
                elif name == "posts":
                    with POSTS_LOCK:
                        reply["list"] = list(POSTS)
                        POSTS.clear()
                elif name == "wait_post":
                    end = time.time() + float(cmd.get("timeout", 20))
                    while time.time() < end:
                        with POSTS_LOCK:
                            if POSTS:
                                break
                        browser.pump(0.1)
                    with POSTS_LOCK:
                        reply["list"] = list(POSTS)
                        POSTS.clear()
                elif name == "screenshot":
                    import base64
                    shot = browser.call("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True})
                    with open(cmd["path"], "wb") as f:
                        f.write(base64.b64decode(shot["data"]))
                else:
                    reply = {"ok": False, "error": "unknown command " + str(name)}
            except Exception as e:
                reply = {"ok": False, "error": str(e)}
            print(json.dumps(reply), flush=True)
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
