// One station of the stations tab as a tappable row card, painted whole by the
// card itself; a tap opens the station's page on top.
#pragma once

#include <QString>

#include "app/models/station.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/text/text_line.h"

namespace zarvel::app {

// One station as a tappable row; a tap opens the station's page on top.
class StationRowCard : public tk::Card {
    Q_OBJECT
public:
    explicit StationRowCard(const Station& station, QWidget* parent = nullptr);

    const Station& station() const { return station_; }
    // Shows `station` instead (another one, or a new version of this one);
    // repaints only when something the row shows changed, and says so.
    bool setStation(const Station& station);
    // Every row is this tall.
    static int rowHeight();
    // Whether the two show alike in a row.
    static bool showsAlike(const Station& a, const Station& b);

    // The texts the card shows.
    static QString locationText(const Station& station);  // city + "، " + governorate
    static QString ratingText(const Station& station);    // 4 gives "4.0"
    static QString openingText(const Station& station);   // "مفتوح الآن" or "مغلق"
    static QString unitsText(const Station& station);     // "3 وحدة متاحة"
    static QString parkingText(const Station& station);   // "20 موقف"
    // What a screen reader hears after the name.
    static QString accessibleDescriptionOf(const Station& station);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The row's texts, laid out for one width, direction and font generation.
    struct Lines {
        tk::TextLine name, location, rating, opening, units, parking;
        qreal endColumn = 0;  // the rating and the opening badge
        int width = -1;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        int generation = -1;
    };
    const Lines& lines();
    void _nameForReaders();

    Station station_;
    Lines lines_;
};

}  // namespace zarvel::app
