"""An FTP party on 127.0.0.1 for the tests of stores that fail: it takes AUTH
with a real TLS handshake on the control connection (the certificate in
FOLDER/cert.pem, python3-openssl) and on the data connections after
"PROT P", and keeps files, renames and deletions in FOLDER/root as a server does.

Usage: ftp_party.py FOLDER MODE [CODE]. Logs every command, one a line as
"CONNECTION COMMAND", to FOLDER/commands.log; writes FOLDER/port once it
listens. Any login is taken.

MODE "first-then-CODE": the first connection stores its first file, and
answers every later store with CODE ("522", "425", "426" once the file has come,
or "close": the control connection closed); every later
connection refuses AUTH (500) and would take a login in clear.
MODE "refuse-CODE": every store is answered with CODE, on every connection.
MODE "no-rename-over": a rename onto a file that exists is refused (550).
"""
import os
import socket
import ssl
import sys

from peer_certificate import write_certificate
from peer_lifetime import peer_folder
from peer_serving import command_log, serve_connections

folder = peer_folder()
mode = sys.argv[2]
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
write_certificate(folder, 1, "Zembrook test party")
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem"))
log = command_log(folder)


def serve(conn, number):
    cwd = [root]

    def inside(argument):
        return os.path.join(cwd[0], os.path.basename(argument))

    reader = conn.makefile("rb")
    channel = [conn]

    def say(text):
        channel[0].sendall((text + "\r\n").encode())

    say("220 test party ready")
    passive = None
    stores = 0
    rename_from = None
    protect = False
    while True:
        line = reader.readline()
        if not line:
            break
        command = line.rstrip(b"\r\n").decode("utf-8", "surrogateescape")
        verb, _, argument = command.partition(" ")
        verb = verb.upper()
        log(number, command)
        if verb == "AUTH":
            if mode.startswith("first-then-") and number > 1:
                say("500 AUTH not understood.")
                continue
            say("234 Proceed with negotiation.")
            channel[0] = tls.wrap_socket(conn, server_side=True)
            reader = channel[0].makefile("rb")
        elif verb == "USER":
            say("331 Password please.")
        elif verb == "PASS":
            say("230 Logged in.")
        elif verb == "PWD":
            say('257 "/" is the current directory.')
        elif verb == "PROT":
            protect = argument.upper() == "P"
            say("200 PROT now %s." % ("Private" if protect else "Clear"))
        elif verb == "CWD":
            target = os.path.join(root, argument.strip("/")) if argument.strip("/") else root
            if os.path.isdir(target):
                cwd[0] = target
                say("250 Directory successfully changed.")
            else:
                say("550 Failed to change directory.")
        elif verb in ("TYPE", "PBSZ"):
            say("200 OK.")
        elif verb == "EPSV":
            passive = socket.socket()
            passive.bind(("127.0.0.1", 0))
            passive.listen(1)
            say("229 Entering Extended Passive Mode (|||%d|)" % passive.getsockname()[1])
        elif verb == "STOR" and passive:
            stores += 1
            code = None
            if mode.startswith("refuse-"):
                code = mode[len("refuse-"):]
            elif mode.startswith("first-then-") and not (number == 1 and stores == 1):
                code = mode[len("first-then-"):]
            if code == "close":
                break
            data, _ = passive.accept()
            passive.close()
            passive = None
            if code in ("522", "425"):
                if code == "522" and protect:
                    # As vsftpd: the handshake, then the refusal of a session not resumed.
                    try:
                        tls.wrap_socket(data, server_side=True).close()
                    except (OSError, ssl.SSLError):
                        pass
                data.close()
                say("522 SSL connection failed: session reuse required" if code == "522"
                    else "425 Security: Bad IP connecting.")
                continue
            say("150 Ok to send data.")
            if protect:
                data = tls.wrap_socket(data, server_side=True)
            with open(inside(argument), "wb") as f:
                while True:
                    chunk = data.recv(65536)
                    if not chunk:
                        break
                    f.write(chunk)
            data.close()
            say("426 Failure reading network stream." if code == "426" else "226 Transfer complete.")
        elif verb == "DELE":
            try:
                os.remove(inside(argument))
                say("250 Delete operation successful.")
            except OSError:
                say("550 Delete operation failed.")
        elif verb == "RNFR":
            rename_from = inside(argument) if os.path.exists(inside(argument)) else None
            say("350 Ready for RNTO." if rename_from else "550 RNFR command failed.")
        elif verb == "RNTO":
            target = inside(argument)
            if not rename_from or (mode == "no-rename-over" and os.path.exists(target)):
                say("550 Rename failed.")
            else:
                os.rename(rename_from, target)
                say("250 Rename successful.")
            rename_from = None
        elif verb == "QUIT":
            say("221 Goodbye.")
            break
        else:
            say("502 Command not implemented.")
    channel[0].close()


serve_connections(folder, serve)
