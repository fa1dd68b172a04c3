/*
 * Shows desktop notifications over D-Bus with two chained asynchronous calls: the service is first
 * asked for its capabilities, and the answer decides how the body is written in the Notify call
 * that follows. The id the service returns is kept per caller id, so showing the same id again
 * updates the earlier notification. Outcomes known at once are posted to the event loop, while the
 * others arrive with the D-Bus reply. The D-Bus part is not built on Windows.
 */
#include "toolkit/platform/notifications.h"

#if !defined(_WIN32)
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <stdexcept>

namespace tk::platform {

namespace {

#if !defined(_WIN32)
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

#endif

std::exception_ptr showError(const QString& what) {
    return std::make_exception_ptr(std::runtime_error(what.toStdString()));
}

#if !defined(_WIN32)
// Runs `then` with the reply once the pending call ends.
template <class Reply, class Then>
void whenDone(const QDBusPendingCall& call, Then then) {
    // The watcher has no parent, so its own handler must free it; deleteLater is used because the
    // watcher is still emitting `finished` at that point.
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [then = std::move(then)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         then(Reply(*finished));
                     });
}
#endif

}  // namespace

// Posts the outcome through a zero timer, so `done` never runs inside the caller's own call. The
// calling thread needs a running event loop.
void Notifications::deliverLater(QObject* context, ShowDone done, tk::Result<void> result) {
    QPointer<QObject> guard = context;
    // A cleared QPointer looks the same as one that was null from the start. This flag tells them
    // apart: with no context the callback always runs, with a destroyed one it is dropped.
    const bool hasContext = context != nullptr;
    QTimer::singleShot(0, [guard, hasContext, done = std::move(done), result = std::move(result)] {
        if (hasContext && !guard) return;
        if (done) done(result);
    });
}

void NoNotifications::show(int, const QString&, const QString&, QObject* context, ShowDone done) {
    deliverLater(context, std::move(done),
                 tk::Result<void>::failure(showError(QStringLiteral("no notification service"))));
}

#if !defined(_WIN32)
DesktopNotifications::DesktopNotifications(DesktopNotificationOptions options)
    : options_(std::move(options)), alive_(std::make_shared<bool>(true)) {}

DesktopNotifications::DesktopNotifications(DesktopNotificationOptions options, QDBusConnection bus)
    : options_(std::move(options)), bus_(std::move(bus)), alive_(std::make_shared<bool>(true)) {}

DesktopNotifications::~DesktopNotifications() = default;

// Opens the session bus on first use, unless the constructor was given a connection.
QDBusConnection& DesktopNotifications::bus() {
    if (!bus_) bus_ = QDBusConnection::sessionBus();
    return *bus_;
}

void DesktopNotifications::show(int id, const QString& title, const QString& body, QObject* context,
                                ShowDone done) {
    if (!bus().isConnected()) {
        deliverLater(context, std::move(done),
                     tk::Result<void>::failure(showError(QStringLiteral("no D-Bus session bus"))));
        return;
    }

    QVariantMap hints;
    if (!options_.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), options_.desktopEntry);

    // Services that advertise "body-markup" read markup in the body, so outside
    // text is escaped for them; for the others it goes out as it is.
    QDBusMessage capabilities = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                               QStringLiteral("GetCapabilities"));
    // The reply handlers can outlive this object. They hold only a weak reference to `alive_` and
    // must test it before touching any member; once it has expired, the outcome is dropped.
    std::weak_ptr<bool> alive = alive_;
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    auto deliver = [guard, hasContext, done](tk::Result<void> result) {
        if (hasContext && !guard) return;
        if (done) done(std::move(result));
    };

    whenDone<QDBusPendingReply<QStringList>>(
        bus().asyncCall(capabilities, options_.timeoutMs),
        [this, alive, id, title, body, hints, deliver](const QDBusPendingReply<QStringList>& caps) {
            if (alive.expired()) return;
            // Only a missing service ends the attempt here. After any other error Notify is still
            // tried, with the body treated as plain text.
            if (caps.isError() && caps.error().type() == QDBusError::ServiceUnknown) {
                deliver(tk::Result<void>::failure(showError(caps.error().message())));
                return;
            }
            const bool markup =
                !caps.isError() && caps.value().contains(QStringLiteral("body-markup"));
            QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                                 QStringLiteral("Notify"));
            // Argument order and types must match the Notify signature, hence the explicit casts.
            // An id not shown before sends 0, which asks for a new notification; if the service
            // answers 42, the next show of that id sends 42 and replaces it. The final -1 leaves
            // the expiry time to the service.
            notify << options_.appName << uint(serverIds_.value(id, 0)) << options_.icon << title
                   << (markup ? body.toHtmlEscaped() : body) << QStringList() << hints << int(-1);
            whenDone<QDBusPendingReply<uint>>(
                bus().asyncCall(notify, options_.timeoutMs),
                [this, alive, id, deliver](const QDBusPendingReply<uint>& reply) {
                    if (alive.expired()) return;
                    if (reply.isError()) {
                        deliver(tk::Result<void>::failure(showError(reply.error().message())));
                        return;
                    }
                    // Stored only on success, so a failed call leaves the earlier mapping in
                    // place.
                    serverIds_.insert(id, reply.value());
                    deliver(tk::Result<void>::success());
                });
        });
}

#endif

}  // namespace tk::platform
