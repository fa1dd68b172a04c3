// The keychain store against a real, unlocked gnome-keyring on a private bus.
#include "toolkit/platform/keychain_secure_store.h"

#include <gtest/gtest.h>

#include "store_calls.h"

using namespace zarvel::testing;
using tk::platform::KeychainSecureStore;

namespace {

TEST(KeychainStore, WritesReadsReplacesAndRemovesInTheKeyring) {
    KeychainSecureStore store("zarvel-test");
    EXPECT_EQ(readSync(store, "auth_token").get(), std::nullopt);
    ASSERT_TRUE(writeSync(store, "auth_token", "first").ok());
    ASSERT_TRUE(writeSync(store, "auth_token", "second-ت").ok());
    EXPECT_FALSE(store.inMemory()) << "a working keyring must be used, not memory";

    // Another store on the same service (as another program would open it) sees it.
    KeychainSecureStore other("zarvel-test");
    EXPECT_EQ(readSync(other, "auth_token").get(), QString("second-ت"));
    KeychainSecureStore otherService("zarvel-other");
    EXPECT_EQ(readSync(otherService, "auth_token").get(), std::nullopt);

    ASSERT_TRUE(removeSync(store, "auth_token").ok());
    EXPECT_EQ(readSync(other, "auth_token").get(), std::nullopt);
    EXPECT_TRUE(removeSync(store, "auth_token").ok()) << "removing a missing key succeeds";
}

TEST(KeychainStore, ACallbackWhoseContextIsGoneIsNotCalled) {
    KeychainSecureStore store("zarvel-test");
    bool called = false;
    {
        QObject context;
        store.write("k", "v", &context, [&](auto) { called = true; });
    }
    EXPECT_EQ(readSync(store, "k").get(), QString("v")) << "the write itself still happens";
    EXPECT_FALSE(called);
    removeSync(store, "k");
}

}  // namespace
