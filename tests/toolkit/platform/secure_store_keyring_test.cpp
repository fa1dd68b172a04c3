// The system stores against a real, unlocked gnome-keyring on a private bus: the
// keychain store (QtKeychain) and the Secret Service spoken to directly, which
// must see the same entries.
#include "toolkit/platform/keychain_secure_store.h"
#include "toolkit/platform/secret_service_store.h"

#include <gtest/gtest.h>

#include "store_calls.h"

using namespace zarvel::testing;
using tk::platform::KeychainSecureStore;
using tk::platform::SecretServiceStore;

namespace {

template <class Store>
class SystemStore : public ::testing::Test {};
using Stores = ::testing::Types<KeychainSecureStore, SecretServiceStore>;
TYPED_TEST_SUITE(SystemStore, Stores);

TYPED_TEST(SystemStore, WritesReadsReplacesAndRemovesInTheKeyring) {
    TypeParam store(QStringLiteral("zarvel-test"));
    EXPECT_EQ(readSync(store, "auth_token").get(), std::nullopt);
    ASSERT_TRUE(writeSync(store, "auth_token", "first").ok());
    ASSERT_TRUE(writeSync(store, "auth_token", "second-ت").ok());
    EXPECT_FALSE(store.inMemory()) << "a working keyring must be used, not memory";

    // Another store on the same service (as another program would open it) sees it.
    TypeParam other(QStringLiteral("zarvel-test"));
    EXPECT_EQ(readSync(other, "auth_token").get(), QString("second-ت"));
    TypeParam otherService(QStringLiteral("zarvel-other"));
    EXPECT_EQ(readSync(otherService, "auth_token").get(), std::nullopt);

    ASSERT_TRUE(removeSync(store, "auth_token").ok());
    EXPECT_EQ(readSync(other, "auth_token").get(), std::nullopt);
    EXPECT_TRUE(removeSync(store, "auth_token").ok()) << "removing a missing key succeeds";
}

TYPED_TEST(SystemStore, ACallbackWhoseContextIsGoneIsNotCalled) {
    TypeParam store(QStringLiteral("zarvel-test"));
    bool called = false;
    {
        QObject context;
        store.write("k", "v", &context, [&](auto) { called = true; });
    }
    EXPECT_EQ(readSync(store, "k").get(), QString("v")) << "the write itself still happens";
    EXPECT_FALSE(called);
    removeSync(store, "k");
}

// The background check reads the token the app stored through QtKeychain and
// writes a value the app may read back: each store finds the other's entries,
// new and replaced, and each removes them.
TEST(SecretServiceStore, SharesItsEntriesWithTheKeychainStore) {
    KeychainSecureStore keychain(QStringLiteral("zarvel-test"));
    SecretServiceStore direct(QStringLiteral("zarvel-test"));
    const QString longValue = QString(300, QChar(u'ز')) + "end";
    struct Case {
        tk::platform::SecureStore& writer;
        tk::platform::SecureStore& reader;
        QString value;
    };
    const Case cases[] = {
        {keychain, direct, "from-keychain"},
        {direct, keychain, "from-direct-1"},
        {direct, keychain, "from-direct-2"},
        {keychain, direct, longValue},
        {direct, direct, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeSync(c.writer, "shared", c.value).ok());
        EXPECT_EQ(readSync(c.reader, "shared").get(), c.value);
    }
    ASSERT_TRUE(removeSync(direct, "shared").ok());
    EXPECT_EQ(readSync(keychain, "shared").get(), std::nullopt);
    ASSERT_TRUE(writeSync(direct, "shared", "again").ok());
    ASSERT_TRUE(removeSync(keychain, "shared").ok());
    EXPECT_EQ(readSync(direct, "shared").get(), std::nullopt);
    EXPECT_FALSE(direct.inMemory());
}

// Every store opens its own encrypted session with a fresh key exchange. About
// one shared value in 256 begins with a zero byte, which both sides must keep:
// enough sessions that such a one comes up (a miss has odds below 1 %).
TEST(SecretServiceStore, EverySessionReadsTheSecret) {
    KeychainSecureStore keychain(QStringLiteral("zarvel-test"));
    ASSERT_TRUE(writeSync(keychain, "session", "the same secret").ok());
    int read = 0;
    for (int i = 0; i < 1200; ++i) {
        SecretServiceStore fresh(QStringLiteral("zarvel-test"));
        if (readSync(fresh, "session").get() == QString("the same secret")) ++read;
    }
    EXPECT_EQ(read, 1200);
    removeSync(keychain, "session");
}

}  // namespace
