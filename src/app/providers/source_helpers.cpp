#include "app/providers/source_helpers.h"

#include "app/models/record_error.h"

namespace zarvel::app {

nlohmann::json dataList(const nlohmann::json& reply) {
    if (!reply.is_object()) return nlohmann::json::array();
    const auto data = reply.find("data");
    if (data == reply.end() || data->is_null()) return nlohmann::json::array();
    if (!data->is_array()) throw RecordError("\"data\" must be a list");
    return *data;
}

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
