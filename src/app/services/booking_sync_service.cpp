#include "app/services/booking_sync_service.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>

#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "app/config/config.h"
#include "app/config/language.h"
#include "toolkit/core/startup_trace.h"
#include "toolkit/net/http_client.h"
#if !defined(_WIN32)
#include "toolkit/platform/secret_service_store.h"
#endif
#include "toolkit/state/result.h"

namespace zarvel::app {

namespace {

using Json = nlohmann::json;

// Starts an asynchronous call and runs a local event loop until it answers.
// The loop is the call's context, so an answer after the wait is dropped.
template <class R, class Start>
R waitFor(Start&& start) {
    QEventLoop loop;
    std::optional<R> result;
    start(&loop, [&](R answer) {
        result.emplace(std::move(answer));
        loop.quit();
    });
    if (!result) loop.exec();
    return std::move(*result);
}

// An update's field as text: strings as they are, missing or null as empty,
// other values written out as JSON writes them.
QString textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// The text of a failed request for the diagnostic line: the status or the kind
// of failure with Qt's description. Never a header or a body.
QString describe(const tk::net::HttpError& error) {
    if (error.kind == tk::net::FailureKind::badStatus && error.response)
        return QStringLiteral("HTTP %1").arg(error.response->status);
    QString text = QString::fromUtf8(error.what());
    if (!error.detail.isEmpty()) text += QStringLiteral(": ") + error.detail;
    return text;
}

}  // namespace

BookingSyncService::BookingSyncService(BookingSyncOptions options) : options_(std::move(options)) {}

void BookingSyncService::log(const QString& line) const {
    if (options_.log) {
        options_.log(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

bool BookingSyncService::run() {
    try {
        return _performSync();
    } catch (const std::exception& error) {
        log(QStringLiteral("BookingSyncService: task error (%1)")
                .arg(QString::fromUtf8(error.what())));
    } catch (...) {
        log(QStringLiteral("BookingSyncService: task error (unknown error)"));
    }
    return false;
}

bool BookingSyncService::_performSync() {
    using ReadResult = tk::Result<std::optional<QString>>;
    auto& store = *options_.store;

    // The connection to the backend, handshake included, opens while the store is
    // read: only the request itself has to wait for the token.
    std::unique_ptr<tk::net::HttpClient> client;
    if (options_.settingsError.isEmpty()) {
        tk::net::HttpOptions http;
        http.baseUrl = options_.baseUrl;
        http.connectTimeout = options_.connectTimeout;
        http.receiveTimeout = options_.receiveTimeout;
        http.extraAuthorities = options_.extraAuthorities;
        http.defaultHeaders = {{"Content-Type", "application/json"},
                               {"Accept-Language", language::acceptLanguage()}};
        client = std::make_unique<tk::net::HttpClient>(std::move(http));
        client->preconnect();
    }

    auto read = [&store](const char* key) {
        return waitFor<ReadResult>([&](QObject* context, auto done) {
                   store.read(QString::fromLatin1(key), context, std::move(done));
               })
            .get();
    };
    const std::optional<QString> token = read(tokenKey);
    tk::startup::mark("sync: token read");
    const std::optional<QString> lastCheck = read(lastCheckKey);
    tk::startup::mark("sync: last check read");
    const bool hasToken = token && !token->isEmpty();
    token_ = token.value_or(QString());
    // Nobody signed in and no poll ever succeeded: nothing to ask about.
    if (!hasToken && !lastCheck) return true;

    if (!client) throw std::runtime_error(options_.settingsError.toStdString());
    // The token is added per request and only for the configured backend.
    if (hasToken) {
        const QByteArray bearer = "Bearer " + token->toUtf8();
        client->setRequestHook(
            [origin = client.get(), bearer](tk::net::HttpRequest request,
                                            std::function<void(tk::net::HttpRequest)> proceed) {
                if (origin->isBaseOrigin(request.url)) request.setHeader("Authorization", bearer);
                proceed(std::move(request));
            });
    }

    const QString since = lastCheck ? *lastCheck : firstSince(std::chrono::system_clock::now());
    const Json body = {{"since", since.toStdString()}};
    auto reply = waitFor<tk::Result<tk::net::HttpResponse>>([&](QObject* context, auto done) {
        client->send("POST", QString::fromLatin1(updatesPath), body, context, std::move(done));
    });

    tk::startup::mark("sync: reply received");
    // The client's network thread winds down while the rest of the run goes on.
    client.reset();
    Json data;
    try {
        data = std::move(reply.get().data);
    } catch (const tk::net::HttpError& error) {
        log(QStringLiteral("BookingSyncService: request failed (%1)").arg(describe(error)));
        return false;
    }

    const SyncReply answer = readReply(data);
    if (!answer.valid) return false;
    if (!answer.updates.is_null()) _showNotifications(answer.updates);
    if (answer.serverTime) {
        waitFor<tk::Result<void>>([&](QObject* context, auto done) {
            store.write(QString::fromLatin1(lastCheckKey), *answer.serverTime, context,
                        std::move(done));
        }).get();
        tk::startup::mark("sync: last check written");
    }
    return true;
}

SyncReply BookingSyncService::readReply(const Json& data) {
    SyncReply answer;
    if (!data.is_object()) return answer;
    const auto success = data.find("success");
    if (success == data.end() || !success->is_boolean() || !success->get<bool>()) return answer;
    const auto payload = data.find("data");
    if (payload == data.end() || !payload->is_object()) return answer;
    answer.valid = true;

    const auto updates = payload->find("updates");
    if (updates != payload->end() && updates->is_array() && !updates->empty())
        answer.updates = *updates;

    const auto serverTime = payload->find("server_time");
    if (serverTime != payload->end() && serverTime->is_string() &&
        !serverTime->get<std::string>().empty())
        answer.serverTime = QString::fromStdString(serverTime->get<std::string>());
    return answer;
}

std::optional<SyncMessage> BookingSyncService::updateMessage(const Json& update) {
    if (!update.is_object()) return std::nullopt;
    const QString appointment =
        (textOf(update, "visit_date") + QLatin1Char(' ') + textOf(update, "visit_time")).trimmed();
    return _message(textOf(update, "status"), textOf(update, "reference"), appointment);
}

void BookingSyncService::_showNotifications(const Json& updates) {
    int id = int(QDateTime::currentMSecsSinceEpoch() % 100000);
    QList<InboxEntry> announced;
    for (const Json& update : updates) {
        const std::optional<SyncMessage> message = updateMessage(update);
        if (!message) continue;
        // A notification that cannot be shown is skipped quietly: the change was
        // received, and the next object still takes the next id.
        waitFor<tk::Result<void>>([&](QObject* context, auto done) {
            options_.notifications->show(id, message->title, message->body, context,
                                         std::move(done));
        });
        ++id;
        announced.append(NotificationInbox::bookingEntry(message->title, message->body,
                                                         textOf(update, "status")));
    }
    keepInInbox(announced);
}

void BookingSyncService::keepInInbox(const QList<InboxEntry>& entries) const {
    if (!options_.inbox || entries.isEmpty() || token_.isEmpty()) return;
    // Like a notification that cannot be shown, an inbox that cannot be written
    // does not fail the run: the changes were received.
    try {
        if (const auto user = options_.inbox->userForToken(token_))
            options_.inbox->append(*user, entries);
    } catch (const std::exception& error) {
        log(QStringLiteral("BookingSyncService: inbox not updated (%1)")
                .arg(QString::fromUtf8(error.what())));
    }
}

SyncMessage BookingSyncService::_message(const QString& status, const QString& reference,
                                         const QString& appointment) {
    const auto text = [](const char* source) {
        return QCoreApplication::translate("BookingSyncService", source);
    };
    if (status == QLatin1String("confirmed"))
        return {text(QT_TRANSLATE_NOOP("BookingSyncService", "✅ تم تأكيد حجزك")),
                text(QT_TRANSLATE_NOOP("BookingSyncService", "حجز %1 • موعد المعاينة %2"))
                    .arg(reference, appointment)};
    if (status == QLatin1String("completed"))
        return {text(QT_TRANSLATE_NOOP("BookingSyncService", "🏁 انتهت زيارتك")),
                text(QT_TRANSLATE_NOOP("BookingSyncService", "حجز %1 • شكراً لثقتك في زارفل"))
                    .arg(reference)};
    if (status == QLatin1String("cancelled"))
        return {text(QT_TRANSLATE_NOOP("BookingSyncService", "❌ تم إلغاء الحجز")),
                text(QT_TRANSLATE_NOOP("BookingSyncService", "حجز %1 • تواصل معنا لأي استفسار"))
                    .arg(reference)};
    return {text(QT_TRANSLATE_NOOP("BookingSyncService", "📋 تحديث على حجزك")),
            text(QT_TRANSLATE_NOOP("BookingSyncService", "حجز %1 • الحالة: %2"))
                .arg(reference, status)};
}

QString BookingSyncService::firstSince(std::chrono::system_clock::time_point now) {
    return localIsoTime(now - std::chrono::minutes(20));
}

QString BookingSyncService::localIsoTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(time.time_since_epoch()).count();
    // Floor division, so times before the epoch keep a positive fraction.
    std::int64_t seconds = micros / 1000000;
    std::int64_t fraction = micros % 1000000;
    if (fraction < 0) {
        fraction += 1000000;
        --seconds;
    }
    const std::time_t whole = std::time_t(seconds);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &whole);  // the same, with the arguments the other way round
#else
    localtime_r(&whole, &local);
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  int(fraction / 1000));
    QString result = QString::fromLatin1(text);
    if (fraction % 1000 != 0)
        result += QStringLiteral("%1").arg(int(fraction % 1000), 3, 10, QLatin1Char('0'));
    return result;
}

bool BookingSyncService::handleTask(const char* /*taskName*/, const char* /*inputJson*/) {
    // Every run does the same poll; the name and input are not needed.
    try {
        // The handler needs an event loop; a runner that made no application
        // object gets one for the length of the run.
        std::unique_ptr<QCoreApplication> ownApplication;
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "zarvel-booking-sync";
            static char* argv[] = {name, nullptr};
            ownApplication = std::make_unique<QCoreApplication>(argc, argv);
        }

        tk::startup::mark("sync: handler called");
        BookingSyncOptions options;
#if defined(_WIN32)
        options.store = tk::platform::makeSystemSecureStore(QStringLiteral("zarvel"));
#else
        // The app's entries, without loading a keychain library for one run. Made
        // first: it reaches the keyring while the settings and TLS are loaded.
        options.store =
            std::make_shared<tk::platform::SecretServiceStore>(QStringLiteral("zarvel"));
#endif
        const Config::Loaded settings = Config::load();
        // The notifications speak the language the app is shown in.
        language::install(settings.config.language);
        if (settings.ok()) {
            options.baseUrl = settings.config.apiBaseUrl;
            options.extraAuthorities = settings.authorities;
        } else {
            options.settingsError = settings.error;
        }
        options.notifications = tk::platform::makeSystemNotifications(
            tk::platform::DesktopNotificationOptions{.appName = QStringLiteral("Zarvel"),
                                                     .icon = QStringLiteral("zarvel"),
                                                     .desktopEntry = QStringLiteral("zarvel")});
        options.inbox = std::make_shared<NotificationInbox>();
        tk::startup::mark("sync: settings, store and notifications set up");
        const bool done = BookingSyncService(std::move(options)).run();
        tk::startup::mark("sync: run ended");
        return done;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "BookingSyncService: task error (%s)\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "BookingSyncService: task error (unknown error)\n");
    }
    return false;
}

}  // namespace zarvel::app
