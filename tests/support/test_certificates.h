// The tests' certificate authority and a loopback server certificate signed by
// it, made once per test program by scripts/make-certs.sh in a private folder
// that is removed when the program ends. The loopback HTTPS servers and the
// reference server present the certificate; clients under test trust the
// authority.
#pragma once

#include <QList>
#include <QSslCertificate>

#include <string>

namespace zarvel::testing {

struct TestCertificates {
    std::string dir, caPem, serverPem, serverKey;
    static const TestCertificates& get();
    // The authority, as a client's extra trusted certificates.
    static QList<QSslCertificate> authority();
};

}  // namespace zarvel::testing
