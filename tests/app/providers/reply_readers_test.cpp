// The feed and station-list readers take replies straight from simdjson; the
// generic tree stays for everything else and for the texts simdjson refuses. Each
// reply below is read both ways and must give the same records or the same failure.
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>

#include "app/models/fast_read.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"
#include "app/providers/listings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

using namespace zarvel::app;
using tk::net::HttpClient;
using tk::net::HttpError;
using tk::net::HttpResponse;

namespace {

// Reads one body in two ways and compares the results as text. reply() builds the response either
// decoded or with its parsing deferred, outcome() hands it to a reader and turns the records or
// the failure into one string, and expectSameBothWays() compares the two strings for each case.
// Numbers are printed with 17 significant digits, enough to keep two different doubles apart, so a
// small difference between the parsers is not rounded away. The last test leaves this comparison
// and looks at the memory that the read stations share.
QString number(double value) {
    return QString::number(value, 'g', 17);
}

// An absent number prints as a bare dash, which no printed number equals, so a field lost in one
// reading cannot match a zero in the other.
QString maybe(const std::optional<double>& value) {
    return value ? number(*value) : QStringLiteral("-");
}

// The quotes keep an absent text apart from one that is empty or is itself a dash.
QString maybe(const std::optional<QString>& value) {
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("-");
}

// One line per listing, in list order, so a lost, added or swapped record changes the text. A
// field is compared only if it is named here: a new Listing field has to be added or a difference
// in it goes unseen.
QString describe(const QList<Listing>& listings) {
    QStringList out;
    for (const Listing& l : listings)
        out << QStringList{l.id,
                           l.title,
                           l.type,
                           l.status,
                           number(l.price),
                           l.priceUnit,
                           maybe(l.area),
                           maybe(l.floor),
                           l.description,
                           l.features.join(QLatin1Char('|')),
                           QString::number(l.parkingSpaces),
                           QString::number(l.isFeatured),
                           l.images.join(QLatin1Char('|')),
                           l.stationName,
                           l.city,
                           l.governorate,
                           maybe(l.latitude),
                           maybe(l.longitude)}
                   .join(QLatin1Char(';'));
    return out.join(QLatin1Char('\n'));
}

// The same rule holds for stations: what is not printed is not compared. The two times go through
// isoText(), so they are compared as text like the rest.
QString describe(const QList<Station>& stations) {
    QStringList out;
    for (const Station& s : stations)
        out << QStringList{s.id,
                           s.name,
                           s.nameEn,
                           s.description,
                           number(s.latitude),
                           number(s.longitude),
                           s.address,
                           s.city,
                           s.governorate,
                           number(s.rating),
                           QString::number(s.reviewCount),
                           QString::number(s.isOpen),
                           s.openTime,
                           s.closeTime,
                           QString::number(s.totalShops),
                           QString::number(s.availableShops),
                           QString::number(s.parkingSpaces),
                           number(s.area),
                           s.services.join(QLatin1Char('|')),
                           maybe(s.imageUrl),
                           json_read::isoText(s.createdAt),
                           json_read::isoText(s.updatedAt)}
                   .join(QLatin1Char(';'));
    return out.join(QLatin1Char('\n'));
}

// With deferred false the body goes through HttpClient::decode(); with true it stays raw bytes and
// the flags leave the parsing to the reader under test.
HttpResponse reply(const std::string& body, bool deferred) {
    if (!deferred)
        return HttpClient::decode(200, "application/json", QByteArray::fromStdString(body));
    HttpResponse r;
    r.status = 200;
    r.contentType = "application/json";
    r.body = QByteArray::fromStdString(body);
    r.isJson = true;
    r.jsonDeferred = true;
    return r;
}

// What a source would make of the reply: its records, or its failure.
template <class Read>
QString outcome(const std::string& body, bool deferred, Read read) {
    // reply() is called inside the try, so a failure raised while decoding becomes an outcome to
    // compare, just like one raised by the reader. HttpError is first turned into its message by
    // handleError(), so it equals an ApiException with the same text, while a RecordError keeps a
    // prefix of its own. An exception of another type is not caught and fails the test.
    try {
        return describe(read(reply(body, deferred)));
    } catch (const HttpError& error) {
        return QStringLiteral("failed: ") + ApiService::handleError(error);
    } catch (const ApiException& error) {
        return QStringLiteral("failed: ") + error.message;
    } catch (const RecordError& error) {
        return QStringLiteral("record: ") + QString::fromUtf8(error.what());
    }
}

struct Case {
    const char* name;
    std::string body;
    bool fast;  // simdjson reads it (else the generic parser decides)
};

// The closing brace is left off on purpose, so a case can append more fields before the object is
// closed. The features mix text, numbers, null, a flag and an object, and 3.9 parking spaces make
// both readings treat a fraction alike.
const std::string kListing =
    R"({"id":7,"title":"محل","type":"shop","status":"rented","price":1500.5,)"
    R"("price_unit":"EGP/year","area":40,"floor":2,"description":"d",)"
    R"("features":["a",1,2.5,null,true,{"k":[1,2],"b":1e300}],"parking_spaces":3.9,)"
    R"("is_featured":true,"images":["u1","u2"],"station_name":"s","city":"c",)"
    R"("governorate":"g","latitude":30.1,"longitude":31.2)";

// The extra text brings its own leading comma. With ,"title":5 the object holds two titles, and
// the later one, of the wrong kind, is the one that counts.
std::string feed(const std::string& extra) {
    return R"({"data":[)" + kListing + extra + "}]}";
}

// Also left without its closing brace. The two times differ in form: one has a T, microseconds and
// a Z, the other a space and no zone.
const std::string kStation =
    R"({"id":"s1","name":"محطة","name_en":"S","description":"d","latitude":30,"longitude":31.25,)"
    R"("address":"a","city":"c","governorate":"g","rating":4.5,"review_count":12,)"
    R"("is_open":true,"open_time":"06:00","close_time":"23:00","total_shops":5,)"
    R"("available_shops":2,"parking_spaces":9,"area":2500,"services":["x",3,false],)"
    R"("image_url":"u","created_at":"2024-05-01T10:20:30.123456Z",)"
    R"("updated_at":"2024-06-01 10:20:30")";

std::string stations(const std::string& extra) {
    return R"({"data":[)" + kStation + extra + "}]}";
}

void expectSameBothWays(const std::vector<Case>& cases,
                        const std::function<QString(const std::string&, bool)>& read) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks which parser takes the text, apart from the result. Without it a case meant for
        // simdjson could slip to the generic parser, and the comparison below would still pass
        // because both sides came from the same tree.
        EXPECT_EQ(fast_read::parse(QByteArray::fromStdString(c.body)).has_value(), c.fast);
        const QString generic = read(c.body, false);
        EXPECT_EQ(read(c.body, true), generic);
    }
}

TEST(ReplyReaders, TheFeedReadsAsTheGenericTreeReadsIt) {
    // Down to the featured flag in text the bodies are valid JSON, so a wrong shape is for the
    // reader to judge; from the byte order mark on, simdjson refuses the text itself. The numbers
    // sit at limits: 18446744073709551615 is the largest unsigned 64-bit value and still passes,
    // the 30-digit integer does not, 1e400 is above the largest double (about 1.8e308), and 1e10
    // parking spaces fit a double but not a 32-bit int.
    const std::vector<Case> cases = {
        {"every field", feed(""), true},
        {"a key given twice counts its last value",
         feed(R"(,"title":"second","price":null,"is_featured":false,"is_featured":true)"), true},
        {"a later null hides an earlier value", feed(R"(,"area":null,"floor":null)"), true},
        {"ids of every kind",
         R"({"data":[)" + kListing + R"(,"id":-0},)" + kListing + R"(,"id":1.0},)" + kListing +
             R"(,"id":18446744073709551615},)" + kListing + R"(,"id":{"b":[1e-7],"a":"x"}},)" +
             kListing + R"(,"id":false}]})",
         true},
        {"elements that are not objects are skipped",
         R"({"data":[1,"x",null,[],)" + kListing + "}]}", true},
        {"no data", R"({"success":true})", true},
        {"null data", R"({"data":null})", true},
        {"a bare list is no feed", "[" + kListing + "}]", true},
        {"data that is not a list", R"({"data":{"a":1}})", true},
        {"a title of the wrong kind", feed(R"(,"title":5)"), true},
        {"a price in text", feed(R"(,"price":"1")"), true},
        {"parking spaces beyond an int", feed(R"(,"parking_spaces":1e10)"), true},
        {"features that are not a list", feed(R"(,"features":"a")"), true},
        {"a featured flag in text", feed(R"(,"is_featured":"true")"), true},
        {"a byte order mark", "\xEF\xBB\xBF" + feed(""), false},
        {"an integer beyond 64 bits", feed(R"(,"extra":123456789012345678901234567890)"), false},
        {"a price beyond a double", feed(R"(,"price":1e400)"), false},
        {"cut short", feed("").substr(0, 100), false},
        {"a lone surrogate", feed(R"(,"title":"\udc00")"), false},
        {"a raw control character", feed(",\"title\":\"a\tb\""), false},
        {"bytes that are not UTF-8", feed(",\"title\":\"\xC3\x28\""), false},
        {"a trailing comma", feed(",\"city\":\"c\","), false},
    };
    expectSameBothWays(cases, [](const std::string& body, bool deferred) {
        return outcome(body, deferred, &readFeedReply);
    });
}

TEST(ReplyReaders, TheStationListReadsAsTheGenericTreeReadsIt) {
    // Review counts probe the integer limits: 9223372036854775808 is one above the signed 64-bit
    // maximum, and -3000000000 fits 64 bits but lies below the 32-bit minimum of -2147483648. The
    // list with a bad name followed by 7 holds two faults, so both readings must also agree on
    // which one is reported.
    const std::vector<Case> cases = {
        {"every field", stations(""), true},
        {"a bare list", "[" + kStation + "}]", true},
        {"a reply that is neither list nor object", "5", true},
        {"null data", R"({"data":null})", true},
        {"data that is not a list", R"({"data":"x"})", true},
        {"a key given twice", stations(R"(,"name":"second","image_url":null)"), true},
        {"a bad station before an element that is not an object",
         R"({"data":[)" + kStation + R"(,"name":1},7]})", true},
        {"a real review count", stations(R"(,"review_count":4.0)"), true},
        {"a review count beyond the signed range",
         stations(R"(,"review_count":9223372036854775808)"), true},
        {"a review count beyond an int", stations(R"(,"review_count":-3000000000)"), true},
        {"an opening flag in text", stations(R"(,"is_open":"yes")"), true},
        {"a date that is not text", stations(R"(,"created_at":5)"), true},
        {"an image address of the wrong kind", stations(R"(,"image_url":[1])"), true},
        {"a byte order mark", "\xEF\xBB\xBF" + stations(""), false},
        {"not JSON", "<html>", false},
    };
    expectSameBothWays(cases, [](const std::string& body, bool deferred) {
        return outcome(body, deferred, &readStationsReply);
    });
}

// A long list repeats its cities, hours and services: each is held once, shared
// by every station that names it, and read the same as a fresh copy.
TEST(ReplyReaders, StationsOfOneListShareTheTextsTheyRepeat) {
    HttpResponse reply;
    reply.status = 200;
    reply.contentType = "application/json";
    reply.isJson = true;
    reply.jsonDeferred = true;
    // The second station repeats all of the first and then gives id and city again; the later
    // values count, so it differs in just these two.
    reply.body = QByteArray::fromStdString(R"({"data":[)" + kStation + R"(},)" + kStation +
                                           R"(,"id":"s2","city":"other"}]})");
    const QList<Station> read = readStationsReply(reply);
    ASSERT_EQ(read.size(), 2);
    const Station& a = read[0];
    const Station& b = read[1];
    // Qt's strings and lists share their buffer when copied, so equal addresses prove one stored
    // text. Comparing the values would also pass for two separate copies.
    EXPECT_EQ(a.governorate.constData(), b.governorate.constData());
    EXPECT_EQ(a.openTime.constData(), b.openTime.constData());
    EXPECT_EQ(a.services.constData(), b.services.constData());
    EXPECT_EQ(b.city, QStringLiteral("other"));
    // Sharing must not change the content: the number 3 and the flag false among the services
    // still become text.
    EXPECT_EQ(b.services, (QStringList{"x", "3", "false"}));
    EXPECT_NE(a.id, b.id);
}

}  // namespace
