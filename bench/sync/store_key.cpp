// bench-sync-store-key KEY < VALUE
// Writes one entry of the app's secure store (service "zarvel"), the way the app
// does at sign-in, so a benchmark can seed the token. The value comes on stdin so
// it never shows in a process list.
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#include "toolkit/platform/keychain_secure_store.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-sync-store-key KEY < VALUE\n");
        return 2;
    }
    const QString value = QTextStream(stdin).readAll().trimmed();
    tk::platform::KeychainSecureStore store(QStringLiteral("zarvel"));
    int code = 1;
    store.write(QString::fromLocal8Bit(argv[1]), value, nullptr, [&](tk::Result<void> result) {
        code = result.ok() && !store.inMemory() ? 0 : 1;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return code;
}
