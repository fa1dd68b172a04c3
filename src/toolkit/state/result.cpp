/*
 * Rethrows a stored exception to read its text, since an exception_ptr cannot be inspected
 * directly; null yields an empty string.
 */
#include "toolkit/state/result.h"

#include <stdexcept>

namespace tk {

QString messageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

}  // namespace tk
