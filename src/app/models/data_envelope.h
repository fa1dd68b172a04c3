// The envelope of the backend's replies: the records come under "data", as a
// list or as one object. One reader, with the rules that differ from source to
// source named here; fast_read reads a simdjson document by the same rules.
//
//   for (const nlohmann::json* element : envelope::list(reply, envelope::kCatalogue)) ...
//   const nlohmann::json* user = envelope::object(reply, envelope::kRecordOrWhole);
//
// Absent and null "data" are alike everywhere. What does not fit the rules
// throws RecordError.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace zarvel::app::envelope {

struct ListRules {
    // A reply that is not an object is refused; otherwise it holds no records.
    bool replyMustBeObject = false;
    // A reply that is itself a JSON list is the list.
    bool bareListIsTheList = false;
    // What becomes of an element that is not an object.
    enum class Others { skip, refuse } others = Others::skip;
};

// The catalogue's lists (the feed, the banners): elements that are not objects
// are passed over.
inline constexpr ListRules kCatalogue{};
// Lists whose every element must be a record (bookings, map points).
inline constexpr ListRules kRecords{false, false, ListRules::Others::refuse};
// The station list: a bare list or {"data": [...]}, every element a record.
inline constexpr ListRules kStations{false, true, ListRules::Others::refuse};
// The administration's lists: the reply must be an object; other elements are passed over.
inline constexpr ListRules kAdministration{true, false, ListRules::Others::skip};

struct ObjectRules {
    // A reply that is not an object is refused; otherwise there is no record.
    bool replyMustBeObject = false;
    // Without "data": the whole reply is the record, an empty record, or none.
    enum class Missing { wholeReply, empty, none } missing = Missing::wholeReply;
    // A "data" that is not an object is refused, or means there is no record.
    bool wrongKindIsNone = false;
};

// One record under "data", or the reply itself when it has none (a station, the
// signed-in user).
inline constexpr ObjectRules kRecordOrWhole{};
// A record that may be missing (a unit's page): no object under "data" is no record.
inline constexpr ObjectRules kOptionalRecord{false, ObjectRules::Missing::none, true};
// Figures under "data" (the statistics): an object reply, no "data" is no figures.
inline constexpr ObjectRules kFigures{true, ObjectRules::Missing::empty, false};

// The elements under `reply`'s "data" (or the reply itself) by `rules`,
// pointing into `reply`.
std::vector<const nlohmann::json*> list(const nlohmann::json& reply, const ListRules& rules);
// The record by `rules`: nullptr for none; an empty object for an empty record.
const nlohmann::json* object(const nlohmann::json& reply, const ObjectRules& rules);

}  // namespace zarvel::app::envelope
