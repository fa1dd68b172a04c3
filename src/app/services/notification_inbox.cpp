/*
 * Keeps each user's notifications in a JSON file and ties a session token to the user it belongs
 * to. Changes to an inbox go through update(), which locks, reads, applies the change, trims and
 * replaces the file; load() reads under the same lock file. setSession() records the user key
 * beside a digest of the token, and userForToken() returns that key only for a token with the same
 * digest, so that append() can be given the right inbox.
 */
#include "app/services/notification_inbox.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/models/user.h"
#include "toolkit/core/clock.h"

namespace zarvel::app {
namespace {

using Json = nlohmann::json;

constexpr int kLockWaitMs = 10000;
// A lock left by a process that died is taken over after this long.
constexpr int kStaleLockMs = 30000;
const QString kSessionFile = QStringLiteral("session.json");

// Waits for the lock with short, uneven pauses. (QLockFile's own wait doubles
// its pauses, so a writer can lose every try to another that comes back often.)
bool acquire(QLockFile& lock, int waitMs) {
    lock.setStaleLockTime(kStaleLockMs);
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (lock.tryLock(0)) return true;
        // Only a lock held by someone else is worth another try; an error such as a refused
        // permission ends the wait at once. The pause below is 2 to 9 ms, as bounded(8) gives 0 to
        // 7.
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
    }
}

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// The shape userKey() produces. The empty key it returns for a user with neither id nor e-mail
// does not pass.
bool isKey(const QString& key) {
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{32}$"));
    return shape.match(key).hasMatch();
}

QString digest(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString textAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

// The file's entries, oldest first; none for a missing file, nullopt for one
// that cannot be read as an inbox.
std::optional<QList<InboxEntry>> readEntries(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QList<InboxEntry>{};
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // With exceptions off, broken JSON parses to a discarded value, which is not an object, so an
    // empty or damaged file gives nullopt below instead of a throw.
    const Json root = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!root.is_object() || !root.contains("entries") || !root["entries"].is_array())
        return std::nullopt;
    QList<InboxEntry> entries;
    // Elements without an id or a valid date are passed over singly rather than failing the whole
    // file; the next update() writes the list back without them.
    for (const Json& item : root["entries"]) {
        if (!item.is_object()) continue;
        InboxEntry entry;
        entry.id = textAt(item, "id");
        if (entry.id.isEmpty()) continue;
        entry.status = textAt(item, "status");
        entry.notification.title = textAt(item, "title");
        entry.notification.body = textAt(item, "body");
        entry.notification.type = textAt(item, "type");
        const auto read = item.find("read");
        entry.notification.isRead = read != item.end() && read->is_boolean() && read->get<bool>();
        entry.notification.createdAt =
            QDateTime::fromString(textAt(item, "created_at"), Qt::ISODateWithMs);
        if (!entry.notification.createdAt.isValid()) continue;
        entries.append(entry);
    }
    return entries;
}

// Keeps the order of the list, which trimming in update() relies on, and writes times in UTC in
// the same format that readEntries() parses.
QByteArray serialise(const QList<InboxEntry>& entries) {
    Json list = Json::array();
    for (const InboxEntry& entry : entries) {
        const AppNotification& n = entry.notification;
        list.push_back(
            Json{{"id", entry.id.toStdString()},
                 {"type", n.type.toStdString()},
                 {"status", entry.status.toStdString()},
                 {"title", n.title.toStdString()},
                 {"body", n.body.toStdString()},
                 {"read", n.isRead},
                 {"created_at", n.createdAt.toUTC().toString(Qt::ISODateWithMs).toStdString()}});
    }
    return QByteArray::fromStdString(Json{{"entries", list}}.dump(1));
}

// Replaces `path` whole: a temporary file beside it, renamed over it.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The result needs no check here: QSaveFile remembers a failed write and commit() then returns
    // false, leaving the old file as it was.
    file.write(bytes);
    if (!file.commit()) fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

void ensureFolder(const QString& folder) {
    QDir dir(folder);
    if (dir.exists()) return;
    if (!dir.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot create the folder %1").arg(folder));
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

NotificationInbox::NotificationInbox(QString folder) : folder_(std::move(folder)) {}

QString NotificationInbox::defaultFolder() {
    // The generic data folder, so the app and the background runner (programs
    // of different names) find the same files.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zarvel/notifications");
}

// The prefixes keep an id and an e-mail with the same text apart, and lower-casing gives an e-mail
// one key however its capitals are typed. The digest is cut to the 32 characters that isKey()
// demands.
QString NotificationInbox::userKey(const QString& apiBaseUrl, const User& user) {
    QString who;
    if (!user.id.isEmpty())
        who = QStringLiteral("id:") + user.id;
    else if (!user.email.isEmpty())
        who = QStringLiteral("email:") + user.email.toLower();
    else
        return {};
    return digest(apiBaseUrl + QLatin1Char('\n') + who).left(32);
}

InboxEntry NotificationInbox::bookingEntry(const QString& title, const QString& body,
                                           const QString& status) {
    InboxEntry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.status = status;
    entry.notification = {title, body, QStringLiteral("booking"), false, tk::clock::now()};
    return entry;
}

QString NotificationInbox::pathFor(const QString& userKey) const {
    // The key becomes a file name: only our own digests are accepted.
    if (!isKey(userKey)) fail(QStringLiteral("not an inbox key"));
    return folder_ + QLatin1Char('/') + userKey + QStringLiteral(".json");
}

void NotificationInbox::setSession(const QString& userKey, const QString& token) {
    if (!isKey(userKey)) fail(QStringLiteral("not an inbox key"));
    ensureFolder(folder_);
    const Json session{{"user", userKey.toStdString()}, {"session", digest(token).toStdString()}};
    writeWhole(folder_ + QLatin1Char('/') + kSessionFile,
               QByteArray::fromStdString(session.dump()));
}

void NotificationInbox::clearSession() {
    // A missing file counts as already cleared, so calling this twice does not throw.
    const QString path = folder_ + QLatin1Char('/') + kSessionFile;
    if (QFile::exists(path) && !QFile::remove(path))
        fail(QStringLiteral("cannot remove %1").arg(path));
}

std::optional<QString> NotificationInbox::userForToken(const QString& token) const {
    QFile file(folder_ + QLatin1Char('/') + kSessionFile);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const Json session = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!session.is_object()) return std::nullopt;
    const QString key = textAt(session, "user");
    if (!isKey(key) || textAt(session, "session") != digest(token)) return std::nullopt;
    return key;
}

QList<InboxEntry> NotificationInbox::load(const QString& userKey) const {
    // pathFor() would throw on a malformed key; here it simply means an empty inbox. A missing
    // file also returns before the lock is tried, because the lock file needs the folder to exist.
    if (!isKey(userKey)) return {};
    const QString path = pathFor(userKey);
    if (!QFile::exists(path)) return {};
    // Read under the lock too: on Windows a file open for reading cannot be
    // replaced, and a writer would fail. A reader that cannot get the lock
    // still reads (a replaced file is never half written).
    QLockFile lock(path + QStringLiteral(".lock"));
    acquire(lock, kLockWaitMs);
    QList<InboxEntry> entries = readEntries(path).value_or(QList<InboxEntry>{});
    lock.unlock();
    // Newest first; of two at the same moment, the one added later first.
    std::reverse(entries.begin(), entries.end());
    // If the file holds A and B, both of 10:00, then C of 09:00, the reversal gives C, B, A and
    // the stable sort B, A, C.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.notification.createdAt > b.notification.createdAt;
    });
    return entries;
}

// One lock spans both the read and the write; released in between, it would let another process
// write in the gap and lose its entries. `change` gets the entries oldest first and runs with the
// lock held, so it must not update the same inbox again: that call would wait out its time and
// throw.
template <class Change>
void NotificationInbox::update(const QString& userKey, Change&& change) {
    const QString path = pathFor(userKey);
    ensureFolder(folder_);
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!acquire(lock, kLockWaitMs)) fail(QStringLiteral("the inbox %1 stays locked").arg(path));
    std::optional<QList<InboxEntry>> entries = readEntries(path);
    if (!entries) {
        // Unreadable: kept aside for whoever wants to look, and a fresh inbox begins.
        const QString aside = path + QStringLiteral(".unreadable-") +
                              QString::number(QDateTime::currentMSecsSinceEpoch());
        // Throwing when the rename fails keeps the write below from replacing the unreadable file.
        if (!QFile::rename(path, aside))
            fail(QStringLiteral("cannot set aside the unreadable inbox %1").arg(path));
        entries.emplace();
    }
    change(*entries);
    // append() adds at the end, so the oldest entries are at the front: of 205, the first 5 go and
    // 200 stay.
    if (entries->size() > kMaxEntries) entries->remove(0, entries->size() - kMaxEntries);
    writeWhole(path, serialise(*entries));
}

void NotificationInbox::append(const QString& userKey, const QList<InboxEntry>& added) {
    // Returns before the lock, so an empty list neither creates nor rewrites a file.
    if (added.isEmpty()) return;
    update(userKey, [&](QList<InboxEntry>& entries) { entries.append(added); });
}

// For a user who has no inbox file yet, update() starts from an empty list and still writes one.
void NotificationInbox::markAllRead(const QString& userKey) {
    update(userKey, [](QList<InboxEntry>& entries) {
        for (InboxEntry& entry : entries) entry.notification.isRead = true;
    });
}

// An id that matches nothing is not an error; the entries are written back with their flags as
// they were.
void NotificationInbox::markRead(const QString& userKey, const QString& id) {
    update(userKey, [&](QList<InboxEntry>& entries) {
        for (InboxEntry& entry : entries)
            if (entry.id == id) entry.notification.isRead = true;
    });
}

}  // namespace zarvel::app
