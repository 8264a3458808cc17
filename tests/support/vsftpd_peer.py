"""vsftpd on 127.0.0.1 for the transfer tests: a real FTP server that
requires TLS and, as its default has it, the control connection's TLS
session resumed on every data connection.

Usage: vsftpd_peer.py FOLDER [tls13] [KEY=VALUE...]. Writes a self-signed certificate for 127.0.0.1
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
OpenSSL configuration of its own sets the lowest version). Each KEY=VALUE
sets that line of the configuration in place of the peer's own (as
"cmds_denied=RNTO" or "anon_umask=077").
"""
import os
import sys
import time

from peer_certificate import write_certificate
from peer_lifetime import peer_folder
from peer_serving import Server

folder = peer_folder()
tls13 = "tls13" in sys.argv[2:]
settings = dict(a.split("=", 1) for a in sys.argv[2:] if "=" in a)
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
cert_file = os.path.join(folder, "cert.pem")
key_file = os.path.join(folder, "key.pem")
environment = dict(os.environ)
if tls13:
    openssl_config = os.path.join(folder, "openssl.cnf")
    with open(openssl_config, "w") as f:
        f.write("openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = tls\n"
                "[tls]\nMinProtocol = TLSv1.3\n")
    environment["OPENSSL_CONF"] = openssl_config
server = Server(folder, "vsftpd", environment)


def make_certificate(serial):
    write_certificate(folder, serial, "Zembrook test peer %d" % serial)


def command(port):
    """vsftpd's command line for `port`, its configuration written."""
    config = os.path.join(folder, "vsftpd.conf")
    with open(config, "w") as f:
        lines = [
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
            "ftpd_banner=test peer ready",
        ]
        lines = [line for line in lines if line.split("=", 1)[0] not in settings]
        f.write("\n".join(lines + ["%s=%s" % item for item in settings.items()] + [""]))
    return ["/usr/sbin/vsftpd", config]


make_certificate(1)
port = server.start_on_free_port(command)
serial = 1
while server.running():
    if os.path.exists(os.path.join(folder, "renew")):
        # vsftpd reads its certificate once, at start: a new one on the same port.
        os.remove(os.path.join(folder, "renew"))
        serial += 1
        make_certificate(serial)
        server.restart(command(port), port)
        open(os.path.join(folder, "renewed"), "w").close()
    time.sleep(0.05)
