/*
 * Sorts a caught exception by rethrowing it and matching its type, so the header's templates can
 * catch everything first and decide afterwards what the failure means.
 */
#include "app/providers/source_helpers.h"

#include <QCoreApplication>

#include "app/services/api_service.h"

namespace zarvel::app {

QString loadFailureMessage(const std::exception_ptr& error) {
    if (!error) return QCoreApplication::translate("SourceHelpers", "حدث خطأ غير متوقع");
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failure) {
        return failure.message;
    } catch (...) {
        return QCoreApplication::translate("SourceHelpers", "حدث خطأ غير متوقع");
    }
}

bool isNotFound(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failure) {
        // Other statuses give false, so recordOrFailed reports them as failures.
        return failure.status == 404;
    } catch (...) {
        return false;
    }
}

}  // namespace zarvel::app
