/*
 * Sends HTTP requests for one backend through a QNetworkAccessManager and hands each outcome to a
 * callback as a result or an HttpError. A request gets a Call record, passes through the optional
 * request hook, and goes to start(), which wires the reply's signals and a timer. finish() then
 * sorts the ended reply into a time-out or cancel, a broken transfer, a 304, deferred JSON, a
 * decoded response or a failing status. Results go through deliver(), errors by way of fail(), and
 * deliver() posts the callback to the event loop. The record's flags are what keep late signals,
 * cancels and close() from reporting a request twice.
 */
#include "toolkit/net/http_client.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

#include <utility>

#include "toolkit/core/activity.h"

namespace tk::net {

// Names match without regard to case, and a match keeps its place and original spelling: setting
// "accept" over "Accept" changes just the value. When the list holds duplicates, the first one is
// changed.
void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

// An absent header and one with an empty value both come back as an empty array, so a caller
// cannot tell them apart here.
QByteArray HttpRequest::header(const QByteArray& name) const {
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
    return {};
}

namespace {

const char* kindName(FailureKind kind) {
    switch (kind) {
        case FailureKind::connectTimeout:
            return "connect time-out";
        case FailureKind::sendTimeout:
            return "send time-out";
        case FailureKind::receiveTimeout:
            return "receive time-out";
        case FailureKind::cancelled:
            return "cancelled";
        case FailureKind::connection:
            return "connection error";
        case FailureKind::badCertificate:
            return "bad certificate";
        case FailureKind::badStatus:
            return "bad status";
        case FailureKind::badJson:
            return "malformed JSON";
        case FailureKind::unknown:
            break;
    }
    return "unknown failure";
}

// Used when no status line arrived. A time-out or cancel started by this client does not depend on
// this mapping: finish() looks at Call::endedBy first.
FailureKind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
            return FailureKind::connection;
        case QNetworkReply::TimeoutError:
        case QNetworkReply::ProxyTimeoutError:
            return FailureKind::connectTimeout;
        case QNetworkReply::SslHandshakeFailedError:
            return FailureKind::badCertificate;
        case QNetworkReply::OperationCanceledError:
            return FailureKind::cancelled;
        default:
            return FailureKind::unknown;
    }
}

// Qt's codes for a reply that arrived with a failing status: they say nothing
// about the transfer itself.
bool isStatusCode(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ContentAccessDenied:
        case QNetworkReply::ContentOperationNotPermittedError:
        case QNetworkReply::ContentNotFoundError:
        case QNetworkReply::AuthenticationRequiredError:
        case QNetworkReply::ContentReSendError:
        case QNetworkReply::ContentConflictError:
        case QNetworkReply::ContentGoneError:
        case QNetworkReply::UnknownContentError:
        case QNetworkReply::ProtocolInvalidOperationError:
        case QNetworkReply::InternalServerError:
        case QNetworkReply::OperationNotImplementedError:
        case QNetworkReply::ServiceUnavailableError:
        case QNetworkReply::UnknownServerError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
            return true;
        default:
            return false;
    }
}

// Clients that may outlive the application object (the shared client is never
// destroyed): their managers, and with them Qt's network threads, end with the
// application, so that no network thread is left running as the process exits
// (under Wine a process exiting with one could stop for ever).
QList<QPointer<HttpClient>>& liveClients() {
    static QList<QPointer<HttpClient>> clients;
    // The entries are guarded pointers: a client destroyed earlier turns null in the list instead
    // of dangling, and the constructor sweeps such entries out.
    return clients;
}

// True while closeLiveClients() is queued as a post routine, so that many clients register it
// once.
bool closeOnExitRegistered = false;

void closeLiveClients() {
    // Cleared so that a client made under a later application object registers the routine again.
    // The list is emptied before the loop, which then works on its own copy.
    closeOnExitRegistered = false;
    const QList<QPointer<HttpClient>> clients = std::exchange(liveClients(), {});
    for (const QPointer<HttpClient>& client : clients)
        if (client) client->close();
}

int defaultPort(const QUrl& url) {
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443
                                                                                           : 80);
}

}  // namespace

HttpError::HttpError(FailureKind kind, std::optional<HttpResponse> response, QString detail)
    : kind(kind), response(std::move(response)), detail(std::move(detail)) {}

const char* HttpError::what() const noexcept {
    // The message when the hook set one, else the kind; never headers or bodies.
    whatText_ = message.isEmpty() ? QByteArray(kindName(kind)) : message.toUtf8();
    // The bytes live in a member so that the pointer outlasts this call. Each what() rebuilds
    // them, so a pointer from an earlier call must not be kept.
    return whatText_.constData();
}

// One request under way: why it ended is recorded here, because a time-out and a
// cancel both end in OperationCanceledError.
struct HttpClient::Call {
    RequestId id = 0;
    QPointer<QObject> context;
    // A null `context` can mean that none was given or that the object has since been destroyed.
    // This flag tells the two apart: in the second case deliver() drops the callback.
    bool hasContext = false;
    Done done;
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QTimer> timer;
    // Set just before this client aborts the reply, and read by finish() ahead of the reply's own
    // error.
    std::optional<FailureKind> endedBy;
    // Chooses which time-out is reported: false means the connect limit was running, true the
    // receive limit.
    bool sent = false;
    // Set by cancel() while the request hook still holds the request and there is no reply to
    // abort.
    bool cancelledEarly = false;
    // Once true, nothing more is reported for this call; late signals and hook answers check it
    // and return.
    bool finished = false;
    bool deferJson = false;
    QByteArray ifNoneMatch;
    // The body so far, read piece by piece as it arrives (see drain()).
    QByteArray body;
    // Counts the request as work under way for as long as the record exists, the time spent in the
    // request hook included.
    ActivityToken activity;

    // Moves what has arrived into `body`, which is made as large as the
    // declared length at once: a long reply is copied a piece at a time as the
    // pieces come, never whole in one turn of the UI thread's loop, and is
    // held once (the reply's own buffer stays small).
    void drain() {
        if (!reply) return;
        const qint64 available = reply->bytesAvailable();
        if (available <= 0) return;
        // Room is reserved with the first piece only. Without a declared length, or with one above
        // the limit, the body simply grows as pieces arrive.
        if (body.isEmpty()) {
            const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
            const qint64 length = declared.isValid() ? declared.toLongLong() : -1;
            if (length > 0 && length <= kLongestReserved)
                body.reserve(qsizetype(length) + HttpResponse::kBodyPadding);
        }
        const qsizetype at = body.size();
        // The array is grown first so that read() can write straight into it, then cut to what was
        // really read. With 1000 bytes held and 500 available, a read of 300 leaves 1300, and a
        // failed read (-1) leaves the 1000.
        body.resize(at + qsizetype(available));
        const qint64 read = reply->read(body.data() + at, available);
        body.resize(at + qsizetype(std::max<qint64>(read, 0)));
    }
    // The body as the reply is handed over: with room for the padding.
    QByteArray takeBody() {
        // Covers bodies that drain() made no reservation for, or that outgrew it. The padding is
        // spare capacity and is not counted in size().
        if (body.capacity() - body.size() < HttpResponse::kBodyPadding)
            body.reserve(body.size() + HttpResponse::kBodyPadding);
        return std::exchange(body, {});
    }
    // A declared length is trusted this far for reserving room ahead.
    static constexpr qint64 kLongestReserved = qint64(512) * 1024 * 1024;
};

HttpClient::HttpClient(HttpOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      manager_(std::make_unique<QNetworkAccessManager>()) {
    // finish() and close() delete replies themselves, because finish() still reads the reply's
    // headers and error after it has ended.
    manager_->setAutoDeleteReplies(false);
    // A redirect would re-send every header, the token included, to an address
    // the backend chose: a 3xx ends the request instead.
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager_->setStrictTransportSecurityEnabled(false);
    liveClients().removeAll(nullptr);
    liveClients().append(this);
    // A post routine needs an application object. A client made before one exists is still listed,
    // and is closed at exit if a later client registers the routine.
    if (!closeOnExitRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(&closeLiveClients);
        closeOnExitRegistered = true;
    }
}

HttpClient::~HttpClient() {
    close();
}

// Drops every request without running its callback or the error hook. The client may live on: a
// send() after this is answered with a `cancelled` error. Calling it again does nothing, since the
// list is empty and the manager gone.
void HttpClient::close() {
    // Replies belong to the manager; stop them without reporting to anyone.
    for (const auto& call : calls_) {
        // Marked finished and disconnected before abort(), which emits the reply's finished signal
        // and would otherwise lead into finish() and change `calls_` during this loop.
        call->finished = true;
        call->timer.reset();
        if (call->reply) {
            call->reply->disconnect(this);
            call->reply->abort();
            call->reply->deleteLater();
        }
    }
    calls_.clear();
    manager_.reset();
}

QUrl HttpClient::resolve(const QString& path) const {
    return resolve(options_.baseUrl, path);
}

QUrl HttpClient::resolve(const QString& baseUrl, const QString& path) {
    QString joined =
        path.startsWith(QLatin1Char('/')) ? baseUrl + path : baseUrl + QLatin1Char('/') + path;
    const qsizetype schemeEnd = joined.indexOf(QLatin1String("://"));
    const qsizetype start = schemeEnd < 0 ? 0 : schemeEnd + 3;
    QString rest = joined.mid(start);
    // Repeated because one pass over "///" still leaves "//".
    while (rest.contains(QLatin1String("//")))
        rest.replace(QLatin1String("//"), QLatin1String("/"));
    return QUrl(joined.left(start) + rest, QUrl::TolerantMode);
}

// Scheme, host and effective port must all agree; an invalid URL matches nothing, not even itself.
bool HttpClient::sameOrigin(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

bool HttpClient::isBaseOrigin(const QUrl& url) const {
    return sameOrigin(url, QUrl(options_.baseUrl));
}

std::optional<FailureKind> HttpClient::transferFailure(int status,
                                                       QNetworkReply::NetworkError error,
                                                       qint64 declaredLength,
                                                       qint64 receivedLength) {
    // No status line means no response at all, so Qt's error alone decides.
    if (status == 0) return kindOf(error);
    // A status line arrived; anything that broke after it (a connection closed
    // or reset early, a malformed chunk) leaves a body that cannot be trusted.
    if (error != QNetworkReply::NoError && !isStatusCode(error)) return FailureKind::connection;
    // Catches a body cut short without a Qt error: 100 bytes declared and 60 received is a
    // connection failure. A length of -1 (none declared) skips the test. A plain 404 passes all
    // three checks and is reported later as a bad status.
    if (declaredLength >= 0 && receivedLength < declaredLength) return FailureKind::connection;
    return std::nullopt;
}

bool HttpClient::isJsonMediaType(const QByteArray& contentType) {
    // Parameters and case are ignored, so "Application/Problem+JSON; charset=utf-8" counts as
    // JSON. split() yields at least one element even for an empty value, so first() is valid.
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type == "application/json" || type == "text/json" || type.endsWith("+json");
}

// Accepts "abc" in double quotes, with or without the W/ prefix, up to 256 bytes in all. The
// minimum of two stops a lone quote from serving as both the opening and the closing one.
bool HttpClient::isEntityTag(const QByteArray& value) {
    const bool weak = value.startsWith("W/");
    const QByteArray quoted = weak ? value.mid(2) : value;
    if (value.size() > 256 || quoted.size() < 2 || !quoted.startsWith('"') || !quoted.endsWith('"'))
        return false;
    for (qsizetype i = 1; i + 1 < quoted.size(); ++i) {
        // Refuses inner quotes, spaces and control characters, so a tag that passes cannot carry a
        // line break into the If-None-Match header. Bytes from 0x80 up are accepted.
        const auto c = static_cast<unsigned char>(quoted[i]);
        if (c == '"' || c < 0x21 || c == 0x7F) return false;
    }
    return true;
}

// Fills `data` by media type: a string for anything but JSON, null for an empty JSON body, else
// the parsed value. Malformed JSON throws an HttpError, which finish() catches and passes to
// fail().
HttpResponse HttpClient::decode(int status, const QByteArray& contentType, const QByteArray& body) {
    HttpResponse response;
    response.status = status;
    response.contentType = contentType;
    response.body = body;
    response.isJson = isJsonMediaType(contentType);
    if (!response.isJson) {
        // Going through QString replaces invalid byte sequences, so the string in `data` is valid
        // UTF-8; `body` keeps the original bytes.
        response.data = QString::fromUtf8(body).toStdString();
        return response;
    }
    if (body.trimmed().isEmpty()) {
        response.data = nullptr;
        return response;
    }
    try {
        response.data = nlohmann::json::parse(body.constBegin(), body.constEnd());
    } catch (const nlohmann::json::exception&) {
        // The error carries the response with its text as a string, so the receiver can still see
        // the status and what was sent.
        HttpResponse raw = response;
        raw.data = QString::fromUtf8(body).toStdString();
        throw HttpError(FailureKind::badJson, std::move(raw),
                        QStringLiteral("reply is not valid JSON"));
    }
    return response;
}

RequestId HttpClient::send(const QByteArray& method, const QString& path,
                           std::optional<nlohmann::ordered_json> body, QObject* context,
                           Done done) {
    return send(method, path, std::move(body), context, std::move(done), false, {});
}

RequestId HttpClient::sendDeferred(const QByteArray& method, const QString& path,
                                   std::optional<nlohmann::ordered_json> body, QObject* context,
                                   Done done, const QByteArray& ifNoneMatch) {
    return send(method, path, std::move(body), context, std::move(done), true, ifNoneMatch);
}

RequestId HttpClient::send(const QByteArray& method, const QString& path,
                           std::optional<nlohmann::ordered_json> body, QObject* context, Done done,
                           bool deferJson, const QByteArray& ifNoneMatch) {
    auto call = std::make_shared<Call>();
    call->id = nextId_++;
    call->deferJson = deferJson;
    // Anything that is not an entity tag, a bodyTag() value for instance, is dropped silently and
    // the request goes out unconditional.
    if (isEntityTag(ifNoneMatch)) call->ifNoneMatch = ifNoneMatch;
    call->context = context;
    call->hasContext = context != nullptr;
    call->done = std::move(done);
    // Listed before the hook runs, so that cancel() can find the request while the hook is still
    // working on it.
    calls_.append(call);

    HttpRequest request;
    request.method = method;
    request.path = path;
    request.url = resolve(path);
    request.body = std::move(body);
    request.headers = options_.defaultHeaders;
    if (!call->ifNoneMatch.isEmpty()) request.setHeader("If-None-Match", call->ifNoneMatch);

    if (!requestHook_) {
        start(call, std::move(request));
        return call->id;
    }
    QPointer<HttpClient> self = this;
    std::weak_ptr<Call> weak = call;
    // The hook may answer at once or much later. By then the client may be gone or the call
    // closed, hence the guarded and weak pointers, checked before anything else is touched.
    requestHook_(std::move(request), [self, weak](HttpRequest ready) {
        auto call = weak.lock();
        if (!self || !call || call->finished) return;
        if (call->cancelledEarly) {
            self->fail(call, HttpError(FailureKind::cancelled, std::nullopt));
            return;
        }
        self->start(call, std::move(ready));
    });
    return call->id;
}

QSslConfiguration HttpClient::tlsConfiguration() const {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The extra authorities are added to the default ones and do not replace them.
    if (!options_.extraAuthorities.isEmpty()) tls.addCaCertificates(options_.extraAuthorities);
    return tls;
}

// Opens a connection to the backend ahead of the first request, without sending one. It is a hint:
// a closed client, a base URL without a host or another scheme is passed over without an error.
void HttpClient::preconnect() {
    if (!manager_) return;
    const QUrl base(options_.baseUrl);
    if (!base.isValid() || base.host().isEmpty()) return;
    if (base.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        // Requests may use HTTP/2, and the manager keeps connections that offer it
        // apart from those that do not: offer it here too, or the request would
        // not find this connection.
        QSslConfiguration tls = tlsConfiguration();
        tls.setAllowedNextProtocols(
            {QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1});
        manager_->connectToHostEncrypted(base.host(), quint16(defaultPort(base)), tls);
    } else if (base.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
        manager_->connectToHost(base.host(), quint16(defaultPort(base)));
    }
}

void HttpClient::start(const std::shared_ptr<Call>& call, HttpRequest request) {
    // Reached when send() is called after close(). The caller still gets its callback, with a
    // `cancelled` error.
    if (!manager_) {
        fail(call,
             HttpError(FailureKind::cancelled, std::nullopt, QStringLiteral("client closed")));
        return;
    }
    // Whatever a hook did, credentials go to the backend's origin only.
    if (!isBaseOrigin(request.url))
        request.headers.removeIf([](const auto& header) {
            return header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
        });
    QNetworkRequest qrequest(request.url);
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : request.headers) qrequest.setRawHeader(name, value);
    if (!options_.extraAuthorities.isEmpty()) qrequest.setSslConfiguration(tlsConfiguration());

    const QByteArray payload =
        request.body ? QByteArray::fromStdString(request.body->dump()) : QByteArray();
    // A POST or PUT without a body still says so ("Content-Length: 0"): servers
    // may refuse a request whose body length they cannot tell.
    const bool carriesBody = request.body || request.method == "POST" || request.method == "PUT" ||
                             request.method == "PATCH";
    if (carriesBody) qrequest.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    QNetworkReply* reply = carriesBody
                               ? manager_->sendCustomRequest(qrequest, request.method, payload)
                               : manager_->sendCustomRequest(qrequest, request.method);
    call->reply = reply;

    call->timer = std::make_unique<QTimer>();
    call->timer->setSingleShot(true);
    // The handlers hold the call weakly. The call owns the timer, so a strong reference inside the
    // timer's own handler would form a cycle and keep the call alive.
    std::weak_ptr<Call> weak = call;
    connect(call->timer.get(), &QTimer::timeout, this, [this, weak] {
        auto call = weak.lock();
        if (!call || call->finished || !call->reply) return;
        // Must be recorded before abort(), whose finished signal can run finish() at once;
        // finish() would then see a mere cancelled operation.
        call->endedBy = call->sent ? FailureKind::receiveTimeout : FailureKind::connectTimeout;
        call->reply->abort();
    });
    // This first limit runs until the request is reported sent or the first sign of a reply
    // arrives. The same timer then restarts with the receive limit at every signal, so that limit
    // bounds silence and not the whole transfer: at 30 seconds, a reply with a piece every 20
    // seconds does not time out.
    call->timer->start(options_.connectTimeout);

    auto restartReceive = [this, weak] {
        auto call = weak.lock();
        // finish() and deliver() destroy the timer, so a signal that arrives after them must not
        // restart it.
        if (!call || call->finished || !call->timer) return;
        call->sent = true;
        call->timer->start(options_.receiveTimeout);
    };
    connect(reply, &QNetworkReply::requestSent, this, restartReceive);
    connect(reply, &QNetworkReply::metaDataChanged, this, restartReceive);
    connect(reply, &QNetworkReply::readyRead, this, [restartReceive, weak] {
        restartReceive();
        if (auto call = weak.lock(); call && !call->finished) call->drain();
    });
    connect(reply, &QNetworkReply::finished, this, [this, weak] {
        if (auto call = weak.lock()) finish(call);
    });
}

void HttpClient::finish(const std::shared_ptr<Call>& call) {
    if (call->finished || !call->reply) return;
    QNetworkReply* reply = call->reply;
    call->timer.reset();
    // Deletion waits for the event loop, so the reply can still be read through the rest of this
    // method.
    reply->deleteLater();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    // Picks up bytes that came in after the last readyRead was handled.
    call->drain();
    const QByteArray body = call->takeBody();

    // Has to come before transferFailure(): a receive time-out after a 200 status line would
    // otherwise be reported as a connection error.
    if (call->endedBy) {
        fail(call, HttpError(*call->endedBy, std::nullopt, reply->errorString()));
        return;
    }
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (const auto failure = transferFailure(
            status, reply->error(), declared.isValid() ? declared.toLongLong() : -1, body.size())) {
        fail(call, HttpError(*failure, std::nullopt, reply->errorString()));
        return;
    }
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    QByteArray entityTag = reply->rawHeader("ETag").trimmed();
    if (!isEntityTag(entityTag)) entityTag.clear();
    // A 304 counts as success only when this request carried a tag; otherwise it falls through and
    // ends as a bad status. If the reply names no valid tag, the one sent is handed back, so the
    // receiver still has one for next time.
    if (status == 304 && !call->ifNoneMatch.isEmpty()) {
        HttpResponse response;
        response.status = status;
        response.notModified = true;
        response.entityTag = entityTag.isEmpty() ? call->ifNoneMatch : entityTag;
        deliver(call, tk::Result<HttpResponse>::success(std::move(response)));
        return;
    }
    // Looked at in place: trimmed() would copy a long body that ends in a line feed.
    if (call->deferJson && status >= 200 && status <= 299 && isJsonMediaType(contentType) &&
        !QByteArrayView(body).trimmed().isEmpty()) {
        // The body is passed on unparsed, so malformed JSON is not noticed here and parsing is
        // left to the receiver. An empty body or a failing status does not take this path and is
        // decoded below.
        HttpResponse response;
        response.status = status;
        response.contentType = contentType;
        response.body = body;
        response.isJson = true;
        response.jsonDeferred = true;
        response.entityTag = std::move(entityTag);
        deliver(call, tk::Result<HttpResponse>::success(std::move(response)));
        return;
    }
    HttpResponse response;
    // Decoding comes before the status check so that a failing status can carry the server's
    // decoded error. It also means that a 500 with malformed JSON is reported as malformed JSON,
    // with the 500 in its response.
    try {
        response = decode(status, contentType, body);
    } catch (HttpError& error) {
        fail(call, std::move(error));
        return;
    }
    response.entityTag = std::move(entityTag);
    // Redirects end here too, since they are not followed: a 302 becomes a bad status.
    if (status < 200 || status > 299) {
        fail(call, HttpError(FailureKind::badStatus, std::move(response), reply->errorString()));
        return;
    }
    deliver(call, tk::Result<HttpResponse>::success(std::move(response)));
}

void HttpClient::fail(const std::shared_ptr<Call>& call, HttpError error) {
    // The hook runs right away, inside whatever led to the failure, while the callback is posted.
    // It sees the error before it is wrapped, cancelled requests included.
    if (errorHook_) errorHook_(error);
    deliver(call, tk::Result<HttpResponse>::failure(std::make_exception_ptr(std::move(error))));
}

void HttpClient::deliver(const std::shared_ptr<Call>& call, tk::Result<HttpResponse> result) {
    if (call->finished) return;
    // Flag and list are settled before the callback is posted. From then on cancel() no longer
    // finds the call, and a result already queued still arrives.
    call->finished = true;
    call->timer.reset();
    calls_.removeAll(call);
    // Posted, so a callback never runs inside send() or a reply's signal.
    QTimer::singleShot(0, this, [call, result = std::move(result)]() mutable {
        // The posted function holds the last reference to the call, so its activity token lasts
        // until the callback has returned; a follow-up request sent from the callback is counted
        // before this one ends. If the client is destroyed first, the callback is dropped.
        if (call->hasContext && !call->context) return;
        if (call->done) call->done(std::move(result));
    });
}

// An unknown or already delivered id is ignored. While the request hook holds the request, the
// `cancelled` error is reported only once the hook hands it back.
void HttpClient::cancel(RequestId id) {
    for (const auto& call : calls_) {
        if (call->id != id || call->finished) continue;
        if (!call->reply) {
            call->cancelledEarly = true;  // still in the request hook
            return;
        }
        call->endedBy = FailureKind::cancelled;
        // The abort can run finish() at once and remove the call from `calls_`, so the loop must
        // not go on after it.
        call->reply->abort();
        return;
    }
}

void HttpClient::cancelAll() {
    // A copy, because each cancel() can take its call out of `calls_`.
    const auto calls = calls_;
    for (const auto& call : calls) cancel(call->id);
}

// A tag computed from the content: "body:" and 64 hex digits, the same for equal bodies.
QByteArray bodyTag(const QByteArray& body) {
    // Unquoted, so that isEntityTag never takes it for one of the server's.
    return "body:" + QCryptographicHash::hash(body, QCryptographicHash::Blake2b_256).toHex();
}

// Encodes the slash as well, so a segment stays one segment: "a/b c" becomes "a%2Fb%20c". Encode
// once only; a second pass would turn "%2F" into "%252F".
QString encodePathSegment(const QString& segment) {
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

// Encodes the separators too: "a&b=c" becomes "a%26b%3Dc". A space becomes "%20" and a plus sign
// "%2B".
QString encodeQueryValue(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace tk::net
