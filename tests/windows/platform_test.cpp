// The Windows platform services of the toolkit as the module uses them: the
// Credential Manager behind the secure store interface, and the shell's
// notification balloons.
#include <gtest/gtest.h>

#include <optional>

#include "qt_printing.h"
#include "qt_wait.h"
#include "store_calls.h"
#include "toolkit/platform/credential_manager.h"
#include "toolkit/platform/notifications.h"
#include "toolkit/platform/tray_notifications.h"

namespace {

using namespace zarvel::testing;

// Each call makes a new store object over the same name, which lets a test open a second one
// beside its first. The name is not the one the credential tool opens.
std::shared_ptr<tk::platform::SecureStore> store() {
    return tk::platform::makeSystemSecureStore(QStringLiteral("zarvel-windows-test"));
}

TEST(CredentialManagerStore, WritesReadsReplacesAndRemoves) {
    auto credentials = store();
    const QString key = QStringLiteral("round-trip");
    // Entries can outlive the process, so a key left by an interrupted run is removed first;
    // otherwise the read below could find it.
    ASSERT_NO_THROW(removeSync(*credentials, key).get());
    EXPECT_EQ(readSync(*credentials, key).get(), std::nullopt);

    // Arabic and a character outside the basic plane survive as UTF-8.
    const QString value = QStringLiteral("رمز-𝒵-١٢٣");
    // The value is 10 UTF-16 units, as the character outside the basic plane takes a surrogate
    // pair, and 18 bytes in UTF-8: 6 + 1 + 4 + 1 + 6.
    ASSERT_NO_THROW(writeSync(*credentials, key, value).get());
    EXPECT_EQ(readSync(*credentials, key).get(), std::optional<QString>(value));
    // A second store over the same entries (another program) sees the same value.
    EXPECT_EQ(readSync(*store(), key).get(), std::optional<QString>(value));

    // Writing to a key that already has a value must replace it, without a removal in between.
    ASSERT_NO_THROW(writeSync(*credentials, key, QStringLiteral("second")).get());
    EXPECT_EQ(readSync(*credentials, key).get(), std::optional<QString>(QStringLiteral("second")));

    ASSERT_NO_THROW(removeSync(*credentials, key).get());
    EXPECT_EQ(readSync(*credentials, key).get(), std::nullopt);
    EXPECT_NO_THROW(removeSync(*credentials, key).get()) << "removing a missing key succeeds";
}

TEST(CredentialManagerStore, AValueOverTheSystemLimitFailsAndKeepsTheOldOne) {
    auto credentials = store();
    const QString key = QStringLiteral("limit");
    ASSERT_NO_THROW(writeSync(*credentials, key, QStringLiteral("kept")).get());
    // An 'x' is one byte in UTF-8, so this text is exactly one byte over the limit.
    const QString tooLong(int(tk::platform::CredentialManager::kMaxValueBytes) + 1,
                          QLatin1Char('x'));
    EXPECT_ANY_THROW(writeSync(*credentials, key, tooLong).get());
    // The refused write must leave the earlier entry whole, not emptied or cut short.
    EXPECT_EQ(readSync(*credentials, key).get(), std::optional<QString>(QStringLiteral("kept")));
    removeSync(*credentials, key);
}

// Turns the callback of show() into a returned result by running the event loop until the callback
// fills `out`. If the wait ends without an outcome, the result is a failure that carries no
// exception.
tk::Result<void> showSync(tk::platform::Notifications& notes, int id, const QString& title,
                          const QString& body) {
    std::optional<tk::Result<void>> out;
    notes.show(id, title, body, nullptr, [&](tk::Result<void> result) { out = std::move(result); });
    EXPECT_FALSE(out.has_value()) << "the outcome comes from the event loop, not inside show()";
    waitUntil([&] { return out.has_value(); });
    return out ? *out : tk::Result<void>::failure(nullptr);
}

// The shell's balloon has room for 64 UTF-16 units of title and 256 of text, terminators included,
// so the 300 and 600 used below overrun both.
TEST(TrayNotifications, ShowBalloonsThroughTheShell) {
    tk::platform::TrayNotifications notes(QStringLiteral("Zarvel"), 101,
                                          std::chrono::milliseconds(0));
    EXPECT_NO_THROW(showSync(notes, 7, QStringLiteral("✅ تم تأكيد حجزك"),
                             QStringLiteral("حجز ZR-1 • موعد المعاينة 2025-03-05"))
                        .get());
    // Texts longer than the shell's fields are cut, never refused.
    EXPECT_NO_THROW(
        showSync(notes, 8, QString(300, QChar(0x062D)), QString(600, QChar(0x062C))).get());
}

TEST(TrayNotifications, TheSystemsNotificationsAreTheShells) {
    auto notes = tk::platform::makeSystemNotifications({.appName = QStringLiteral("Zarvel")});
    // The cast gives null if the factory picks another implementation of the interface.
    EXPECT_NE(dynamic_cast<tk::platform::TrayNotifications*>(notes.get()), nullptr);
}

}  // namespace
