// Catalogue sources for units. Failures give the empty value.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "app/models/listing.h"
#include "toolkit/state/provider.h"

namespace zarvel::app {

// GET public/app-properties?type=<category>&limit=60 (feed form). Non-object
// elements are skipped; any failure, one malformed listing included, gives an empty list.
const tk::Family<QString, QList<Listing>>& listingsProvider();
// GET public/properties/<id> (detail form); a blocked unit or any failure gives nullopt.
const tk::Family<QString, std::optional<Listing>>& listingDetailProvider();

}  // namespace zarvel::app
