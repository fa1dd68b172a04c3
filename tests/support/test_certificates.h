// The tests' certificate authority and a loopback server certificate signed by
// it, made once per test program by scripts/make-certs.sh in a private folder
// that is removed when the program ends: the one place the tests make
// certificates. The loopback HTTPS servers and the reference server present the
// certificate; clients under test trust the authority.
#pragma once

#include <string>

#if __has_include(<QSslCertificate>)
#include <QFile>
#include <QList>
#include <QSslCertificate>
#endif

namespace zarvel::testing {

struct TestCertificates {
    std::string dir, caPem, serverPem, serverKey;
    static const TestCertificates& get();
};

#if __has_include(<QSslCertificate>)
// The authority, as a Qt client's extra trusted certificates.
inline QList<QSslCertificate> testAuthority() {
    QFile file(QString::fromStdString(TestCertificates::get().caPem));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QSslCertificate::fromData(file.readAll());
}
#endif

}  // namespace zarvel::testing
