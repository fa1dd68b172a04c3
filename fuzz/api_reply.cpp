// A backend reply as the client reads it: decoding by Content-Type, the status
// rule, the Arabic text of every failure, and the list shape that getList reads.
// Input: two bytes of status, the Content-Type up to the first newline, the body.
#include "app/models/record_error.h"
#include "app/services/api_service.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using tk::net::FailureKind;
using tk::net::HttpClient;
using tk::net::HttpError;
using tk::net::HttpResponse;
using zarvel::fuzz::require;

namespace {

// Pairs the one response with each listed kind, timeouts included, so handleError has to find text
// for every pairing.
void mapsEveryKind(const std::optional<HttpResponse>& response) {
    for (FailureKind kind :
         {FailureKind::connectTimeout, FailureKind::sendTimeout, FailureKind::receiveTimeout,
          FailureKind::cancelled, FailureKind::connection, FailureKind::badCertificate,
          FailureKind::badJson, FailureKind::unknown, FailureKind::badStatus}) {
        const QString message = ApiService::handleError(HttpError(kind, response));
        require(!message.isEmpty(), "every failure has a message");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte is the high one and the remainder keeps the status in 0..999: bytes 1 and 244
    // give 500, bytes 4 and 176 give 1200 and so 200.
    const int status = ((data[0] << 8) | data[1]) % 1000;
    const std::string_view rest = zarvel::fuzz::bytes(data + 2, size - 2);
    const std::size_t newline = rest.find('\n');
    const std::string_view type = newline == rest.npos ? rest : rest.substr(0, newline);
    // Only the first newline divides; later ones stay in the body. With no newline the whole rest
    // is the type and the body is empty.
    const std::string_view body =
        newline == rest.npos ? std::string_view() : rest.substr(newline + 1);
    const QByteArray contentType(type.data(), qsizetype(type.size()));

    HttpResponse response;
    try {
        response = HttpClient::decode(status, contentType,
                                      QByteArray(body.data(), qsizetype(body.size())));
    } catch (const HttpError& error) {
        // Any other failure kind, or badJson for a type that is not JSON, aborts here; an
        // exception of another class is not caught at all.
        require(error.kind == FailureKind::badJson && HttpClient::isJsonMediaType(contentType),
                "only a JSON reply that does not parse fails to decode");
        require(ApiService::handleError(error) == QStringLiteral("حدث خطأ غير متوقع"),
                "a reply that does not parse is an unexpected error");
        return 0;
    }
    require(response.isJson == HttpClient::isJsonMediaType(contentType),
            "decoded as JSON exactly when declared as JSON");
    require(response.isJson || response.data.is_string(), "any other reply is text");

    // Both ends of 200..299 count as success: 299 goes on to the list reader, 300 and 0 are
    // failures.
    if (status < 200 || status > 299) {
        const QString message =
            ApiService::handleError(HttpError(FailureKind::badStatus, response));
        require(!message.trimmed().isEmpty(), "a failed status has a message to read");
        mapsEveryKind(response);
        return 0;
    }
    // A text reply gets here too, with a string as its data. Refusing a shape with RecordError is
    // allowed; handing out an element that is not an object is not.
    try {
        for (const nlohmann::json& element : ApiService::listElements(response.data))
            require(element.is_object(), "list elements are objects");
    } catch (const RecordError&) {
    }
    return 0;
}
