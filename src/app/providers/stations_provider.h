// Catalogue sources for stations. Only the station list has an error state; the
// others give their empty value on failure (the station page's marked as failed).
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/station.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

namespace tk::net {
struct HttpResponse;
}

namespace zarvel::app {

// GET public/stations: a bare list or {"data": [...]}; failures (backend or a
// malformed station) put the source in the error state. Conditional on the
// list's entity tag when the server gave one; read on a pool thread.
const tk::Provider<QList<Station>>& stationsProvider();
// The stations of a station-list reply (possibly left undecoded by
// ApiService::getDeferred), as stationsProvider reads them; throws on a malformed
// reply or station.
QList<Station> readStationsReply(const tk::net::HttpResponse& reply);
// GET public/map-data: the "data" list's objects, unconverted; any failure gives an empty list.
const tk::Provider<QList<nlohmann::json>>& stationsMapProvider();
// The map points of a map-data reply (or its failure), as stationsMapProvider reads them.
QList<nlohmann::json> readMapPoints(const tk::Result<tk::net::HttpResponse>& reply);
// GET public/stations/<id>: one station; nullopt for a 404, and nullopt marked
// as failed for any other failure.
const tk::Family<QString, Loaded<std::optional<Station>>>& stationDetailProvider();

}  // namespace zarvel::app
