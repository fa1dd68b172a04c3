// The inbox file on its own: order, limits, unreadable files, keys and the
// session record that tells the background check whose inbox to write.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/models/user.h"
#include "app/services/notification_inbox.h"
#include "toolkit/core/clock.h"

namespace zarvel::app {
namespace {

// Only the id and a fixed base address go into the key, so two calls with the same id name the
// same file and tests can tell users apart by id alone.
QString keyOf(const QString& id) {
    User user;
    user.id = id;
    return NotificationInbox::userKey(QStringLiteral("https://api.example/api/v1"), user);
}

// The creation time is overwritten after the entry is built, so the order under test comes from
// the times given here and not from the moment of the run.
InboxEntry entryAt(const QString& title, const QDateTime& at) {
    InboxEntry entry =
        NotificationInbox::bookingEntry(title, QStringLiteral("body"), QStringLiteral("confirmed"));
    entry.notification.createdAt = at;
    return entry;
}

QStringList titles(const QList<InboxEntry>& entries) {
    QStringList out;
    for (const auto& entry : entries) out << entry.notification.title;
    return out;
}

TEST(NotificationInbox, KeepsEntriesAcrossWritesNewestFirst) {
    QTemporaryDir dir;
    NotificationInbox inbox(dir.path());
    const QString key = keyOf("7");
    const QDateTime t(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);
    // Seconds after t are a 0, b 60, then c 30 and d 60 in a second append. That second call has
    // to merge with what is stored: c lands between b and a, and d ties with b.
    inbox.append(key, {entryAt("a", t), entryAt("b", t.addSecs(60))});
    inbox.append(key, {entryAt("c", t.addSecs(30)), entryAt("d", t.addSecs(60))});
    // By time; of two at the same moment, the later added first.
    EXPECT_EQ(titles(inbox.load(key)), QStringList({"d", "b", "c", "a"}));

    const auto loaded = inbox.load(key);
    // Entries are marked by id, not by position, so the list is loaded first to learn the id.
    // Index 2 is "a"'s newer neighbour "c".
    inbox.markRead(key, loaded[2].id);
    QList<bool> read;
    for (const auto& entry : inbox.load(key)) read << entry.notification.isRead;
    EXPECT_EQ(read, QList<bool>({false, false, true, false}));
    EXPECT_EQ(inbox.load(key)[0].status, "confirmed");
    EXPECT_EQ(inbox.load(key)[0].notification.type, "booking");
    // The time has to survive the trip through the file as the same moment, since the order is
    // worked out from it.
    EXPECT_EQ(inbox.load(key)[0].notification.createdAt, t.addSecs(60));

    // Another user's inbox is another file.
    EXPECT_TRUE(inbox.load(keyOf("8")).isEmpty());
}

TEST(NotificationInbox, KeepsTheNewestEntriesUpToItsLimit) {
    QTemporaryDir dir;
    NotificationInbox inbox(dir.path());
    const QString key = keyOf("7");
    const QDateTime t(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);
    QList<InboxEntry> many;
    // Titles count up with the times, one second apart, so a title tells an entry's age. Five
    // entries too many means that 0 to 4, the oldest, must go.
    for (int i = 0; i < NotificationInbox::kMaxEntries + 5; ++i)
        many.append(entryAt(QString::number(i), t.addSecs(i)));
    inbox.append(key, many);
    const auto kept = inbox.load(key);
    // Stops the test on a wrong size, because first() and last() below must not be called on an
    // empty list.
    ASSERT_EQ(kept.size(), NotificationInbox::kMaxEntries);
    EXPECT_EQ(kept.first().notification.title, QString::number(NotificationInbox::kMaxEntries + 4));
    EXPECT_EQ(kept.last().notification.title, "5");
}

TEST(NotificationInbox, AnUnreadableFileIsSetAsideNotOverwritten) {
    QTemporaryDir dir;
    NotificationInbox inbox(dir.path());
    const QString key = keyOf("7");
    QFile file(inbox.pathFor(key));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text breaks off inside a value, so it cannot be parsed as JSON.
    file.write("{\"entries\": [tru");
    // Closing flushes the bytes to disk before the inbox reads the same path.
    file.close();
    EXPECT_TRUE(inbox.load(key).isEmpty());

    // Adding to a damaged inbox starts a new list. The old bytes must still be in the folder
    // afterwards, under another name.
    inbox.append(key, {entryAt("new", QDateTime::currentDateTimeUtc())});
    EXPECT_EQ(titles(inbox.load(key)), QStringList({"new"}));
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
    // One damaged file leaves one copy, although the inbox has been loaded and written several
    // times by now.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{\"entries\": [tru");
}

TEST(NotificationInbox, KeysAreDigestsAndNothingElseNamesAFile) {
    User byId;
    byId.id = QStringLiteral("15");
    User byMail;
    byMail.email = QStringLiteral("Mona@X.eg");
    const QString base = QStringLiteral("https://api.example/api/v1");
    const QString key = NotificationInbox::userKey(base, byId);
    EXPECT_EQ(key.size(), 32);
    // The base address is part of the key, so the same id on two servers gets two inboxes.
    EXPECT_NE(key, NotificationInbox::userKey(QStringLiteral("https://other/api/v1"), byId));
    EXPECT_NE(NotificationInbox::userKey(base, byMail), key);
    // A user with neither id nor email has no key; the empty result is one of the keys refused
    // below.
    EXPECT_TRUE(NotificationInbox::userKey(base, User{}).isEmpty());

    QTemporaryDir dir;
    NotificationInbox inbox(dir.path());
    // A path that climbs out of the folder, no key at all, and a short key in capitals. Writing
    // throws, while reading just finds nothing.
    for (const QString& bad : {QStringLiteral("../../evil"), QString(), QStringLiteral("ABC")}) {
        EXPECT_THROW(inbox.append(bad, {entryAt("x", QDateTime::currentDateTimeUtc())}),
                     std::runtime_error);
        EXPECT_TRUE(inbox.load(bad).isEmpty());
    }
    // A refused key must be turned down before anything is created, so the folder stays empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST(NotificationInbox, TheSessionRecordNamesTheUserOnlyForTheSameToken) {
    QTemporaryDir dir;
    NotificationInbox inbox(dir.path());
    const QString key = keyOf("7");
    EXPECT_FALSE(inbox.userForToken(QStringLiteral("tok-a")));
    inbox.setSession(key, QStringLiteral("tok-a"));
    EXPECT_EQ(inbox.userForToken(QStringLiteral("tok-a")), key);
    EXPECT_FALSE(inbox.userForToken(QStringLiteral("tok-b")));

    // The token itself is never written down.
    QFile session(dir.filePath(QStringLiteral("session.json")));
    ASSERT_TRUE(session.open(QIODevice::ReadOnly));
    EXPECT_FALSE(session.readAll().contains("tok-a"));
    session.close();

    // A record changed by hand to point at another file is not followed.
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    // Opening for writing alone cuts the file to nothing first, so this replaces the whole record.
    session.write(R"({"user": "../x", "session": ""})");
    session.close();
    EXPECT_FALSE(inbox.userForToken(QString()));

    // A valid record is put back first; otherwise the lookup would fail because of the altered one
    // and prove nothing about clearing.
    inbox.setSession(key, QStringLiteral("tok-a"));
    inbox.clearSession();
    EXPECT_FALSE(inbox.userForToken(QStringLiteral("tok-a")));
}

}  // namespace
}  // namespace zarvel::app
