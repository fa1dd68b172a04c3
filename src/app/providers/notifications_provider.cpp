/*
 * Keeps the inbox in step with the sign-in session. Each session change goes through follow(),
 * which updates key_ and sessionToken_, records or clears the session in the inbox, then refreshes
 * the provider, whose loader reads the key back from the notifier. Folder changes reach the same
 * refresh through the settle timer, and the mark calls trigger it directly after writing.
 */
#include "app/providers/notifications_provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

#include "app/config/config.h"
#include "app/providers/auth_provider.h"

namespace zarvel::app {

namespace {
// One reload for the burst of folder changes that one write makes (temporary
// file, rename, lock file).
constexpr int kSettleMs = 50;
}  // namespace

NotificationsNotifier& NotificationsNotifier::instance() {
    // Owned by the application, so its folder watcher goes before the event loop does.
    static QPointer<NotificationsNotifier> notifier;
    // The QPointer turns null when the application deletes the notifier. The application object
    // must exist before the first call, or the notifier would have no owner.
    if (!notifier) notifier = new NotificationsNotifier(QCoreApplication::instance());
    return *notifier;
}

NotificationsNotifier::NotificationsNotifier(QObject* parent)
    : QObject(parent),
      inbox_(std::make_shared<NotificationInbox>()),
      watcher_(new QFileSystemWatcher(this)),
      settle_(new QTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &NotificationsNotifier::reloadIfWatched);
    // Each change restarts the timer: changes at 0, 10 and 30 ms give one reload at about 80 ms.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
}

void NotificationsNotifier::start() {
    if (started_ && followed_ == &authProvider()) return;
    if (!started_) watchFolder();
    started_ = true;
    // Without this a replaced session would go on driving the inbox beside the new one.
    disconnect(following_);
    followed_ = &authProvider();
    following_ = connect(&authProvider(), &AuthNotifier::changed, this,
                         [this](const AuthState& state) { follow(state); });
    // The signal reports only later changes, so the present state is applied by hand.
    follow(authProvider().state());
}

void NotificationsNotifier::setInbox(std::shared_ptr<NotificationInbox> inbox) {
    inbox_ = std::move(inbox);
    // Forgetting the key and token keeps follow() from returning early, so a signed-in session is
    // recorded in the new inbox too.
    key_.clear();
    sessionToken_.clear();
    watchFolder();
    if (started_) follow(authProvider().state());
    // Needed when nobody is signed in or start() has not run: follow() then reloads nothing.
    reloadIfWatched();
}

void NotificationsNotifier::watchFolder() {
    // removePaths() warns when given an empty list.
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    // The folder must exist to be watched; an empty one costs nothing.
    if (QDir().mkpath(inbox_->folder())) watcher_->addPath(inbox_->folder());
}

void NotificationsNotifier::follow(const AuthState& state) {
    const bool signedIn = state.isAuthenticated() && state.user;
    const QString key = signedIn
                            ? NotificationInbox::userKey(Config::current().apiBaseUrl, *state.user)
                            : QString();
    const QString token = signedIn ? state.token.value_or(QString()) : QString();
    // State changes that leave both key and token alone, such as a new error text, stop here
    // without a write or a reload. A new token for the same user still goes through.
    if (key == key_ && token == sessionToken_) return;
    // Must be read before key_ is overwritten; it limits clearSession() to a real sign-out.
    const bool wasSignedIn = !key_.isEmpty();
    key_ = key;
    sessionToken_ = token;
    // The session record only helps the background check: when it cannot be
    // written, the screen still works and the check keeps nothing.
    try {
        if (!key_.isEmpty())
            inbox_->setSession(key_, sessionToken_);
        else if (wasSignedIn)
            inbox_->clearSession();
    } catch (const std::exception&) {
    }
    reloadIfWatched();
}

void NotificationsNotifier::reloadIfWatched() {
    if (notificationsProvider().peek()) notificationsProvider().refresh();
}

bool NotificationsNotifier::markAllRead() {
    if (key_.isEmpty()) return false;
    try {
        inbox_->markAllRead(key_);
    } catch (const std::exception&) {
        return false;
    }
    reloadIfWatched();
    return true;
}

bool NotificationsNotifier::markRead(const QString& id) {
    if (key_.isEmpty()) return false;
    try {
        inbox_->markRead(key_, id);
    } catch (const std::exception&) {
        return false;
    }
    reloadIfWatched();
    return true;
}

const tk::Provider<QList<InboxEntry>>& notificationsProvider() {
    static const tk::Provider<QList<InboxEntry>> provider([](QObject*, auto done) {
        const auto& notifier = NotificationsNotifier::instance();
        const QString key = notifier.userKey();
        // The inbox is read synchronously, so done runs before this loader returns.
        done(tk::Result<QList<InboxEntry>>::capture(
            [&] { return key.isEmpty() ? QList<InboxEntry>{} : notifier.inbox().load(key); }));
    });
    return provider;
}

}  // namespace zarvel::app
