/*
 * Turns text into folded word lists and ranks catalogue entries against a query. The constructor
 * folds each station's and unit's searchable fields once into weighted word lists, and a query
 * passes through the same words() and fold(), so both sides compare in one form. rank() then keeps
 * and sorts the entries that score() rates above zero.
 */
#include "app/services/catalogue_search.h"

#include <algorithm>

namespace zarvel::app {
namespace {

// What a field is worth when a query word starts one of its words: names
// above places, places above the street address.
constexpr int kNameWeight = 4;
constexpr int kKindWeight = 3;
constexpr int kPlaceWeight = 2;
constexpr int kAddressWeight = 1;
// A query word that is a whole word of the entry outranks any prefix.
constexpr int kWholeWordBonus = 10;

// Matters to words() as well: a combining mark is not a letter, so one left in place would cut its
// word in two.
bool isDropped(char16_t c) {
    return (c >= 0x0610 && c <= 0x061A)     // honorific and Quranic marks
           || (c >= 0x064B && c <= 0x065F)  // harakat, shadda, sukun
           || c == 0x0670                   // superscript alef
           || (c >= 0x06D6 && c <= 0x06ED)  // Quranic annotation marks
           || c == 0x0640;                  // tatweel
}

// Maps one character to one character: U+0663 becomes '0' + 3, the ASCII '3', so a number matches
// whichever of these digits it was typed in.
QChar folded(QChar ch) {
    const char16_t c = ch.unicode();
    switch (c) {
        case 0x0622:  // آ
        case 0x0623:  // أ
        case 0x0625:  // إ
        case 0x0671:  // ٱ
            return QChar(0x0627);
        case 0x0649:  // ى
            return QChar(0x064A);
        case 0x0629:  // ة
            return QChar(0x0647);
        default:
            break;
    }
    if (c >= 0x0660 && c <= 0x0669) return QChar(u'0' + (c - 0x0660));  // Arabic-Indic
    if (c >= 0x06F0 && c <= 0x06F9) return QChar(u'0' + (c - 0x06F0));  // Eastern Arabic-Indic
    return ch.toCaseFolded();
}

}  // namespace

QString CatalogueSearch::fold(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text)
        if (!isDropped(ch.unicode())) out.append(folded(ch));
    return out;
}

QStringList CatalogueSearch::words(const QString& text) {
    const QString f = fold(text);
    QStringList out;
    qsizetype start = -1;
    // Runs one step past the end so that a word touching it is closed too: "ab 12" yields "ab" at
    // i = 2 and "12" at i = 5, the size.
    for (qsizetype i = 0; i <= f.size(); ++i) {
        const bool inWord = i < f.size() && f.at(i).isLetterOrNumber();
        if (inWord && start < 0) start = i;
        if (!inWord && start >= 0) {
            out.append(f.mid(start, i - start));
            start = -1;
        }
    }
    return out;
}

CatalogueSearch::CatalogueSearch(const QList<Station>& stations, const QList<Listing>& units) {
    // Entry i must stand for element i of the list, since rank() reports that position as the
    // hit's index.
    stations_.reserve(stations.size());
    for (const Station& s : stations)
        stations_.push_back({{words(s.name), kNameWeight},
                             {words(s.nameEn), kNameWeight},
                             {words(s.city), kPlaceWeight},
                             {words(s.governorate), kPlaceWeight},
                             {words(s.address), kAddressWeight}});
    units_.reserve(units.size());
    for (const Listing& u : units)
        units_.push_back({{words(u.title), kNameWeight},
                          {words(u.typeLabel()), kKindWeight},
                          {words(u.stationName), kPlaceWeight},
                          {words(u.city), kPlaceWeight}});
}

int CatalogueSearch::score(const Entry& entry, const QStringList& query) {
    int total = 0;
    for (const QString& q : query) {
        int best = 0;
        for (const Field& field : entry)
            for (const QString& word : field.words) {
                if (!word.startsWith(q)) continue;
                // For the query word "ram", a name word "ramallah" gives 4 and a city word "ram"
                // gives 2 + 10 = 12; only the larger counts.
                const int points = field.weight + (word.size() == q.size() ? kWholeWordBonus : 0);
                best = std::max(best, points);
            }
        if (best == 0) return 0;  // every query word must start some word
        total += best;
    }
    // With no query words the total is still 0; the floor of 1 lets rank() keep the entry, so
    // everything is listed.
    return std::max(total, 1);
}

void CatalogueSearch::rank(const std::vector<Entry>& entries, SearchHit::Kind kind,
                           const QStringList& query, QList<SearchHit>& out) {
    // Hits already in `out` come from an earlier call; sorting from here leaves them in front,
    // whatever their scores.
    const qsizetype first = out.size();
    for (int i = 0; i < int(entries.size()); ++i)
        if (const int s = score(entries[size_t(i)], query); s > 0) out.append({kind, i, s});
    std::stable_sort(out.begin() + first, out.end(),
                     [](const SearchHit& a, const SearchHit& b) { return a.score > b.score; });
}

QList<SearchHit> CatalogueSearch::match(const QString& query) const {
    const QStringList q = words(query);
    QList<SearchHit> out;
    rank(stations_, SearchHit::Kind::station, q, out);
    rank(units_, SearchHit::Kind::unit, q, out);
    return out;
}

QList<SearchHit> CatalogueSearch::matchUnits(const QString& query) const {
    QList<SearchHit> out;
    rank(units_, SearchHit::Kind::unit, words(query), out);
    return out;
}

}  // namespace zarvel::app
