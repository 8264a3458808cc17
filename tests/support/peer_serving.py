"""What the test peers share: their port written once they serve, a log of
the commands they receive, a listener that serves each connection in a
thread of its own, and a server program run on a free port that ends with
its peer."""
import ctypes
import os
import signal
import socket
import subprocess
import sys
import threading
import time


def write_port(folder, port):
    # By rename: the test reads the port only once it is whole.
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(port))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))


def command_log(folder):
    """log(connection, command): one line "CONNECTION COMMAND" in
    FOLDER/commands.log, whole whichever connection's thread writes it."""
    lock = threading.Lock()

    def log(number, command):
        with lock:
            with open(os.path.join(folder, "commands.log"), "a", encoding="utf-8", errors="surrogateescape") as f:
                f.write("%d %s\n" % (number, command))

    return log


def serve_connections(folder, serve):
    """Listens on a free port of 127.0.0.1, writes it and calls
    serve(connection, number) for each client, numbered from 1; never returns."""
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    write_port(folder, listener.getsockname()[1])
    number = 0
    while True:
        client, _ = listener.accept()
        number += 1
        threading.Thread(target=serve, args=(client, number), daemon=True).start()


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def first_answer(port):
    """The first line the server on `port` says; b"" while nothing answers.
    A line can come in several pieces ("500 OOPS: " before its reason)."""
    said = b""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
            while not said.endswith(b"\n") and len(said) < 4096:
                piece = s.recv(4096)
                if not piece:
                    break
                said += piece
    except OSError:
        pass
    return said


def _die_with_parent():
    # PR_SET_PDEATHSIG: the server goes when its peer goes, however it ends.
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)


class Server:
    """A server program that a peer runs in the foreground. It ends when the
    peer is ended (SIGTERM, or the test that started the peer ending),
    whatever the peer is doing, starting it or serving; a server that answers
    anything but its greeting ends the peer with that answer on its standard
    error."""

    def __init__(self, folder, name, environment=None):
        self.folder = folder
        self.name = name
        self.environment = environment
        self.errors = os.path.join(folder, name.lower() + ".err")
        self.process = None
        self.serving = False
        signal.signal(signal.SIGTERM, self._stop)

    def start(self, command, port):
        """`command` serving on `port`, once it greets; False when it ended first."""
        with open(self.errors, "w") as errors:
            self.process = subprocess.Popen(command, stdout=errors, stderr=subprocess.STDOUT,
                                            preexec_fn=_die_with_parent, env=self.environment)
        said = b""
        while self.process.poll() is None and not said:
            said = first_answer(port)
            time.sleep(0.02)
        if said and not said.startswith(b"220"):
            # A server that cannot serve ("500 OOPS: ...") still takes connections.
            sys.stderr.write("%s answered: %s\n" % (self.name, said.decode("latin-1").strip()))
            self.end()
            sys.exit(1)
        return self.process.poll() is None

    def start_on_free_port(self, command_for):
        """Starts command_for(port) on a free port and writes that port;
        ends the peer with what the server said when it never serves."""
        for attempt in range(20):
            # A port taken in between makes the server end: another one.
            port = free_port()
            if self.start(command_for(port), port):
                write_port(self.folder, port)
                self.serving = True
                return port
        sys.stderr.write(self._said())
        sys.exit(1)

    def restart(self, command, port):
        """The server anew on the same port (one that reads its certificate once, at start)."""
        self.process.terminate()
        self.process.wait()
        if not self.start(command, port):
            sys.exit(1)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait(self):
        self.process.wait()

    def end(self):
        process = self.process
        if process and process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()

    def _said(self):
        try:
            with open(self.errors, errors="replace") as f:
                return f.read().strip()
        except OSError:
            return ""

    def _stop(self, *_):
        self.end()
        if not self.serving:
            said = self._said()
            sys.stderr.write("ended before %s greeted%s\n" % (self.name, ": " + said if said else ""))
        sys.exit(0)
