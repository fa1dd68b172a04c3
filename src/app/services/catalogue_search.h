// Matching a typed query against the stations and units the app already holds,
// in a way that suits Arabic: both sides are folded (hamza forms of alef,
// alef maqsura, teh marbuta, diacritics, tatweel, Arabic-Indic digits, Latin
// case), and every word of the query must start a word of the entry.
//
//   const CatalogueSearch search(stations, units);   // folds every entry once
//   for (const SearchHit& hit : search.match(text)) ...
//
// Widget-free, so the search screen, the compare chooser, the tests and the
// benchmark share one rule.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "app/models/listing.h"
#include "app/models/station.h"

namespace zarvel::app {

struct SearchHit {
    enum class Kind { station, unit };
    Kind kind = Kind::station;
    int index = 0;  // into the stations or the units the search was built from
    int score = 0;  // higher is better
    bool operator==(const SearchHit&) const = default;
};

class CatalogueSearch {
public:
    CatalogueSearch() = default;
    CatalogueSearch(const QList<Station>& stations, const QList<Listing>& units);

    // The text as it is compared: folded letters, digits and case.
    static QString fold(const QString& text);
    // The folded words of a text: its runs of letters and digits.
    static QStringList words(const QString& text);

    // Stations first, then units; better matches first within each, and the
    // catalogue's own order among equals. A query with no word (a space) lists
    // everything.
    QList<SearchHit> match(const QString& query) const;
    // Units alone, ranked the same way.
    QList<SearchHit> matchUnits(const QString& query) const;

    int stationCount() const { return int(stations_.size()); }
    int unitCount() const { return int(units_.size()); }

private:
    struct Field {
        QStringList words;
        int weight = 0;
    };
    using Entry = std::vector<Field>;

    static int score(const Entry& entry, const QStringList& query);
    static void rank(const std::vector<Entry>& entries, SearchHit::Kind kind,
                     const QStringList& query, QList<SearchHit>& out);

    std::vector<Entry> stations_;
    std::vector<Entry> units_;
};

}  // namespace zarvel::app
