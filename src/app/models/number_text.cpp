#include "app/models/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace zarvel::app {
namespace {

// Room for the exact decimal form of any double, and the digits kept past the
// places asked for to tell a true half from a value just below it.
constexpr std::size_t kShortest = 64;
constexpr std::size_t kExact = 1200;
constexpr int kGuardDigits = 40;
constexpr double kHalf = 0.5;
constexpr double kTen = 10.0;

}  // namespace

QString decimalText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    std::array<char, kShortest> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return QString::fromStdString(text);
}

QString fixedText(double value, int decimals) {
    if (!std::isfinite(value)) return decimalText(value);
    // The exact decimal expansion tells a true half from a value just below it,
    // so halves round away from zero and nothing else is nudged.
    const double magnitude = std::fabs(value);
    std::array<char, kExact> exact{};
    const auto end = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                                   std::chars_format::fixed, decimals + kGuardDigits);
    std::string digits(exact.data(), end.ptr);
    const auto point = digits.find('.');
    const std::string rest = point == std::string::npos ? "" : digits.substr(point + 1 + decimals);
    const bool half =
        !rest.empty() && rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    double rounded = magnitude;
    if (half) rounded = magnitude + kHalf * std::pow(kTen, -decimals);
    std::array<char, kExact> out{};
    const auto done = std::to_chars(out.data(), out.data() + out.size(), rounded,
                                    std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(out.data(), static_cast<int>(done.ptr - out.data()));
    const bool zero = text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size();
    if (value < 0 && !zero) text.prepend(QLatin1Char('-'));
    return text;
}

QString groupedText(double value) {
    QString text = fixedText(value, 0);
    if (!std::isfinite(value)) return text;
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = text.size() - 3; at > firstDigit; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

QString coordinatesText(double latitude, double longitude) {
    return decimalText(latitude) + QLatin1Char(',') + decimalText(longitude);
}

}  // namespace zarvel::app
