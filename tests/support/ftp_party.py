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

More words: "empty-stat" answers STAT of a name with a listing of no line,
as a server that denies it may; "dos-list" lists in MS-DOS lines, which
tell no mode; "retr-cut-B" sends B bytes of every RETR, then ends the data
connection and answers 226; "drip-retr" sends every RETR at two bytes a
second, writing FOLDER/reached as it starts and the bytes sent to
FOLDER/dripped once the client ended it; "groups" lists the files it found as of the group "www-data"
and those it made as of "zb", and notes each name it makes in
FOLDER/created; "hide-groups" lists every owner and group as "ftp", as
vsftpd's hide_ids and ProFTPD's DirFakeGroup do; "hidden-stores" makes every
store a new file, as ProFTPD's HiddenStores does; "delete-aborted" deletes a
file whose store was cut and answers 426, as ProFTPD's DeleteAbortedStores
does; "mute-after-cut" answers nothing more on a connection whose store it
cut. A link is listed as one ("name -> target"); a store
writes through it, as servers do.
"fault=N:KIND" answers the Nth command it receives (counted over every
connection, from 1) with a fault, once: "450" or "550" (a refusal, nothing
done), "nodata" (EPSV: a port that takes no connection; STOR: the file
emptied, then 425 with no connection taken; RETR: 425), "fin-B" or
"reset-B" (STOR keeps B bytes, RETR sends B bytes, then the data
connection ends by FIN or is reset), "421" (421, then the connection
closed), "silence" (no answer again on that connection) or "cancel"
(FOLDER/reached is written and the answer waits for FOLDER/cancelled).
"""
import os
import socket
import ssl
import stat
import struct
import sys
import threading
import time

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
empty_stat = "empty-stat" in words
dos_list = "dos-list" in words
groups = "groups" in words
hide_groups = "hide-groups" in words
hidden_stores = "hidden-stores" in words
delete_aborted = "delete-aborted" in words
mute_after_cut = "mute-after-cut" in words
drip = "drip-retr" in words
retr_cut = next((int(w[len("retr-cut-"):]) for w in words if w.startswith("retr-cut-")), None)
fault_at, fault = 0, None
for w in words:
    if w.startswith("fault="):
        at, fault = w[len("fault="):].split(":", 1)
        fault_at = int(at)
counted = [0]
counting = threading.Lock()


def fault_now():
    """The fault for the command just received, if it is the one."""
    with counting:
        counted[0] += 1
        return fault if counted[0] == fault_at else None


def made(path):
    if groups:
        with open(os.path.join(folder, "created"), "a") as f:
            f.write(os.path.basename(path) + "\n")


def made_here(path):
    try:
        with open(os.path.join(folder, "created")) as f:
            return os.path.basename(path) in f.read().split("\n")
    except OSError:
        return False


def listing_line(path):
    name = os.path.basename(path)
    if dos_list:
        return "12-17-25  05:00AM %20d %s" % (os.path.getsize(path), name)
    if os.path.islink(path):
        target = os.readlink(path)
        return "lrwxrwxrwx 1 zb zb %d Dec 17 05:00 %s -> %s" % (len(target), name, target)
    info = os.stat(path)
    group = "zb" if not groups or made_here(path) else "www-data"
    owner = "zb"
    if hide_groups:
        owner = group = "ftp"
    return "%s 1 %s %s %d Dec 17 05:00 %s" % (stat.filemode(info.st_mode), owner, group, info.st_size, name)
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
        injected = fault_now()
        if injected in ("450", "550"):
            say("%s Injected refusal." % injected)
            continue
        if injected == "421":
            say("421 Injected: closing the connection.")
            break
        if injected == "silence":
            while reader.readline():
                pass
            break
        if injected == "cancel":
            open(os.path.join(folder, "reached"), "w").close()
            until = time.time() + 60
            while not os.path.exists(os.path.join(folder, "cancelled")) and time.time() < until:
                time.sleep(0.01)
        if injected == "nodata" and verb == "EPSV":
            closed = socket.socket()
            closed.bind(("127.0.0.1", 0))
            say("229 Entering Extended Passive Mode (|||%d|)" % closed.getsockname()[1])
            closed.close()
            continue
        cut_here = None
        if injected and injected.split("-")[0] in ("fin", "reset"):
            how, size = injected.split("-")
            cut_here = (how, int(size))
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
            if argument.strip() == ".":
                lines = [listing_line(os.path.join(cwd[0], n)) for n in sorted(os.listdir(cwd[0]))
                         if os.path.isfile(os.path.join(cwd[0], n)) or os.path.islink(os.path.join(cwd[0], n))]
            elif os.path.isfile(path) or os.path.islink(path):
                lines = [listing_line(path)]
            else:
                lines = []
            if empty_stat:
                lines = []
            say("\r\n".join(["213-Status follows:"] + lines + ["213 End of status"]))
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
            if injected == "nodata":
                # As vsftpd and ProFTPD: the file is opened (emptied) first.
                if not os.path.exists(inside(argument)):
                    made(inside(argument))
                open(inside(argument), "wb").close()
                passive.close()
                passive = None
                say("425 Unable to build data connection.")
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
            if hidden_stores and existed:
                # Written aside, then renamed over the file: a new one, of the mode new files get.
                os.remove(inside(argument))
            if not existed or hidden_stores:
                made(inside(argument))
            say("150 Ok to send data.")
            if protect:
                data = tls.wrap_socket(data, server_side=True)
            kept = 0
            was_cut = False
            cutting = cut_here or cut
            with open(inside(argument), "wb") as f:
                while True:
                    try:
                        chunk = data.recv(65536)
                    except (OSError, ssl.SSLError):
                        break
                    if not chunk:
                        break
                    spared = pages_only and argument.endswith(".zbpart")
                    if cutting and not spared and kept + len(chunk) > cutting[1] and not (
                            not cut_here and mode.startswith("cut-once-") and cuts[0]):
                        cuts[0] += 1
                        was_cut = True
                        f.write(chunk[:cutting[1] - kept])
                        if cutting[0] == "reset":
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
            if mute_after_cut and was_cut:
                while reader.readline():
                    pass
                break
            if delete_aborted and was_cut:
                os.remove(inside(argument))
                say("426 Transfer aborted. Data connection closed.")
                continue
            if mode == "no-room" and not existed:
                say("451 Failure writing to local file.")
                continue
            say("426 Failure reading network stream." if code == "426" else "226 Transfer complete.")
        elif verb == "RETR" and passive:
            path = inside(argument)
            if not os.path.isfile(path):
                say("550 Failed to open file.")
                continue
            if injected == "nodata":
                passive.close()
                passive = None
                say("425 Unable to build data connection.")
                continue
            data, _ = passive.accept()
            passive.close()
            passive = None
            say("150 Opening BINARY mode data connection.")
            if protect:
                data = tls.wrap_socket(data, server_side=True)
            with open(path, "rb") as f:
                whole = f.read()
            if retr_cut is not None and not cut_here:
                cut_here = ("fin", retr_cut)
            if drip:
                # Two bytes a second until the client ends the connection.
                open(os.path.join(folder, "reached"), "w").close()
                sent = 0
                try:
                    while sent < len(whole):
                        data.sendall(whole[sent:sent + 2])
                        sent += 2
                        time.sleep(1)
                except OSError:
                    pass
                with open(os.path.join(folder, "dripped"), "w") as f:
                    f.write(str(sent))
                data.close()
                say("226 Transfer complete.")
                continue
            if cut_here:
                data.sendall(whole[:cut_here[1]])
                if cut_here[0] == "reset":
                    data.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    data.close()
                    say("426 Connection closed; transfer aborted.")
                    continue
                data.close()
                say("226 Transfer complete.")
                continue
            data.sendall(whole)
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
