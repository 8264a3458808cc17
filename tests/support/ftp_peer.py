"""An FTP server on 127.0.0.1 for the transfer tests (pyftpdlib).

Usage: ftp_peer.py FOLDER USER PASSWORD. Serves FOLDER/root to that one user
with every right, logs each command to FOLDER/ftp.log (passwords masked by
pyftpdlib) and writes FOLDER/port once it listens.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

folder, user, password = sys.argv[1:4]
root = os.path.join(folder, "root")
os.makedirs(root, exist_ok=True)
logging.basicConfig(filename=os.path.join(folder, "ftp.log"), level=logging.DEBUG,
                    format="%(relativeCreated)d %(message)s")
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
FTPHandler.authorizer = authorizer
FTPHandler.banner = "test peer ready"
server = FTPServer(("127.0.0.1", 0), FTPHandler)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.address[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever(timeout=0.5)
