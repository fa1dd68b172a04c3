// A small HTTP client over QNetworkAccessManager for JSON APIs: one base URL,
// connect and receive time-outs, default headers, an asynchronous request hook
// (for example to read a token from the secure store before sending), an error
// hook that may attach a message, and decoding of replies by their Content-Type.
//
// Credentials stay with the base URL's origin: no redirect is ever followed (a
// 3xx is a badStatus failure like any status outside 200-299), and an
// "Authorization" header is dropped from any request aimed elsewhere. A reply
// that ends before its declared length, or whose transfer breaks after the
// status line, is a connection failure whatever its status. (One gap, in Qt
// 6.4 itself: a chunked body whose connection ends early may be handed over as
// complete, in some runs and not in others; a JSON body cut that way then fails
// to decode instead.)
//
//   tk::net::HttpClient client({.baseUrl = "https://example.test/api/v1"});
//   client.send("GET", "items", std::nullopt, this, [](tk::Result<tk::net::HttpResponse> r) {
//       try { use(r.get().data); } catch (const tk::net::HttpError& e) { show(e.message); }
//   });
//
// A request for a value the caller already holds may name that value's entity tag
// (sendDeferred's `ifNoneMatch`): it carries If-None-Match, and a 304 answers it
// as success with `notModified` set and no body. Without that tag a 304 is a
// failure like any other 3xx.
//
// Everything runs on the thread that owns the client (the UI thread). Callbacks run
// from the event loop, never inside send(), and never after their context object
// is destroyed; a request whose context went away still goes out and completes,
// only its outcome is dropped.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "toolkit/state/result.h"

class QNetworkAccessManager;

namespace tk::net {

using Headers = QList<QPair<QByteArray, QByteArray>>;

struct HttpOptions {
    // Root of every request; see HttpClient::resolve for how paths are joined.
    QString baseUrl;
    // From sending until the request is on the wire (connection and TLS set up).
    std::chrono::milliseconds connectTimeout{30000};
    // Longest silence from the server once the request is sent.
    std::chrono::milliseconds receiveTimeout{30000};
    Headers defaultHeaders;
    // Authorities trusted in addition to the system's; verification stays on.
    QList<QSslCertificate> extraAuthorities;
};

struct HttpRequest {
    QByteArray method;
    QString path;
    QUrl url;
    std::optional<nlohmann::ordered_json> body;  // sent with its keys in insertion order
    Headers headers;

    // Replaces a header of the same name (case-insensitive) or adds it.
    void setHeader(const QByteArray& name, const QByteArray& value);
    QByteArray header(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 0;
    QByteArray contentType;
    // Read as it arrived; kBodyPadding readable bytes follow its end, as SIMD
    // readers want.
    QByteArray body;
    // The decoded body: parsed JSON for a JSON media type (null for an empty
    // body), otherwise the body as a JSON text (UTF-8, bad bytes replaced).
    nlohmann::json data;
    bool isJson = false;
    // A successful JSON reply whose body was left for the caller to parse
    // (HttpClient::sendDeferred); `data` is then null.
    bool jsonDeferred = false;
    // The reply's ETag when it is a well-formed entity tag; empty otherwise.
    QByteArray entityTag;
    // A 304 to a conditional request: the caller's value is current; no body.
    bool notModified = false;

    static constexpr qsizetype kBodyPadding = 64;
};

enum class FailureKind {
    connectTimeout,
    sendTimeout,
    receiveTimeout,
    cancelled,
    connection,      // refused, no route, host not found, closed early
    badCertificate,  // the server's certificate was not trusted
    badStatus,       // a reply arrived with a status outside 200-299
    badJson,         // a reply declared as JSON whose body does not parse
    unknown,
};

// A transport or status failure. `response` is set for badStatus and badJson.
// `message` is empty unless the error hook set one.
class HttpError : public std::exception {
public:
    HttpError(FailureKind kind, std::optional<HttpResponse> response, QString detail = {});

    FailureKind kind;
    std::optional<HttpResponse> response;
    QString detail;   // Qt's own description, for diagnostics only
    QString message;  // set by the error hook

    const char* what() const noexcept override;

private:
    mutable QByteArray whatText_;
};

// Identifies a request for cancel(); 0 is never used.
using RequestId = std::uint64_t;

class HttpClient : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(tk::Result<HttpResponse>)>;
    // Receives the request before it is sent and calls `proceed` (now or later)
    // with the request to send.
    using RequestHook =
        std::function<void(HttpRequest request, std::function<void(HttpRequest)> proceed)>;
    // Called for every failure before it reaches the caller; may set `message`.
    using ErrorHook = std::function<void(HttpError& error)>;

    explicit HttpClient(HttpOptions options, QObject* parent = nullptr);
    ~HttpClient() override;

    const HttpOptions& options() const { return options_; }
    void setRequestHook(RequestHook hook) { requestHook_ = std::move(hook); }
    void setErrorHook(ErrorHook hook) { errorHook_ = std::move(hook); }

    // The base URL, then "/", then the path; a path that begins with "/" gets no
    // second one, and any doubled "/" after the scheme's "://" is collapsed.
    QUrl resolve(const QString& path) const;
    static QUrl resolve(const QString& baseUrl, const QString& path);

    // True when `url` has the base URL's scheme, host and port: the only origin
    // that may receive credentials.
    bool isBaseOrigin(const QUrl& url) const;
    static bool sameOrigin(const QUrl& a, const QUrl& b);

    // Sends one request with the default headers and, when given, the body
    // JSON-encoded. Status 200-299 is success; anything else ends in HttpError.
    // `context` may be null: the callback then always runs.
    RequestId send(const QByteArray& method, const QString& path,
                   std::optional<nlohmann::ordered_json> body, QObject* context, Done done);

    // As send, for a caller that parses a successful JSON body itself: a 2xx reply
    // declared as JSON, with a body, arrives undecoded with `jsonDeferred` set.
    // Failures are decoded as send decodes them. With `ifNoneMatch` (an entity tag
    // of an earlier reply, see isEntityTag) the request is conditional.
    RequestId sendDeferred(const QByteArray& method, const QString& path,
                           std::optional<nlohmann::ordered_json> body, QObject* context, Done done,
                           const QByteArray& ifNoneMatch = {});

    // Opens the connection to the base URL's host ahead of the first request (for
    // https the handshake too, verified as a request's would be), so that a
    // request sent soon after finds it ready. Sends nothing; a failure here shows
    // in the request that follows.
    void preconnect();

    // Stops every request under way without reporting it and lets the network
    // manager go; a request sent afterwards fails as cancelled. Done for every
    // client as the application object is destroyed.
    void close();

    // Ends a request under way with FailureKind::cancelled.
    void cancel(RequestId id);
    void cancelAll();

    // Decodes a body the way replies are decoded (exposed for tests and tools).
    // Throws HttpError(badJson) when a JSON media type does not parse.
    static HttpResponse decode(int status, const QByteArray& contentType, const QByteArray& body);
    // How a finished transfer is judged: `status` 0 when no status line arrived,
    // `error` Qt's code for the transfer, `declaredLength` the Content-Length
    // (-1 when none) against the `receivedLength` of the body. The failure, or
    // nullopt when the status and body arrived whole.
    static std::optional<FailureKind> transferFailure(int status, QNetworkReply::NetworkError error,
                                                      qint64 declaredLength, qint64 receivedLength);
    static bool isJsonMediaType(const QByteArray& contentType);
    // An ETag value as HTTP writes one: "..." or W/"..." of visible characters,
    // at most 256 bytes. Nothing else is ever sent back in If-None-Match.
    static bool isEntityTag(const QByteArray& value);

    QNetworkAccessManager* manager() const { return manager_.get(); }

private:
    struct Call;
    RequestId send(const QByteArray& method, const QString& path,
                   std::optional<nlohmann::ordered_json> body, QObject* context, Done done,
                   bool deferJson, const QByteArray& ifNoneMatch);
    QSslConfiguration tlsConfiguration() const;
    void start(const std::shared_ptr<Call>& call, HttpRequest request);
    void finish(const std::shared_ptr<Call>& call);
    void fail(const std::shared_ptr<Call>& call, HttpError error);
    void deliver(const std::shared_ptr<Call>& call, tk::Result<HttpResponse> result);

    HttpOptions options_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    RequestHook requestHook_;
    ErrorHook errorHook_;
    RequestId nextId_ = 1;
    QList<std::shared_ptr<Call>> calls_;
};

// A tag made from a body's bytes, for telling an unchanged reply from a server
// that gives no ETag. It is never an entity tag, so it is never sent.
QByteArray bodyTag(const QByteArray& body);

// Percent-encoding of one path segment ("/" and "?" are encoded too).
QString encodePathSegment(const QString& segment);
// Percent-encoding of one query value ("&", "=", "+" and "#" are encoded too).
QString encodeQueryValue(const QString& value);

}  // namespace tk::net
