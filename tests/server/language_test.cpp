// The server's messages in the language the request prefers.
#include <gtest/gtest.h>

#include <string>

#include "messages.h"
#include "server_fixture.h"

using namespace zt;
namespace msg = zs::http::msg;
using msg::Language;

namespace {

// Looks at single bytes without decoding. In valid UTF-8 the bytes 0xD8 to 0xDB occur only as lead
// bytes, because continuation bytes lie in 0x80 to 0xBF. The letter U+0645, for example, is D9 85.
bool hasArabicLetters(const std::string& text) {
    // Arabic letters are U+0600..U+06FF: lead bytes 0xD8..0xDB in UTF-8.
    for (unsigned char c : text)
        if (c >= 0xD8 && c <= 0xDB) return true;
    return false;
}

const httplib::Headers kEnglish{{"Accept-Language", "en-US,en;q=0.9"}};

}  // namespace

// Calls the parser directly, without a server. Arabic is the fallback: an empty header, a
// wildcard, other languages or an unusable weight all end there. Letter case and region do not
// matter, so EN-gb counts as English.
TEST(Language, AcceptLanguageChoosesBetweenArabicAndEnglish) {
    const struct {
        const char* header;
        Language expected;
    } cases[] = {
        {"", Language::Arabic},
        {"en", Language::English},
        {"EN-gb", Language::English},
        {"en-US,en;q=0.9", Language::English},
        {"ar-EG,ar;q=0.9,en;q=0.8", Language::Arabic},
        {"fr-FR, en;q=0.5", Language::English},  // the best of the two the server writes
        {"en;q=0.1, ar;q=0.9", Language::Arabic},
        {"ar;q=0.5, en;q=0.5", Language::Arabic},  // equal weights: the first
        {"en;q=0", Language::Arabic},              // "not acceptable"
        {"en;q=abc", Language::Arabic},            // an unreadable weight counts for nothing
        {"en;q=2", Language::Arabic},
        {"*", Language::Arabic},
        {"de, fr", Language::Arabic},
        {",,;;,=", Language::Arabic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(msg::preferredLanguage(c.header), c.expected) << '"' << c.header << '"';
}

TEST(Language, EveryMessageHasItsEnglishAndArabicStaysAsWritten) {
// ZS_SERVER_MESSAGES applies this macro to the entries of the message list, so a message added
// there is checked with no change here. #name puts its identifier into the failure text.
#define ZS_CHECK_MESSAGE(name, arabic, english)                              \
    EXPECT_EQ(msg::inLanguage(arabic, Language::English), english) << #name; \
    EXPECT_EQ(msg::inLanguage(arabic, Language::Arabic), arabic) << #name;   \
    EXPECT_FALSE(hasArabicLetters(english)) << #name;                        \
    EXPECT_FALSE(std::string(english).empty()) << #name;
    ZS_SERVER_MESSAGES(ZS_CHECK_MESSAGE)
#undef ZS_CHECK_MESSAGE
    // The waits, as the sign-in and registration limits word them.
    const std::string signIns = msg::kTooManySignIns;
    // The sign-in text and the wait are separate messages joined at run time, so the translation
    // has to recognise the parts inside a longer text and not just whole messages.
    EXPECT_EQ(msg::inLanguage(signIns + msg::kOneMinute, Language::English),
              "Too many failed sign-ins. Try again in 1 minute");
    EXPECT_EQ(msg::inLanguage(signIns + msg::kTwoMinutes, Language::English),
              "Too many failed sign-ins. Try again in 2 minutes");
    // The number stands between two known texts and must come through untouched: 5 stays 5 while
    // the words on both sides of it change.
    EXPECT_EQ(msg::inLanguage(signIns + "5" + msg::kFewMinutes, Language::English),
              "Too many failed sign-ins. Try again in 5 minutes");
    // Arabic words the plural differently for few and for many, hence two texts for minutes where
    // English has one.
    EXPECT_EQ(msg::inLanguage(std::string(msg::kTooManyRegistrations) + "15" + msg::kManyMinutes,
                              Language::English),
              "Too many accounts were created from this device. Try again in 15 minutes");
    // A text of no list passes unchanged.
    EXPECT_EQ(msg::inLanguage("نص آخر", Language::English), "نص آخر");
}

// Sends each request twice, without a language and then with kEnglish. The status must be the same
// both times, so that the language changes nothing but the words.
TEST(Language, RepliesCarryTheMessageInTheRequestedLanguage) {
    Client c = Shared::client();
    // The Arabic text is taken from the server's own constants, while the English is written out,
    // so a changed translation is noticed here.
    const struct {
        const char* what;
        const char* method;
        const char* path;
        std::string body;
        int status;
        const char* arabic;
        const char* english;
    } cases[] = {
        {"wrong password", "POST", "auth/login",
         Json{{"email", kVisitorEmail}, {"password", "wrong-password"}}.dump(), 401,
         msg::kWrongCredentials, "Wrong email or password"},
        {"no name", "POST", "auth/register",
         Json{{"name", ""}, {"email", "x@zarvel.test"}, {"password", "long-enough-9"}}.dump(), 422,
         msg::kNameRequired, "Enter your name"},
        {"private without a token", "GET", "bookings", "", 401, msg::kUnauthorized,
         "Not signed in. Please sign in"},
        {"unknown station", "GET", "public/stations/999999", "", 404, msg::kStationMissing,
         "Station not found"},
        {"unknown path", "GET", "no/such/path", "", 404, msg::kNotFound, "Not found"},
        {"malformed body", "POST", "auth/login", "{not json", 400, msg::kMalformed,
         "The request is malformed"},
    };
    for (const auto& tc : cases) {
        // The empty last argument stands for no token. No Accept-Language is sent, so this is also
        // the test of the default.
        const Reply arabic = c.send(tc.method, tc.path, tc.body, {});
        EXPECT_EQ(arabic.status, tc.status) << tc.what;
        // A missing message is read as an empty string, which equals none of the expected texts.
        EXPECT_EQ(arabic.json.value("message", ""), tc.arabic) << tc.what;
        const Reply english = c.send(tc.method, tc.path, tc.body, {}, kEnglish);
        EXPECT_EQ(english.status, tc.status) << tc.what;
        EXPECT_EQ(english.json.value("message", ""), tc.english) << tc.what;
    }
    // A success message too.
    const Reply out = c.send("POST", "auth/logout", "", Shared::newUserToken("language"), kEnglish);
    // The token belongs to an account made for this one call. Signing out a Shared account would
    // spoil the token cached for the other tests.
    EXPECT_EQ(out.status, 200) << out.body;
    EXPECT_EQ(out.json.value("message", ""), "Signed out");
}
