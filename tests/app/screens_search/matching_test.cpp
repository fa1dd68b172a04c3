// The matching rule behind search and the compare chooser: folding, word
// prefixes, and the order of the results.
#include <gtest/gtest.h>

#include "app/services/catalogue_search.h"
#include "qt_printing.h"

using zarvel::app::CatalogueSearch;
using zarvel::app::Listing;
using zarvel::app::SearchHit;
using zarvel::app::Station;

namespace {

TEST(Matching, FoldsLettersDiacriticsDigitsAndCase) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"أحمد", "احمد"},   {"إسلام", "اسلام"},
        {"آمال", "امال"},   {"ٱلله", "الله"},
        {"مدينة", "مدينه"}, {"مستشفى", "مستشفي"},
        {"مُحَمَّد", "محمد"},   {"محـــطة", "محطه"},
        {"٦٠ ۷", "60 7"},   {"Zarvel MALL", "zarvel mall"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueSearch::fold(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded))
            << c.text;
}

TEST(Matching, WordsAreRunsOfLettersAndDigits) {
    EXPECT_EQ(CatalogueSearch::words(QStringLiteral("شارع التسعين، التجمع-الخامس  (6)")),
              QStringList({"شارع", "التسعين", "التجمع", "الخامس", "6"}));
    EXPECT_TRUE(CatalogueSearch::words(QStringLiteral("  ")).isEmpty());
}

Station station(const QString& name, const QString& city, const QString& address = {}) {
    Station s;
    s.name = name;
    s.city = city;
    s.governorate = QStringLiteral("القاهرة");
    s.address = address;
    return s;
}

Listing unit(const QString& title, const QString& type, const QString& stationName,
             const QString& city) {
    Listing u;
    u.title = title;
    u.type = type;
    u.stationName = stationName;
    u.city = city;
    return u;
}

struct Catalogue {
    QList<Station> stations{
        station("محطة زارفل التجمع الخامس", "القاهرة الجديدة", "شارع التسعين، التجمع الخامس"),
        station("محطة أحمد عرابي", "مدينة نصر", "شارع عباس العقاد"),
        station("محطة الشيخ زايد", "الشيخ زايد", "محور 26 يوليو"),
    };
    QList<Listing> units{
        unit("كافيه ركن التجمع", "cafe", "محطة زارفل التجمع الخامس", "القاهرة الجديدة"),
        unit("محل 6", "shop", "محطة أحمد عرابي", "مدينة نصر"),
        unit("صيدلية الشفاء", "pharmacy", "محطة الشيخ زايد", "الشيخ زايد"),
    };
};

using Hits = std::vector<std::pair<SearchHit::Kind, int>>;
constexpr auto S = SearchHit::Kind::station;
constexpr auto U = SearchHit::Kind::unit;

TEST(Matching, EveryQueryWordMustStartAWordOfTheEntry) {
    Catalogue catalogue;
    const CatalogueSearch search(catalogue.stations, catalogue.units);
    EXPECT_EQ(search.stationCount(), 3);
    EXPECT_EQ(search.unitCount(), 3);
    const struct {
        const char* query;
        Hits hits;
    } cases[] = {
        {"احمد", {{S, 1}, {U, 1}}},    // أحمد, by name and by station name
        {"مدينه", {{S, 1}, {U, 1}}},   // مدينة نصر
        {"٦", {{U, 1}}},               // محل 6; "26" does not start with 6
        {"التجمع", {{S, 0}, {U, 0}}},  // name and address; title
        {" ", {{S, 0}, {S, 1}, {S, 2}, {U, 0}, {U, 1}, {U, 2}}},  // no word: everything
        {"ZARVEL fif", {}},                                       // no English name given here
        {"صيدليه", {{U, 2}}},                                     // title and kind label
        {"الشيخ ز", {{S, 2}, {U, 2}}},                            // the last word as a prefix
        {"شيخ", {}},  // must start a word, not sit inside one
        {"مطعم", {}},
        {"كافي التجمع", {{U, 0}}},  // every word must match
    };
    for (const auto& c : cases) {
        Hits got;
        for (const SearchHit& hit : search.match(QString::fromUtf8(c.query)))
            got.emplace_back(hit.kind, hit.index);
        EXPECT_EQ(got, c.hits) << c.query;
    }
}

TEST(Matching, EnglishNamesAndLatinCaseMatch) {
    Station s = station("محطة زارفل التجمع الخامس", "القاهرة الجديدة");
    s.nameEn = QStringLiteral("Zarvel Fifth Settlement");
    const CatalogueSearch search({s}, {});
    EXPECT_EQ(search.match(QStringLiteral("ZARVEL fif")).size(), 1);
}

TEST(Matching, WholeWordsAndNamesRankFirstStationsBeforeUnits) {
    const QList<Station> stations{
        station("محطة النور", "الجيزة", "شارع السلامة"),  // a prefix in the address
        station("محطة السلام", "العبور"),                 // a whole word in the name
        station("محطة الهدى", "السلام"),                  // a whole word in the city
    };
    const QList<Listing> units{
        unit("مخزن", "warehouse", "محطة النور", "الجيزة"),
        unit("محل السلام الكبير", "shop", "محطة السلام", "السلام"),
    };
    const CatalogueSearch search(stations, units);
    Hits got;
    for (const SearchHit& hit : search.match(QStringLiteral("السلام")))
        got.emplace_back(hit.kind, hit.index);
    EXPECT_EQ(got, (Hits{{S, 1}, {S, 2}, {S, 0}, {U, 1}}));

    // The chooser's list: units alone, same rule.
    const auto hits = search.matchUnits(QStringLiteral("مخز"));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].index, 0);
}

}  // namespace
