"""An FTP server on 127.0.0.1 for the transfer tests (pyftpdlib).

Usage: ftp_peer.py FOLDER USER PASSWORD [tls|tls13|tls11|full]. Serves
FOLDER/root to that one user with every right, logs each command to
FOLDER/ftp.log (passwords masked by pyftpdlib) and writes FOLDER/port once it
listens. With "tls" the server offers encryption (AUTH TLS) with a
self-signed certificate for 127.0.0.1 made at start and written to
FOLDER/cert.pem (python3-openssl); "tls13" speaks TLS 1.3 alone, "tls11" no
version above TLS 1.1. With "full" it takes no more connections: each is
greeted with 421 and closed.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from peer_lifetime import peer_folder
from peer_serving import write_port

folder = peer_folder()
user, password = sys.argv[2:4]
mode = sys.argv[4] if len(sys.argv) > 4 else ""
tls = mode in ("tls", "tls13", "tls11")
full = mode == "full"
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
logging.basicConfig(filename=os.path.join(folder, "ftp.log"), level=logging.DEBUG,
                    format="%(relativeCreated)d %(message)s")
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")

handler = FTPHandler
if tls:
    from pyftpdlib.handlers import TLS_FTPHandler

    from peer_certificate import self_signed

    key_pem, cert_pem = self_signed()
    with open(os.path.join(folder, "cert.pem"), "wb") as f:
        f.write(cert_pem)
    with open(os.path.join(folder, "server.pem"), "wb") as f:
        f.write(key_pem + cert_pem)
    from OpenSSL import SSL

    handler = TLS_FTPHandler
    context = SSL.Context(SSL.TLS_SERVER_METHOD)
    context.use_certificate_chain_file(os.path.join(folder, "server.pem"))
    context.use_privatekey_file(os.path.join(folder, "server.pem"))
    context.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3 | SSL.OP_NO_COMPRESSION)
    if mode == "tls13":
        context.set_min_proto_version(SSL.TLS1_3_VERSION)
    elif mode == "tls11":
        # Old versions need the weakest security level to be offered at all.
        context.set_cipher_list(b"DEFAULT@SECLEVEL=0")
        context.set_max_proto_version(SSL.TLS1_1_VERSION)
    # The client resumes the control connection's session on each data
    # connection, which needs a session id context.
    context.set_session_id(b"zbtest")
    handler.ssl_context = context
    if mode == "tls13":
        from pyftpdlib.handlers import TLS_DTPHandler

        class HandshakingDTP(TLS_DTPHandler):
            # A data connection whose TLS 1.3 handshake is still under way is
            # read, not taken for one the client has closed.
            def readable(self):
                return self._ssl_accepting or super().readable()

        handler.dtp_handler = HandshakingDTP

handler.authorizer = authorizer
handler.banner = "test peer ready"
# A refused login is answered at once, not after the usual pause.
handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), handler)
if full:
    # The listening socket itself is the one connection allowed.
    server.max_cons = 1
write_port(folder, server.address[1])
server.serve_forever(timeout=0.5)
