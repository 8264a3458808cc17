"""vsftpd on 127.0.0.1 for the transfer tests: a real FTP server that
requires TLS and, as its default has it, the control connection's TLS
session resumed on every data connection.

Usage: vsftpd_peer.py FOLDER [tls13]. Writes a self-signed certificate for 127.0.0.1
to FOLDER/cert.pem (python3-openssl) and a configuration to
FOLDER/vsftpd.conf, then runs vsftpd in the foreground on a free port.
vsftpd runs as the user who started it, so no system account is needed:
the anonymous login (any password) reads and writes FOLDER/root, and only
encrypted. Every file vsftpd opens lies in FOLDER, so no right beyond it is
needed. The log of commands and answers is FOLDER/vsftpd.log. Writes
FOLDER/port once the server greets; FOLDER/renew makes it take a new
certificate, restarting vsftpd on the same port (the peer writes
FOLDER/renewed when it greets again). Ends vsftpd when it is ended, whatever it
is doing, and ends itself when vsftpd does; a vsftpd that answers anything
but its greeting ends the peer with that answer on its standard error. With
"tls13" the server speaks TLS 1.3 alone (this vsftpd has no switch for it: an
OpenSSL configuration of its own sets the lowest version).
"""
import ctypes
import os
import signal
import socket
import subprocess
import sys
import time

from peer_certificate import self_signed
from peer_lifetime import end_with_parent

folder = sys.argv[1]
tls13 = sys.argv[2:3] == ["tls13"]
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
cert_file = os.path.join(folder, "cert.pem")
key_file = os.path.join(folder, "key.pem")


def make_certificate(serial):
    key_pem, cert_pem = self_signed(serial, "Zembrook test peer %d" % serial)
    # Both change by rename, key first.
    for path, data in ((key_file, key_pem), (cert_file, cert_pem)):
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.rename(path + ".tmp", path)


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


def die_with_parent():
    # PR_SET_PDEATHSIG: vsftpd goes when this script goes, however it ends.
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)


def start(port):
    """vsftpd on `port`, once it greets; None when it ended first."""
    config = os.path.join(folder, "vsftpd.conf")
    with open(config, "w") as f:
        f.write("\n".join([
            "listen=YES", "listen_ipv6=NO", "listen_address=127.0.0.1", "listen_port=%d" % port,
            "background=NO", "run_as_launching_user=YES",
            "anonymous_enable=YES", "local_enable=NO", "no_anon_password=YES", "anon_root=" + root,
            "write_enable=YES", "anon_upload_enable=YES", "anon_mkdir_write_enable=YES",
            "anon_other_write_enable=YES", "anon_umask=022",
            "ssl_enable=YES", "allow_anon_ssl=YES", "force_anon_logins_ssl=YES", "force_anon_data_ssl=YES",
            "rsa_cert_file=" + cert_file, "rsa_private_key_file=" + key_file,
            "seccomp_sandbox=NO", "isolate=NO", "isolate_network=NO",
            "secure_chroot_dir=" + folder, "pasv_enable=YES", "pasv_address=127.0.0.1",
            "xferlog_enable=NO", "dual_log_enable=YES", "log_ftp_protocol=YES",
            "vsftpd_log_file=" + os.path.join(folder, "vsftpd.log"),
            "xferlog_file=" + os.path.join(folder, "xferlog"),
            "ftpd_banner=test peer ready", "",
        ]))
    environment = dict(os.environ)
    if tls13:
        openssl_config = os.path.join(folder, "openssl.cnf")
        with open(openssl_config, "w") as f:
            f.write("openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = tls\n"
                    "[tls]\nMinProtocol = TLSv1.3\n")
        environment["OPENSSL_CONF"] = openssl_config
    global server
    errors = open(os.path.join(folder, "vsftpd.err"), "w")
    server = subprocess.Popen(["/usr/sbin/vsftpd", config], stdout=errors, stderr=subprocess.STDOUT,
                              preexec_fn=die_with_parent, env=environment)
    said = b""
    while server.poll() is None and not said:
        said = first_answer(port)
        time.sleep(0.02)
    if said and not said.startswith(b"220"):
        # vsftpd that cannot serve ("500 OOPS: ...") still takes connections.
        sys.stderr.write("vsftpd answered: %s\n" % said.decode("latin-1").strip())
        end_server()
        sys.exit(1)
    return server if server.poll() is None else None


server = None


def end_server():
    if server and server.poll() is None:
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()


def stop(*_):
    # Whatever the peer is doing, starting vsftpd or serving, it ends now.
    end_server()
    if not os.path.exists(os.path.join(folder, "port")):
        try:
            with open(os.path.join(folder, "vsftpd.err"), errors="replace") as f:
                said = f.read().strip()
        except OSError:
            said = ""
        sys.stderr.write("ended before vsftpd greeted%s\n" % (": " + said if said else ""))
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
end_with_parent(folder)

make_certificate(1)
for attempt in range(20):
    # A port taken in between makes vsftpd end: another one.
    port = free_port()
    server = start(port)
    if server:
        break

if server is None:
    sys.stderr.write(open(os.path.join(folder, "vsftpd.err")).read())
    sys.exit(1)

with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(port))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))

serial = 1
while server.poll() is None:
    if os.path.exists(os.path.join(folder, "renew")):
        # vsftpd reads its certificate once, at start: a new one on the same port.
        os.remove(os.path.join(folder, "renew"))
        serial += 1
        make_certificate(serial)
        server.terminate()
        server.wait()
        server = start(port)
        if server is None:
            sys.exit(1)
        open(os.path.join(folder, "renewed"), "w").close()
    time.sleep(0.05)
