/*
 * Applies the envelope rules to nlohmann trees. list gives the shared readList a Tree adapter,
 * while object decides for itself which node is the record. Both return pointers into the reply,
 * which must outlive them; object can also return nullptr or a shared empty object.
 */
#include "app/models/data_envelope.h"

#include <string>

#include "app/models/data_envelope_reader.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app::envelope {
namespace {

using nlohmann::json;

// Stateless adapter whose value type is a pointer, so readList copies addresses and not subtrees.
struct Tree {
    bool isObject(const json* value) const { return value->is_object(); }
    bool isArray(const json* value) const { return value->is_array(); }
    const char* typeName(const json* value) const { return value->type_name(); }
    std::optional<const json*> data(const json* reply) const {
        const json* found = json_read::find(*reply, "data");
        return found ? std::optional<const json*>(found) : std::nullopt;
    }
    template <class F>
    void forEach(const json* list, F&& each) const {
        for (const json& element : *list) each(&element);
    }
};

}  // namespace

std::vector<const json*> list(const json& reply, const ListRules& rules) {
    return readList(Tree{}, &reply, rules);
}

const json* object(const json& reply, const ObjectRules& rules) {
    // Static because its address is returned and must stay valid after the call.
    static const json empty = json::object();
    if (!reply.is_object()) {
        if (rules.replyMustBeObject)
            throw RecordError(std::string("the reply must be an object, not ") + reply.type_name());
        // Under kRecordOrWhole a reply such as [1] comes back as it is, so the caller cannot count
        // on getting an object.
        return rules.missing == ObjectRules::Missing::wholeReply ? &reply : nullptr;
    }
    const json* data = json_read::find(reply, "data");
    if (!data) {
        switch (rules.missing) {
            case ObjectRules::Missing::wholeReply:
                return &reply;
            case ObjectRules::Missing::empty:
                return &empty;
            case ObjectRules::Missing::none:
                return nullptr;
        }
    }
    if (data->is_object()) return data;
    if (rules.wrongKindIsNone) return nullptr;
    throw RecordError(std::string("\"data\" must be an object, not ") + data->type_name());
}

}  // namespace zarvel::app::envelope
