// Window geometry, argument and link rules of the Windows host, checked natively.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argument_text.h"
#include "dpi_scale.h"
#include "url_rule.h"

namespace {

using zarvel::host::argumentsAfterProgram;
using zarvel::host::boundedLength;
using zarvel::host::kMaxArgumentUnits;
using zarvel::host::Placement;
using zarvel::host::scaleToDpi;
using zarvel::host::toUtf8Using;
using zarvel::host::urlRefusal;

// The expected value is logical * dpi / 96 with the fraction dropped. 10 at 120 dpi is 12.5 and
// gives 12; -10 gives -12, where rounding down would give -13.
TEST(DpiScale, ProductsAreCutTowardZero) {
    struct Case {
        int logical;
        unsigned dpi;
        int expected;
    };
    const Case cases[] = {
        {10, 96, 10},
        {1280, 96, 1280},
        {10, 120, 12},
        {1280, 120, 1600},
        {720, 120, 900},
        {10, 144, 15},
        {1280, 144, 1920},
        {720, 144, 1080},
        {10, 72, 7},
        {-10, 120, -12},
        {-10, 72, -7},
        {0, 144, 0},
        // A rounded 100/96 scale would give 749.
        {720, 100, 750},
        {1280, 192, 2560},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaleToDpi(c.logical, c.dpi), c.expected)
            << c.logical << " at " << c.dpi << " dpi";
    }
}

// A dpi of 0 is treated like 96. Put into the formula as it is, it would shrink every length to 0.
TEST(DpiScale, MonitorWithoutDpiCountsAsLogical) {
    EXPECT_EQ(scaleToDpi(1280, 0u), 1280);
}

// 2,000,000,000 at 960 dpi is ten times as much, far beyond an int, so the result is held at the
// int limits instead of wrapping round. The lowest int is written as a subtraction because
// 2147483648 does not fit an int literal.
TEST(DpiScale, ExtremeValuesStayInRange) {
    EXPECT_EQ(scaleToDpi(2'000'000'000, 960u), 2'147'483'647);
    EXPECT_EQ(scaleToDpi(-2'000'000'000, 960u), -2'147'483'647 - 1);
}

// Origin and size go through the same scaling: 10 becomes 12 on both axes, and 1280 by 720 becomes
// 1600 by 900.
TEST(DpiScale, PlacementScalesOriginAndSize) {
    const Placement p = scaleToDpi({10, 10}, {1280, 720}, 120);
    EXPECT_EQ(p.origin.x, 12);
    EXPECT_EQ(p.origin.y, 12);
    EXPECT_EQ(p.size.width, 1600);
    EXPECT_EQ(p.size.height, 900);
}

// Converts plain ASCII; anything in the surrogate range fails, as Windows
// does for an unpaired surrogate. Records what it was handed.
struct FakeConverter {
    // A pointer to the test's own vector, so the const call operator can still record. The vector
    // must outlive the converter.
    std::vector<std::size_t>* lengths;
    // The length is noted before the text is examined, so a failed conversion is recorded too.
    // Each entry stands for one call.
    std::optional<std::string> operator()(const char16_t* text, std::size_t length) const {
        lengths->push_back(length);
        std::string out;
        for (std::size_t i = 0; i < length; ++i) {
            if (text[i] >= 0xD800 && text[i] <= 0xDFFF) return std::nullopt;
            out.push_back(static_cast<char>(text[i]));
        }
        return out;
    }
};

TEST(ArgumentText, LengthStopsAtZeroOrAtTheLimit) {
    EXPECT_EQ(boundedLength(u"abc"), 3u);
    EXPECT_EQ(boundedLength(u""), 0u);
    // The explicit length of 5 is needed: built from the literal alone, the string would end at
    // the inner zero and the test would prove nothing about it.
    const std::u16string embedded(u"ab\0cd", 5);
    EXPECT_EQ(boundedLength(embedded.c_str()), 2u);
    const std::u16string longText(40000, u'x');
    EXPECT_EQ(boundedLength(longText.c_str()), kMaxArgumentUnits);
    // Exactly at the limit, the end of the text and the cut fall on the same place, which would
    // expose a count that is off by one.
    const std::u16string exact(kMaxArgumentUnits, u'x');
    EXPECT_EQ(boundedLength(exact.c_str()), kMaxArgumentUnits);
}

TEST(ArgumentText, AbsentAndEmptyTextsGiveEmptyWithoutConverting) {
    std::vector<std::size_t> lengths;
    EXPECT_EQ(toUtf8Using(static_cast<const char16_t*>(nullptr), FakeConverter{&lengths}), "");
    EXPECT_EQ(toUtf8Using(u"", FakeConverter{&lengths}), "");
    // No entry means that the converter was not called, neither for null nor for an empty text.
    EXPECT_TRUE(lengths.empty());
}

TEST(ArgumentText, LongTextIsConvertedUpToTheLimit) {
    std::vector<std::size_t> lengths;
    const std::u16string longText(40000, u'x');
    const std::string converted = toUtf8Using(longText.c_str(), FakeConverter{&lengths});
    // One entry, equal to the limit: the text is cut first and converted in a single call.
    ASSERT_EQ(lengths, std::vector<std::size_t>{kMaxArgumentUnits});
    EXPECT_EQ(converted, std::string(kMaxArgumentUnits, 'x'));
}

TEST(ArgumentText, FailedConversionGivesEmptyText) {
    std::vector<std::size_t> lengths;
    // The surrogate stands between two good letters, so the empty result shows that the whole text
    // is dropped and not just cut after the "a".
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(toUtf8Using(lone, FakeConverter{&lengths}), "");
    EXPECT_EQ(lengths, std::vector<std::size_t>{3});
}

TEST(ArgumentText, ArgumentsSkipTheProgramAndKeepTheirPlaces) {
    std::vector<std::size_t> lengths;
    const char16_t lone[] = {0xDC00, 0};
    const char16_t* argv[] = {u"C:\\zarvel\\zarvel.exe", u"a", lone, u"b"};
    const auto convert = [&](const char16_t* text) {
        return toUtf8Using(text, FakeConverter{&lengths});
    };
    // The third argument cannot be converted but still fills its slot as an empty string, so "b"
    // keeps its position. The program path is not in the result.
    EXPECT_EQ(argumentsAfterProgram(argv, 4, convert), (std::vector<std::string>{"a", "", "b"}));
    // With a count of 1 only the program is present, and a null array with a count of 0 is
    // accepted; both give an empty list.
    EXPECT_EQ(argumentsAfterProgram(argv, 1, convert), std::vector<std::string>{});
    EXPECT_EQ(argumentsAfterProgram(static_cast<const char16_t* const*>(nullptr), 0, convert),
              std::vector<std::string>{});
}

// The links that the shell is asked to open for the module.
TEST(UrlRule, OpensWebMailAndTelephoneLinksOnly) {
    const char* const opened[] = {
        "https://www.google.com/maps/search/?api=1&query=30.0444%2C31.2357",
        "http://example.org/",
        "HTTPS://Example.org/path",
        "https://wa.me/201001234567",
        "mailto:support@example.org?subject=%D8%B3%D8%A4%D8%A7%D9%84",
        "tel:+201001234567",
    };
    // An empty reason means that the link may be opened. The upper-case HTTPS entry shows that the
    // scheme is matched without regard to case.
    for (const char* url : opened) EXPECT_EQ(urlRefusal(url), "") << url;

    struct Refused {
        const char* url;
        const char* reason;  // a part of the reason given
    };
    // Reasons with quotes must name the scheme itself, in lower case: the drive letter of "C:\" is
    // read as scheme "c". The last entry has raw bytes D8 B3, which are refused, while the same
    // letter written as %D8%B3 passes in the mail link above.
    const Refused refused[] = {
        {"", "empty"},
        {"file:///C:/Windows/System32/calc.exe", "\"file\""},
        {"ms-settings:display", "\"ms-settings\""},
        {"javascript:alert(1)", "\"javascript\""},
        {"\\\\server\\share\\run.exe", "no scheme"},
        {"C:\\Windows\\notepad.exe", "\"c\""},
        {"example.org/page", "no scheme"},
        {":nothing", "no scheme"},
        {"1http://x", "no scheme"},
        {"https:///path-only", "no host"},
        {"https:example.org", "no host"},
        {"mailto:", "no address"},
        {"https://example.org/a b", "characters"},
        {"https://example.org/\"x\"", "characters"},
        {"https://example.org/\x01", "characters"},
        {"https://example.org/\xD8\xB3", "characters"},
    };
    for (const Refused& r : refused) {
        const std::string reason = urlRefusal(r.url);
        // Looks for a fragment only, so the wording around it may change without breaking the
        // test.
        EXPECT_NE(reason.find(r.reason), std::string::npos) << r.url << ": " << reason;
    }
}

}  // namespace
