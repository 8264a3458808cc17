"""An FTP party on 127.0.0.1 for the tests of stores that fail: it takes AUTH
with a real TLS handshake on the control connection (the certificate in
FOLDER/cert.pem, python3-openssl) and on the data connections after
"PROT P", and keeps files, renames and deletions in FOLDER/root as a server does.

Usage: ftp_party.py FOLDER MODE [plain] [no-VERB...] [cut-pages-only]
[then-421|then-530]. Logs every
command, one a line as "CONNECTION COMMAND", to FOLDER/commands.log; writes
FOLDER/port once it listens. Any login is taken. It answers SIZE, STAT of a
file (a listing line with the file's mode and size), RETR and SITE CHMOD as
servers do. With "plain" it refuses AUTH (500) and every connection stays in
clear; with "no-size", "no-stat", "no-rnfr" it refuses that command (550).
With "cut-pages-only" a cut (below) spares temporaries (".zbpart"). With
"then-421" every connection after the first is greeted with 421, with
"then-530" every login after the first is refused (530).

MODE "first-then-CODE": the first connection stores its first file, and
answers every later store with CODE ("522", "425", "426" once the file has come,
or "close": the control connection closed); every later
connection refuses AUTH (500) and would take a login in clear.
MODE "refuse-CODE": every store is answered with CODE, on every connection.
MODE "no-rename-over": a rename onto a file that exists is refused (550).
MODE "cut-fin-N" / "cut-reset-N": a store keeps the first N bytes and answers
226 as a server does that read an early end of the data stream; the rest is
read and dropped (the client saw its stream end normally), or the data
connection is reset at once.
MODE "cut-once-fin-N" / "cut-once-reset-N": only the first store longer than
N is cut.
MODE "close-idle": the first connection closes itself after its first rename
(the login left idle is gone when the next file comes); every later
connection refuses AUTH (500) and would take a login in clear.
MODE "no-room": a store under a name that is not there yet fails with 451
once the data has come (no room for a second copy); stores over a file that
exists are taken.
MODE "no-new-names": a store or a rename onto a name that is not there yet
is refused (553), and so is a deletion: a folder that is not writable whose
files are.
"""
import os
import socket
import ssl
import stat
import struct
import sys

from peer_certificate import write_certificate
from peer_lifetime import peer_folder
from peer_serving import command_log, serve_connections

folder = peer_folder()
mode = sys.argv[2]
plain = "plain" in sys.argv[3:]
refused = {word[len("no-"):].upper() for word in sys.argv[3:] if word.startswith("no-")}
cut = None
if mode.startswith("cut-"):
    *_, how, size = mode.split("-")
    cut = (how, int(size))
cuts = [0]
words = sys.argv[3:]
pages_only = "cut-pages-only" in words
later = next((w[len("then-"):] for w in words if w.startswith("then-")), None)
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

    if later == "421" and number > 1:
        say("421 Too many connections (1) from this IP")
        channel[0].close()
        return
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
        if verb in refused and (verb != "STAT" or argument):
            say("550 Permission denied.")
        elif verb == "AUTH":
            if plain or (mode in ("close-idle",) and number > 1):
                say("500 AUTH not understood.")
                continue
            if mode.startswith("first-then-") and number > 1:
                say("500 AUTH not understood.")
                continue
            say("234 Proceed with negotiation.")
            channel[0] = tls.wrap_socket(conn, server_side=True)
            reader = channel[0].makefile("rb")
        elif verb == "USER":
            say("331 Password please.")
        elif verb == "PASS":
            say("530 Login incorrect." if later == "530" and number > 1 else "230 Logged in.")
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
            if passive:
                passive.close()
            passive = socket.socket()
            passive.bind(("127.0.0.1", 0))
            passive.listen(1)
            say("229 Entering Extended Passive Mode (|||%d|)" % passive.getsockname()[1])
        elif verb == "SIZE":
            try:
                say("213 %d" % os.path.getsize(inside(argument)))
            except OSError:
                say("550 Could not get file size.")
        elif verb == "STAT" and argument:
            path = inside(argument)
            if os.path.isfile(path):
                info = os.stat(path)
                say("213-Status follows:\r\n%s 1 zb zb %d Dec 17 05:00 %s\r\n213 End of status"
                    % (stat.filemode(info.st_mode), info.st_size, os.path.basename(path)))
            else:
                say("213-Status follows:\r\n213 End of status")
        elif verb == "SITE" and argument.upper().startswith("CHMOD "):
            _, mode_text, name = argument.split(" ", 2)
            try:
                os.chmod(inside(name), int(mode_text, 8))
                say("200 SITE CHMOD command ok.")
            except (OSError, ValueError):
                say("550 SITE CHMOD command failed.")
        elif verb == "STOR" and passive:
            stores += 1
            code = None
            if mode.startswith("refuse-"):
                code = mode[len("refuse-"):]
            elif mode.startswith("first-then-") and not (number == 1 and stores == 1):
                code = mode[len("first-then-"):]
            if code == "close":
                break
            if mode == "no-new-names" and not os.path.exists(inside(argument)):
                # As vsftpd: the name is refused before the file's connection
                # is taken, and the passive port stays until the next one.
                say("553 Could not create file.")
                continue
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
            existed = os.path.exists(inside(argument))
            say("150 Ok to send data.")
            if protect:
                data = tls.wrap_socket(data, server_side=True)
            kept = 0
            with open(inside(argument), "wb") as f:
                while True:
                    try:
                        chunk = data.recv(65536)
                    except (OSError, ssl.SSLError):
                        break
                    if not chunk:
                        break
                    spared = pages_only and argument.endswith(".zbpart")
                    if cut and not spared and kept + len(chunk) > cut[1] and not (
                            mode.startswith("cut-once-") and cuts[0]):
                        cuts[0] += 1
                        f.write(chunk[:cut[1] - kept])
                        if cut[0] == "reset":
                            data.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                            break
                        try:
                            while data.recv(65536):
                                pass
                        except (OSError, ssl.SSLError):
                            pass
                        break
                    f.write(chunk)
                    kept += len(chunk)
            data.close()
            if mode == "no-room" and not existed:
                say("451 Failure writing to local file.")
                continue
            say("426 Failure reading network stream." if code == "426" else "226 Transfer complete.")
        elif verb == "RETR" and passive:
            path = inside(argument)
            if not os.path.isfile(path):
                say("550 Failed to open file.")
                continue
            data, _ = passive.accept()
            passive.close()
            passive = None
            say("150 Opening BINARY mode data connection.")
            if protect:
                data = tls.wrap_socket(data, server_side=True)
            with open(path, "rb") as f:
                data.sendall(f.read())
            if protect:
                # The end of the file is said in TLS (close_notify) as servers do.
                data.settimeout(10)
                try:
                    data = data.unwrap()
                except (OSError, ssl.SSLError):
                    pass
            data.close()
            say("226 Transfer complete.")
        elif verb == "DELE":
            if mode == "no-new-names":
                say("550 Delete operation failed.")
                continue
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
            if mode == "no-new-names" and not os.path.exists(target):
                say("553 Rename failed.")
            elif not rename_from or (mode == "no-rename-over" and os.path.exists(target)):
                say("550 Rename failed.")
            else:
                os.rename(rename_from, target)
                say("250 Rename successful.")
                if mode == "close-idle" and number == 1:
                    break
            rename_from = None
        elif verb == "QUIT":
            say("221 Goodbye.")
            break
        else:
            say("502 Command not implemented.")
    channel[0].close()


serve_connections(folder, serve)
