/*
 * Collects the object elements of a reply's "data" list without copying them, so the reply must
 * outlive the result and stay unchanged meanwhile.
 */
#include "app/models/data_list.h"

#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app {

std::vector<const nlohmann::json*> objectsUnderData(const nlohmann::json& reply) {
    if (!reply.is_object())
        throw RecordError(std::string("the reply must be an object, not ") + reply.type_name());
    std::vector<const nlohmann::json*> objects;
    const nlohmann::json* data = json_read::find(reply, "data");
    if (!data) return objects;
    if (!data->is_array())
        throw RecordError(std::string("\"data\" must be a list, not ") + data->type_name());
    // Iterates by reference: the address of a copied element would dangle after its turn.
    for (const nlohmann::json& element : *data)
        if (element.is_object()) objects.push_back(&element);
    return objects;
}

}  // namespace zarvel::app
