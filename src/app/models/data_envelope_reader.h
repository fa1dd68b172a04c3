// The envelope rules written once for any JSON tree: data_envelope.cpp reads
// nlohmann's, fast_read.cpp simdjson's. A Tree tells an object, a list and the
// kind's name, and finds "data" (absent and null alike).
#pragma once

#include <string>
#include <vector>

#include "app/models/data_envelope.h"
#include "app/models/record_error.h"

namespace zarvel::app::envelope {

template <class Tree, class Value>
std::vector<Value> readList(const Tree& tree, const Value& reply, const ListRules& rules) {
    std::vector<Value> out;
    Value list = reply;
    if (tree.isObject(reply)) {
        const auto data = tree.data(reply);
        if (!data) return out;
        if (!tree.isArray(*data))
            throw RecordError(std::string("\"data\" must be a list, not ") + tree.typeName(*data));
        list = *data;
    } else if (!(rules.bareListIsTheList && tree.isArray(reply))) {
        if (rules.replyMustBeObject)
            throw RecordError(std::string("the reply must be an object, not ") +
                              tree.typeName(reply));
        return out;
    }
    tree.forEach(list, [&](const Value& element) {
        if (tree.isObject(element)) {
            out.push_back(element);
        } else if (rules.others == ListRules::Others::refuse) {
            throw RecordError("every element of the list must be an object");
        }
    });
    return out;
}

}  // namespace zarvel::app::envelope
