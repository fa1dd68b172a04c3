// Station::fromJson on any JSON document: it reads or throws RecordError, and
// what it read survives toJson and a second reading unchanged.
#include "app/models/record_error.h"
#include "app/models/station.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    if (!json) return 0;
    Station station;
    try {
        station = Station::fromJson(*json);
    } catch (const RecordError&) {
        return 0;
    }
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
