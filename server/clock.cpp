/*
 * Reads a clock that can be shifted and converts between instants, calendar dates and ISO text.
 * Readings start in nowMs, which adds one process-wide atomic offset, so nowIso and today move
 * with it. Date arithmetic goes through a day count since 1970, while local times come from the C
 * library's zone, so useZone has to run before any conversion that should use the chosen zone. The
 * parsers share the digits helper and return an empty optional for malformed text.
 */
#include "clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace zs::clock {

namespace {

// Takes exactly n decimal digits, with no sign or space. out is written on success alone.
bool digits(std::string_view s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // last. 1970-01-01 becomes era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence 1970-01-01.
Date civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Date{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// It guards no other data, so relaxed ordering is enough.
std::atomic<std::int64_t> offsetMs{0};

// m must be 1 to 12, because it indexes the table; callers test the month first.
int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

}  // namespace

bool useZone(const std::string& name) {
    // Keeps the lookup below the zoneinfo directory. The file test is needed because tzset reports
    // no error for an unknown zone.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return false;
    if (!std::filesystem::is_regular_file("/usr/share/zoneinfo/" + name)) return false;
    setenv("TZ", name.c_str(), 1);
    // localtime_r is not required to reread TZ, so the new value is applied here.
    tzset();
    return true;
}

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
           offsetMs.load(std::memory_order_relaxed);
}

void setOffsetMs(std::int64_t ms) {
    offsetMs.store(ms, std::memory_order_relaxed);
}

std::string isoFromMs(std::int64_t ms) {
    // Rounds down, so frac stays within 0 to 999 before 1970 too: -1 ms gives secs -1 and frac
    // 999.
    const std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int frac = static_cast<int>(ms - static_cast<std::int64_t>(secs) * 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    const long off = tm.tm_gmtoff;
    const long offAbs = off < 0 ? -off : off;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02ld:%02ld",
                  tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  frac, off < 0 ? '-' : '+', offAbs / 3600, (offAbs % 3600) / 60);
    return buf;
}

std::string nowIso() {
    return isoFromMs(nowMs());
}

std::optional<std::int64_t> parseIsoMicros(std::string_view s) {
    int y, mo, d, h, mi, sec = 0;
    // The length test comes before the fixed positions are indexed; the shortest accepted form
    // ends at the minutes.
    if (!digits(s, 0, 4, y) || s.size() < 16 || s[4] != '-' || !digits(s, 5, 2, mo) ||
        s[7] != '-' || !digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != 't' && s[10] != ' ') ||
        !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi))
        return std::nullopt;
    size_t pos = 16;
    if (pos < s.size() && s[pos] == ':') {
        if (!digits(s, pos + 1, 2, sec)) return std::nullopt;
        pos += 3;
    }
    std::int64_t micros = 0;
    if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        int n = 0;
        std::int64_t scale = 100000;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // The first digit is worth 100000, so ".5" gives 500000. Digits seven to nine are
            // accepted but dropped.
            if (n < 6) micros += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
            ++n;
        }
        if (n == 0 || n > 9) return std::nullopt;
    }
    // Second 60 admits a leap second, which the arithmetic carries into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || sec > 60)
        return std::nullopt;

    // Stays empty when the text names no zone, which selects the local-time branch below.
    std::optional<long> offset;
    if (pos < s.size()) {
        const char z = s[pos];
        if ((z == 'Z' || z == 'z') && pos + 1 == s.size()) {
            offset = 0;
        } else if (z == '+' || z == '-') {
            int oh, om = 0;
            if (!digits(s, pos + 1, 2, oh)) return std::nullopt;
            // +02, +0200 and +02:00 all give 7200.
            size_t p = pos + 3;
            if (p < s.size() && s[p] == ':') ++p;
            if (p < s.size()) {
                if (!digits(s, p, 2, om)) return std::nullopt;
                p += 2;
            }
            if (p != s.size() || oh > 23 || om > 59) return std::nullopt;
            offset = (z == '-' ? -1L : 1L) * (oh * 3600L + om * 60L);
        } else {
            return std::nullopt;
        }
    }

    std::int64_t epochSecs;
    if (offset) {
        // Subtracting the offset yields UTC: 06:40:12+02:00 counts as 04:40:12.
        epochSecs = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec - *offset;
    } else {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = sec;
        // -1 lets mktime work out whether daylight saving applied.
        tm.tm_isdst = -1;
        epochSecs = static_cast<std::int64_t>(mktime(&tm));
    }
    return epochSecs * 1000000 + micros;
}

Date today() {
    const std::time_t t = static_cast<std::time_t>(nowMs() / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

Date addDays(Date d, int days) {
    return civilFromDays(daysFromCivil(d.year, d.month, d.day) + days);
}

std::optional<Date> parseDate(std::string_view s) {
    Date d;
    // The exact length is tested first, which makes the fixed indexes valid.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !digits(s, 0, 4, d.year) ||
        !digits(s, 5, 2, d.month) || !digits(s, 8, 2, d.day))
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string formatDate(Date d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

int compare(Date a, Date b) {
    const auto x = daysFromCivil(a.year, a.month, a.day), y = daysFromCivil(b.year, b.month, b.day);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool isValidTime(std::string_view s) {
    int h, m;
    return s.size() == 5 && s[2] == ':' && digits(s, 0, 2, h) && digits(s, 3, 2, m) && h <= 23 &&
           m <= 59;
}

}  // namespace zs::clock
