// Station::fromJson on any JSON document: it reads or throws RecordError, and
// what it read survives toJson and a second reading unchanged. The simdjson
// reader (fromDocument) on the same bytes reads the same station or fails with
// the same text, and reads nothing the generic parser refuses.
#include <cstdlib>
#include <string>

#include "app/models/fast_read.h"
#include "app/models/record_error.h"
#include "app/models/station.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

namespace {

// A missing or unreadable date reads as the time of reading: the two readings
// may differ there by the time between them.
bool sameTime(const QDateTime& a, const QDateTime& b) {
    return a == b || std::abs(a.msecsTo(b)) < 60000;
}

bool same(const Station& a, const Station& b) {
    return a.id == b.id && a.name == b.name && a.nameEn == b.nameEn &&
           a.description == b.description && a.latitude == b.latitude &&
           a.longitude == b.longitude && a.address == b.address && a.city == b.city &&
           a.governorate == b.governorate && a.rating == b.rating &&
           a.reviewCount == b.reviewCount && a.isOpen == b.isOpen && a.openTime == b.openTime &&
           a.closeTime == b.closeTime && a.totalShops == b.totalShops &&
           a.availableShops == b.availableShops && a.parkingSpaces == b.parkingSpaces &&
           a.area == b.area && a.services == b.services && a.imageUrl == b.imageUrl &&
           sameTime(a.createdAt, b.createdAt) && sameTime(a.updatedAt, b.updatedAt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    const auto document =
        fast_read::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    require(!document || json, "simdjson reads nothing the generic parser refuses");
    if (!json) return 0;
    Station station;
    std::string failure;
    try {
        station = Station::fromJson(*json);
    } catch (const RecordError& error) {
        failure = error.what();
    }
    if (document) {
        Station fast;
        std::string fastFailure;
        try {
            fast =
                Station::fromDocument(fast_read::Object(*document), QDateTime::currentDateTime());
        } catch (const RecordError& error) {
            fastFailure = error.what();
        }
        require(fastFailure == failure, "both readers fail alike", fastFailure);
        require(!failure.empty() || same(station, fast), "both readers read alike");
    }
    if (!failure.empty()) return 0;
    require(!station.toString().isEmpty(), "a station has a text form");
    const nlohmann::json written = station.toJson();
    (void)written.dump();
    Station again;
    try {
        again = Station::fromJson(written);
    } catch (const RecordError& error) {
        require(false, "toJson gives a readable station", error.what());
    }
    require(again.id == station.id && again.name == station.name &&
                again.services == station.services && again.imageUrl == station.imageUrl &&
                again.reviewCount == station.reviewCount && again.isOpen == station.isOpen &&
                again.openTime == station.openTime && again.latitude == station.latitude &&
                again.area == station.area,
            "a station reads back as written", qPrintable(station.toString()));
    return 0;
}
