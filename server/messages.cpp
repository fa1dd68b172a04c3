/*
 * Chooses a reply's language from Accept-Language and turns Arabic message texts into English.
 * Translation uses the Arabic text itself as the key, so callers need no message identifiers.
 * Texts that end in a wait are split into a known prefix and a count of minutes. A text that
 * matches neither way is returned unchanged.
 */
#include "messages.h"

#include <charconv>
#include <unordered_map>

namespace zs::http::msg {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The weight of one Accept-Language entry's "q" parameter: 1 when absent, -1
// when it cannot be read.
double weightOf(std::string_view params) {
    while (!params.empty()) {
        const size_t semi = params.find(';');
        const std::string_view param = trimmed(params.substr(0, semi));
        params = semi == std::string_view::npos ? std::string_view{} : params.substr(semi + 1);
        // Other parameters are passed over and the first q decides: "level=1; q=0.5" gives 0.5.
        if (param.size() < 2 || (param[0] != 'q' && param[0] != 'Q') || param[1] != '=') continue;
        double q = -1;
        const std::string_view value = param.substr(2);
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), q);
        // The number must fill the whole value, so "0.5x" is unreadable rather than 0.5.
        if (error != std::errc{} || end != value.data() + value.size() || q < 0 || q > 1) return -1;
        return q;
    }
    return 1;
}

const std::unordered_map<std::string_view, const char*>& englishByArabic() {
    // Built on the first call and then shared. The keys are views and the values plain pointers,
    // so the texts behind them must live as long as the table.
    static const std::unordered_map<std::string_view, const char*> table = {
#define ZS_SERVER_MESSAGE_ENTRY(name, arabic, english) {arabic, english},
        ZS_SERVER_MESSAGES(ZS_SERVER_MESSAGE_ENTRY)
#undef ZS_SERVER_MESSAGE_ENTRY
    };
    return table;
}

// The minutes of a wait as minutesText() words it in Arabic; 0 when REST is
// not one.
long minutesIn(std::string_view rest) {
    if (rest == kOneMinute) return 1;
    if (rest == kTwoMinutes) return 2;
    long n = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // One and two have wordings of their own, matched above, so a digit form below 3 is not a
    // wait. The word is compared without trimming and must follow the digits exactly as the
    // constants spell it.
    if (error != std::errc{} || n < 3) return 0;
    const std::string_view word(end, size_t(rest.data() + rest.size() - end));
    return word == kFewMinutes || word == kManyMinutes ? n : 0;
}

}  // namespace

Language preferredLanguage(std::string_view acceptLanguage) {
    Language best = Language::Arabic;
    // Starting at 0 with a strict comparison means that entries with q=0, or with an unreadable
    // weight of -1, are never chosen. For "fr, en;q=0.8, ar;q=0.9", fr is ignored, English leads
    // at 0.8 and Arabic replaces it at 0.9.
    double bestWeight = 0;
    while (!acceptLanguage.empty()) {
        const size_t comma = acceptLanguage.find(',');
        const std::string_view entry = acceptLanguage.substr(0, comma);
        acceptLanguage =
            comma == std::string_view::npos ? std::string_view{} : acceptLanguage.substr(comma + 1);
        const size_t semi = entry.find(';');
        const std::string_view tag = trimmed(entry.substr(0, semi));
        const double weight =
            semi == std::string_view::npos ? 1.0 : weightOf(entry.substr(semi + 1));
        // Only the part before the first dash counts, so "en-GB" is read as "en".
        const std::string_view primary = tag.substr(0, tag.find('-'));
        const bool arabic = equalsIgnoringCase(primary, "ar");
        const bool english = equalsIgnoringCase(primary, "en");
        // The first of equal weights wins.
        if ((arabic || english) && weight > bestWeight) {
            best = english ? Language::English : Language::Arabic;
            bestWeight = weight;
        }
    }
    return best;
}

std::string inLanguage(std::string_view text, Language language) {
    if (language == Language::Arabic) return std::string(text);
    const auto& table = englishByArabic();
    if (const auto found = table.find(text); found != table.end()) return found->second;
    for (const char* wait : {kTooManySignIns, kTooManyRegistrations}) {
        const std::string_view prefix(wait);
        if (text.substr(0, prefix.size()) != prefix) continue;
        const long minutes = minutesIn(text.substr(prefix.size()));
        // A prefix followed by something that is no wait falls through to the untranslated text.
        if (minutes == 0) break;
        // Both prefixes must be entries of the table themselves, as at() throws for a missing key.
        return table.at(prefix) +
               (minutes == 1 ? std::string("1 minute") : std::to_string(minutes) + " minutes");
    }
    return std::string(text);
}

}  // namespace zs::http::msg
