"""A scripted FTP party on 127.0.0.1 for the transfer tests: it answers as
a real server would only as far as its script goes.

Usage: scripted_ftp_peer.py FOLDER MODE. Logs every command it receives,
one a line as "CONNECTION COMMAND", to FOLDER/commands.log, stores files in
FOLDER/root and writes FOLDER/port once it listens. Any login is taken.

MODE "auth-then-break": the first connection takes AUTH (234) and then
breaks the TLS handshake; every later connection refuses AUTH and would take
the login in clear. MODE "refuse-data": plain FTP whose every store empties
the file and then refuses the connection that carries it (522), as a server
that wants the TLS session reused does. MODE "long-answer": plain FTP whose
answer to CWD runs to 400 KB (a listing of the folder's rules), past what a
client reads of one answer.
"""
import os
import socket
import sys

from peer_lifetime import peer_folder
from peer_serving import command_log, serve_connections

folder = peer_folder()
mode = sys.argv[2]
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
log = command_log(folder)


def serve(conn, number):
    reader = conn.makefile("rb")

    def say(text):
        conn.sendall((text + "\r\n").encode())

    say("220 scripted party ready")
    passive = None
    while True:
        line = reader.readline()
        if not line:
            break
        command = line.rstrip(b"\r\n").decode("utf-8", "surrogateescape")
        verb, _, argument = command.partition(" ")
        verb = verb.upper()
        log(number, command)
        if verb == "AUTH":
            if mode == "auth-then-break" and number == 1:
                say("234 AUTH TLS OK.")
                conn.recv(4096)  # the client's hello
                conn.sendall(bytes([0x15, 0x03, 0x03, 0x00, 0x02, 0x02, 0x28]))  # alert: handshake failure
                break
            say("502 AUTH not available.")
        elif verb == "USER":
            say("331 Password please.")
        elif verb == "PASS":
            say("230 Logged in.")
        elif verb == "PWD":
            say('257 "/" is the current directory.')
        elif verb == "CWD" and mode == "long-answer":
            rule = "250-Files in this folder are kept for 30 days.\r\n"
            conn.sendall((rule * (400 * 1024 // len(rule)) + "250 Directory changed.\r\n").encode())
        elif verb in ("CWD", "TYPE", "PBSZ", "PROT", "MODE", "STRU"):
            say("200 OK.")
        elif verb == "EPSV":
            passive = socket.socket()
            passive.bind(("127.0.0.1", 0))
            passive.listen(1)
            say("229 Entering Extended Passive Mode (|||%d|)" % passive.getsockname()[1])
        elif verb == "STOR" and passive:
            name = os.path.join(root, os.path.basename(argument))
            open(name, "wb").close()
            data, _ = passive.accept()
            passive.close()
            passive = None
            if mode == "refuse-data":
                data.close()
                say("522 SSL connection failed: session reuse required")
                continue
            say("150 Ok to send data.")
            with open(name, "wb") as f:
                while True:
                    chunk = data.recv(65536)
                    if not chunk:
                        break
                    f.write(chunk)
            data.close()
            say("226 Transfer complete.")
        elif verb == "QUIT":
            say("221 Goodbye.")
            break
        else:
            say("502 Command not implemented.")
    conn.close()


serve_connections(folder, serve)
