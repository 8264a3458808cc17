"""ProFTPD on 127.0.0.1 for the transfer tests: a real FTP server that
requires TLS 1.3 (and nothing older) and, as its default has it, the control
connection's TLS session resumed on every data connection.

Usage: proftpd_peer.py FOLDER USER PASSWORD. ProFTPD is the one scripts/setup
unpacks into PROFTPD_HOME (Debian's package conflicts with vsftpd's, so it is
not installed). Writes a self-signed certificate for 127.0.0.1 to
FOLDER/cert.pem (python3-openssl), the login to a password file of its own
and a configuration to FOLDER/proftpd.conf, then runs ProFTPD in the
foreground on a free port, as the user who started it. USER with PASSWORD
reads and writes FOLDER/root. The commands it received are in
FOLDER/commands.log, its TLS notes in FOLDER/tls.log. Writes FOLDER/port once
the server greets. ProFTPD ends when the peer ends, however it ends, and the
peer ends when ProFTPD does.
"""
import warnings
warnings.simplefilter("ignore", DeprecationWarning)  # crypt: the password file wants its hash
import crypt
import ctypes
import grp
import os
import pwd
import signal
import socket
import subprocess
import sys
import time

from peer_certificate import self_signed

PROFTPD_HOME = "/usr/local/lib/zembrook-tests/proftpd"

# PR_SET_PDEATHSIG: the peer ends with the test that started it, however that ends.
ctypes.CDLL(None).prctl(1, signal.SIGTERM)
folder, user, password = sys.argv[1:4]
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
binary = os.path.join(PROFTPD_HOME, "usr/sbin/proftpd")
modules = os.path.join(PROFTPD_HOME, "usr/lib/proftpd")
if not os.access(binary, os.X_OK) or not os.path.exists(os.path.join(modules, "mod_tls.so")):
    sys.stderr.write("no ProFTPD with mod_tls in %s: scripts/setup unpacks it there "
                     "(Debian packages proftpd-core, proftpd-mod-crypto)\n" % PROFTPD_HOME)
    sys.exit(1)


def private(path, data):
    # ProFTPD refuses a password file or key that others can read.
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "wb") as f:
        f.write(data)


key_pem, cert_pem = self_signed(1, "Zembrook test peer")
private(os.path.join(folder, "key.pem"), key_pem)
with open(os.path.join(folder, "cert.pem"), "wb") as f:
    f.write(cert_pem)
uid, gid = os.getuid(), os.getgid()
hashed = crypt.crypt(password, crypt.mksalt(crypt.METHOD_SHA512))
private(os.path.join(folder, "passwd"), ("%s:%s:%d:%d::%s:/bin/sh\n" % (user, hashed, uid, gid, root)).encode())
private(os.path.join(folder, "group"), ("zbpeer:x:%d:\n" % gid).encode())


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def first_answer(port):
    """What the server on `port` says first; b"" while nothing answers."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
            s.settimeout(5)
            said = b""
            while not said.endswith(b"\n"):
                more = s.recv(200)
                if not more:
                    break
                said += more
            return said
    except OSError:
        return b""


def die_with_parent():
    # PR_SET_PDEATHSIG: ProFTPD goes when this script goes, however it ends.
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)


def start(port):
    """ProFTPD on `port`, once it greets; None when it ended first."""
    path = os.path.join(folder, "proftpd.conf")
    with open(path, "w") as f:
        f.write("\n".join([
            'ServerName "Zembrook test peer"', "ServerType standalone", "Port %d" % port,
            "DefaultAddress 127.0.0.1", "SocketBindTight on", "UseIPv6 off",
            "User " + pwd.getpwuid(uid).pw_name, "Group " + grp.getgrgid(gid).gr_name, "RootLogin on",
            "PidFile " + os.path.join(folder, "proftpd.pid"),
            "ScoreboardFile " + os.path.join(folder, "proftpd.scoreboard"),
            "DelayTable none", "WtmpLog off", "UseReverseDNS off", "ServerIdent on \"test peer ready\"",
            "AuthOrder mod_auth_file.c", "AuthUserFile " + os.path.join(folder, "passwd"),
            "AuthGroupFile " + os.path.join(folder, "group"), "RequireValidShell off",
            "AllowOverwrite on", "Umask 022", "MaxInstances 30",
            "SystemLog " + os.path.join(folder, "system.log"),
            'LogFormat commands "%r"', "ExtendedLog " + os.path.join(folder, "commands.log") + " ALL commands",
            "ModulePath " + modules, "LoadModule mod_tls.c",
            "TLSEngine on", "TLSRequired on", "TLSProtocol TLSv1.3",
            "TLSRSACertificateFile " + os.path.join(folder, "cert.pem"),
            "TLSRSACertificateKeyFile " + os.path.join(folder, "key.pem"),
            "TLSLog " + os.path.join(folder, "tls.log"), "TLSVerifyClient off", "",
        ]))
    errors = open(os.path.join(folder, "proftpd.err"), "w")
    process = subprocess.Popen([binary, "-n", "-q", "-c", path], stdout=errors, stderr=subprocess.STDOUT,
                               preexec_fn=die_with_parent)
    said = b""
    while process.poll() is None and not said:
        said = first_answer(port)
        time.sleep(0.02)
    if said and not said.startswith(b"220"):
        sys.stderr.write("ProFTPD answered: %s\n" % said.decode("latin-1").strip())
        end(process)
        sys.exit(1)
    return process if process.poll() is None else None


def end(process):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()


server = None


def stop(*_):
    end(server)
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)

for attempt in range(20):
    # A port taken in between makes ProFTPD end: another one.
    port = free_port()
    server = start(port)
    if server:
        break

if server is None:
    sys.stderr.write(open(os.path.join(folder, "proftpd.err")).read())
    sys.exit(1)

with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(port))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.wait()
