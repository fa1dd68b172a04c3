// With no usable secret service (none on the bus, or a keyring that stays
// locked and refuses writes), the store keeps secrets in memory for the run,
// says so once on stderr (without the secret), and writes no file. A locked
// keyring answers reads with "not found": that must not hide a token written
// during this run.
#include "toolkit/platform/keychain_secure_store.h"
#include "toolkit/platform/secret_service_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include "store_calls.h"

using namespace zarvel::testing;
using tk::platform::KeychainSecureStore;
using tk::platform::SecretServiceStore;

namespace {

// Captures what is written to stderr while it lives.
class StderrCapture {
public:
    StderrCapture() {
        file_.open();
        saved_ = dup(STDERR_FILENO);
        fflush(stderr);
        dup2(file_.handle(), STDERR_FILENO);
    }
    QString finish() {
        fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        QFile in(file_.fileName());
        in.open(QIODevice::ReadOnly);
        return QString::fromUtf8(in.readAll());
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

bool anyFileContains(const QString& root, const QByteArray& needle) {
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) return true;
    }
    return false;
}

template <class Store>
class NoSecureStore : public ::testing::Test {};
using Stores = ::testing::Types<KeychainSecureStore, SecretServiceStore>;
TYPED_TEST_SUITE(NoSecureStore, Stores);

TYPED_TEST(NoSecureStore, KeepsTheSecretInMemoryWithOneDiagnosticLine) {
    StderrCapture capture;
    TypeParam store(QStringLiteral("zarvel-test"));
    EXPECT_EQ(readSync(store, "auth_token").get(), std::nullopt);
    ASSERT_TRUE(writeSync(store, "auth_token", "secret-token-123").ok());
    EXPECT_EQ(readSync(store, "auth_token").get(), QString("secret-token-123"));
    ASSERT_TRUE(writeSync(store, "booking_last_check", "2025-01-01T00:00:00").ok());
    ASSERT_TRUE(removeSync(store, "auth_token").ok());
    EXPECT_EQ(readSync(store, "auth_token").get(), std::nullopt);
    const QString diagnostics = capture.finish();

    EXPECT_TRUE(store.inMemory());
    const auto lines = diagnostics.split('\n', Qt::SkipEmptyParts).filter("secure store");
    EXPECT_EQ(lines.size(), 1) << diagnostics.toStdString();
    EXPECT_FALSE(diagnostics.contains("secret-token-123"));

    const QString home = qEnvironmentVariable("ZARVEL_TEST_HOME");
    ASSERT_FALSE(home.isEmpty()) << "run through with-keyring.sh";
    EXPECT_FALSE(anyFileContains(home, "secret-token-123"));
    EXPECT_FALSE(anyFileContains(qEnvironmentVariable("XDG_RUNTIME_DIR"), "secret-token-123"));
}

}  // namespace
