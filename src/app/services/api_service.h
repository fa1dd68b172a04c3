// The one client of the backend. Every request reads the token afresh from the
// secure store ("auth_token") and sends it as a bearer token, to the configured
// backend's origin only; every transport or status failure (a redirect and a
// reply cut short included) becomes an ApiException carrying the Arabic text to show.
// Other failures (a reply of the wrong shape, a record that does not read) reach
// the caller as they are.
//
//   ApiService::instance().get("public/stations/7", this, [](tk::Result<nlohmann::json> r) {
//       try { show(r.get()); } catch (const ApiException& e) { toast(e.message); }
//   });
//
// Callbacks run on the UI thread and never after `context` is destroyed. The
// client never logs.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "toolkit/net/http_client.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/state/result.h"

namespace zarvel::app {

class ApiException : public std::exception {
public:
    explicit ApiException(QString message, int status = 0);
    QString message;  // ready to show, Arabic
    // The reply's status for a bad-status failure (so that a 404 can mean "not
    // found"); 0 when no reply arrived or it could not be read.
    int status = 0;
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QByteArray utf8_;
};

struct ApiOptions {
    QString baseUrl;  // the API root, e.g. https://host/api/v1
    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::milliseconds receiveTimeout{30000};
    QList<QSslCertificate> extraAuthorities;
    std::shared_ptr<tk::platform::SecureStore> store;  // required
};

class ApiService : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::json;
    // Request bodies keep their keys in the order they were added.
    using Body = nlohmann::ordered_json;
    using JsonDone = std::function<void(tk::Result<Json>)>;
    using VoidDone = std::function<void(tk::Result<void>)>;
    using Converter = std::function<Json(const Json&)>;

    static constexpr const char* tokenKey = "auth_token";

    // The shared instance, created on first use from Config::current() and the
    // registered secure store; lives until the process ends.
    static ApiService& instance();
    // Replaces the shared instance (tests, tools). The old one is kept alive
    // until the process ends so that requests under way finish safely.
    static void setInstance(std::unique_ptr<ApiService> service);

    explicit ApiService(ApiOptions options, QObject* parent = nullptr);
    ~ApiService() override;

    // The decoded reply: a JSON object passed through `fromJson` when given,
    // anything else as it came.
    void get(const QString& path, QObject* context, JsonDone done);
    void get(const QString& path, Converter fromJson, QObject* context, JsonDone done);
    // GET for a source that reads the reply with a parser of its own: a successful
    // JSON body may arrive undecoded (`jsonDeferred`); failures as for get. With
    // the entity tag of the reply the caller holds (`ifNoneMatch`), a server that
    // has nothing newer answers 304: the reply then has `notModified` set.
    void getDeferred(const QString& path, QObject* context,
                     std::function<void(tk::Result<tk::net::HttpResponse>)> done,
                     const QByteArray& ifNoneMatch = {});
    // The reply's decoded body, parsed now when getDeferred left it; a body that
    // does not parse throws the ApiException that get would have given.
    static Json decodedData(const tk::net::HttpResponse& response);

    // A list of records from a JSON list or from an object's "data" list; any
    // other reply gives an empty list. Every element must be a JSON object.
    template <class T>
    void getList(const QString& path, std::function<T(const Json&)> convert, QObject* context,
                 std::function<void(tk::Result<QList<T>>)> done);

    // `data` is sent JSON-encoded when given; the reply as for get.
    void post(const QString& path, std::optional<Body> data, QObject* context, JsonDone done);
    void post(const QString& path, std::optional<Body> data, Converter fromJson, QObject* context,
              JsonDone done);
    void put(const QString& path, const Body& data, QObject* context, JsonDone done);
    void put(const QString& path, const Body& data, Converter fromJson, QObject* context,
             JsonDone done);
    // DELETE (named del because delete is a C++ keyword); the reply is ignored.
    void del(const QString& path, QObject* context, VoidDone done);

    void setToken(const QString& token, QObject* context, VoidDone done);
    // The stored token, or nullopt when there is none.
    void getToken(QObject* context, std::function<void(tk::Result<std::optional<QString>>)> done);
    void clearToken(QObject* context, VoidDone done);

    // The full URL of a path under the base URL.
    QUrl requestUrl(const QString& path) const;
    // The Arabic text for a failure.
    static QString handleError(const tk::net::HttpError& error);
    // Elements of a list reply (or of its "data" list); throws when one is not an object.
    static QList<Json> listElements(const Json& reply);

    tk::net::HttpClient& http() { return *http_; }

private:
    void send(const QByteArray& method, const QString& path, std::optional<Body> body,
              Converter fromJson, QObject* context, JsonDone done);

    ApiOptions options_;
    std::unique_ptr<tk::net::HttpClient> http_;
};

template <class T>
void ApiService::getList(const QString& path, std::function<T(const Json&)> convert,
                         QObject* context, std::function<void(tk::Result<QList<T>>)> done) {
    get(path, context,
        [convert = std::move(convert), done = std::move(done)](tk::Result<Json> reply) {
            done(tk::Result<QList<T>>::capture([&] {
                QList<T> items;
                for (const Json& element : listElements(reply.get()))
                    items.append(convert(element));
                return items;
            }));
        });
}

}  // namespace zarvel::app
