/*
 * Sends the app's backend requests through one HTTP client and turns that client's failures into
 * ApiException. get, post, put and del all go through send, which unpacks the reply, runs the
 * optional converter and reports a Result; getDeferred takes a parallel path that can leave the
 * body for decodedData to parse. The request hook set in the constructor adds the language and,
 * for the backend's origin, the stored token. The error hook fills in the text from handleError,
 * and apiFailure carries it to the caller with the status.
 */
#include "app/services/api_service.h"

#include <QCoreApplication>

#include <vector>

#include "app/config/config.h"
#include "app/config/language.h"
#include "app/models/data_envelope.h"
#include "toolkit/platform/services.h"

namespace zarvel::app {

using tk::net::FailureKind;
using tk::net::HttpClient;
using tk::net::HttpError;
using tk::net::HttpResponse;

namespace {

// Holds every instance ever made. Never destroyed: the shared client outlives
// every screen, and requests of a replaced instance may still be finishing.
std::vector<std::unique_ptr<ApiService>>& instances() {
    static auto* all = new std::vector<std::unique_ptr<ApiService>>();
    return *all;
}

// Does not own the object, which belongs to instances(). Null until setInstance() has run.
ApiService* shared = nullptr;

// A client failure as the one error type the screens see.
ApiException apiFailure(const HttpError& error) {
    // The status is kept for a bad-status failure alone: a 404 reply gives 404, a timeout gives 0.
    // Callers can thus test for 404 without mistaking a lost connection for it.
    const int status =
        error.kind == FailureKind::badStatus && error.response ? error.response->status : 0;
    return ApiException(error.message.isEmpty() ? ApiService::handleError(error) : error.message,
                        status);
}

}  // namespace

// utf8_ is built from the member message, since the parameter text has been moved from by then.
// This relies on message being declared before utf8_, because members are initialised in
// declaration order.
ApiException::ApiException(QString text, int replyStatus)
    : message(std::move(text)), status(replyStatus), utf8_(message.toUtf8()) {}

ApiService& ApiService::instance() {
    if (shared) return *shared;
    const Config& config = Config::current();
    ApiOptions options;
    options.baseUrl = config.apiBaseUrl;
    try {
        options.extraAuthorities = config.extraAuthorities();
    } catch (const std::exception&) {
        // Reported when the settings are loaded; the system's authorities still apply.
    }
    // A store registered earlier wins; otherwise the system's is made and registered, so that
    // other users of Services share it.
    auto& services = tk::platform::Services::instance();
    if (!services.secureStore())
        services.setSecureStore(tk::platform::makeSystemSecureStore(QStringLiteral("zarvel")));
    options.store = services.secureStore();
    setInstance(std::make_unique<ApiService>(std::move(options)));
    return *shared;
}

void ApiService::setInstance(std::unique_ptr<ApiService> service) {
    shared = service.get();
    instances().push_back(std::move(service));
}

ApiService::ApiService(ApiOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    tk::net::HttpOptions http;
    // Reads options_, not options: the parameter was moved from in the initialiser list.
    http.baseUrl = options_.baseUrl;
    http.connectTimeout = options_.connectTimeout;
    http.receiveTimeout = options_.receiveTimeout;
    http.defaultHeaders = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    http.extraAuthorities = options_.extraAuthorities;
    http_ = std::make_unique<tk::net::HttpClient>(std::move(http));

    // The token is read afresh for every request, so a sign-in or sign-out takes
    // effect on the very next one. Reading never holds a request back. The token
    // goes to the configured backend only, whatever the request's URL.
    std::shared_ptr<tk::platform::SecureStore> store = options_.store;
    // A plain pointer is enough, as the hook is set on the very client it points to; the store is
    // captured as a shared_ptr, so the hook keeps it alive.
    tk::net::HttpClient* client = http_.get();
    http_->setRequestHook([store, client](tk::net::HttpRequest request,
                                          std::function<void(tk::net::HttpRequest)> proceed) {
        // The backend writes its messages in the language the app is shown in now.
        request.setHeader("Accept-Language", language::acceptLanguage());
        // Such a request still goes out, with the language set but no token added.
        if (!store || !client->isBaseOrigin(request.url)) {
            proceed(std::move(request));
            return;
        }
        // The null context ties the read to no object's lifetime: the request waits for this
        // callback, and proceed is what sends it on.
        store->read(QString::fromLatin1(tokenKey), nullptr,
                    [request = std::move(request), proceed = std::move(proceed)](
                        tk::Result<std::optional<QString>> token) mutable {
                        // A failed read counts like a missing token: the request goes out without
                        // one.
                        if (token.ok() && token.get())
                            request.setHeader("Authorization", "Bearer " + token.get()->toUtf8());
                        proceed(std::move(request));
                    });
    });
    http_->setErrorHook([](HttpError& error) { error.message = handleError(error); });
}

ApiService::~ApiService() = default;

QUrl ApiService::requestUrl(const QString& path) const {
    return http_->resolve(path);
}

// Works down from the failure kind to the reply's own message and last to the status. A 422 with
// the message "X" gives "X"; with a blank message, the 422 text; with a number as its message, the
// general unexpected-error text. A 503 without a message gets the default text, which shows 503.
QString ApiService::handleError(const HttpError& error) {
    switch (error.kind) {
        case FailureKind::connectTimeout:
        case FailureKind::sendTimeout:
        case FailureKind::receiveTimeout:
            return QCoreApplication::translate("ApiService", "انتهت مهلة الاتصال بالخادم");
        case FailureKind::cancelled:
            return QCoreApplication::translate("ApiService", "تم إلغاء الطلب");
        case FailureKind::connection:
            return QCoreApplication::translate("ApiService", "خطأ في الاتصال بالشبكة");
        case FailureKind::badCertificate:
        case FailureKind::badJson:
        case FailureKind::unknown:
            return QCoreApplication::translate("ApiService", "حدث خطأ غير متوقع");
        case FailureKind::badStatus:
            break;
    }
    const Json* body = error.response ? &error.response->data : nullptr;
    if (body && body->is_object() && body->contains("message")) {
        const Json& message = (*body)["message"];
        if (!message.is_string())
            return QCoreApplication::translate("ApiService", "حدث خطأ غير متوقع");
        // A message with nothing to read counts as no message: the status's own
        // text is better than an empty error.
        QString text = QString::fromStdString(message.get<std::string>());
        if (!text.trimmed().isEmpty()) return text;
    }
    const int status = error.response ? error.response->status : 0;
    switch (status) {
        case 400:
            return QCoreApplication::translate("ApiService", "طلب غير صحيح");
        case 401:
            return QCoreApplication::translate("ApiService", "غير مصرح - يرجى تسجيل الدخول");
        case 403:
            return QCoreApplication::translate("ApiService", "غير مصرح بالوصول");
        case 404:
            return QCoreApplication::translate("ApiService", "المورد غير موجود");
        case 422:
            return QCoreApplication::translate("ApiService", "بيانات غير صحيحة");
        case 500:
            return QCoreApplication::translate("ApiService", "خطأ في الخادم");
        default:
            return QCoreApplication::translate("ApiService", "خطأ غير متوقع (%1)").arg(status);
    }
}

void ApiService::send(const QByteArray& method, const QString& path, std::optional<Body> body,
                      Converter fromJson, QObject* context, JsonDone done) {
    http_->send(
        method, path, std::move(body), context,
        [fromJson = std::move(fromJson), done = std::move(done)](tk::Result<HttpResponse> reply) {
            // capture() turns an exception thrown inside into a failed Result, so done receives
            // one type for both outcomes.
            tk::Result<Json> result = tk::Result<Json>::capture([&]() -> Json {
                try {
                    // get() throws the stored HttpError when the request failed, which is why it
                    // stands inside the try.
                    Json data = std::move(reply.get().data);
                    // A list, string or null skips the converter and passes on as it came. An
                    // exception from the converter that is not an HttpError reaches the caller
                    // unchanged.
                    if (fromJson && data.is_object()) return fromJson(data);
                    return data;
                } catch (const HttpError& error) {
                    throw apiFailure(error);
                }
            });
            if (done) done(std::move(result));
        });
}

// Maps failures as send does but hands over the whole response, so that its flags and undecoded
// body reach the caller. done is called without a check and must be set.
void ApiService::getDeferred(const QString& path, QObject* context,
                             std::function<void(tk::Result<HttpResponse>)> done,
                             const QByteArray& ifNoneMatch) {
    http_->sendDeferred(
        "GET", path, std::nullopt, context,
        [done = std::move(done)](tk::Result<HttpResponse> reply) {
            done(tk::Result<HttpResponse>::capture([&]() -> HttpResponse {
                try {
                    return std::move(reply.get());
                } catch (const HttpError& error) {
                    throw apiFailure(error);
                }
            }));
        },
        ifNoneMatch);
}

// Throws directly instead of filling a Result, so the caller needs a try or capture of its own. A
// deferred body is parsed anew on each call, as nothing is stored in the const response.
ApiService::Json ApiService::decodedData(const HttpResponse& response) {
    if (!response.jsonDeferred) return response.data;
    try {
        return HttpClient::decode(response.status, response.contentType, response.body).data;
    } catch (HttpError& error) {
        // As the client's error hook would have set it.
        error.message = handleError(error);
        throw apiFailure(error);
    }
}

void ApiService::get(const QString& path, QObject* context, JsonDone done) {
    send("GET", path, std::nullopt, {}, context, std::move(done));
}

void ApiService::get(const QString& path, Converter fromJson, QObject* context, JsonDone done) {
    send("GET", path, std::nullopt, std::move(fromJson), context, std::move(done));
}

void ApiService::post(const QString& path, std::optional<Body> data, QObject* context,
                      JsonDone done) {
    send("POST", path, std::move(data), {}, context, std::move(done));
}

void ApiService::post(const QString& path, std::optional<Body> data, Converter fromJson,
                      QObject* context, JsonDone done) {
    send("POST", path, std::move(data), std::move(fromJson), context, std::move(done));
}

void ApiService::put(const QString& path, const Body& data, QObject* context, JsonDone done) {
    // The body is copied into the optional, so data need not outlive the call.
    send("PUT", path, data, {}, context, std::move(done));
}

void ApiService::put(const QString& path, const Body& data, Converter fromJson, QObject* context,
                     JsonDone done) {
    send("PUT", path, data, std::move(fromJson), context, std::move(done));
}

void ApiService::del(const QString& path, QObject* context, VoidDone done) {
    // Keeps the success or the error and drops the reply's content.
    send("DELETE", path, std::nullopt, {}, context,
         [done = std::move(done)](tk::Result<Json> reply) {
             if (done)
                 done(reply.ok() ? tk::Result<void>::success()
                                 : tk::Result<void>::failure(reply.error()));
         });
}

void ApiService::setToken(const QString& token, QObject* context, VoidDone done) {
    // Uses the key the request hook reads, so a token read after this write finds the new value.
    // The store must be set here, whereas the hook copes without one.
    options_.store->write(QString::fromLatin1(tokenKey), token, context, std::move(done));
}

void ApiService::getToken(QObject* context,
                          std::function<void(tk::Result<std::optional<QString>>)> done) {
    options_.store->read(QString::fromLatin1(tokenKey), context, std::move(done));
}

void ApiService::clearToken(QObject* context, VoidDone done) {
    options_.store->remove(QString::fromLatin1(tokenKey), context, std::move(done));
}

QList<ApiService::Json> ApiService::listElements(const Json& reply) {
    // found holds pointers, so the elements are copied into a list that does not depend on reply.
    // An exception passes straight through; getList's capture turns it into a failed Result.
    const std::vector<const Json*> found = envelope::list(reply, envelope::kStations);
    QList<Json> elements;
    elements.reserve(qsizetype(found.size()));
    for (const Json* element : found) elements.append(*element);
    return elements;
}

}  // namespace zarvel::app
