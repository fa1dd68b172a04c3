#pragma once
// Times in the server's own zone: "today" for booking dates, naive "since"
// values, and the offset written into every timestamp.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zs::clock {

// Makes NAME (an IANA zone such as Africa/Cairo) the process's local zone.
// Returns false when the zone is unknown to the system.
bool useZone(const std::string& name);

std::int64_t nowMs();
// Moves every reading of the server's clock by MS from the system's (0 puts
// it back). Tests step the clock with it instead of waiting.
void setOffsetMs(std::int64_t ms);
// 2026-12-15T06:40:12.123+02:00 in the server's zone.
std::string isoFromMs(std::int64_t ms);
std::string nowIso();
// ISO-8601 date-time with or without a zone, with up to six fraction digits;
// a value without a zone is read in the server's zone. Result in microseconds.
std::optional<std::int64_t> parseIsoMicros(std::string_view text);

struct Date {
    int year = 0, month = 0, day = 0;
};
Date today();
Date addDays(Date d, int days);
std::optional<Date> parseDate(std::string_view text);  // strict YYYY-MM-DD
std::string formatDate(Date d);
int compare(Date a, Date b);
bool isValidTime(std::string_view text);  // strict HH:MM, 24-hour

}  // namespace zs::clock
