// The background booking poll. The scheduler's runner starts it in a process of
// its own: one run asks the backend which of the signed-in user's bookings changed
// since the previous successful poll and raises one desktop notification per change.
//
// It shares nothing with the user interface but the secure store: it reads
// "auth_token" (never writes it) and is the only writer of "booking_last_check",
// the backend's own "server_time" of the last successful poll. Each run builds
// its own HTTP client.
//
// A run is synchronous for its caller: it runs a local event loop until the poll
// and its notifications are done. Diagnostic lines go to stderr and begin with
// "BookingSyncService: "; they never carry the token or a header.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/services/notification_inbox.h"
#include "toolkit/platform/notifications.h"
#include "toolkit/platform/secure_store.h"

namespace zarvel::app {

struct BookingSyncOptions {
    QString baseUrl;  // the API root, as for ApiService
    QList<QSslCertificate> extraAuthorities;
    std::chrono::milliseconds connectTimeout{20000};
    std::chrono::milliseconds receiveTimeout{20000};
    std::shared_ptr<tk::platform::SecureStore> store;            // required
    std::shared_ptr<tk::platform::Notifications> notifications;  // required
    // Why the settings cannot be used (empty when they can); a run that has to
    // poll fails with it.
    QString settingsError;
    // Where each announced change is also kept for the notifications screen (the
    // inbox of the user whose token polled); nothing is kept when null.
    std::shared_ptr<NotificationInbox> inbox;
    // Where diagnostic lines go; stderr when empty.
    std::function<void(const QString&)> log;
};

struct SyncMessage {
    QString title;
    QString body;
    bool operator==(const SyncMessage&) const = default;
};

// What a poll reply says, read without any side effect.
struct SyncReply {
    bool valid = false;                 // "success" exactly true and "data" an object
    nlohmann::json updates;             // "data"."updates" when it is a non-empty array, else null
    std::optional<QString> serverTime;  // "data"."server_time" when it is a non-empty text
};

class BookingSyncService {
public:
    using Json = nlohmann::json;

    static constexpr const char* tokenKey = "auth_token";
    static constexpr const char* lastCheckKey = "booking_last_check";
    static constexpr const char* updatesPath = "/push/booking-updates";

    explicit BookingSyncService(BookingSyncOptions options);

    // What the scheduler's handler does: _performSync, with anything that escapes
    // it written as a "task error" line and answered with false.
    bool run();

    // One poll. True when the run is done (nothing to do, or the reply was read),
    // false when it failed; a failed run stores nothing.
    bool _performSync();
    // One notification per object of `updates`, in order, with consecutive ids
    // from the clock; other elements are skipped and use no id.
    void _showNotifications(const Json& updates);
    static SyncMessage _message(const QString& status, const QString& reference,
                                const QString& appointment);
    // The reply of a poll, and the message of one element of "updates" (nothing
    // for an element that is not an object).
    static SyncReply readReply(const Json& reply);
    static std::optional<SyncMessage> updateMessage(const Json& update);

    // The "since" of a first poll: `now` minus 20 minutes, local time, no zone.
    static QString firstSince(std::chrono::system_clock::time_point now);
    // Year-month-day "T" hours:minutes:seconds "." milliseconds, then three more
    // digits of microseconds when they are not zero; local time, no zone.
    static QString localIsoTime(std::chrono::system_clock::time_point time);

    // The handler that callbackDispatcher hands to the runner: settings from
    // Config, the system's secure store and notification service.
    static bool handleTask(const char* taskName, const char* inputJson);

private:
    void log(const QString& line) const;
    void keepInInbox(const QList<InboxEntry>& entries) const;

    BookingSyncOptions options_;
    QString token_;  // the token of this run's poll
};

}  // namespace zarvel::app
