#!/usr/bin/env bash
# Creates, once, a local certificate authority and a loopback server certificate
# signed by it in DIR: ca.pem (the authority the client trusts through ca_file),
# server.pem and server.key (for zarvel-server). Keys stay private to the owner.
set -euo pipefail
dir=${1:?usage: make-certs.sh DIR}
mkdir -p "$dir"
cd "$dir"
[ -f server.pem ] && [ -f server.key ] && [ -f ca.pem ] && exit 0
umask 077
openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Zarvel local authority" \
    -keyout ca.key -out ca.pem -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server.key -out server.csr 2>/dev/null
# 127.0.0.2 lets client tests stand up a second, trusted origin.
cat > server.ext <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost,IP:127.0.0.1,IP:127.0.0.2,IP:::1
EXT
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 825 \
    -extfile server.ext -out server.pem 2>/dev/null
rm -f server.csr server.ext ca.srl
chmod 644 ca.pem server.pem
