"""An FTP server on 127.0.0.1 for the transfer tests (pyftpdlib).

Usage: ftp_peer.py FOLDER USER PASSWORD [tls]. Serves FOLDER/root to that one
user with every right, logs each command to FOLDER/ftp.log (passwords masked
by pyftpdlib) and writes FOLDER/port once it listens. With "tls" the server
offers encryption (AUTH TLS) with a self-signed certificate for 127.0.0.1
made at start and written to FOLDER/cert.pem (python3-openssl).
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

folder, user, password = sys.argv[1:4]
tls = len(sys.argv) > 4 and sys.argv[4] == "tls"
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
logging.basicConfig(filename=os.path.join(folder, "ftp.log"), level=logging.DEBUG,
                    format="%(relativeCreated)d %(message)s")
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")

handler = FTPHandler
if tls:
    from OpenSSL import crypto
    from pyftpdlib.handlers import TLS_FTPHandler

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    cert_pem = crypto.dump_certificate(crypto.FILETYPE_PEM, cert)
    with open(os.path.join(folder, "cert.pem"), "wb") as f:
        f.write(cert_pem)
    with open(os.path.join(folder, "server.pem"), "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key) + cert_pem)
    from OpenSSL import SSL

    handler = TLS_FTPHandler
    context = SSL.Context(SSL.TLS_SERVER_METHOD)
    context.use_certificate_chain_file(os.path.join(folder, "server.pem"))
    context.use_privatekey_file(os.path.join(folder, "server.pem"))
    context.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3 | SSL.OP_NO_COMPRESSION)
    # The client resumes the control connection's session on each data
    # connection, which needs a session id context.
    context.set_session_id(b"zbtest")
    handler.ssl_context = context

handler.authorizer = authorizer
handler.banner = "test peer ready"
# A refused login is answered at once, not after the usual pause.
handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), handler)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever(timeout=0.5)
