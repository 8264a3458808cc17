"""A self-signed certificate for 127.0.0.1, made for a test peer
(python3-openssl)."""
import os

from OpenSSL import crypto


def self_signed(serial=1, organisation=None):
    """Returns (key PEM, certificate PEM)."""
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    if organisation:
        cert.get_subject().O = organisation
    cert.set_serial_number(serial)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    return (crypto.dump_privatekey(crypto.FILETYPE_PEM, key),
            crypto.dump_certificate(crypto.FILETYPE_PEM, cert))


def write_certificate(folder, serial=1, organisation=None):
    """A new key and certificate in FOLDER/key.pem and FOLDER/cert.pem, each
    by rename, key first, so a server reading them meanwhile sees a whole
    pair. The key is readable by its owner alone, which some servers insist on."""
    key_pem, cert_pem = self_signed(serial, organisation)
    for name, data, mode in (("key.pem", key_pem, 0o600), ("cert.pem", cert_pem, 0o644)):
        path = os.path.join(folder, name)
        descriptor = os.open(path + ".tmp", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, mode)
        with os.fdopen(descriptor, "wb") as f:
            f.write(data)
        os.rename(path + ".tmp", path)
