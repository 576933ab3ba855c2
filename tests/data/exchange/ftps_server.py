"""A loopback FTP server for the upload tests.

Usage: ftps_server.py FOLDER PORTFILE USER PASSWORD tls|implicit|plain

Makes a test authority and a server certificate for 127.0.0.1 in FOLDER (never a real one),
serves FOLDER/root to the one account, requires TLS on the command and data connections in
"tls" mode (begun by AUTH TLS), speaks TLS from the first byte in "implicit" mode and offers no
TLS at all in "plain" mode, writes its port to PORTFILE and serves until it is ended.
"""
import logging
import os
import sys

from OpenSSL import crypto
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


class DataHandler(TLS_DTPHandler):
    """Reads a TLS handshake that arrives before the transfer command.

    curl begins TLS on a data connection as soon as it has connected, before it sends STOR. The
    library's data handler takes anything readable before a transfer for a client that has gone
    and closes the connection unread, so curl's handshake was reset.
    """

    def readable(self):
        return self._ssl_accepting or super().readable()


class ImplicitHandler(TLS_FTPHandler):
    """TLS from the first byte: the greeting goes once the handshake is done."""

    def handle(self):
        self.secure_connection(self.ssl_context)
        super().handle()


def make_certificates(folder):
    ca_key = crypto.PKey()
    ca_key.generate_key(crypto.TYPE_RSA, 2048)
    ca = crypto.X509()
    ca.set_version(2)
    ca.set_serial_number(1)
    ca.get_subject().CN = "Upload Test Authority"
    ca.gmtime_adj_notBefore(-3600)
    ca.gmtime_adj_notAfter(86400)
    ca.set_issuer(ca.get_subject())
    ca.set_pubkey(ca_key)
    ca.add_extensions([
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
        crypto.X509Extension(b"keyUsage", True, b"keyCertSign, cRLSign"),
        crypto.X509Extension(b"subjectKeyIdentifier", False, b"hash", subject=ca),
    ])
    ca.sign(ca_key, "sha256")

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.set_serial_number(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(86400)
    cert.set_issuer(ca.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"basicConstraints", False, b"CA:FALSE"),
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1, DNS:localhost"),
        crypto.X509Extension(b"extendedKeyUsage", False, b"serverAuth"),
    ])
    cert.sign(ca_key, "sha256")

    with open(os.path.join(folder, "ftp-authority.pem"), "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, ca))
    server_pem = os.path.join(folder, "ftp-server.pem")
    with open(server_pem, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return server_pem


def main():
    folder, port_file, user, password, mode = sys.argv[1:6]
    root = os.path.join(folder, "root")
    os.makedirs(root, exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmw")
    if mode in ("tls", "implicit"):
        handler = ImplicitHandler if mode == "implicit" else TLS_FTPHandler
        handler.certfile = make_certificates(folder)
        handler.dtp_handler = DataHandler
        handler.tls_control_required = True
        handler.tls_data_required = True
    else:
        handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.rename(port_file + ".tmp", port_file)
    config_logging(level=logging.ERROR)
    server.serve_forever()


if __name__ == "__main__":
    main()
