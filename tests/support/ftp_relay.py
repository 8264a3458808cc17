"""A relay on 127.0.0.1 between a client and an FTP server in clear: it
carries the control connection as it is, and the data connections too, by
giving the client its own port in every passive answer (229, 227). Each
data connection is made to the server once the client has said what it is
for, from 127.0.0.1 as the control connection is, or, for the stores the
script names, from 127.0.0.2: a server that takes data connections only
from the control connection's address (vsftpd's pasv_promiscuous=NO, its
default) then refuses them itself ("425 Security: Bad IP connecting."),
after it has taken the store and opened the file. Everything stays on
loopback. It reads the control connection by lines, so a login the server
encrypts (AUTH taken) cannot go through it.

Usage: ftp_relay.py FOLDER SERVER_PORT [stray-page-stores=N]. With
"stray-page-stores=N" the first N stores over a name that is not a
temporary (one that does not end in ".zbpart") come from 127.0.0.2. Writes
FOLDER/port once it listens, and a line to FOLDER/data.log for each data
connection it makes to the server, as it starts: "VERB NAME from ADDRESS".
"""
import os
import re
import socket
import sys
import threading

from peer_lifetime import peer_folder
from peer_serving import serve_connections

folder = peer_folder()
server_port = int(sys.argv[2])
stray_stores = 0
for word in sys.argv[3:]:
    if word.startswith("stray-page-stores="):
        stray_stores = int(word.split("=", 1)[1])
strayed = [0]
counting = threading.Lock()
DATA_VERBS = {"STOR", "APPE", "STOU", "RETR", "LIST", "NLST", "MLSD"}
# Long enough for any busy machine: a client that never comes leaves a thread behind, no more.
PATIENCE = 300


def note(line):
    with counting:
        with open(os.path.join(folder, "data.log"), "a") as f:
            f.write(line + "\n")


def source_for(verb, name):
    """The address the data connection for `verb name` comes from."""
    with counting:
        if verb == "STOR" and not name.endswith(".zbpart") and strayed[0] < stray_stores:
            strayed[0] += 1
            return "127.0.0.2"
    return "127.0.0.1"


def pump(source, sink):
    """Bytes from `source` to `sink` until `source` ends; then ends `sink`'s writing."""
    try:
        while True:
            piece = source.recv(65536)
            if not piece:
                break
            sink.sendall(piece)
    except OSError:
        pass
    try:
        sink.shutdown(socket.SHUT_WR)
    except OSError:
        pass


def join(a, b):
    """Carries both ways between `a` and `b`, then closes both."""
    other = threading.Thread(target=pump, args=(b, a), daemon=True)
    other.start()
    pump(a, b)
    other.join()
    a.close()
    b.close()


class Passage:
    """One data connection: the client's end, taken on a port of the relay's
    own, joined to the server's passive port once the command it is for
    says from which address."""

    def __init__(self, server_data_port):
        self.server_data_port = server_data_port
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.listener.settimeout(PATIENCE)
        self.port = self.listener.getsockname()[1]
        self.command = None
        self.decided = threading.Event()
        threading.Thread(target=self._carry, daemon=True).start()

    def decide(self, verb, name):
        self.command = (verb, name)
        self.decided.set()

    def _carry(self):
        try:
            client, _ = self.listener.accept()
        except OSError:
            return
        finally:
            self.listener.close()
        if not self.decided.wait(PATIENCE):
            client.close()
            return
        verb, name = self.command
        source = source_for(verb, name)
        # Noted before the server can see it, so a test that has the server's answer finds it.
        note("%s %s from %s" % (verb, name, source))
        server = socket.socket()
        try:
            server.bind((source, 0))
            server.connect(("127.0.0.1", self.server_data_port))
        except OSError:
            server.close()
            client.close()
            return
        join(client, server)


EPSV = re.compile(rb"^229 (.*)\(\|\|\|(\d+)\|\)(.*)$", re.S)
PASV = re.compile(rb"^227 (.*)\((\d+),(\d+),(\d+),(\d+),(\d+),(\d+)\)(.*)$", re.S)


def serve(client, number):
    try:
        server = socket.create_connection(("127.0.0.1", server_port), source_address=("127.0.0.1", 0))
    except OSError:
        client.close()  # the client sees the server gone, as it would without the relay
        return
    passages = []
    lock = threading.Lock()

    def answers():
        # The server's answers, a passive one given the relay's own port.
        reader = server.makefile("rb")
        try:
            for line in reader:
                epsv, pasv = EPSV.match(line), PASV.match(line)
                if epsv or pasv:
                    data_port = int(epsv.group(2)) if epsv else int(pasv.group(6)) * 256 + int(pasv.group(7))
                    passage = Passage(data_port)
                    with lock:
                        passages.append(passage)
                    if epsv:
                        line = b"229 %s(|||%d|)%s" % (epsv.group(1), passage.port, epsv.group(3))
                    else:
                        line = b"227 %s(127,0,0,1,%d,%d)%s" % (pasv.group(1), passage.port // 256,
                                                              passage.port % 256, pasv.group(8))
                client.sendall(line)
        except OSError:
            pass
        try:
            client.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    answering = threading.Thread(target=answers, daemon=True)
    answering.start()
    reader = client.makefile("rb")
    try:
        for line in reader:
            words = line.decode("latin-1").rstrip("\r\n").split(" ", 1)
            verb = words[0].upper()
            if verb in DATA_VERBS:
                with lock:
                    waiting = [p for p in passages if not p.decided.is_set()]
                if waiting:
                    waiting[-1].decide(verb, words[1] if len(words) > 1 else "")
            server.sendall(line)
    except OSError:
        pass
    try:
        server.shutdown(socket.SHUT_WR)
    except OSError:
        pass
    answering.join()
    client.close()
    server.close()


serve_connections(folder, serve)
