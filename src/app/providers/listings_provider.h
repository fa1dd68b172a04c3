// Catalogue sources for units. Failures give the empty value, marked as failed
// with the failure's message (see Loaded).
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "app/models/listing.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

namespace tk::net {
struct HttpResponse;
}

namespace zarvel::app {

// GET public/app-properties?type=<category>&limit=60 (feed form). Non-object
// elements are skipped; any failure, one malformed listing included, gives an
// empty list marked as failed.
const tk::Family<QString, Loaded<QList<Listing>>>& listingsProvider();
// The listings of a feed reply (possibly left undecoded by ApiService::getDeferred),
// as listingsProvider reads them; throws on a malformed reply or listing.
QList<Listing> readFeedReply(const tk::net::HttpResponse& reply);
// GET public/properties/<id> (detail form); a blocked unit, a "data" that is not
// an object and a 404 give nullopt; any other failure gives nullopt marked as failed.
const tk::Family<QString, Loaded<std::optional<Listing>>>& listingDetailProvider();

}  // namespace zarvel::app
