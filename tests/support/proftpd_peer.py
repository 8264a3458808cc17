"""ProFTPD on 127.0.0.1 for the transfer tests: a real FTP server that
requires TLS 1.3 (and nothing older) and, as its default has it, the control
connection's TLS session resumed on every data connection.

Usage: proftpd_peer.py FOLDER USER PASSWORD [LINE...]. ProFTPD is the one scripts/setup
unpacks into PROFTPD_HOME (Debian's package conflicts with vsftpd's, so it is
not installed). Writes a self-signed certificate for 127.0.0.1 to
FOLDER/cert.pem (python3-openssl), the login to a password file of its own
and a configuration to FOLDER/proftpd.conf, then runs ProFTPD in the
foreground on a free port, as the user who started it. USER with PASSWORD
reads and writes FOLDER/root. The commands it received are in
FOLDER/commands.log, its TLS notes in FOLDER/tls.log. Writes FOLDER/port once
the server greets. ProFTPD ends when the peer ends, however it ends, and the
peer ends when ProFTPD does. Each LINE of configuration takes the place of
the peer's own line of that directive ("AllowOverwrite off", "Umask 077"),
or is added ("<Limit RNTO> DenyAll </Limit>", given on one line).
"""
import warnings
warnings.simplefilter("ignore", DeprecationWarning)  # crypt: the password file wants its hash
import crypt
import grp
import os
import pwd
import sys

from peer_certificate import write_certificate
from peer_lifetime import peer_folder
from peer_serving import Server

PROFTPD_HOME = "/usr/local/lib/zembrook-tests/proftpd"

folder = peer_folder()
user, password = sys.argv[2:4]
extra = sys.argv[4:]
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
binary = os.path.join(PROFTPD_HOME, "usr/sbin/proftpd")
modules = os.path.join(PROFTPD_HOME, "usr/lib/proftpd")
if not os.access(binary, os.X_OK) or not os.path.exists(os.path.join(modules, "mod_tls.so")):
    sys.stderr.write("no ProFTPD with mod_tls in %s: scripts/setup unpacks it there "
                     "(Debian packages proftpd-core, proftpd-mod-crypto)\n" % PROFTPD_HOME)
    sys.exit(1)
server = Server(folder, "ProFTPD")


def private(path, data):
    # ProFTPD refuses a password file that others can read.
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "wb") as f:
        f.write(data)


write_certificate(folder, 1, "Zembrook test peer")
uid, gid = os.getuid(), os.getgid()
hashed = crypt.crypt(password, crypt.mksalt(crypt.METHOD_SHA512))
private(os.path.join(folder, "passwd"), ("%s:%s:%d:%d::%s:/bin/sh\n" % (user, hashed, uid, gid, root)).encode())
private(os.path.join(folder, "group"), ("zbpeer:x:%d:\n" % gid).encode())


def command(port):
    """ProFTPD's command line for `port`, its configuration written."""
    path = os.path.join(folder, "proftpd.conf")
    with open(path, "w") as f:
        lines = [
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
            "TLSLog " + os.path.join(folder, "tls.log"), "TLSVerifyClient off",
        ]
        directives = {line.split(" ", 1)[0] for line in extra}
        lines = [line for line in lines if line.split(" ", 1)[0] not in directives]
        # A block given on one line: each tag and directive on a line of its own.
        for line in extra:
            lines += line.replace("> ", ">\n").replace(" </", "\n</").split("\n")
        f.write("\n".join(lines + [""]))
    return [binary, "-n", "-q", "-c", path]


server.start_on_free_port(command)
server.wait()
