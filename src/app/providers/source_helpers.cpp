/*
 * Shared rules for reading replies and for sorting failures. The two error functions rethrow the
 * stored exception to find its type, as an exception_ptr cannot be inspected directly.
 */
#include "app/providers/source_helpers.h"

#include "app/models/record_error.h"
#include "app/services/api_service.h"

namespace zarvel::app {

QString loadFailureMessage(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, hence the check first.
    if (!error) return QStringLiteral("حدث خطأ غير متوقع");
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failure) {
        return failure.message;
    } catch (...) {
        return QStringLiteral("حدث خطأ غير متوقع");
    }
}

bool isNotFound(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failure) {
        return failure.status == 404;
    } catch (...) {
        return false;
    }
}

// Returns a copy, so the list may outlive the reply. A reply that is itself a bare array gives an
// empty list.
nlohmann::json dataList(const nlohmann::json& reply) {
    if (!reply.is_object()) return nlohmann::json::array();
    const auto data = reply.find("data");
    if (data == reply.end() || data->is_null()) return nlohmann::json::array();
    if (!data->is_array()) throw RecordError("\"data\" must be a list");
    return *data;
}

// Returns a reference into `reply`, which the caller must keep alive while using it.
const nlohmann::json& dataObjectOrWhole(const nlohmann::json& reply) {
    if (reply.is_object()) {
        const auto data = reply.find("data");
        if (data != reply.end() && !data->is_null()) {
            if (!data->is_object()) throw RecordError("\"data\" must be an object");
            return *data;
        }
    }
    return reply;
}

}  // namespace zarvel::app
